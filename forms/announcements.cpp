/*
 * Turns what the windows show into words for a screen reader, and works out when the wait for that
 * reader ends. The text functions keep no state; ResultAnnouncement sends the rating through
 * SpokenText. ReaderGrace reads no clock: Start resets it, later events move or cap the end, and
 * Deadline derives that end afresh on each call.
 */
#include "forms/announcements.h"

#include <algorithm>

#include "forms/chart.h"
#include "forms/form1.h"

namespace kavro::forms {
namespace {

struct SpokenMark {
    std::string_view mark;
    std::string_view words;
};

constexpr SpokenMark SpokenMarks[] = {
    {"\u00BB", "above "},
    {"\u00AB", "below "},
};

}  // namespace

std::string SpokenText(std::string_view text) {
    std::string spoken;
    spoken.reserve(text.size() + 8);
    while (!text.empty()) {
        // A mark is matched only at the front of what is left; otherwise one byte is copied, so
        // other multi-byte UTF-8 characters pass through whole.
        const auto* mark =
            std::find_if(std::begin(SpokenMarks), std::end(SpokenMarks),
                         [&](const SpokenMark& m) { return text.starts_with(m.mark); });
        if (mark != std::end(SpokenMarks)) {
            spoken += mark->words;
            text.remove_prefix(mark->mark.size());
        } else {
            spoken += text.front();
            text.remove_prefix(1);
        }
    }
    return spoken;
}

std::string DescriptionOf(const Control& control) {
    if (control.picture != Picture::Chart) return {};
    std::string description = "Scores, highest first. ";
    for (const chart::Bar& bar : chart::Bars) {
        if (&bar != &chart::Bars.front()) description += "; ";
        description += std::string(bar.system) + ": " + std::to_string(bar.score);
    }
    return description + ".";
}

std::string_view WaitAnnouncement() { return form1::WaitCaption; }

std::string ResultAnnouncement(std::int64_t score, std::string_view ratingLabel) {
    return "Score " + std::to_string(score) + ", " + SpokenText(ratingLabel);
}

void ReaderGrace::Start(Time now) {
    start_ = now;
    asked_ = false;
    lastAsked_ = now;
    gone_ = false;
}

void ReaderGrace::ReaderAsked(Time now) {
    // A time from before this grace began does not count as a reader.
    if (now < start_) return;
    asked_ = true;
    lastAsked_ = std::max(lastAsked_, now);
}

void ReaderGrace::ReaderGone(Time now) {
    if (gone_) return;
    gone_ = true;
    goneAt_ = std::max(start_, now);
}

ReaderGrace::Time ReaderGrace::Deadline() const {
    // With the default durations and a start at 0: no question ends it at 2000, a last question at
    // 1900 at 2200, and one at 2900 at 3000, the cap.
    const Time quietEnd = asked_ ? lastAsked_ + durations_.quiet : start_ + durations_.noReader;
    const Time end = std::min(quietEnd, start_ + durations_.longest);
    return gone_ ? std::min(end, goneAt_) : end;
}

}  // namespace kavro::forms
