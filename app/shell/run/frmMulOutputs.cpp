/*
 * Lets the user tick which output quantities a batch should produce, one check box per Y variable.
 * The box captions are copied from frmOutput's Y-axis list, which is loaded first if it is not
 * already. Boxes of antennas the chosen array lacks are cleared and disabled on load. Generate
 * Output Files stores the ticks in strChecks as '1' and '0' characters, box 0 first, and sets
 * boolGen; Cancel or a title-bar close leave boolGen false.
 */
#include "shell/run/frmMulOutputs.h"

#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"
#include "shell/run/frmOutput.h"
#include "shell/run/logic/RunControl.h"

using namespace shell;

using plat::Place;

namespace {

std::unique_ptr<plat::CommandButton> Button(plat::Form& f, const char* name, const char* caption, int x,
                                            int y, int w) {
    auto b = std::make_unique<plat::CommandButton>(f, name);
    Place(*b, x, y, w, 28);
    b->SetCaption(caption);
    return b;
}

} // namespace

frmMulOutputs::frmMulOutputs() : plat::Form("frmMulOutputs"), Check1(*this, "Check1") {
    SetCaption("Generate Multiple Outputs");
    Label1 = std::make_unique<plat::Label>(*this, "Label1");
    Place(*Label1, 16, 12, 420, 20);
    Label1->SetCaption("Please select which output parameters you would like to generate:");
    for (int i = 0; i < kOutputCount; ++i)
        Place(Check1.Load(i), 24, 40 + i * 24, 400, 22);
    cmdAll = Button(*this, "cmdAll", "All", 16, 316, 80);
    cmdAll->Click = [this] {
        for (int i = 0; i < kOutputCount; ++i)
            Check1(i).SetValue(1);
        // The loop just ticked the boxes of missing antennas too, so they are cleared again; they
        // keep the disabled state Form_Load gave them.
        AntennaRule(false);
    };
    cmdNone = Button(*this, "cmdNone", "None", 104, 316, 80);
    cmdNone->Click = [this] {
        for (int i = 0; i < kOutputCount; ++i)
            Check1(i).SetValue(0);
    };
    cmdCancel = Button(*this, "cmdCancel", "Cancel", 192, 316, 80);
    cmdCancel->Click = [this] {
        boolGen = false;
        plat::Unload(*this);
    };
    cmdGen = Button(*this, "cmdGen", "Generate Output Files", 280, 316, 160);
    cmdGen->Click = [this] {
        boolGen = true;
        strChecks.clear();
        for (int i = 0; i < kOutputCount; ++i)
            strChecks += Check1(i).Value() == 1 ? '1' : '0';
        plat::Unload(*this);
    };
    SetClientSize(plat::PixelsToTwips(456), plat::PixelsToTwips(358));
    Load = [this] { Form_Load(); };
}

void frmMulOutputs::Form_Load() {
    // Only "Generate Output Files" makes it true: a close by the title bar answers Cancel.
    boolGen = false;
    // It is loaded here so that its Y-axis list is filled before its items become the box
    // captions.
    class frmOutput& output = frmOutput();
    if (!output.IsLoaded())
        plat::Load(output);
    for (int i = 0; i < kOutputCount; ++i)
        Check1(i).SetCaption(output.cmbYAXis->List(i));
    AntennaRule(true);
}

void frmMulOutputs::AntennaRule(bool disable) {
    // When no option reader is set, three antennas are assumed; -1 (no antenna option chosen) also
    // falls into the last branch below.
    const int option = NumAntsOption ? NumAntsOption() : 2;
    // Box i is Y variable i + 1: the quantities of the antennas the array lacks are cleared.
    using namespace common::y_variable;
    // With one antenna, clearing starts at antenna 2's magnitude box; with two, at antenna 3's. It
    // runs through box kPhase3 - 1, which is antenna 3's phase.
    const int first = option == 0 ? kMagnitude2 - 1 : option == 1 ? kMagnitude3 - 1 : kOutputCount;
    for (int i = first; i < kPhase3; ++i) {
        Check1(i).SetValue(0);
        if (disable)
            Check1(i).SetEnabled(false);
    }
}

// Returns the form's single default instance; 'class' is needed to name the type because this
// function's name hides it.
class frmMulOutputs& frmMulOutputs() {
    static plat::DefaultInstance<class frmMulOutputs> instance;
    return instance();
}
