/*
 * Adds a group box's caption to the accessibility tree as an extra first child with no widget of
 * its own. The frame's interface creates and registers the caption's, then deletes it by its id,
 * so the two end together. The caption stores no text or position: it reads title, place and
 * visibility from the frame at each query.
 */
#include "qt/accessible_frame.h"

#include <QPointer>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWindow>

namespace kavro {
namespace {

// The caption of a frame, as static text where the frame draws it.
class FrameCaption : public QAccessibleInterface {
  public:
    explicit FrameCaption(QGroupBox* frame) : frame_(frame) {}

    bool isValid() const override { return !frame_.isNull(); }
    // With no QObject behind it, Qt cannot make or find this interface by object, so the frame's
    // interface registers it by hand.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return frame_ ? frame_->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return frame_ ? QAccessible::queryAccessibleInterface(frame_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && frame_ ? frame_->title() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!frame_) return {};
        // The style works out the label's place in the frame's own coordinates, so only its corner
        // is mapped to the screen.
        QStyleOptionGroupBox option;
        option.initFrom(frame_);
        option.text = frame_->title();
        option.textAlignment = frame_->alignment();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = frame_->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                            QStyle::SC_GroupBoxLabel, frame_);
        return QRect(frame_->mapToGlobal(label.topLeft()), label.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !frame_ || !frame_->isVisible();
        state.offscreen = state.invisible;
        return state;
    }

  private:
    // Becomes null once the frame is destroyed; the queries test it and then answer empty.
    QPointer<QGroupBox> frame_;
};

}  // namespace

// caption_ must stay declared before captionId_, since members are initialised in that order and
// the registration needs the pointer.
FrameAccessibility::FrameAccessibility(QGroupBox* frame)
    : QAccessibleWidget(frame, QAccessible::Grouping),
      caption_(new FrameCaption(frame)),
      captionId_(QAccessible::registerAccessibleInterface(caption_)) {}

// Qt's cache owns a registered interface: this call frees the caption too, and a plain delete
// would leave the cache a dangling entry.
FrameAccessibility::~FrameAccessibility() { QAccessible::deleteAccessibleInterface(captionId_); }

QString FrameAccessibility::text(QAccessible::Text t) const {
    // Named, the group would hide its caption: a screen reader passes over
    // a text that only repeats its parent's name. The caption describes it.
    if (t == QAccessible::Name) return {};
    if (t == QAccessible::Description) return static_cast<const QGroupBox*>(widget())->title();
    return QAccessibleWidget::text(t);
}

int FrameAccessibility::childCount() const { return QAccessibleWidget::childCount() + 1; }

// With two child widgets the count is 3: index 0 is the caption, 1 and 2 are the base class's 0
// and 1.
QAccessibleInterface* FrameAccessibility::child(int index) const {
    return index == 0 ? caption_ : QAccessibleWidget::child(index - 1);
}

int FrameAccessibility::indexOfChild(const QAccessibleInterface* child) const {
    if (child == caption_) return 0;
    const int index = QAccessibleWidget::indexOfChild(child);
    // Not found stays -1; shifted, it would become 0, the caption's index.
    return index < 0 ? -1 : index + 1;
}

}  // namespace kavro
