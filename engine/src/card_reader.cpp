/*
 * Reads the parameter file's title and numbered cards into RunInputs, appending an echo of what
 * was read and, on refusal, one report line saying why. ReadCards loops over card headers (a
 * quoted name, a card number, a dB value and a phase), sets F0 from each header, and hands the
 * rest to the reader for that card. Each card reader checks the field count, the capacity and
 * finiteness before it stores anything, and refuses through the helpers that return errors::kCard.
 * ReadCount and ShownCount keep a count beyond the 64-bit range as it was written, so that a
 * report shows it as given. Card 3 derives epsEff from the permittivity and conductivity that card
 * 1 stored, so card 1 must come first; otherwise the caller's value-initialised zeros are used.
 */
#include "card_reader.h"

#include "engine_constants.h"
#include "error_codes.h"
#include "flight_points.h"
#include "geometry.h"
#include "text_format.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace kelvd {

namespace {

// Divided by FREQ times 1e6 this gives the wavelength in feet; a FREQ of 332 gives about 2.963 ft.
constexpr double kLightFeetPerSecond = 983571200.0;

// An empty list passes.
bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The report lines that say why the cards were refused; each returns errors::kCard.
int fieldsMissing(std::string& why, int card, int fields) {
    Appendf(why, "  RUN REFUSED: CARD %d HAS A LINE THAT DOES NOT GIVE ITS %d NUMBERS\n", card, fields);
    return errors::kCard;
}

int notFinite(std::string& why, int card) {
    Appendf(why, "  RUN REFUSED: CARD %d HOLDS A VALUE THAT IS NOT A FINITE NUMBER\n", card);
    return errors::kCard;
}

int beyondCapacity(std::string& why, int card, const std::string& count, const char* what, int capacity) {
    Appendf(why, "  RUN REFUSED: CARD %d GIVES %s %s; THE ENGINE KEEPS AT MOST %d\n", card, count.c_str(),
            what, capacity);
    return errors::kCard;
}

// Consumes characters up to and including the next line feed (or to end of file).
void skipLine(std::FILE* file) {
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
    }
}

// A count over capacity is refused before anything is stored, so that index i at the vertex loop
// stays inside cardProfile.v.
int readCard1(std::FILE* file, RunInputs& in, std::string& echo, std::string& why) {
    long long nv = 0, model = 0;
    int debug = 0;
    double re = 0, im = 0, sigma = 0;
    if (!ReadCount(file, nv, in.written.NV) || !ReadCount(file, model, in.written.MODEL) ||
        std::fscanf(file, " %d ( %lf , %lf ) %lf", &debug, &re, &im, &sigma) != 4)
        return fieldsMissing(why, 1, 6);
    if (nv > limits::kMaxVertices)
        return beyondCapacity(why, 1, ShownCount(nv, in.written.NV), "PROFILE VERTICES",
                              limits::kMaxVertices);
    if (!allFinite({re, im, sigma}))
        return notFinite(why, 1);
    in.NV = nv;
    in.MODEL = static_cast<FieldModel>(model);
    in.DEBUG = debug;
    in.permRe = re;
    in.permIm = im;
    in.conductivity = sigma;
    // An NV of 0 or 1 takes the profile from the ground file; an NV of 0 also returns before any
    // echo and reads no vertex line.
    if (nv <= 1)
        in.profileFromGround = true;
    // Cleared so that a repeated card 1 keeps no vertices from the one before.
    in.cardProfile = Profile{};
    if (nv == 0)
        return 0;
    Appendf(echo, "          %5s%5s%5d\n", ShownCount(nv, in.written.NV).c_str(),
            ShownCount(model, in.written.MODEL).c_str(), debug);
    for (int i = 0; i < nv; ++i) {
        Vec3& v = in.cardProfile.v[static_cast<size_t>(i)];
        if (std::fscanf(file, " %lf %lf %lf", &v.x, &v.y, &v.z) != 3)
            return fieldsMissing(why, 1, 3);
        if (!allFinite({v.x, v.y, v.z}))
            return notFinite(why, 1);
        Appendf(echo, "          %10.3f%10.3f%10.3f\n", v.x, v.y, v.z);
    }
    // A negative count reads no vertex and leaves cardProfile.NV at 0, while in.NV keeps the value
    // as read.
    in.cardProfile.NV = nv > 0 ? static_cast<int>(nv) : 0;
    return 0;
}

