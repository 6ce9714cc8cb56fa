#include "qt/classic_style.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include "qt/colours.h"

namespace kavro {

QColor FocusRingColour(const QPalette& palette, QPalette::ColorRole background) {
    return ReadableOn(palette.color(QPalette::Highlight), palette.color(background),
                      forms::MarkContrast);
}

namespace {

void DrawFocusRing(QPainter& painter, const QStyleOption& option, const QRectF& ring) {
    painter.save();
    painter.setPen(QPen(FocusRingColour(option.palette, QPalette::Button), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ring);
    painter.restore();
}

}  // namespace

ClassicStyle::ClassicStyle(QStyle* base) : QProxyStyle(base) {}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
    // The etched line runs through the middle of the caption, so that it
    // stays clear of what the frame holds; nothing shades the inside.
    const QRect frame = option->rect.adjusted(0, label.center().y(), -1, -1);
    painter->save();
    painter->setPen(QColor(128, 128, 128));
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->setPen(Qt::white);
    painter->drawRect(frame.adjusted(1, 1, 0, 0));
    if (!box->text.isEmpty()) {
        painter->fillRect(label.adjusted(-2, 0, 2, 0), box->palette.window());
        drawItemText(painter, label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     box->palette, box->state & State_Enabled, box->text, QPalette::WindowText);
    }
    painter->restore();
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    // A face colour the window fixes is shown as it is, on a classic bevel;
    // Fusion would pale it.
    if (element == CE_PushButtonBevel &&
        option->palette.button().color() != QApplication::palette().button().color()) {
        qDrawWinButton(painter, option->rect, option->palette,
                       option->state & (State_Sunken | State_On), &option->palette.button());
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
    // The button Enter or Space will press is marked from the start, not
    // only after the first Tab, and clearly also over a picture.
    DrawFocusRing(*painter, *option, QRectF(option->rect).adjusted(2, 2, -2, -2));
}

}  // namespace kavro
