/*
 * Adapts QComboBox to a list whose selection is -1 until code or the user picks an item. Adding,
 * removing and clearing items run with the combo's signals blocked and then set the index by hand,
 * so list upkeep never raises Click and a selection follows its item as positions shift. Click
 * comes from activated for a user's pick and from currentIndexChanged only while SetListIndex
 * holds settingIndex_; RaiseClick drops position -1. A position out of range throws
 * std::out_of_range, except in List, which returns "".
 */
#include "platform/ui/ComboBox.h"

#include <stdexcept>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/ui/Dispatch.h"
#include "platform/ui/QtText.h"

namespace plat {

ComboBox::ComboBox(Container& parent, std::string name, int index, Style style)
    : Control(parent, std::move(name), index, new QComboBox), style_(style) {
    // Only DropdownCombo gets an editor; NoInsert keeps Enter in that editor from adding the typed
    // text as a new item.
    Inner()->setEditable(style == Style::DropdownCombo);
    Inner()->setInsertPolicy(QComboBox::NoInsert);
    // A DropdownList has no line edit; the editor of a DropdownCombo is watched so its focus and
    // key events reach the control's handlers.
    if (QLineEdit* edit = Inner()->lineEdit()) {
        WatchWidget(edit);
    }
    // A user's pick (mouse, keys, wheel) is reported by activated, also when the item was already
    // selected; a change of the index from code only by currentIndexChanged. Qt reports a user's pick
    // of another item by both, so currentIndexChanged raises Click only while code sets the index.
    QObject::connect(Inner(), &QComboBox::activated, Inner(), [this](int position) { RaiseClick(position); });
    QObject::connect(Inner(), &QComboBox::currentIndexChanged, Inner(), [this](int position) {
        if (settingIndex_) {
            RaiseClick(position);
        }
    });
}

// Position -1 (the selection cleared, as SetListIndex(-1) does) raises nothing.
void ComboBox::RaiseClick(int position) {
    if (position >= 0 && Click) {
        Dispatch(Widget(), Click);
    }
}

QComboBox* ComboBox::Inner() const {
    return static_cast<QComboBox*>(Widget());
}

void ComboBox::AddItem(const std::string& item) {
    AddItem(item, ListCount());
}

// position may equal ListCount(), which appends.
void ComboBox::AddItem(const std::string& item, int position) {
    if (position < 0 || position > ListCount()) {
        throw std::out_of_range("ComboBox::AddItem: invalid position");
    }
    // With item 2 selected, an insert at 1 moves the selection to 3 and an insert at 3 leaves it
    // at 2; with nothing selected it is put back to -1.
    const int selected = Inner()->currentIndex();
    const QSignalBlocker blocker(Inner());
    Inner()->insertItem(position, ToQString(item));
    // An empty list selects its first item; the program's lists start unselected.
    Inner()->setCurrentIndex(selected < 0 ? -1 : (position <= selected ? selected + 1 : selected));
}

void ComboBox::RemoveItem(int position) {
    if (position < 0 || position >= ListCount()) {
        throw std::out_of_range("ComboBox::RemoveItem: invalid position");
    }
    const int selected = Inner()->currentIndex();
    const QSignalBlocker blocker(Inner());
    Inner()->removeItem(position);
    // With item 3 selected, removing 1 moves the selection to 2, removing 4 keeps 3, and removing
    // 3 leaves nothing selected.
    Inner()->setCurrentIndex(position == selected ? -1 : (position < selected ? selected - 1 : selected));
}

void ComboBox::Clear() {
    // The blocker covers the combo only, so emptying the list raises no Click.
    const QSignalBlocker blocker(Inner());
    Inner()->clear();
    if (QLineEdit* edit = Inner()->lineEdit()) {
        edit->clear();
    }
}

int ComboBox::ListCount() const {
    return Inner()->count();
}

std::string ComboBox::List(int position) const {
    if (position < 0 || position >= ListCount()) {
        return "";
    }
    return FromQString(Inner()->itemText(position));
}

void ComboBox::SetList(int position, const std::string& item) {
    if (position < 0 || position >= ListCount()) {
        throw std::out_of_range("ComboBox::SetList: invalid position");
    }
    Inner()->setItemText(position, ToQString(item));
}

int ComboBox::ListIndex() const {
    return Inner()->currentIndex();
}

// -1 clears the selection. The flag is saved and restored, so a Click handler that calls
// SetListIndex again does not end the flag early for the outer call still running.
void ComboBox::SetListIndex(int position) {
    if (position < -1 || position >= ListCount()) {
        throw std::out_of_range("ComboBox::SetListIndex: invalid index");
    }
    const bool outer = settingIndex_;
    settingIndex_ = true;
    Inner()->setCurrentIndex(position);
    settingIndex_ = outer;
}

std::string ComboBox::Text() const {
    return FromQString(Inner()->currentText());
}

// DropdownList: the text must match an item exactly, case included; the first match is selected
// through SetListIndex, so Click fires when it is another item, and no match throws.
void ComboBox::SetText(const std::string& text) {
    if (style_ == Style::DropdownCombo) {
        Inner()->setEditText(ToQString(text));
        return;
    }
    const int position = Inner()->findText(ToQString(text), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (position < 0) {
        throw std::invalid_argument("ComboBox::SetText: no such item");
    }
    SetListIndex(position);
}

void ComboBox::SetPrompt(const std::string& prompt) {
    Inner()->setPlaceholderText(ToQString(prompt));
}

} // namespace plat