int readCard2(std::FILE* file, RunInputs& in, std::string& why) {
    // The field count is not tested: missing fields keep their values.
    std::fscanf(file, " %lf %lf %lf %lf %lf", &in.theodolite.x, &in.theodolite.y, &in.theodolite.z,
                &in.pathRefAngle, &in.widthRefAngle);
    return allFinite({in.theodolite.x, in.theodolite.y, in.theodolite.z, in.pathRefAngle, in.widthRefAngle})
               ? 0
               : notFinite(why, 2);
}

int readCard3(std::FILE* file, RunInputs& in, std::string& echo, std::string& why) {
    long long na = 0;
    int amode = 0;
    double freq = 0, m = 0, a = 0, mc150 = 0;
    if (!ReadCount(file, na, in.written.NA) ||
        std::fscanf(file, " %lf %lf %lf %lf %d", &freq, &m, &a, &mc150, &amode) != 5)
        return fieldsMissing(why, 3, 6);
    // Checked before the antenna loop indexes in.ant.
    if (na > limits::kMaxAntennas)
        return beyondCapacity(why, 3, ShownCount(na, in.written.NA), "ANTENNAS", limits::kMaxAntennas);
    if (!allFinite({freq, m, a, mc150}))
        return notFinite(why, 3);
    in.NA = na;
    in.FREQ = freq;
    in.M = m;
    in.A = a;
    in.MC150 = mc150;
    in.AMODE = amode;
    // A frequency of 0 or less has no wavelength: the derived values stay 0 and the run fails after the
    // report header, which says why.
    in.lambda = freq > 0 ? kLightFeetPerSecond / (freq * 1000000.0) : 0;
    in.k = freq > 0 ? 2 * std::numbers::pi / in.lambda : 0;
    // Effective permittivity: permRe + j(permIm - 18000·sigma/FREQ); for 15, 0, 0.005 and 332 the
    // imaginary part is about -0.271.
    in.epsEff = Complex(in.permRe, in.permIm - (freq > 0 ? 18000.0 * in.conductivity / freq : 0));
    if (!allFinite({in.lambda, in.k, in.epsEff.real(), in.epsEff.imag()}))
        return notFinite(why, 3);
    // Set again below when any antenna has a clearance magnitude beyond 1e-6.
    in.clearanceCorrection = false;
    for (int i = 0; i < na; ++i) {
        AntennaInput& ant = in.ant[static_cast<size_t>(i)];
        // Each antenna starts from its defaults, so fields a failed scan leaves unread, and
        // element factors when AMODE is 1 or less, keep no values from an earlier card 3.
        ant = AntennaInput{};
        if (std::fscanf(file, " %d %lf %lf %lf %lf %lf %lf %lf", &ant.number, &ant.pos.x, &ant.pos.y,
                        &ant.pos.z, &ant.CANT, &ant.e[0], &ant.e[1], &ant.e[2]) != 8)
            return fieldsMissing(why, 3, 8);
        if (!allFinite({ant.pos.x, ant.pos.y, ant.pos.z, ant.CANT, ant.e[0], ant.e[1], ant.e[2]}))
            return notFinite(why, 3);
        Appendf(echo, "          %5d     %10.3f%10.3f%10.3f%10.3f\n", ant.number, ant.pos.x, ant.pos.y,
                ant.pos.z, ant.CANT);
        if (std::fscanf(file, " %lf %lf %lf %lf %lf %lf", &ant.issMag, &ant.issPha, &ant.icsMag, &ant.icsPha,
                        &ant.iccMag, &ant.iccPha) != 6)
            return fieldsMissing(why, 3, 6);
        if (!allFinite({ant.issMag, ant.issPha, ant.icsMag, ant.icsPha, ant.iccMag, ant.iccPha}))
            return notFinite(why, 3);
        if (amode > 1)
            for (size_t j = 0; j < 3; ++j)
                ant.elementFactor[j] = Complex(1, ant.e[j]);
        if (std::fabs(ant.iccMag) > 0.000001)
            in.clearanceCorrection = true;
    }
    return 0;
}

