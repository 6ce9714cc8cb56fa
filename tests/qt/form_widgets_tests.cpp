// Each Qt window against the window data: every control of the data is
// there, under its name, in its parent, at its place, with its caption,
// font and tooltip; and the window has the data's title and client area.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRect>
#include <QStyle>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/frm_about.h"
#include "in_memory_platform.h"
#include "qt/form1.h"
#include "qt/form2.h"
#include "qt/form_widgets.h"
#include "qt/frm_about.h"

namespace {

namespace forms = kavro::forms;

// What the control shows as its text, for the kinds that show one.
QString ShownText(const QWidget& widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (auto* text = qobject_cast<const QLineEdit*>(&widget)) return text->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(&widget)) return frame->title();
    return {};
}

QColor ToQColor(const forms::Colour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// The colour most of the control's pixels are painted in: its background.
QColor MostPaintedColour(const QImage& image) {
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    int mostCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) std::tie(most, mostCount) = std::pair(it.key(), it.value());
    }
    return QColor(most);
}

bool Paints(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

// The colours the data fixes, as painted: a fixed background is what most
// of a captioned control shows, and a fixed text colour is in its letters.
void ExpectFixedColoursPainted(QWidget& widget, const forms::Control& control) {
    using Source = forms::Colour::Source;
    const bool captioned = control.kind == forms::Kind::Label || control.kind == forms::Kind::Frame;
    if (!captioned) return;
    const QImage image = widget.grab().toImage();
    if (control.background.source == Source::Fixed) {
        EXPECT_EQ(MostPaintedColour(image), ToQColor(control.background));
    }
    if (control.foreground.source == Source::Fixed && !ShownText(widget).isEmpty()) {
        EXPECT_TRUE(Paints(image, ToQColor(control.foreground)));
    }
}

// Each window's size and each control's place in its parent, in Qt's
// device-independent pixels (15 twips to a pixel), written out.
struct PlaceCase {
    const char* window;
    const char* control;  // empty: the window itself
    QRect place;
};

const PlaceCase Places[] = {
    {"Form1", "", QRect(0, 0, 312, 228)},
    {"Form1", "Image2", QRect(8, 8, 160, 27)},
    {"Form1", "Image1", QRect(176, 8, 126, 100)},
    {"Form1", "Command1", QRect(32, 40, 113, 33)},
    {"Form1", "Command3", QRect(32, 72, 41, 33)},
    {"Form1", "Command4", QRect(72, 72, 33, 33)},
    {"Form1", "Command2", QRect(104, 72, 41, 33)},
    {"Form1", "Text1", QRect(240, 91, 57, 10)},
    {"Form1", "Frame1", QRect(8, 112, 297, 105)},
    {"Form1", "Label3(0)", QRect(8, 16, 137, 17)},
    {"Form1", "Label1", QRect(152, 16, 137, 17)},
    {"Form1", "List1", QRect(16, 152, 281, 56)},
    {"Form2", "", QRect(0, 0, 420, 251)},
    {"Form2", "Label1", QRect(0, 0, 417, 17)},
    {"Form2", "Image1", QRect(0, 16, 418, 237)},
    {"frmAbout", "", QRect(0, 0, 546, 238)},
    {"frmAbout", "picIcon", QRect(16, 0, 36, 36)},
    {"frmAbout", "lblTitle", QRect(72, 0, 91, 24)},
    {"frmAbout", "Label6", QRect(72, 24, 73, 17)},
    {"frmAbout", "Label1", QRect(192, 8, 185, 33)},
    {"frmAbout", "Frame1", QRect(8, 40, 369, 129)},
    {"frmAbout", "Label2", QRect(8, 16, 353, 105)},
    {"frmAbout", "Label3", QRect(16, 192, 105, 17)},
    {"frmAbout", "Label4", QRect(120, 192, 153, 17)},
    {"frmAbout", "Label5", QRect(24, 208, 241, 17)},
    {"frmAbout", "cmdOK", QRect(288, 184, 84, 23)},
    {"frmAbout", "cmdSysInfo", QRect(288, 208, 83, 23)},
    {"frmAbout", "Label8", QRect(384, 32, 153, 25)},
    {"frmAbout", "Label7", QRect(384, 56, 153, 177)},
};

std::optional<QRect> WrittenPlace(std::string_view window, std::string_view control) {
    for (const PlaceCase& row : Places) {
        if (window == row.window && control == row.control) return row.place;
    }
    return std::nullopt;
}

// Upright, without effects, stretch or added spacing, whatever the desktop's
// font has; a label narrowed to fit has its letters at 80 to 100 percent.
void ExpectPlainFont(const QFont& font) {
    EXPECT_EQ(font.style(), QFont::StyleNormal);
    EXPECT_FALSE(font.underline());
    EXPECT_FALSE(font.overline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(font.capitalization(), QFont::MixedCase);
    EXPECT_EQ(font.stretch(), 100);
    EXPECT_EQ(font.wordSpacing(), 0);
    EXPECT_EQ(font.letterSpacingType(), QFont::PercentageSpacing);
    EXPECT_GE(font.letterSpacing(), 80);
    EXPECT_LE(font.letterSpacing(), 100);
}

void ExpectWindowMatchesData(const QWidget& window, const forms::Window& form,
                             const QStringList& textsSetAtLoad = {}) {
    EXPECT_EQ(window.objectName(), kavro::FromUtf8(form.name));
    EXPECT_TRUE(window.windowTitle().startsWith(kavro::FromUtf8(form.caption)));
    const std::optional<QRect> size = WrittenPlace(form.name, "");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(window.size(), size->size());
    for (const forms::Control& control : form.controls) {
        const QString name = kavro::ObjectName(control.name);
        SCOPED_TRACE(name.toStdString());
        const auto* widget = window.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr);
        const QString parent =
            control.parent.empty() ? window.objectName() : kavro::ObjectName(control.parent);
        EXPECT_EQ(widget->parentWidget()->objectName(), parent);
        const std::optional<QRect> written = WrittenPlace(form.name, control.name);
        ASSERT_TRUE(written.has_value()) << "every control has its row";
        const QRect place = *written;
        if (control.kind == forms::Kind::PictureBox) {
            EXPECT_EQ(widget->pos(), place.topLeft());  // sized by its picture
        } else {
            EXPECT_EQ(widget->geometry(), place);
        }
        EXPECT_EQ(widget->font().family(), kavro::FromUtf8(control.font.face));
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), control.font.points);
        EXPECT_EQ(widget->font().bold(), control.font.bold);
        ExpectPlainFont(widget->font());
        EXPECT_EQ(widget->toolTip(), kavro::FromUtf8(control.tooltip));
        if (!textsSetAtLoad.contains(name)) {
            EXPECT_EQ(ShownText(*widget), kavro::FromUtf8(control.caption));
        }
        ExpectFixedColoursPainted(*const_cast<QWidget*>(widget), control);
    }
}

