/*
 * Shows a help window with a fixed note above two origin pictures. The two pictures are placed at
 * the same spot, and the window shows at most one of them. Each load hides both pictures and then
 * shows only the one that Model().HelpPicture names.
 */
#include "shell/dialogs/frmOriginHelp.h"

#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"
#include "shell/dialogs/OriginPictures.h"
#include "shell/model/ModelVariables.h"

using namespace shell;

frmOriginHelp::frmOriginHelp() : plat::Form("frmOriginHelp") {
    SetCaption("Help");
    lblHelp = std::make_unique<plat::Label>(*this, "lblHelp");
    lblHelp->Move(plat::PixelsToTwips(10), plat::PixelsToTwips(8), plat::PixelsToTwips(kOriginPictureWidth),
                  plat::PixelsToTwips(36));
    lblHelp->SetWordWrap(true);
    lblHelp->SetCaption("The Origin used by the interface is the Threshold. Values written to file are to "
                        "the origin depicted here.");
    // The array slots are numbered 1 and 2, the values HelpPicture selects.
    for (int i = 1; i <= 2; ++i) {
        imgHelp.Load(i).Move(plat::PixelsToTwips(10), plat::PixelsToTwips(48),
                             plat::PixelsToTwips(kOriginPictureWidth),
                             plat::PixelsToTwips(kOriginPictureHeight));
        imgHelp(i).SetPicture(OriginPicture(i));
    }
    // This leaves 10-pixel side margins and the 48 pixels above the picture plus 10 below it.
    SetClientSize(plat::PixelsToTwips(kOriginPictureWidth + 20),
                  plat::PixelsToTwips(kOriginPictureHeight + 58));
    Load = [this] { Form_Load(); };
}

void frmOriginHelp::Form_Load() {
    imgHelp(1).SetVisible(false);
    imgHelp(2).SetVisible(false);
    const int shown = Model().HelpPicture;
    // Any value that names no slot, such as 0, leaves both pictures hidden.
    if (imgHelp.Exists(shown))
        imgHelp(shown).SetVisible(true);
}

class frmOriginHelp& frmOriginHelp() {
    static plat::DefaultInstance<class frmOriginHelp> instance;
    return instance();
}