int readCard4(std::FILE* file, RunInputs& in, std::string& echo, std::string& why) {
    long long type = 0, npts = 0;
    int angflag = 0;
    double p[6] = {};
    if (!ReadCount(file, type, in.written.TYPE) || !ReadCount(file, npts, in.written.NPTS) ||
        std::fscanf(file, " %d %lf %lf %lf", &angflag, &p[0], &p[1], &p[2]) != 4)
        return fieldsMissing(why, 4, 6);
    // A card without a cut type gives a straight line.
    const CutType cut = type == 0 ? CutType::kStraightLine : static_cast<CutType>(type);
    if (cut == CutType::kFixedAngleLevelRun) {
        npts = kFixedRunPoints;
        in.written.NPTS.clear();
    }
    // The first line is echoed before the second is read or any value is checked, so a refusal on
    // the second line still leaves this line in the echo.
    Appendf(echo, "          %5s%5s%5d     %10.3f%10.3f%10.3f\n",
            ShownCount(static_cast<long long>(cut), in.written.TYPE).c_str(),
            ShownCount(npts, in.written.NPTS).c_str(), angflag, p[0], p[1], p[2]);
    if (std::fscanf(file, " %lf %lf %lf", &p[3], &p[4], &p[5]) != 3)
        return fieldsMissing(why, 4, 3);
    if (!allFinite({p[0], p[1], p[2], p[3], p[4], p[5]}))
        return notFinite(why, 4);
    Appendf(echo, "%30s%10.3f%10.3f%10.3f\n", " ", p[3], p[4], p[5]);
    in.TYPE = cut;
    in.NPTS = npts;
    in.ANGFLAG = angflag;
    for (size_t i = 0; i < 6; ++i)
        in.P[i] = p[i];
    return 0;
}

// All 19 fields are required. The selections are not range-checked: the enums hold any number
// read.
int readCard5(std::FILE* file, RunInputs& in, std::string& why) {
    int on = 0, xs = 0, ys = 0;
    double o[4] = {};
    int s[12] = {};
    if (std::fscanf(file, " %d %d %d %lf %lf %lf %lf %d %d %d %d %d %d %d %d %d %d %d %d", &on, &xs, &ys,
                    &o[0], &o[1], &o[2], &o[3], &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8],
                    &s[9], &s[10], &s[11]) != 19)
        return fieldsMissing(why, 5, 19);
    in.PLOTON = on;
    in.XSEL = static_cast<PlotX>(xs);
    in.YSEL = static_cast<PlotY>(ys);
    for (size_t i = 0; i < 4; ++i)
        in.outParams[i] = o[i];
    for (size_t i = 0; i < 12; ++i)
        in.rayIgnore[i] = s[i];
    return 0;
}

} // namespace

// Skips blanks, takes one sign and then digits, and pushes back the character that stopped it. A
// bare sign fails, with the sign already consumed.
bool ReadCount(std::FILE* file, long long& value, std::string& written) {
    written.clear();
    int c;
    while ((c = std::fgetc(file)) != EOF && std::isspace(c)) {
    }
    std::string text;
    if (c == '-' || c == '+') {
        text += static_cast<char>(c);
        c = std::fgetc(file);
    }
    for (; c != EOF && std::isdigit(c); c = std::fgetc(file))
        text += static_cast<char>(c);
    if (c != EOF)
        std::ungetc(c, file);
    const size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == sign)
        return false;
    // from_chars takes no '+'.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    // from_chars leaves value unchanged on overflow, hence the explicit clamp; twenty 9s give
    // LLONG_MAX, with the digits kept in written.
    if (ec == std::errc::result_out_of_range) {
        value = text[0] == '-' ? LLONG_MIN : LLONG_MAX;
        written = text;
    }
    return true;
}

