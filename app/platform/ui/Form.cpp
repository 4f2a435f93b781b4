/*
 * Builds the program's windows on Qt main windows. Each Form owns a FormWindow whose event
 * overrides turn close, activation, key, expose and resize events into calls to the Form's
 * handlers through Dispatch. Load and Unload keep a registry of loaded forms in load order. A
 * modal Show runs a nested event loop that Hide, Unload or the destructor end by quitting it.
 * Default instances register deleters so DeleteWindowInstances can destroy them, newest first,
 * before the toolkit's state ends.
 */
#include "platform/ui/Form.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "platform/ui/Dispatch.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Twips.h"

namespace plat {

namespace {

// A function-local static, so the registry exists on first use whatever the order of static
// initialization; it holds forms it does not own.
std::vector<Form*>& Registry() {
    static std::vector<Form*> forms;
    return forms;
}

// The window that became active last. A window is activated again only after another window of
// the program was: a message box or dialog that closes hands the activation back without it, so a
// window that draws itself on activation and reports a failure in a box does not loop.
const Form* lastActivated = nullptr;

} // namespace

class FormWindow : public QMainWindow {
public:
    explicit FormWindow(Form& form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        bool close = false;
        // CloseRequested returns Unload's result, so an Unload handler that sets cancel keeps the
        // window open by ignoring the event.
        Dispatch(this, [&] { close = form_.CloseRequested(); });
        if (close) {
            event->accept();
        } else {
            event->ignore();
        }
    }
    void changeEvent(QEvent* event) override {
        QMainWindow::changeEvent(event);
        // ActivationChange arrives both on gaining and on losing activation; isActiveWindow keeps
        // only the gain.
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && lastActivated != &form_) {
            lastActivated = &form_;
            if (form_.Activate) {
                Dispatch(this, form_.Activate);
            }
        }
    }
    // A hidden window is activated anew when it is shown again.
    void hideEvent(QHideEvent* event) override {
        QMainWindow::hideEvent(event);
        if (lastActivated == &form_) {
            lastActivated = nullptr;
        }
    }
    // A key that reaches the window without a control having run it (no control holds the focus,
    // as after a message box closed, or a window of picture boxes only) is the window's own.
    void keyPressEvent(QKeyEvent* event) override {
        // A key a control has already run takes the base class's default path, so its handlers do
        // not run twice.
        if (detail::KeyDeliveredByControl(event)) {
            QMainWindow::keyPressEvent(event);
            return;
        }
        Dispatch(this, [&] { form_.WindowKey(*event); });
    }
    // The desktop's exposes reach the native window, not the widget: they are watched there. The
    // widget's own repaints (a picture box drawn into, a control updated) are no exposes.
    void showEvent(QShowEvent* event) override {
        QMainWindow::showEvent(event);
        QWindow* handle = windowHandle();
        // showEvent runs on every show, but the filter is installed once per native window;
        // watched_ is a QPointer, so a recreated handle is filtered again.
        if (handle != nullptr && handle != watched_) {
            watched_ = handle;
            handle->installEventFilter(this);
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Expose also arrives when the window leaves view; isExposed skips those, and QueuePaint
        // folds the rest into one Paint.
        if (watched == watched_ && event->type() == QEvent::Expose && watched_->isExposed()) {
            form_.QueuePaint();
        }
        // The event is only observed, never consumed.
        return QMainWindow::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        if (form_.Resize) {
            Dispatch(this, form_.Resize);
        }
    }

private:
    Form& form_;
    QPointer<QWindow> watched_;
};

Form::Form(std::string name) : name_(std::move(name)) {
    // The Form owns its window and deletes it in the destructor; FormWindow keeps a reference back
    // to this Form.
    window_ = new FormWindow(*this);
    window_->setObjectName(ToQString(name_));
    // A child of window_, so it goes with it; autoFillBackground makes the palette colour that
    // SetBackColor sets paint the area.
    client_ = new QWidget(window_);
    client_->setAutoFillBackground(true);
    window_->setCentralWidget(client_);
    SetBackColor(backColor_);
}

Form::~Form() {
    if (lastActivated == this) {
        lastActivated = nullptr;
    }
    // A modal Show still on the stack returns; it checks through a QPointer that the window is
    // alive before touching members.
    if (modalLoop_) {
        modalLoop_->quit();
    }
    auto& forms = Registry();
    // A form destroyed while still loaded leaves the registry here.
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    delete window_;
}

QWidget* Form::ClientWidget() {
    return client_;
}

std::string Form::Caption() const {
    return FromQString(window_->windowTitle());
}
void Form::SetCaption(const std::string& caption) {
    window_->setWindowTitle(ToQString(caption));
}

int Form::Left() const {
    // For a top-level window, Qt's x and y include the frame, while width and height do not.
    return PixelsToTwips(window_->x());
}
int Form::Top() const {
    return PixelsToTwips(window_->y());
}
int Form::Width() const {
    return PixelsToTwips(window_->width());
}
int Form::Height() const {
    return PixelsToTwips(window_->height());
}
void Form::SetLeft(int twips) {
    window_->move(TwipsToPixels(twips), window_->y());
}
void Form::SetTop(int twips) {
    window_->move(window_->x(), TwipsToPixels(twips));
}
void Form::SetWidth(int twips) {
    window_->resize(TwipsToPixels(twips), window_->height());
}
void Form::SetHeight(int twips) {
    window_->resize(window_->width(), TwipsToPixels(twips));
}

void Form::Move(int left, int top, int width, int height) {
    window_->move(TwipsToPixels(left), TwipsToPixels(top));
    window_->resize(TwipsToPixels(width), TwipsToPixels(height));
}

namespace {

// The height the menu bar and tool bars take above the client area.
int FrameExtraPixels(QMainWindow* window) {
    int extra = 0;
    // QMainWindow::menuBar creates a bar if none exists; a bar without menus adds nothing.
    if (QMenuBar* bar = window->menuBar(); bar && !bar->actions().isEmpty()) {
        extra += bar->sizeHint().height();
    }
    // Every visible direct-child tool bar adds its height. Example: a 20-pixel menu bar and one
    // 30-pixel tool bar give 50.
    for (QToolBar* toolBar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (!toolBar->isHidden()) {
            extra += toolBar->sizeHint().height();
        }
    }
    return extra;
}

} // namespace

int Form::ScaleWidth() const {
    // Only the height leaves out the bars; the client width is the window's width.
    return PixelsToTwips(window_->width());
}
int Form::ScaleHeight() const {
    // The clamp keeps a window smaller than its bars at zero: a height of 40 pixels with 50 pixels
    // of bars gives 0, not -10.
    return PixelsToTwips(std::max(0, window_->height() - FrameExtraPixels(window_)));
}

void Form::SetClientSize(int width, int height) {
    // The bars' height is added so the client area gets the requested height; with 50 pixels of
    // bars, a client height of 300 pixels makes the window 350.
    window_->resize(TwipsToPixels(width), TwipsToPixels(height) + FrameExtraPixels(window_));
}

void Form::SetBackColor(Colour colour) {
    backColor_ = colour;
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    client_->setPalette(palette);
}

void Form::Show(Modality modality) {
    // The Load handler runs before the window first appears.
    if (!loaded_) {
        plat::Load(*this);
    }
    if (modality == Modality::Modal) {
        // A second modal Show while one loop runs returns at once.
        if (modalLoop_) {
            return;
        }
        // Modality is set while the window is hidden, because Qt applies a change of modality to a
        // shown window only when it is shown again.
        window_->hide();
        window_->setWindowModality(Qt::ApplicationModal);
    }
    window_->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window_->raise();
    }
    window_->activateWindow();
    if (modality == Modality::Modal) {
        // Held through a QPointer, so a window destroyed while the loop runs is not touched
        // afterwards.
        QPointer<QWidget> previous(QApplication::activeWindow());
        QEventLoop loop;
        modalLoop_ = &loop;
        QPointer<QMainWindow> alive(window_);
        // Runs until Hide, Unload (through Hide) or the destructor quits the loop.
        loop.exec(QEventLoop::DialogExec);
        // If the Form was destroyed during the loop, its members are gone; alive tracks the
        // window, which the destructor deletes.
        if (alive) {
            modalLoop_ = nullptr;
            window_->setWindowModality(Qt::NonModal);
        }
        // The window that was active before takes over again.
        if (previous && previous->isVisible()) {
            previous->activateWindow();
        }
    }
}

