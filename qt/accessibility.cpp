#include "qt/accessibility.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include "forms/announcements.h"
#include "qt/accessible_frame.h"
#include "qt/accessible_line_edit.h"
#include "qt/current_row_reader.h"

namespace kavro {
namespace {

// The dynamic property that marks a control for one of our interfaces.
constexpr char KindProperty[] = "kavroAccessibleKind";
constexpr char TextKind[] = "text";
constexpr char WordsKind[] = "words";
constexpr char CaptionKind[] = "caption";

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

QAccessibleInterface* MarkedControlAccessibility(const QString&, QObject* object) {
    const QByteArray kind = object ? object->property(KindProperty).toByteArray() : QByteArray();
    if (kind == TextKind) {
        if (auto* label = qobject_cast<QLabel*>(object)) return new TextLabelAccessibility(label);
    } else if (kind == WordsKind) {
        if (auto* edit = qobject_cast<QLineEdit*>(object)) return new WordReadableLineEdit(edit);
    } else if (kind == CaptionKind) {
        if (auto* frame = qobject_cast<QGroupBox*>(object)) return new FrameAccessibility(frame);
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

}  // namespace

QString SpokenText(const QString& text) {
    return QString::fromStdString(forms::SpokenText(text.toStdString()));
}

void ReadAsText(QLabel& label, const QString& name) {
    if (!name.isEmpty()) label.setAccessibleName(name);
    Mark<TextLabelAccessibility>(label, TextKind);
}

void ReadFromCurrentRow(QListWidget& list) { new CurrentRowReader(list); }

void ReadCaptionAsText(QGroupBox& frame) { Mark<FrameAccessibility>(frame, CaptionKind); }

void ReadWordByWord(QLineEdit& text) { Mark<WordReadableLineEdit>(text, WordsKind); }

}  // namespace kavro
