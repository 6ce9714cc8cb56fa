// Fusion, with three things drawn the way the windows were designed: a frame
// with a caption is an etched line broken by its caption, its inside the
// window's own colour; a button whose face colour the window fixes shows
// exactly that colour; and a push button with the focus always shows it.
#pragma once

#include <QProxyStyle>

namespace kavro {

class ClassicStyle : public QProxyStyle {
  public:
    // Takes ownership of `base`.
    explicit ClassicStyle(QStyle* base);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// The colour of the ring that marks the focused control: the scheme's
// highlight where it shows against `background` (3:1 or better), else
// black or white.
QColor FocusRingColour(const QPalette& palette, QPalette::ColorRole background);

}  // namespace kavro
