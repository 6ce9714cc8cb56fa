// The windows' faces in Qt: fonts by face, size and weight, the shared
// substitutes for faces only Windows has, and long texts narrowed to fit.
#pragma once

#include <QFont>
#include <QString>

#include "forms/form_data.h"

class QLabel;

namespace kavro {

// A font by face name, point size and weight, plain: without the effects,
// stretch and spacing of the desktop's font.
QFont MakeFont(const QString& face, double points, bool bold);
// The window data's font.
QFont MakeFont(const forms::Font& font);

// Where a face the windows name is missing, Qt falls back to the shared
// substitutes, nearest first. Call once, after the QApplication exists.
void RegisterFontSubstitutes();

// Narrows the letter spacing of a word-wrapped label, a step at a time down
// to the shared limit, until its whole text fits its box. Where a substitute
// face runs wider than the one the layout was made for, the last line would
// otherwise be cut off.
void TightenToFit(QLabel& label);

}  // namespace kavro
