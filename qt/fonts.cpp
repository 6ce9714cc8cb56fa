/*
 * Builds QFonts from the window data, registers substitutes for missing faces and narrows label
 * text to fit. The data's string views are converted by length, as a view need not end in a null.
 */
#include "qt/fonts.h"

#include <QLabel>
#include <QStringList>
#include <string_view>

#include "forms/fonts.h"

namespace kavro {
namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QFont MakeFont(const QString& face, double points, bool bold) {
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont MakeFont(const forms::Font& font) {
    return MakeFont(ToQString(font.face), font.points, font.bold);
}

void RegisterFontSubstitutes() {
    for (const forms::FaceSubstitutes& entry : forms::Substitutes) {
        QStringList substitutes;
        for (std::string_view face : entry.substitutes) substitutes.append(ToQString(face));
        QFont::insertSubstitutions(ToQString(entry.face), substitutes);
    }
}

void TightenToFit(QLabel& label) {
    const int available = label.contentsRect().height();
    QFont font = label.font();
    // Starts at 100, so a text that already fits keeps its normal spacing. Each step is set on the
    // label itself, because heightForWidth measures with the label's own font. If even the
    // narrowest step is too tall, the label stays at that one.
    for (int percent = 100; percent >= forms::NarrowestTextPercent; --percent) {
        font.setLetterSpacing(QFont::PercentageSpacing, percent);
        label.setFont(font);
        if (label.heightForWidth(label.width()) <= available) return;
    }
}

}  // namespace kavro
