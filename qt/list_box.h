// A list box that marks the focus as clearly as a push button does: a ring
// just inside its frame, over the rows, while it has the focus.
#pragma once

#include <QListWidget>

namespace kavro {

class ListBox : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace kavro
