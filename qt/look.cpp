#include "qt/look.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

#include "forms/fonts.h"
#include "forms/placement.h"
#include "qt/classic_style.h"
#include "qt/window_manager_hints.h"

namespace kavro {

QRect TwipsRect(int left, int top, int width, int height) {
    using forms::TwipsToPixels;
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](int value) {
            const double share = value / 255.0;
            return share <= 0.03928 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
               0.0722 * channel(colour.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& background) {
    if (ContrastRatio(text, background) >= 4.5) return text;
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QFont MakeFont(const QString& face, double points, bool bold) {
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void RegisterFontSubstitutes() {
    for (const forms::FaceSubstitutes& entry : forms::Substitutes) {
        QStringList substitutes;
        for (std::string_view face : entry.substitutes) {
            substitutes.append(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
        }
        QFont::insertSubstitutions(
            QString::fromUtf8(entry.face.data(), static_cast<qsizetype>(entry.face.size())),
            substitutes);
    }
}

namespace {

// Plain widgets made into windows would reach screen readers as mere
// fillers: they are exposed as windows with their titles instead.
QAccessibleInterface* TopLevelWindowAccessibility(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->windowType() != Qt::Window || qobject_cast<QDialog*>(widget)) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void ApplyProgramLook() {
    QAccessible::installFactory(&TopLevelWindowAccessibility);
    RegisterFontSubstitutes();
    QApplication::setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    // Fusion draws button faces and frames in the palette's colours on every
    // platform, so the coloured faces look the same everywhere.
    QApplication::setStyle(new ClassicStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

void MakeFixedWindow(QWidget& window, Qt::WindowType type, int widthTwips, int heightTwips) {
    window.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(forms::TwipsToPixels(widthTwips), forms::TwipsToPixels(heightTwips));
    AskForCloseBoxOnly(window);
}

void TightenToFit(QLabel& label) {
    const int available = label.contentsRect().height();
    QFont font = label.font();
    for (int percent = 100; percent >= forms::NarrowestTextPercent; --percent) {
        font.setLetterSpacing(QFont::PercentageSpacing, percent);
        label.setFont(font);
        if (label.heightForWidth(label.width()) <= available) return;
    }
}

kavro::forms::ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame is what is centred; a created window is moved by its client
    // area, which lies inside the frame.
    const QMargins frame = ExpectedFrameMargins(window);
    const QSize outer = window.size().grownBy(frame);
    const forms::ScreenPoint place = forms::CentredPlace({outer.width(), outer.height()},
                                                         ToScreenRect(screen->availableGeometry()));
    window.move(place.x + frame.left(), place.y + frame.top());
}

}  // namespace kavro
