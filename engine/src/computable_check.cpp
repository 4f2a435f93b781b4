/*
 * Decides before a run whether its inputs can yield any field at all. Each of five conditions
 * (antenna count, point count, field model number, frequency, cut type) is tested from one fixed
 * table. Every condition that holds adds its own line to fort7, so several faults are all listed
 * in table order. Any such line makes the result errors::kCard.
 */
#include "computable_check.h"

#include "card_reader.h"
#include "error_codes.h"
#include "text_format.h"

namespace kelvd {

int CheckComputable(const RunInputs& in, std::string& fort7) {
    // Counts as read, in the ten columns the report gives each value.
    std::string frequency;
    Appendf(frequency, "%10.3f MHZ", in.FREQ);
    struct Unusable {
        bool when;
        const char* what;
        std::string value;
    };
    // A count wider than its columns keeps a blank before it.
    const auto count = [](long long n, const std::string& written) {
        std::string text;
        Appendf(text, " %9s", ShownCount(n, written).c_str());
        return text;
    };
    const auto& w = in.written;
    // The frequency test is written as !(FREQ > 0), so a NaN frequency is refused as well as zero
    // or a negative one.
    const Unusable reasons[] = {
        {in.NA <= 0, "THE NUMBER OF ANTENNAS IS", count(in.NA, w.NA)},
        {in.NPTS <= 0, "THE NUMBER OF POINTS IS", count(in.NPTS, w.NPTS)},
        {in.MODEL < FieldModel::kFlatEarth || in.MODEL > FieldModel::kPhysicalOptics,
         "THERE IS NO FIELD MODEL", count(static_cast<long long>(in.MODEL), w.MODEL)},
        {!(in.FREQ > 0), "THE FREQUENCY IS", frequency},
        {in.TYPE < CutType::kConstantRadius || in.TYPE > CutType::kOrbit, "THERE IS NO PATTERN CUT",
         count(static_cast<long long>(in.TYPE), w.TYPE)},
    };
    int code = 0;
    for (const Unusable& r : reasons) {
        if (!r.when)
            continue;
        Appendf(fort7, "  NO FIELD COMPUTED: %s%s\n", r.what, r.value.c_str());
        code = errors::kCard;
    }
    return code;
}

} // namespace kelvd
