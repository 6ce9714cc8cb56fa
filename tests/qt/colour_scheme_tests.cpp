// Text on the backgrounds the windows fix (white, yellow, light blue) stays
// readable whatever the desktop's colour scheme: judged from the painted
// pixels, by the contrast of the text with its background.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "qt/form1.h"
#include "qt/form2.h"
#include "qt/frm_about.h"
#include "support/window_testing.h"

namespace {

double Luminance(const QColor& colour) {
    auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in `area` of the painted window with the
// background around it: the most common colour there is the background,
// the pixel furthest from it the core of a letter.
double TextContrast(QWidget& window, const QRect& area) {
    const QImage image = window.grab().toImage().copy(area);
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        best = std::max(best, Contrast(QColor(it.key()), QColor(background)));
    }
    return best;
}

// Where a control's text lies in its window: inside its border; a frame's
// caption at its top left.
QRect TextArea(QWidget& window, const char* name) {
    auto* control = kavro::testing::Find<QWidget>(window, name);
    QRect area = control->contentsRect();
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox caption;
        caption.initFrom(frame);
        caption.text = frame->title();
        caption.textAlignment = frame->alignment();
        caption.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        area = frame->style()->subControlRect(QStyle::CC_GroupBox, &caption,
                                              QStyle::SC_GroupBoxLabel, frame);
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) area = list->viewport()->geometry();
    return QRect(control->mapTo(&window, area.topLeft()), area.size()).adjusted(1, 1, -1, -1);
}

QPalette DarkScheme() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(38, 79, 120));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// A scheme whose text on a selection is dark, on its light selection.
QPalette DarkHighlightTextScheme() {
    QPalette scheme = QApplication::palette();
    scheme.setColor(QPalette::Highlight, QColor(200, 220, 255));
    scheme.setColor(QPalette::HighlightedText, QColor(20, 20, 30));
    return scheme;
}

enum class Scheme { Light, Dark, DarkHighlightText };

struct TextCase {
    const char* window;  // "Form1", "frmAbout" or "Form2"
    const char* control;
};

class ColourSchemes : public testing::TestWithParam<Scheme> {
  protected:
    void SetUp() override {
        light_ = QApplication::palette();
        if (GetParam() == Scheme::Dark) QApplication::setPalette(DarkScheme());
        if (GetParam() == Scheme::DarkHighlightText) {
            QApplication::setPalette(DarkHighlightTextScheme());
        }
    }
    void TearDown() override { QApplication::setPalette(light_); }

    QPalette light_;
};

TEST_P(ColourSchemes, TextOnFixedBackgroundsStaysReadable) {
    Form1 main;
    frmAbout about([] {});
    Form2 statistics;
    QMap<QString, QWidget*> windows{{"Form1", &main}, {"frmAbout", &about}, {"Form2", &statistics}};
    const TextCase cases[] = {
        {"Form1", "Label3_0"},  {"Form1", "Label1"},      {"Form1", "List1"},
        {"Form1", "Frame1"},    {"frmAbout", "lblTitle"}, {"frmAbout", "Label6"},
        {"frmAbout", "Label1"}, {"frmAbout", "Label2"},   {"frmAbout", "Label3"},
        {"frmAbout", "Label4"}, {"frmAbout", "Label5"},   {"frmAbout", "Label7"},
        {"frmAbout", "Label8"}, {"Form2", "Label1"},
    };
    for (const TextCase& text : cases) {
        QWidget& window = *windows[text.window];
        EXPECT_GE(TextContrast(window, TextArea(window, text.control)), 4.5)
            << text.window << "." << text.control;
    }
}

// The "Output" caption on its black frame is in the scheme's text on a
// selection, not its plain text, where both read on black but differ.
TEST(OutputCaption, ShowsTheSchemesHighlightTextWhereItReads) {
    const QPalette before = QApplication::palette();
    QPalette scheme = before;
    scheme.setColor(QPalette::WindowText, Qt::white);
    scheme.setColor(QPalette::HighlightedText, QColor(255, 200, 60));
    QApplication::setPalette(scheme);
    Form1 main;
    const QImage caption = main.grab().toImage().copy(TextArea(main, "Frame1"));
    QApplication::setPalette(before);

    // The core of a letter: the pixel furthest from the black behind it.
    QColor core(Qt::black);
    for (int y = 0; y < caption.height(); ++y) {
        for (int x = 0; x < caption.width(); ++x) {
            const QColor pixel(caption.pixel(x, y));
            if (Contrast(pixel, Qt::black) > Contrast(core, Qt::black)) core = pixel;
        }
    }
    EXPECT_GT(core.red(), 200) << core.name().toStdString();
    EXPECT_LT(core.blue(), 150) << "amber, not white: " << core.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Schemes, ColourSchemes,
                         testing::Values(Scheme::Light, Scheme::Dark, Scheme::DarkHighlightText),
                         [](const testing::TestParamInfo<Scheme>& info) {
                             switch (info.param) {
                                 case Scheme::Light:
                                     return std::string("Light");
                                 case Scheme::Dark:
                                     return std::string("Dark");
                                 case Scheme::DarkHighlightText:
                                     break;
                             }
                             return std::string("DarkHighlightText");
                         });

}  // namespace
