/*
 * Shows a caption in a QLabel subclass that keeps the whole caption apart from the text on screen,
 * so that a caption too long for the label can be shortened in the middle while Caption() still
 * returns it whole. Shortening is on only while SetElideMiddle is set and the label is not
 * auto-sized. Alignment, word wrap, font and size changes all alter what fits, so each of them
 * runs Fit again. Colours go through the widget's palette, and a left-button release inside the
 * label runs Click through Dispatch.
 */
#include "platform/ui/Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include <climits>

#include "platform/ui/Dispatch.h"
#include "platform/ui/QtText.h"

namespace plat {

namespace {

// A label that reports a click (a left-button release over it after a press on it) and keeps its
// whole caption while it shows a shortened one.
class ClickLabel : public QLabel {
public:
    // owner_ is the Label built around this widget; only its Click is read, at each release.
    explicit ClickLabel(const Label* owner) : owner_(owner) {}

    const QString& Whole() const { return whole_; }
    void SetWhole(const QString& text) {
        whole_ = text;
        Fit();
    }
    void SetElide(bool elide) {
        elide_ = elide;
        Fit();
    }
    // Shows the whole caption, or, when it must be shortened, the most of its start and end that
    // fits around an ellipsis.
    void Fit() {
        // When shortening is off, the whole caption is shown and the tooltip is left alone; it is
        // cleared only while shortening is on, because only then can Fit have set it.
        if (!elide_ || Fits(whole_)) {
            setText(whole_);
            if (elide_)
                setToolTip(QString());
            return;
        }
        // A binary search for the largest count that fits. kept always fits, or is 0, and mid
        // rounds up so the loop ends. For a 10-character caption, high starts at 9 and the first
        // try is mid 5, "ab…cde".
        qsizetype kept = 0;
        for (qsizetype high = whole_.size() - 1; kept < high;) {
            const qsizetype mid = (kept + high + 1) / 2;
            if (Fits(Shortened(mid)))
                kept = mid;
            else
                high = mid - 1;
        }
        setText(Shortened(kept));
        setToolTip(whole_);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            owner_->Click)
            Dispatch(this, owner_->Click);
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            Fit();
    }

private:
    bool Fits(const QString& text) const {
        const QRect room = contentsRect();
        const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
        // The rectangle is very tall, so the text wraps within the room's width and its full
        // height is measured rather than clipped.
        const QRect need = fontMetrics().boundingRect(QRect(0, 0, room.width(), INT_MAX / 2), flags, text);
        return need.width() <= room.width() && need.height() <= room.height();
    }
    // `kept` characters of the whole caption, the end's half the larger (it names the file), around
    // an ellipsis; a character of two code units is kept whole or not at all.
    QString Shortened(qsizetype kept) const {
        // For kept 5, head is 2 and tail is 3. When the head would end on a high surrogate, or the
        // tail would start on a low one, that code unit is dropped so the pair is never split.
        qsizetype head = kept / 2;
        qsizetype tail = kept - head;
        if (head > 0 && whole_[head - 1].isHighSurrogate())
            --head;
        if (tail > 0 && whole_[whole_.size() - tail].isLowSurrogate())
            --tail;
        return whole_.left(head) + QChar(0x2026) + whole_.right(tail);
    }

    const Label* owner_;
    QString whole_;
    bool elide_ = false;
};

// The cast holds because the Label constructor always creates a ClickLabel as its widget.
ClickLabel* Shown(const Label& label) {
    return static_cast<ClickLabel*>(label.Inner());
}

} // namespace

Label::Label(Container& parent, std::string name, int index)
    : Control(parent, std::move(name), index, new ClickLabel(this)) {
    Inner()->setFocusPolicy(Qt::NoFocus);
    Inner()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Inner()->setWordWrap(true);
    ApplyColours();
}

QLabel* Label::Inner() const {
    return static_cast<QLabel*>(Widget());
}

std::string Label::Caption() const {
    return FromQString(Shown(*this)->Whole());
}

void Label::SetCaption(const std::string& caption) {
    // PlainText shows the caption literally, so markup in it is never read as rich text.
    Inner()->setTextFormat(Qt::PlainText);
    Shown(*this)->SetWhole(ToQString(caption));
    if (autoSize_) {
        Inner()->adjustSize();
    }
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    // An auto-sized label grows to fit its caption, so shortening is used only when the label is
    // not auto-sized.
    Shown(*this)->SetElide(elideMiddle_ && !autoSize_);
    if (autoSize_) {
        Inner()->adjustSize();
    }
}

void Label::SetElideMiddle(bool elide) {
    elideMiddle_ = elide;
    Shown(*this)->SetElide(elideMiddle_ && !autoSize_);
}

void Label::SizeChanged() {
    Shown(*this)->Fit();
}

void Label::SetAlignment(int alignment) {
    // 1 is right and 2 is centre; any other value means left. Top alignment is always kept.
    const Qt::Alignment horizontal = alignment == 1   ? Qt::AlignRight
                                     : alignment == 2 ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
    Inner()->setAlignment(horizontal | Qt::AlignTop);
    Shown(*this)->Fit();
}

void Label::SetForeColor(Colour colour) {
    foreColor_ = colour;
    ApplyColours();
}

void Label::SetBackColor(Colour colour) {
    backColor_ = colour;
    ApplyColours();
}

void Label::SetBackStyle(int style) {
    opaque_ = style != 0;
    ApplyColours();
}

void Label::SetWordWrap(bool wrap) {
    Inner()->setWordWrap(wrap);
    Shown(*this)->Fit();
}

void Label::ApplyColours() {
    QPalette palette = Inner()->palette();
    palette.setColor(QPalette::WindowText, ToQColor(foreColor_));
    palette.setColor(QPalette::Window, ToQColor(backColor_));
    Inner()->setPalette(palette);
    // The background is filled only when the label is opaque; otherwise what lies behind it shows
    // through.
    Inner()->setAutoFillBackground(opaque_);
}

} // namespace plat