void Form::Hide() {
    window_->hide();
    // Hiding ends a modal Show; Show itself clears modalLoop_ once exec returns.
    if (modalLoop_) {
        modalLoop_->quit();
    }
}

int Form::WindowState() const {
    const Qt::WindowStates states = window_->windowState();
    // Minimized wins when both flags are set.
    return states.testFlag(Qt::WindowMinimized)   ? vbMinimized
           : states.testFlag(Qt::WindowMaximized) ? vbMaximized
                                                  : vbNormal;
}

void Form::SetWindowState(int state) {
    // Any value other than vbMinimized or vbMaximized restores the normal state.
    window_->setWindowState(state == vbMinimized   ? Qt::WindowMinimized
                            : state == vbMaximized ? Qt::WindowMaximized
                                                   : Qt::WindowNoState);
}

bool Form::Visible() const {
    return window_->isVisible();
}

Control* Form::ActiveControl() const {
    // While a key's handlers run, the control the key was sent to wins over the focus widget.
    if (keyControl_ != nullptr) {
        return keyControl_;
    }
    return Control::FromWidget(window_->focusWidget());
}

void Form::SendTab() {
    // Deferred to the event loop; window_ as context drops the call if the window is deleted, and
    // the QPointer checks again.
    QTimer::singleShot(0, window_, [window = QPointer<QMainWindow>(window_)] {
        if (!window) {
            return;
        }
        QWidget* focus = QApplication::focusWidget();
        // The application's focus widget is used only if it lies in this window; otherwise this
        // window's remembered focus widget.
        if (!focus || focus->window() != window) {
            focus = window->focusWidget();
        }
        if (!focus) {
            return;
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &tab);
    });
}

