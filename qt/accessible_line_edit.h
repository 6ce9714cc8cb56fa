// A one-line text box as a screen reader reads it: word, line and character
// ranges of our own that advance and end, where Qt's own ranges never end at
// the end of the text when asked for words.
#pragma once

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <utility>

namespace kavro {

// The range [start, end) of the text unit of `boundary` at `offset`. A word
// runs to the start of the next one; a line, sentence or paragraph is the
// whole one-line text. At the end of the text the range is empty there, so
// that a reader stepping through the text stops.
std::pair<int, int> TextUnitAt(const QString& text, int offset,
                               QAccessible::TextBoundaryType boundary);

// A one-line text box that answers text queries with ranges of our own:
// Qt's own ranges never end at the end of the text when asked for words.
class WordReadableLineEdit : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
  public:
    explicit WordReadableLineEdit(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !Edit()->isReadOnly()) Edit()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
        *startOffset = Edit()->selectionStart();
        *endOffset = *startOffset + Edit()->selectionLength();
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        const int start = Clamped(startOffset);
        Edit()->setSelection(start, Clamped(endOffset) - start);
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(Clamped(position)); }

    QString text(int startOffset, int endOffset) const override {
        const int start = Clamped(startOffset);
        return Edit()->text().mid(start, std::max(0, Clamped(endOffset) - start));
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return Unit(TextUnitAt(Edit()->text(), Offset(offset), boundary), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        const QString text = Edit()->text();
        const int start = TextUnitAt(text, Offset(offset), boundary).first;
        if (start == 0) return Unit({0, 0}, startOffset, endOffset);
        return Unit(TextUnitAt(text, start - 1, boundary), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        const QString text = Edit()->text();
        return Unit(TextUnitAt(text, TextUnitAt(text, Offset(offset), boundary).second, boundary),
                    startOffset, endOffset);
    }

    QRect characterRect(int offset) const override {
        // The text is drawn in one line inside the contents, placed by the
        // box's alignment; a character's box follows from the advances.
        const QString text = Edit()->text();
        const QFontMetrics metrics(Edit()->font());
        const QRect inside = Edit()->contentsRect().adjusted(2, 0, -2, 0);
        const int width = metrics.horizontalAdvance(text);
        int left = inside.left();
        if (Edit()->alignment() & Qt::AlignRight) left = inside.right() + 1 - width;
        if (Edit()->alignment() & Qt::AlignHCenter)
            left = inside.left() + (inside.width() - width) / 2;
        const int at = Clamped(offset);
        const QRect box(left + metrics.horizontalAdvance(text.left(at)), inside.top(),
                        metrics.horizontalAdvance(text.mid(at, 1)), inside.height());
        return QRect(Edit()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Edit()->setCursorPosition(Clamped(endIndex));
        Edit()->setCursorPosition(Clamped(startIndex));
    }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (Edit()->isReadOnly()) return;
        const int start = Clamped(startOffset);
        Edit()->setText(
            Edit()->text().replace(start, std::max(0, Clamped(endOffset) - start), text));
    }

  private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    // -2 stands for the caret.
    int Offset(int offset) const { return offset == -2 ? cursorPosition() : Clamped(offset); }
    QString Unit(std::pair<int, int> range, int* startOffset, int* endOffset) const {
        *startOffset = range.first;
        *endOffset = range.second;
        return Edit()->text().mid(range.first, range.second - range.first);
    }
};

// Qt reports a list's current row as focused even when the focus is

}  // namespace kavro