std::string ShownCount(long long value, const std::string& written) {
    return written.empty() ? std::to_string(value) : written;
}

// End of file before the first apostrophe leaves text empty. A CR that no LF follows is stored as
// an ordinary character. Once max characters are stored, the rest up to an apostrophe or LF is
// consumed.
void RDQSTR(std::FILE* file, std::string& text, int max) {
    text.clear();
    int c;
    while ((c = std::fgetc(file)) != '\'')
        if (c == EOF)
            return;
    while (static_cast<int>(text.size()) < max) {
        c = std::fgetc(file);
        if (c == EOF || c == '\'' || c == '\n')
            return;
        if (c == '\r') {
            const int next = std::fgetc(file);
            if (next == '\n')
                return;
            if (next != EOF)
                std::ungetc(next, file);
        }
        text += static_cast<char>(c);
    }
    while ((c = std::fgetc(file)) != EOF && c != '\'' && c != '\n') {
    }
}

void WRQSTR(std::string& out, const std::string& text) {
    out += '\'';
    out += text;
    out += '\'';
}

int ReadCards(std::FILE* file, RunInputs& in, std::string& echo, std::string* reason) {
    std::string unused;
    // With no reason given, refusal lines go to a local string and are dropped.
    std::string& why = reason ? *reason : unused;
    RDQSTR(file, in.label, 1);
    RDQSTR(file, in.title, 76);
    WRQSTR(echo, in.label);
    WRQSTR(echo, in.title);
    Appendf(echo, "\n");

    // The card number of the header before, as shown ("" before the first).
    std::string previous;
    for (;;) {
        std::string name;
        RDQSTR(file, name, 3);
        long long card = 0;
        std::string written;
        double dB = 0, phase = 0;
        // End of file before an end card also fails here. The refusal names the last header that
        // was read.
        if (!ReadCount(file, card, written) || std::fscanf(file, "%lf %lf", &dB, &phase) != 2 ||
            !allFinite({dB, phase})) {
            const std::string after = previous.empty() ? "THE TITLE" : "CARD " + previous;
            Appendf(why, "  RUN REFUSED: NO END CARD, OR A CARD HEADER AFTER %s WITHOUT ITS 3 NUMBERS\n",
                    after.c_str());
            return errors::kCard;
        }
        previous = ShownCount(card, written);
        in.lastHeaderDb = dB;
        in.lastHeaderPhase = phase;
        // F0 is 10^(-dB/20)·e^(-j·phase); dB 6 and phase 90 give magnitude about 0.501 at -90°.
        // Each header overwrites it, so a successful read leaves the end card's header values.
        in.F0 = std::pow(10.0, -dB / 20.0) *
                Complex(std::cos(-phase * kRadPerDeg), std::sin(-phase * kRadPerDeg));
        if (dB == 0)
            Appendf(echo, "%.3s           %1s\n", name.c_str(), previous.c_str());
        else
            Appendf(echo, "%.3s           %1s%10.4f%10.4f\n", name.c_str(), previous.c_str(), dB, phase);

        int rc = 0;
        // Numbers other than 0 to 6 read nothing more; the next header search skips to the next
        // apostrophe, which passes over that card's lines.
        switch (card) {
        case 0:
            return 0;
        case 1:
            rc = readCard1(file, in, echo, why);
            break;
        case 2:
            rc = readCard2(file, in, why);
            break;
        case 3:
            rc = readCard3(file, in, echo, why);
            break;
        case 4:
            rc = readCard4(file, in, echo, why);
            break;
        case 5:
            rc = readCard5(file, in, why);
            break;
        case 6:
            // The first skip finishes the header's own line, so two more lines are passed over.
            for (int i = 0; i < 3; ++i)
                skipLine(file);
            break;
        default:
            break;
        }
        if (rc != 0)
            return rc;
    }
}

} // namespace kelvd
