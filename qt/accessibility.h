// What screen readers get from KAVRO beyond what Qt's own widgets tell them:
// spoken announcements of a run, texts read as the user means them, a
// version box whose word-by-word reading ends, and the chart as text.
//
// Data flow: a window marks a control (ReadAsText, ReadWordByWord) -> the
// factory installed by the first mark makes our accessible interface for it
// -> Qt's AT-SPI bridge asks that interface what to tell the screen reader.
// Announce sends a message past the focus: the screen reader speaks it
// without the user moving anywhere.
#pragma once

#include <QAccessible>
#include <QString>
#include <utility>

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace kavro {

// The text as a screen reader should say it: the marks that open the ratings
// beyond the list, said as what they mean ("»Pentium 450" reads "above
// Pentium 450", "«Pentium 100" reads "below Pentium 100").
QString SpokenText(const QString& text);

// The range [start, end) of the text unit of `boundary` at `offset`. A word
// runs to the start of the next one; a line, sentence or paragraph is the
// whole one-line text. At the end of the text the range is empty there, so
// that a reader stepping through the text stops.
std::pair<int, int> TextUnitAt(const QString& text, int offset,
                               QAccessible::TextBoundaryType boundary);

// The label reads as its text (in SpokenText's words), or as `name` where
// one is given, and stands on its own: the frame around it does not make it
// a caption's companion that screen readers skip.
void ReadAsText(QLabel& label, const QString& name = {});

// The text box answers a screen reader's text queries itself, with word,
// line and character ranges that advance and end.
void ReadWordByWord(QLineEdit& text);

// The list's current row is the one a screen reader names when the list
// takes the focus, and the only focused one while the list has the focus.
// Reading starts at the first row; nothing is selected for it.
void ReadFromCurrentRow(QListWidget& list);

// Has the screen reader say `message` now, wherever the focus is in the
// window of `source`. Before a stretch in which the program answers nothing
// (a measurement), `awaitReader` gives the screen reader a moment, three
// seconds at most and two where no reader comes, to fetch what it speaks.
void Announce(QWidget& source, const QString& message, bool awaitReader = false);

}  // namespace kavro
