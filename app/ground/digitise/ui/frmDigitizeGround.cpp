/*
 * Builds and runs the Digitize Ground window. The constructor creates every control and ties its
 * events to member handlers. Calibration and clicked points live in session_; the handlers consult
 * it, then mirror it in the prompt, guide lines and grid. ToImage turns mouse positions from
 * picture-box user units into image pixels before they reach the session, so corners stay tied to
 * the image whatever its zoom. The usual order is: load an image, fill the range frame and press
 * Go, click four corners, click points into the grid, then press End/Reset to open the transfer
 * frame.
 */
#include "ground/digitise/ui/frmDigitizeGround.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QApplication>
#include <QStyle>

#include "ground/digitise/logic/PointsGrid.h"
#include "ground/digitise/ui/PromptPictures.h"
#include "imaging/BmpReader.h"
#include "platform/draw/ImageFile.h"
#include "platform/draw/PixelBlit.h"
#include "platform/services/Clipboard.h"
#include "platform/services/MessageBox.h"
#include "platform/ui/Keys.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Twips.h"

namespace {

// Layout is in twips. The grid keeps a fixed width, and the picture box takes what is left to its
// right.
constexpr int kMargin = 60;
constexpr int kGridWidth = 2600;
constexpr int kStripHeight = 600; // buttons and prompt below the picture
constexpr plat::Colour kMarkColour = 0x4444FF;
// This is in the picture box's user units, so the mark's size follows its Scale rather than its
// pixels.
constexpr double kMarkRadius = 50;
constexpr const char* kFont = "MS Sans Serif";

// Left, top, width and height in twips of the parent, which Put hands straight to Move.
struct Place {
    int left, top, width, height;
};

void Put(plat::Control& c, Place p) {
    c.Move(p.left, p.top, p.width, p.height);
}

// The current style's scroll-bar width in twips, so that column sizing can leave room for one.
int ScrollBarTwips() {
    return plat::PixelsToTwips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

} // namespace

// Controls are built before the client size is set. Load and Resize run the handlers below
// whenever the form raises them.
frmDigitizeGround::frmDigitizeGround() : plat::Form("frmDigitizeGround") {
    SetCaption("Digitize Ground");
    BuildControls();
    SetClientSize(kClientWidth, kClientHeight);
    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
}

frmDigitizeGround::~frmDigitizeGround() = default;

void frmDigitizeGround::BuildControls() {
    // The grid starts at the full client height; Form_Resize lays all of these controls out again
    // for the actual window.
    grdDigGround = std::make_unique<plat::FlexGrid>(*this, "grdDigGround");
    Put(*grdDigGround, {kMargin, kMargin, kGridWidth, kClientHeight - 2 * kMargin});
    txtData = std::make_unique<plat::TextBox>(*this, "txtData");
    // The editor is borderless and hidden, and only appears laid over a grid cell while that cell
    // is edited (see OpenEditor).
    txtData->SetBorderStyle(0);
    txtData->SetVisible(false);
    Plotter = std::make_unique<plat::PictureBox>(*this, "Plotter");
    for (int i = 1; i <= 4; ++i) {
        linScale[i] = std::make_unique<plat::LineControl>(*Plotter, "linScale", i);
        linScale[i]->SetVisible(false);
    }
    const auto button = [this](std::unique_ptr<plat::CommandButton>& b, const char* name,
                               const char* caption) {
        b = std::make_unique<plat::CommandButton>(*this, name);
        b->SetCaption(caption);
    };
    button(cmdDigitize, "cmdDigitize", "Digitize");
    button(cmdLoadImage, "cmdLoadImage", "Load Img");
    button(cmdXfer, "cmdXfer", "Transfer");
    imgMessage = std::make_unique<plat::PictureBox>(*this, "imgMessage");
    imgMessage->SetVisible(false);
    lblMessage = std::make_unique<plat::Label>(*this, "lblMessage");
    lblMessage->SetFont(kFont, 9.75, true);
    BuildParamsFrame();
    BuildXferFrame();

    cmdDigitize->Click = [this] { cmdDigitize_Click(); };
    cmdLoadImage->Click = [this] { cmdLoadImage_Click(); };
    // Only the user-unit coordinates are passed on; the button and shift arguments of MouseUp are
    // dropped.
    Plotter->MouseUp = [this](int, int, double x, double y) { Plotter_MouseUp(x, y); };
    Plotter->MouseMove = [this](int button, int, double x, double y) { Plotter_MouseMove(button, x, y); };
    grdDigGround->KeyPress = [this](int& keyAscii) { grdDigGround_KeyPress(keyAscii); };
    grdDigGround->Click = [this] { grdDigGround_Click(); };
    // Setting keyAscii to 0 swallows the key so the text box does not also act on it. Return
    // commits the edit. Escape drops it, leaving the cell's text as it was.
    txtData->KeyPress = [this](int& keyAscii) {
        if (keyAscii == plat::key::Return) {
            keyAscii = 0;
            CommitEditor(digitise::CommitKey::Enter);
        } else if (keyAscii == plat::key::Escape) {
            keyAscii = 0;
            CloseEditor();
            grdDigGround->SetFocus();
        }
    };
    // Arrow keys commit the edit and move to whichever neighbouring cell CellAfterCommit picks.
    // Any other key keeps its normal effect in the text box.
    txtData->KeyDown = [this](int& keyCode, int) {
        static constexpr std::array<std::pair<int, digitise::CommitKey>, 4> kArrows{
            {{plat::key::Left, digitise::CommitKey::Left},
             {plat::key::Up, digitise::CommitKey::Up},
             {plat::key::Right, digitise::CommitKey::Right},
             {plat::key::Down, digitise::CommitKey::Down}}};
        for (auto [code, key] : kArrows) {
            if (keyCode == code) {
                keyCode = 0;
                CommitEditor(key);
                return;
            }
        }
    };
}

void frmDigitizeGround::BuildParamsFrame() {
    fraDigParms = std::make_unique<plat::Frame>(*this, "fraDigParms");
    Put(*fraDigParms, {0, 0, 3600, 2580});
    fraDigParms->SetVisible(false);
    plat::Frame& f = *fraDigParms;
    const auto label = [&f](std::unique_ptr<plat::Label>& l, const char* name, const char* caption, Place p) {
        l = std::make_unique<plat::Label>(f, name);
        Put(*l, p);
        l->SetCaption(caption);
    };
    const auto box = [&f](std::unique_ptr<plat::TextBox>& t, const char* name, const char* text, Place p) {
        t = std::make_unique<plat::TextBox>(f, name);
        Put(*t, p);
        t->SetText(text);
        // The handler keeps the control pointer rather than t, which names the member slot.
        // Selecting all text on focus lets typing replace the default value.
        plat::TextBox* self = t.get();
        t->GotFocus = [self] {
            self->SetSelStart(0);
            self->SetSelLength(static_cast<int>(self->Text().size()));
        };
    };
    label(lblParmsTitle, "lblParmsTitle", "Digit. Params", {120, 60, 3360, 255});
    label(lblMin, "lblMin", "Min", {600, 360, 1000, 255});
    label(lblMax, "lblMax", "Max", {1800, 360, 1000, 255});
    label(lblX, "lblX", "X:", {120, 660, 400, 255});
    box(txtXMin, "txtXMin", "0", {600, 630, 1000, 285});
    box(txtXMax, "txtXMax", "1", {1800, 630, 1000, 285});
    label(lblY, "lblY", "Y:", {120, 1020, 400, 255});
    box(txtYMin, "txtYMin", "0", {600, 990, 1000, 285});
    box(txtYMax, "txtYMax", "1", {1800, 990, 1000, 285});
    label(lblType, "lblType", "Type:", {120, 1380, 480, 255});
    for (int i = 1; i <= 2; ++i) {
        optType[i] = std::make_unique<plat::OptionButton>(f, "optType", i);
        // Two option buttons 800 twips apart: 2D at 600 and 3D at 1400.
        Put(*optType[i], {600 + (i - 1) * 800, 1350, 700, 285});
        optType[i]->SetCaption(i == 1 ? "2D" : "3D");
    }
    optType[1]->SetValue(true);
    chkZeroOnly = std::make_unique<plat::CheckBox>(f, "chkZeroOnly");
    // The check box has the frame's width; "Go" stands under it.
    Put(*chkZeroOnly, {120, 1710, 3360, 285});
    chkZeroOnly->SetCaption("Only Show Lights on Centerline");
    cmdUpdate = std::make_unique<plat::CommandButton>(f, "cmdUpdate");
    Put(*cmdUpdate, {2880, 2070, 600, 400});
    cmdUpdate->SetCaption("Go");
    cmdUpdate->Click = [this] { cmdUpdate_Click(); };
}

void frmDigitizeGround::BuildXferFrame() {
    fraXferData = std::make_unique<plat::Frame>(*this, "fraXferData");
    Put(*fraXferData, {0, 0, 6000, 3780});
    fraXferData->SetVisible(false);
    plat::Frame& f = *fraXferData;
    lblXferTitle = std::make_unique<plat::Label>(f, "lblXferTitle");
    Put(*lblXferTitle, {120, 60, 5760, 255});
    lblXferTitle->SetCaption("Transfer Data to Grid");
    lblMethod = std::make_unique<plat::Label>(f, "lblMethod");
    Put(*lblMethod, {120, 360, 1000, 255});
    lblMethod->SetCaption("Method:");
    static constexpr std::array<const char*, 4> kMethods{"Reset -", "2D -", "3D X -", "3D Y -"};
    static constexpr std::array<const char*, 4> kExplanations{
        "Reset the Digitizing Process", "Transfer to the 2D Ground Grid",
        "Transfer to the 3D Ground Grid such that 'X' values are placed in the 'X' fields, and 'Y' Fields "
        "are set "
        "to -6076 and 24304",
        "Transfer to the 3D Ground Grid such that the 'X' values are placed in the 'Y' fields, and 'X' "
        "Fields are "
        "set to -5000 and 5000"};
    // Each explanation has three lines, up to the frame's right edge; "Go" stands under them.
    for (int i = 0; i < 4; ++i) {
        // Rows are 660 twips apart; each explanation label is 630 high, room for three lines.
        const int top = 660 + i * 660;
        optXferMethod[i] = std::make_unique<plat::OptionButton>(f, "optXferMethod", i);
        Put(*optXferMethod[i], {120, top, 1000, 285});
        optXferMethod[i]->SetCaption(kMethods[i]);
        lblXfer[i] = std::make_unique<plat::Label>(f, "lblXfer", i);
        Put(*lblXfer[i], {1140, top, 4740, 630});
        lblXfer[i]->SetCaption(kExplanations[i]);
        // Clicking an explanation selects its method. i is captured by value, so each label keeps
        // its own index.
        lblXfer[i]->Click = [this, i] { optXferMethod[i]->SetValue(true); };
    }
    cmdGoXfer = std::make_unique<plat::CommandButton>(f, "cmdGoXfer");
    Put(*cmdGoXfer, {5280, 3300, 600, 400});
    cmdGoXfer->SetCaption("Go");
    cmdGoXfer->Click = [this] { cmdGoXfer_Click(); };
}

// Zoom and offset start neutral before any image is loaded, and the prompt is shown at once.
void frmDigitizeGround::Form_Load() {
    ImageZoom = 1.0;
    ImageLeft = 0;
    ImageTop = 0;
    SizeGridColumns();
    UpdatePrompt();
}

void frmDigitizeGround::SizeGridColumns() {
    // The grid's inside width: its frame takes a little of the control's width.
    const QWidget* view = grdDigGround->Widget();
    // For example, a control 200 pixels wide whose contents are 196 loses 4 pixels, turned into
    // twips, from the width the columns share.
    const int frame = plat::PixelsToTwips(view->width() - view->contentsRect().width());
    digitise::SizeGridColumns(*grdDigGround, grdDigGround->Width() - frame, ScrollBarTwips());
}

void frmDigitizeGround::Form_Resize() {
    // A minimised window keeps its last layout.
    if (WindowState() == plat::vbMinimized)
        return;
    // At the 10800 by 7200 client size, left is 2720, the picture box is 8020 by 6420, and the
    // strip starts at 6540. The 300-twip minimums keep the box usable in a small window.
    const int width = ScaleWidth();
    const int height = ScaleHeight();
    grdDigGround->Move(kMargin, kMargin, kGridWidth, std::max(height - 2 * kMargin, 0));
    const int left = 2 * kMargin + kGridWidth;
    const int plotWidth = std::max(width - left - kMargin, 300);
    const int plotHeight = std::max(height - 3 * kMargin - kStripHeight, 300);
    Plotter->Move(left, kMargin, plotWidth, plotHeight);
    const int stripTop = 2 * kMargin + plotHeight;
    cmdDigitize->Move(left, stripTop, 1200, kStripHeight);
    cmdLoadImage->Move(left + 1260, stripTop, 1200, kStripHeight);
    cmdXfer->Move(left + 2520, stripTop, 1200, kStripHeight);
    const int picture = plat::PixelsToTwips(digitise::kPromptPictureSize);
    // The prompt picture is centred vertically in the strip after the three buttons; the label
    // takes the rest of the strip's width.
    imgMessage->Move(left + 3840, stripTop + (kStripHeight - picture) / 2, picture, picture);
    lblMessage->Move(left + 3900 + picture, stripTop + 150, std::max(plotWidth - 3900 - picture, 300), 300);
    // User units run 0 to 10000 across and down in proportion, so a unit has the same length both
    // ways. For example, 8020 by 6420 twips gives a height of about 8005.
    Plotter->Scale(0, 0, 10000, 10000.0 * Plotter->Height() / Plotter->Width());
    // Guide-line ends are set in twips, so once calibration has begun they are placed again for
    // the new size.
    if (session_.DigState() != 0)
        DrawGuideLines(session_.DigState());
}

bool frmDigitizeGround::LoadImageFile(const std::string& path) {
    // BMP by the program's own decoder, which refuses a cut or inconsistent file that Qt's reader
    // would fill out with whatever memory held.
    plat::ImageFileRead read =
        plat::ReadImageFile(path, kMaxImagePixels, {{"bmp", imaging::DecodeBmp}, {"gif", {}}, {"jpeg", {}}});
    // On failure the message comes from the reader, and image_ and its device context are left as
    // they were.
    if (!read.image) {
        plat::MsgBox(read.problem, plat::vbExclamation);
        return false;
    }
    image_ = std::make_unique<plat::PixelBuffer>(std::move(*read.image));
    // The device context draws from image_, so it is made only after image_ holds the new pixels.
    imageDC_ = std::make_unique<plat::DeviceContext>(*image_);
    // The zoom below is the smaller of the two fits. A 400 by 300 pixel box and an 800 by 400
    // image give min(0.5, 0.75) = 0.5, so the image shows at 400 by 200.
    ImageFile = path;
    // The image fits the box with its aspect kept.
    ImageZoom = std::min(static_cast<double>(Plotter->Pixels().Width()) / image_->Width(),
                         static_cast<double>(Plotter->Pixels().Height()) / image_->Height());
    // Corners belong to the picture they were clicked on: a new sheet is calibrated afresh.
    if (session_.NewPicture()) {
        // When the session reports a calibration under way or done, the transfer frame and old
        // lines go and the range frame is asked for again.
        fraXferData->SetVisible(false);
        HideLines();
        AskForRange();
    }
    RedrawPlot();
    return true;
}

void frmDigitizeGround::cmdLoadImage_Click() {
    try {
        // CancelError makes Cancel throw DialogCancelledError, which is caught below to leave with
        // nothing changed.
        OpenSave1.CancelError = true;
        OpenSave1.Flags = 4096;
        OpenSave1.Filter = "*.bmp;*.gif;*.jpg|*.bmp;*.gif;*.jpg";
        OpenSave1.ShowOpen();
    } catch (const plat::DialogCancelledError&) {
        return;
    }
    if (!LoadImageFile(OpenSave1.FileName))
        return;
    // RedrawPlot leaves user units at 5000 by 5000. The proportional scale that Form_Resize sets
    // is put back afterwards for mouse positions and marks.
    RedrawPlot();
    Plotter->Scale(0, 0, 10000, 10000.0 * Plotter->Height() / Plotter->Width());
}

void frmDigitizeGround::RedrawPlot() {
    // The count rises before drawing, even when drawing then fails.
    ++redraws_;
    try {
        Plotter->Scale(0, 0, 5000, 5000);
        Plotter->Cls();
        if (image_) {
            // The image is blitted at its pixel offset, scaled by ImageZoom and truncated to whole
            // pixels. For example, 800 by 400 at zoom 0.5 fills 400 by 200.
            Plotter->hDC().StretchBlt(static_cast<int>(ImageLeft), static_cast<int>(ImageTop),
                                      static_cast<int>(image_->Width() * ImageZoom),
                                      static_cast<int>(image_->Height() * ImageZoom), *imageDC_, 0, 0,
                                      image_->Width(), image_->Height(), plat::SRCCOPY);
        }
        Plotter->Refresh();
    } catch (const std::exception&) {
        // A drawing failure leaves a short text in the box instead of leaving the handler as an
        // exception.
        Plotter->Surface().SetCurrentX(Plotter->Surface().ScaleLeft());
        Plotter->Print("Plot Error");
    }
}

common::Vector3 frmDigitizeGround::ToImage(double x, double y) const {
    const plat::Canvas& s = Plotter->Surface();
    // User units become box pixels, less the image offset and divided by the zoom. Box pixel 150
    // at offset 50 and zoom 0.5 is image pixel 200; Z is 0.
    return common::MakeVector(static_cast<float>((s.ToPixelX(x) - ImageLeft) / ImageZoom),
                              static_cast<float>((s.ToPixelY(y) - ImageTop) / ImageZoom), 0);
}

double frmDigitizeGround::UserX(float imageX) const {
    // This is the inverse of ToImage on one axis; UserY does the same vertically.
    return Plotter->Surface().FromPixelX(ImageLeft + imageX * ImageZoom);
}

double frmDigitizeGround::UserY(float imageY) const {
    return Plotter->Surface().FromPixelY(ImageTop + imageY * ImageZoom);
}

void frmDigitizeGround::CentreOverPlotter(plat::Frame& frame) {
    // Integer halves put the frame's centre on the box's centre to within a twip.
    frame.SetLeft(Plotter->Width() / 2 + Plotter->Left() - frame.Width() / 2);
    frame.SetTop(Plotter->Height() / 2 + Plotter->Top() - frame.Height() / 2);
}

void frmDigitizeGround::StartCalibration() {
    // The range frame appears only when the session agrees to start.
    if (session_.StartCalibration())
        AskForRange();
}

void frmDigitizeGround::AskForRange() {
    CentreOverPlotter(*fraDigParms);
    // Digitize stays disabled while the frame shows; cmdUpdate_Click enables it again.
    cmdDigitize->SetEnabled(false);
    fraDigParms->SetVisible(true);
    UpdatePrompt();
    // No waiting here: "Go" goes on to the first corner, and closing the window simply ends it.
}

void frmDigitizeGround::HideGuideLines() {
    // Clears the session as well as the lines. The redraw wipes any point marks drawn on the
    // picture.
    session_.Reset();
    HideLines();
    RedrawPlot();
}

void frmDigitizeGround::HideLines() {
    for (int i = 1; i <= 4; ++i)
        linScale[i]->SetVisible(false);
}

void frmDigitizeGround::cmdDigitize_Click() {
    // The caption gives the button's role. "Digitize" starts afresh; "End/Reset", set once a range
    // is accepted, opens the transfer frame instead.
    if (cmdDigitize->Caption().starts_with("D")) {
        HideGuideLines();
        StartCalibration();
        return;
    }
    cmdDigitize->SetEnabled(false);
    cmdDigitize->SetCaption("Digitize");
    CentreOverPlotter(*fraXferData);
    // An unset callback counts as not showing, which leaves both 3D methods disabled. 2D is
    // preselected.
    const bool editor = host_.editor3DVisible && host_.editor3DVisible();
    optXferMethod[2]->SetEnabled(editor);
    optXferMethod[3]->SetEnabled(editor);
    optXferMethod[1]->SetValue(true);
    fraXferData->SetVisible(true);
}

void frmDigitizeGround::cmdUpdate_Click() {
    // An empty message means the range was accepted. On an error the frame stays open for
    // correction, but Digitize is enabled either way.
    const std::string message = session_.AcceptRange(
        {txtXMin->Text(), txtXMax->Text(), txtYMin->Text(), txtYMax->Text()}, *grdDigGround);
    cmdDigitize->SetEnabled(true);
    if (!message.empty()) {
        plat::MsgBox(message, plat::vbCritical, "Error");
        return;
    }
    fraDigParms->SetVisible(false);
    cmdDigitize->SetCaption("End/Reset");
    UpdatePrompt();
}

void frmDigitizeGround::cmdGoXfer_Click() {
    // Option 0 (Reset) adds nothing. With exclusive options, method is 0 for Reset and the
    // selected index otherwise.
    int method = 0;
    for (int i = 1; i <= 3; ++i)
        method += optXferMethod[i]->Value() ? i : 0;
    if (method == 1) {
        // Without a host grid, the transfer is skipped and the window still switches the host to
        // 2D and closes.
        if (host_.ground != nullptr) {
            const std::string refused = digitise::TransferToProfile(*grdDigGround, *host_.ground);
            if (!refused.empty()) {
                // The window stays usable: points can be removed and the transfer tried again.
                plat::MsgBox(refused, plat::vbCritical, "Error");
                cmdDigitize->SetEnabled(true);
                return;
            }
        }
        if (host_.groundMode2D)
            host_.groundMode2D();
        plat::Unload(*this);
        return;
    }
    if (method == 0) {
        // Reset hides the transfer frame, resizes the columns, clears the session and lines, and
        // asks for a new range.
        fraXferData->SetVisible(false);
        cmdDigitize->SetCaption("End/Reset");
        SizeGridColumns();
        HideGuideLines();
        StartCalibration();
    }
    // Digitize was disabled when the transfer frame opened. Every path that leaves the window open
    // enables it here.
    cmdDigitize->SetEnabled(true);
}

void frmDigitizeGround::UpdatePrompt() {
    const digitise::Prompt prompt = session_.CurrentPrompt();
    // A null picture, as for Idle and Range, hides the picture box so that only the text shows.
    const QImage picture = digitise::PromptPicture(prompt);
    imgMessage->SetPicture(picture);
    imgMessage->SetVisible(!picture.isNull());
    lblMessage->SetCaption(std::string(digitise::PromptText(prompt)));
}

void frmDigitizeGround::DrawGuideLines(int n) {
    const plat::Canvas& s = Plotter->Surface();
    // Corners are held in image pixels. Each one is turned into user units and into twips within
    // the box, and GuideLines picks from both.
    const digitise::Corners& px = session_.CornerPoints();
    const auto user = [this](const common::Vector3& p) {
        return common::MakeVector(static_cast<float>(UserX(p.X)), static_cast<float>(UserY(p.Y)), 0);
    };
    const auto twips = [this](const common::Vector3& p) {
        return common::MakeVector(static_cast<float>((ImageLeft + p.X * ImageZoom) * plat::kTwipsPerPixel),
                                  static_cast<float>((ImageTop + p.Y * ImageZoom) * plat::kTwipsPerPixel), 0);
    };
    const digitise::Corners inUser{user(px.LL), user(px.UL), user(px.UR), user(px.LR)};
    const digitise::Corners inTwips{twips(px.LL), twips(px.UL), twips(px.UR), twips(px.LR)};
    // h is 5% of the scale height in user units; r is the scale's width-to-height ratio.
    const float h = static_cast<float>(0.05 * s.ScaleHeight());
    const float r = static_cast<float>(s.ScaleWidth() / s.ScaleHeight());
    const auto lines = digitise::GuideLines(n, inUser, inTwips, h, r);
    for (int i = 1; i <= 4; ++i) {
        const digitise::GuideLine& g = lines[i - 1];
        if (!g.Visible)
            continue;
        const auto tx = [&s](double x) {
            // Each end goes from user units to box pixels to twips, rounded to the nearest twip.
            return static_cast<int>(std::lround(s.ToPixelX(x) * plat::kTwipsPerPixel));
        };
        const auto ty = [&s](double y) {
            return static_cast<int>(std::lround(s.ToPixelY(y) * plat::kTwipsPerPixel));
        };
        linScale[i]->SetEnds(tx(g.X1), ty(g.Y1), tx(g.X2), ty(g.Y2));
        linScale[i]->SetVisible(true);
    }
}

void frmDigitizeGround::Plotter_MouseMove(int button, double x, double y) {
    // When the session asks for it, the guide lines follow the mouse, drawn for the state the
    // pending click would reach.
    if (session_.MouseMove(button, ToImage(x, y)))
        DrawGuideLines(session_.DigState() + 1);
}

void frmDigitizeGround::MarkPoint(double x, double y) {
    // A circle with a cross through it, kMarkRadius user units each way from the click.
    Plotter->Circle(x, y, kMarkRadius, kMarkColour);
    Plotter->Line(x + kMarkRadius, y, x - kMarkRadius, y, kMarkColour);
    Plotter->Line(x, y - kMarkRadius, x, y + kMarkRadius, kMarkColour);
}

void frmDigitizeGround::Plotter_MouseUp(double x, double y) {
    // The state is read before MouseUp moves the session on, so the lines are drawn for the state
    // this click completes.
    const int state = session_.DigState();
    switch (session_.MouseUp(ToImage(x, y), *grdDigGround)) {
    case digitise::Release::Ignored:
        return;
    case digitise::Release::Point:
        MarkPoint(x, y);
        return;
    case digitise::Release::Corner:
    case digitise::Release::Ready:
        DrawGuideLines(state + 1);
        UpdatePrompt();
        return;
    case digitise::Release::NotConvex:
        // The lines for state 5 stay on screen while the message shows; afterwards they are hidden
        // and the picture redrawn.
        DrawGuideLines(5);
        plat::MsgBox(std::string(digitise::kNotConvexMessage), plat::vbCritical, "Error");
        HideLines();
        UpdatePrompt();
        RedrawPlot();
        return;
    case digitise::Release::GridFull:
        // Nothing is marked on the picture for this release.
        plat::MsgBox(std::string(digitise::kRowsFilledMessage), plat::vbCritical, "Error");
        return;
    }
}

void frmDigitizeGround::OpenEditor(int keyAscii) {
    // The edited cell is remembered, because clicks and arrow moves change the grid's current cell
    // before the text is stored.
    editRow_ = grdDigGround->Row();
    editCol_ = grdDigGround->Col();
    // Cell positions are relative to the grid, so the grid's own position is added to lay the box
    // over the cell on the form.
    txtData->Move(grdDigGround->Left() + grdDigGround->CellLeft(),
                  grdDigGround->Top() + grdDigGround->CellTop(), grdDigGround->CellWidth(),
                  grdDigGround->CellHeight());
    txtData->SetVisible(true);
    txtData->SetFocus();
    // Return opens the cell's text fully selected. Any other key starts afresh with that character
    // and the caret after it.
    if (keyAscii == plat::key::Return) {
        txtData->SetText(grdDigGround->Text());
        txtData->SetSelStart(0);
        txtData->SetSelLength(static_cast<int>(txtData->Text().size()));
    } else {
        txtData->SetText(std::string(1, static_cast<char>(keyAscii)));
        txtData->SetSelStart(1);
    }
}

void frmDigitizeGround::grdDigGround_KeyPress(int& keyAscii) {
    // Ctrl+V pastes the clipboard text starting at the current cell; Ctrl+C copies the grid's text
    // to the clipboard.
    if (keyAscii == plat::ascii::CtrlV) {
        digitise::PasteClipboardToGrid(*grdDigGround, grdDigGround->Row(), grdDigGround->Col(),
                                       plat::Clipboard().GetText());
    } else if (keyAscii == plat::ascii::CtrlC) {
        plat::Clipboard().SetText(digitise::CopyGridToClipboard(*grdDigGround));
    } else if (txtData->Visible()) {
        // Keys that reach the grid while the editor is open are appended to its text.
        txtData->SetText(txtData->Text() + static_cast<char>(keyAscii));
    } else if (grdDigGround->Row() >= 1) {
        OpenEditor(keyAscii);
    }
    // Every key is consumed, so the grid never acts on a keypress itself.
    keyAscii = 0;
}

void frmDigitizeGround::grdDigGround_Click() {
    if (!txtData->Visible())
        return;
    // The clicked cell is read first. The edited cell is then written and the clicked cell
    // selected again, so the selection ends where the user clicked.
    const int row = grdDigGround->Row();
    const int col = grdDigGround->Col();
    grdDigGround->SetTextMatrix(editRow_, editCol_, txtData->Text());
    CloseEditor();
    grdDigGround->Select(row, col);
}

void frmDigitizeGround::CommitEditor(digitise::CommitKey key) {
    // CommitCellText gives the text the cell stores. editRow_ and editCol_ survive CloseEditor, so
    // the next cell is worked out from the edited one and the grid's row count.
    grdDigGround->SetTextMatrix(editRow_, editCol_, digitise::CommitCellText(txtData->Text()));
    CloseEditor();
    const auto [row, col] = digitise::CellAfterCommit(key, editRow_, editCol_, grdDigGround->Rows());
    grdDigGround->Select(row, col);
    grdDigGround->SetFocus();
}

void frmDigitizeGround::CloseEditor() {
    txtData->SetVisible(false);
    txtData->SetText("");
}

class frmDigitizeGround& frmDigitizeGround() {
    // The function shares the class's name, so the class keyword names the type here. The static
    // instance is made on the first call and then returned on every later call.
    static plat::DefaultInstance<class frmDigitizeGround> instance;
    return instance();
}
