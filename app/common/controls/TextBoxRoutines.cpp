/*
 * Connects numeric text boxes to the length conversion and numeric guard in modFunctions. The two
 * helpers act only on controls whose type name is TextBox and leave any other control alone.
 * NumericBoxBehaviour bundles them into the hooks a box runs on entering and leaving.
 */
#include "common/controls/TextBoxRoutines.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "common/modFunctions.h"

namespace common {

void ConvertTextBoxUnits(plat::Control& control, std::uint8_t unit) {
    if (control.TypeName() != "TextBox") {
        return;
    }
    auto& box = static_cast<plat::TextBox&>(control);
    box.SetText(ConvertedBoxText(box.Text(), unit));
}

void EnsureNumericText(plat::Control& control) {
    if (control.TypeName() != "TextBox") {
        return;
    }
    auto& box = static_cast<plat::TextBox&>(control);
    const std::string text = box.Text();
    const std::string guarded = GuardedNumericText(text);
    // The box is set again only when the guard changed its text, so a valid entry is left as it
    // stands.
    if (guarded != text) {
        box.SetText(guarded);
    }
}

plat::NumericBehaviour NumericBoxBehaviour(plat::NumericSteps enter, plat::NumericSteps leave,
                                           std::function<std::uint8_t()> unit) {
    if ((enter.convert || leave.convert) && !unit) {
        throw std::invalid_argument("a numeric box that converts needs its display unit");
    }
    plat::NumericBehaviour behaviour{enter, leave, nullptr,
                                     [](plat::TextBox& box) { EnsureNumericText(box); }};
    // The unit is read at each conversion, so the box follows any later change of the display
    // unit.
    if (unit) {
        behaviour.convert = [unit = std::move(unit)](plat::TextBox& box) {
            ConvertTextBoxUnits(box, unit());
        };
    }
    return behaviour;
}

} // namespace common
