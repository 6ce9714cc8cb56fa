#include "qt/accessibility.h"

#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kavro {
namespace {

// The dynamic property that marks a control for one of our interfaces.
constexpr char KindProperty[] = "kavroAccessibleKind";
constexpr char TextKind[] = "text";
constexpr char WordsKind[] = "words";

// A label read as its text, with no relation to the frame around it: screen
// readers read a dialog's unrelated labels when it opens, and skip the rest.
class TextLabelAccessibility : public QAccessibleWidget {
  public:
    explicit TextLabelAccessibility(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const auto* label = static_cast<const QLabel*>(widget());
        return label->accessibleName().isEmpty() ? SpokenText(label->text())
                                                 : label->accessibleName();
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
};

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
// elsewhere, and says nothing of it when the focus comes in. The current row
// is put aside while the list has no focus, and named once the list has it.
class CurrentRowReader : public QObject {
  public:
    explicit CurrentRowReader(QListWidget& list) : QObject(&list), list_(list) {
        list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
        PutAside();
        list.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            list_.setCurrentRow(row_, QItemSelectionModel::NoUpdate);
            // After Qt has told of the list's own focus.
            QMetaObject::invokeMethod(this, &CurrentRowReader::TellCurrentRow,
                                      Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut) {
            PutAside();
        }
        return false;
    }

  private:
    void PutAside() {
        if (list_.currentRow() >= 0) row_ = list_.currentRow();
        list_.setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    }

    void TellCurrentRow() {
        if (!list_.hasFocus() || list_.currentRow() < 0) return;
        QAccessibleEvent focus(&list_, QAccessible::Focus);
        focus.setChild(list_.currentRow());
        QAccessible::updateAccessibility(&focus);
    }

    QListWidget& list_;
    int row_ = 0;
};

QAccessibleInterface* MarkedControlAccessibility(const QString&, QObject* object) {
    const QByteArray kind = object ? object->property(KindProperty).toByteArray() : QByteArray();
    if (kind == TextKind) {
        if (auto* label = qobject_cast<QLabel*>(object)) return new TextLabelAccessibility(label);
    } else if (kind == WordsKind) {
        if (auto* edit = qobject_cast<QLineEdit*>(object)) return new WordReadableLineEdit(edit);
    }
    return nullptr;
}

// Marks `widget` for one of our interfaces, and drops the interface Qt may
// already have made for it (a label's text, set as it was made, is
// announced and so asks for one).
template <typename Interface>
void Mark(QWidget& widget, const char* kind) {
    static const bool installed = [] {
        QAccessible::installFactory(&MarkedControlAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
    widget.setProperty(KindProperty, QByteArray(kind));
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&widget);
    if (existing && !dynamic_cast<Interface*>(existing)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt before 6.8 has no announcement event, and the screen readers of its
// time speak no change of a label's name. They do speak a notification that
// appears: each message is a notification of the window, made for it.
class Announcement : public QAccessibleInterface {
  public:
    Announcement(QWidget& window, QString message)
        : window_(&window), message_(std::move(message)) {
        clock_.start();
    }

    // Whether the screen reader has come for the message, and how long ago.
    bool Asked() const { return lastAsked_ >= 0; }
    qint64 SinceAsked() const { return clock_.elapsed() - lastAsked_; }
    // Asks from now on are the screen reader's.
    void Sent() { sent_ = true; }

    bool isValid() const override { return window_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        NoteAsked();
        return window_ ? QAccessible::queryAccessibleInterface(window_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override {
        NoteAsked();
        return 0;
    }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        NoteAsked();
        return t == QAccessible::Name ? message_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return window_ ? QRect(window_->mapToGlobal(QPoint()), window_->size()) : QRect();
    }
    QAccessible::Role role() const override {
        NoteAsked();
        return QAccessible::Notification;
    }
    QAccessible::State state() const override {
        NoteAsked();
        return {};
    }

  private:
    void NoteAsked() const {
        if (sent_) lastAsked_ = clock_.elapsed();
    }

    QPointer<QWidget> window_;
    QString message_;
    QElapsedTimer clock_;
    bool sent_ = false;
    mutable qint64 lastAsked_ = -1;
};

// Answers the screen reader, and nothing the user does, until it has come
// for the announcement and gone quiet; not longer than a moment where no
// reader comes. A reader on a busy machine takes a while to come, and
// pauses between its questions while it works out what to say.
void AwaitReader(const Announcement& announcement) {
    constexpr qint64 QuietMs = 300;
    constexpr qint64 NoReaderMs = 2000;
    constexpr qint64 LongestMs = 3000;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const bool done = announcement.Asked() ? announcement.SinceAsked() > QuietMs
                                               : clock.elapsed() > NoReaderMs;
        if (done || clock.elapsed() > LongestMs) loop.quit();
    });
    tick.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
#endif

}  // namespace

QString SpokenText(const QString& text) {
    QString spoken = text;
    spoken.replace(QChar(0x00BB), QStringLiteral("above "));
    spoken.replace(QChar(0x00AB), QStringLiteral("below "));
    return spoken;
}

std::pair<int, int> TextUnitAt(const QString& text, int offset,
                               QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    const int at = std::clamp(offset, 0, length);
    if (at == length) return {length, length};
    switch (boundary) {
        case QAccessible::CharBoundary:
            return {at, at + 1};
        case QAccessible::WordBoundary: {
            // A word and the blanks after it; blanks before the first word
            // are a unit of their own.
            const auto isBlank = [&](int i) { return text.at(i).isSpace(); };
            int firstWord = 0;
            while (firstWord < length && isBlank(firstWord)) ++firstWord;
            if (at < firstWord) return {0, firstWord};
            int start = at;
            while (start > firstWord && !(isBlank(start - 1) && !isBlank(start))) --start;
            int end = start;
            while (end < length && !isBlank(end)) ++end;
            while (end < length && isBlank(end)) ++end;
            return {start, end};
        }
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary:
        case QAccessible::NoBoundary:
            break;
    }
    return {0, length};
}

void ReadAsText(QLabel& label, const QString& name) {
    if (!name.isEmpty()) label.setAccessibleName(name);
    Mark<TextLabelAccessibility>(label, TextKind);
}

void ReadFromCurrentRow(QListWidget& list) { new CurrentRowReader(list); }

void ReadWordByWord(QLineEdit& text) { Mark<WordReadableLineEdit>(text, WordsKind); }

void Announce(QWidget& source, const QString& message, bool awaitReader) {
    if (!QAccessible::isActive()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&source, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
    if (awaitReader) {
        // The reader asks about the source before it speaks.
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
#else
    // The last two announcements are kept: a reader that comes late for one
    // (the wait, kept from it by the measurement) still finds it there.
    static QAccessible::Id kept[2] = {0, 0};
    if (kept[0] != 0) QAccessible::deleteAccessibleInterface(kept[0]);
    auto* announcement = new Announcement(*source.window(), message);
    kept[0] = kept[1];
    kept[1] = QAccessible::registerAccessibleInterface(announcement);
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    announcement->Sent();
    if (awaitReader) AwaitReader(*announcement);
#endif
}

}  // namespace kavro
