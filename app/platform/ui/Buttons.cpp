/*
 * Wraps Qt's push button, check box and radio button as controls whose Click handler runs through
 * Dispatch, so a handler that throws a std::exception is reported instead of unwinding through Qt.
 * CommandButton runs Click from Qt's clicked signal, from SetValue(true) and from Enter. CheckBox
 * raises Click on every change of its checked state, whether from a click or from SetValue.
 * OptionButton reports a mouse press as MouseDown before the radio button handles it, and raises
 * Click only when the button becomes checked.
 */
#include "platform/ui/Buttons.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/Dispatch.h"
#include "platform/ui/Keys.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Twips.h"

namespace plat {

CommandButton::CommandButton(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index, new QPushButton) {
    // Qt is kept from making this the dialog's default button, so Enter presses it only through
    // HandleKeyPress below.
    Inner()->setAutoDefault(false);
    Inner()->setDefault(false);
    QObject::connect(Inner(), &QPushButton::clicked, Inner(), [this] { RunClick(); });
}

void CommandButton::SetBackColor(Colour colour) {
    backColor_ = colour;
    QPalette palette = Inner()->palette();
    palette.setColor(QPalette::Button, ToQColor(colour));
    Inner()->setPalette(palette);
    Inner()->setAutoFillBackground(true);
}

QPushButton* CommandButton::Inner() const {
    return static_cast<QPushButton*>(Widget());
}
std::string CommandButton::Caption() const {
    return FromQString(Inner()->text());
}
void CommandButton::SetCaption(const std::string& caption) {
    Inner()->setText(ToQString(caption));
}

// SetValue(true) presses the button from code as a click would; SetValue(false) does nothing.
void CommandButton::SetValue(bool value) {
    if (value) {
        RunClick();
    }
}

// pressed_ is true only while Click runs; Dispatch catches a std::exception, so the reset is
// reached even when the handler fails that way.
void CommandButton::RunClick() {
    pressed_ = true;
    if (Click) {
        Dispatch(Widget(), Click);
    }
    pressed_ = false;
}

// The KeyPress handlers run first and may swallow the key; only an Enter (13) they leave, on an
// enabled button, is set to 0 so the widget never sees it, and then clicks.
void CommandButton::HandleKeyPress(int& keyAscii) {
    Control::HandleKeyPress(keyAscii);
    if (keyAscii == 13 && Enabled()) {
        keyAscii = 0;
        RunClick();
    }
}

CheckBox::CheckBox(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index, new QCheckBox) {
    // stateChanged is also emitted by setChecked in SetValue, so Click fires for changes from code
    // too; setting the current state again emits nothing.
    QObject::connect(Inner(), &QCheckBox::stateChanged, Inner(), [this] {
        if (Click) {
            Dispatch(Widget(), Click);
        }
    });
}

QCheckBox* CheckBox::Inner() const {
    return static_cast<QCheckBox*>(Widget());
}
std::string CheckBox::Caption() const {
    return FromQString(Inner()->text());
}
void CheckBox::SetCaption(const std::string& caption) {
    Inner()->setText(ToQString(caption));
}
int CheckBox::Value() const {
    return Inner()->isChecked() ? 1 : 0;
}
void CheckBox::SetValue(int value) {
    Inner()->setChecked(value != 0);
}

namespace {

// Reports a press before the radio button takes it (the choice changes on the release).
class RadioView : public QRadioButton {
public:
    std::function<void(QMouseEvent&)> Pressed;

protected:
    // Pressed runs before the base handler, so MouseDown sees the press while the old choice still
    // stands.
    void mousePressEvent(QMouseEvent* e) override {
        if (Pressed) {
            Pressed(*e);
        }
        QRadioButton::mousePressEvent(e);
    }
};

} // namespace

OptionButton::OptionButton(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index, new RadioView) {
    // The press position is in widget pixels and is scaled to twips; a point 10 pixels in becomes
    // 10 * kTwipsPerPixel twips.
    static_cast<RadioView*>(Inner())->Pressed = [this](QMouseEvent& e) {
        if (MouseDown) {
            Dispatch(Widget(), [&] {
                MouseDown(MouseButtonsOf(e.button()), ShiftStateOf(e.modifiers()),
                          e.position().x() * kTwipsPerPixel, e.position().y() * kTwipsPerPixel);
            });
        }
    };
    // toggled is emitted on both checking and unchecking; only becoming checked raises Click, so
    // the button that lost the choice stays silent.
    QObject::connect(Inner(), &QRadioButton::toggled, Inner(), [this](bool on) {
        if (on && Click) {
            Dispatch(Widget(), Click);
        }
    });
}

QRadioButton* OptionButton::Inner() const {
    return static_cast<QRadioButton*>(Widget());
}
std::string OptionButton::Caption() const {
    return FromQString(Inner()->text());
}
void OptionButton::SetCaption(const std::string& caption) {
    Inner()->setText(ToQString(caption));
}
bool OptionButton::Value() const {
    return Inner()->isChecked();
}

void OptionButton::SetValue(bool value) {
    if (value) {
        Inner()->setChecked(true);
        return;
    }
    // An exclusive button cannot be cleared directly: lift the exclusion for the moment.
    const bool exclusive = Inner()->autoExclusive();
    Inner()->setAutoExclusive(false);
    Inner()->setChecked(false);
    // The exclusion is restored, so later clicks clear the other buttons of the group again.
    Inner()->setAutoExclusive(exclusive);
}

} // namespace plat
