// A frame as a screen reader meets it: a group with its caption as a text of
// its own, first inside it. Screen readers read a dialog's texts as it opens
// and in flat review, but never a group's name there, and pass over a text
// that repeats its group's name: the group is described by its caption, not
// named, and the caption is read with the other texts, in its place.
#pragma once

#include <QAccessibleWidget>
#include <QGroupBox>

namespace kavro {

class FrameAccessibility : public QAccessibleWidget {
  public:
    explicit FrameAccessibility(QGroupBox* frame);
    ~FrameAccessibility() override;
    FrameAccessibility(const FrameAccessibility&) = delete;
    FrameAccessibility& operator=(const FrameAccessibility&) = delete;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    QAccessibleInterface* caption_;
    QAccessible::Id captionId_;
};

}  // namespace kavro
