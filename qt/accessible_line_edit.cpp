/*
 * Cuts a one-line text into units, keeping no state. Before the end of the text, the range
 * returned contains the clamped offset, so asking again at its end moves forward.
 */
#include "qt/accessible_line_edit.h"

namespace kavro {

std::pair<int, int> TextUnitAt(const QString& text, int offset,
                               QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    const int at = std::clamp(offset, 0, length);
    if (at == length) return {length, length};
    switch (boundary) {
        case QAccessible::CharBoundary:
            return {at, at + 1};
        case QAccessible::WordBoundary: {
            // A word and the blanks after it; blanks before the first word
            // are a unit of their own.
            const auto isBlank = [&](int i) { return text.at(i).isSpace(); };
            int firstWord = 0;
            while (firstWord < length && isBlank(firstWord)) ++firstWord;
            if (at < firstWord) return {0, firstWord};
            // Walks back to the word's first letter, also from its trailing blanks. In "ab", two
            // blanks, "cd", offset 3 gives 0 to 4, and offset 5 gives 4 to 6.
            int start = at;
            while (start > firstWord && !(isBlank(start - 1) && !isBlank(start))) --start;
            int end = start;
            while (end < length && !isBlank(end)) ++end;
            while (end < length && isBlank(end)) ++end;
            return {start, end};
        }
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary:
        case QAccessible::NoBoundary:
            break;
    }
    return {0, length};
}

}  // namespace kavro