MenuItem& Form::AddMenu(const std::string& name, const std::string& caption) {
    // The Form owns its menus; each joins the menu bar after those added before.
    menus_.push_back(std::unique_ptr<MenuItem>(new MenuItem(name, caption, window_->menuBar())));
    return *menus_.back();
}

void Form::PopupMenu(MenuItem& menu) {
    menu.Popup();
}

bool Form::MenuKey(int keyCode, int shiftState) {
    MenuItem* item = MenuItemOfKey(menus_, keyCode, shiftState);
    if (item == nullptr) {
        return false;
    }
    item->Choose();
    return true;
}

void Form::WindowKey(QKeyEvent& event) {
    // A KeyDown handler may destroy the form; alive tracks the window the destructor deletes, so
    // no member is touched afterwards.
    QPointer<QMainWindow> alive(window_);
    int code = KeyCodeOf(event);
    const int shiftState = ShiftStateOf(event.modifiers());
    if (code != 0) {
        // A key the menu takes reaches neither KeyDown nor KeyPress.
        if (MenuKey(code, shiftState)) {
            return;
        }
        if (KeyDown) {
            KeyDown(code, shiftState);
        }
        if (!alive) {
            return;
        }
    }
    // This also runs when the key has no code; a character code of 0 means no KeyPress.
    int ascii = CharCodeOf(event);
    if (ascii != 0 && KeyPress) {
        KeyPress(ascii);
    }
}

