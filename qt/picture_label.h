// An image control or a picture box of the window data: a label showing
// its picture, chosen again for the screen it is painted on, so that a
// window moved to an output of another scale shows the sharp picture there.
#pragma once

#include <QLabel>

#include "forms/form_data.h"

namespace kavro {

class PictureLabel : public QLabel {
  public:
    PictureLabel(QWidget* parent, forms::Picture picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    forms::Picture picture_;
};

}  // namespace kavro
