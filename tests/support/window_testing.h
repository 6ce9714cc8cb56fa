// Small helpers for window tests: finding the program's windows and
// controls the way a user sees them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <ostream>

namespace kavro::testing {

// The visible top-level windows with this object name.
inline QList<QWidget*> OpenWindows(const QString& name) {
    QList<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) found.append(window);
    }
    return found;
}

// Deletes the windows that closed with WA_DeleteOnClose, as the event loop would.
inline void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A control of `window` by its object name; fails the test when it is missing.
template <typename Control>
Control* Find(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no control named " << name;
    return control;
}

// The colour the user sees at `point` of the control, as it paints itself.
inline QColor PaintedColour(QWidget& control, QPoint point) {
    return control.grab().toImage().pixelColor(point);
}

// How many of the control's pixels are painted exactly `colour`.
inline int PaintedPixels(QWidget& control, const QColor& colour) {
    const QImage image = control.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    }
    return count;
}

struct GeometryCase {
    const char* name;
    int left, top, width, height;  // pixels
};

inline void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

inline void ExpectGeometry(const QWidget& window, const GeometryCase& expected) {
    const auto* control = window.findChild<QWidget*>(QString::fromLatin1(expected.name));
    ASSERT_NE(control, nullptr) << expected.name;
    EXPECT_EQ(control->geometry(),
              QRect(expected.left, expected.top, expected.width, expected.height))
        << expected.name;
}

}  // namespace kavro::testing