TEST(QtWindowsFollowTheData, Form1) {
    Form1 form;
    // Form_Load writes the welcome and version texts into the two labels.
    ExpectWindowMatchesData(form, forms::form1::Form, {"Label3_0", "Label1"});
}

TEST(QtWindowsFollowTheData, Form2) {
    Form2 form;
    ExpectWindowMatchesData(form, forms::form2::Form);
}

TEST(QtWindowsFollowTheData, FrmAbout) {
    kavro::testing::InMemoryPlatform platform;
    frmAbout dialog([] {}, platform);
    ExpectWindowMatchesData(dialog, forms::frm_about::Form);
}

// Every caption shows whole: on one line within its control, or word-wrapped
// within its height. A desktop's own fonts must not clip the layout.
void ExpectTextsFit(const QWidget& window) {
    for (const auto* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), room.height())
                << label->objectName().toStdString();
        } else {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room.width())
                << label->objectName().toStdString();
            EXPECT_LE(label->fontMetrics().tightBoundingRect(label->text()).height(), room.height())
                << label->objectName().toStdString();
        }
    }
    for (const auto* button : window.findChildren<QAbstractButton*>()) {
        QString shown = button->text();
        shown.remove(QLatin1Char('&'));
        // The face's bevel and the focus ring take a few pixels each side.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(shown) + 8, button->width())
            << button->objectName().toStdString();
    }
    for (const auto* list : window.findChildren<QListWidget*>()) {
        // The rows' room: inside the frame, beside the vertical scroll bar.
        const int rowWidth = list->contentsRect().width() -
                             list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        for (int row = 0; row < list->count(); ++row) {
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(row)->text()), rowWidth)
                << list->objectName().toStdString() << " row " << row;
        }
    }
}

TEST(QtWindowsFollowTheData, EveryTextFitsItsControl) {
    Form1 main;
    Form2 statistics;
    kavro::testing::InMemoryPlatform platform;
    frmAbout dialog([] {}, platform);
    for (const QWidget* window :
         std::initializer_list<const QWidget*>{&main, &statistics, &dialog}) {
        SCOPED_TRACE(window->objectName().toStdString());
        ExpectTextsFit(*window);
    }
}

// Run again under a desktop's own theme (the lane sets these): the theme is
// really in force, so the tests above show that its fonts and colours do not
// reach the windows.
TEST(QtWindowsFollowTheData, UnderTheDesktopThemeWhereOneIsSet) {
    const QString font = qEnvironmentVariable("KAVRO_THEME_FONT");
    if (font.isEmpty()) GTEST_SKIP() << "no desktop theme set";
    EXPECT_EQ(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), font);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).name(),
              qEnvironmentVariable("KAVRO_THEME_WINDOW_COLOUR"));
}

}  // namespace
