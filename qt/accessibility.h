// What screen readers get from KAVRO's controls beyond what Qt's own widgets
// tell them: texts read as the user means them, a version box whose
// word-by-word reading ends, and a list that names its current row.
//
// Data flow: a window marks a control (ReadAsText, ReadWordByWord) -> the
// factory installed by the first mark makes our accessible interface for it
// -> Qt's AT-SPI bridge asks that interface what to tell the screen reader.
#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace kavro {

// The text as a screen reader should say it: the marks that open the ratings
// beyond the list said as what they mean.
QString SpokenText(const QString& text);

// The label reads as its text (in SpokenText's words), or as `name` where
// one is given, and stands on its own: the frame around it does not make it
// a caption's companion that screen readers skip.
void ReadAsText(QLabel& label, const QString& name = {});

// The frame's caption is read as a text of its own, first inside the frame,
// where screen readers read a dialog's texts as it opens and in flat review;
// the frame stays a group, described by it.
void ReadCaptionAsText(QGroupBox& frame);

// The text box answers a screen reader's text queries itself, with word,
// line and character ranges that advance and end.
void ReadWordByWord(QLineEdit& text);

// The list's current row is the one a screen reader names when the list
// takes the focus, and the only focused one while the list has the focus.
// Reading starts at the first row; nothing is selected for it.
void ReadFromCurrentRow(QListWidget& list);

}  // namespace kavro