Control* Form::FindControl(const std::string& name, int index) const {
    for (Control* control : controls_) {
        // Both must match exactly, so the default index of -1 finds only a control whose Index is
        // -1; the first match in creation order wins.
        if (control->Name() == name && control->Index() == index) {
            return control;
        }
    }
    return nullptr;
}

void Form::AddControl(Control* control) {
    controls_.push_back(control);
}

void Form::RemoveControl(Control* control) {
    // Cached pointers are cleared so they never point at a removed control.
    if (focusOwner_ == control) {
        focusOwner_ = nullptr;
    }
    if (keyControl_ == control) {
        keyControl_ = nullptr;
    }
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void Form::QueuePaint() {
    // Exposes that come before the queued call runs give one Paint.
    if (paintQueued_) {
        return;
    }
    paintQueued_ = true;
    // window_ as context drops the call once the destructor deletes the window, so this is still
    // valid when it runs.
    QTimer::singleShot(0, window_, [this] {
        paintQueued_ = false;
        if (Paint && window_->isVisible()) {
            Dispatch(window_, Paint);
        }
    });
}

bool Form::CloseRequested() {
    return plat::Unload(*this);
}

void Load(Form& form) {
    // loaded_ is set before the handler runs, so a Load handler that shows the window does not
    // load it again.
    if (form.loaded_) {
        return;
    }
    form.loaded_ = true;
    form.unloaded_ = false;
    Registry().push_back(&form);
    if (form.Load) {
        form.Load();
    }
}

bool Unload(Form& form) {
    if (!form.loaded_) {
        // Unloading a form that is not loaded succeeds with no handler call.
        return true;
    }
    int cancel = 0;
    if (form.Unload) {
        form.Unload(cancel);
    }
    if (cancel != 0) {
        return false;
    }
    // Hide also quits a modal Show's loop.
    form.Hide();
    form.loaded_ = false;
    // WasUnloaded then makes a DefaultInstance replace this form on its next use.
    form.unloaded_ = true;
    auto& forms = Registry();
    forms.erase(std::remove(forms.begin(), forms.end(), &form), forms.end());
    return true;
}

std::vector<Form*> LoadedForms() {
    // Returns a copy, so a caller may unload forms while walking it.
    return Registry();
}

void RetireForm(std::unique_ptr<Form> form) {
    if (!form) {
        return;
    }
    // Without an application object no event loop runs; returning deletes the form at once, as the
    // parameter goes out of scope.
    if (!QCoreApplication::instance()) {
        return;
    }
    // Ownership passes to the queued call, which deletes the form on the next pass of the event
    // loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [raw = form.release()] { delete raw; });
}

namespace {

struct WindowInstanceEntry {
    const void* owner;
    std::function<void()> deleter;
};

// Never destroyed: default instances are static objects that may unregister during the program's end.
std::vector<WindowInstanceEntry>& WindowInstances() {
    static auto* instances = new std::vector<WindowInstanceEntry>;
    return *instances;
}

} // namespace

namespace detail {

void RegisterWindowInstance(const void* owner, std::function<void()> deleter) {
    WindowInstances().push_back({owner, std::move(deleter)});
}

void UnregisterWindowInstance(const void* owner) {
    // Removes every entry of this owner.
    std::erase_if(WindowInstances(), [owner](const WindowInstanceEntry& e) { return e.owner == owner; });
}

} // namespace detail

void DeleteWindowInstances() {
    // Iterates a copy, since a deleter may destroy a form whose DefaultInstance unregisters during
    // the loop; reverse order deletes the newest first.
    const std::vector<WindowInstanceEntry> instances = WindowInstances();
    for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
        it->deleter();
    }
    if (QCoreApplication::instance()) {
        // Runs the deletions RetireForm queued, so retired windows go too.
        QCoreApplication::processEvents();
    }
}

} // namespace plat
