/*
 * Answers questions about a window's constant table: where a control lies, which ones Tab visits,
 * which button a key presses, and how '&' in a caption reads. Nothing here changes the table, and
 * each ControlRef returned carries the control's index in it.
 */
#include "forms/form_data.h"

#include <algorithm>

namespace kavro::forms {

TwipsRect PlaceInWindow(const Window& window, const Control& control) {
    TwipsRect place = control.place;
    // Only one level of parent is added. Label3(0) at (120, 240) in Frame1 at (120, 1680) gives
    // (240, 1920).
    if (const Control* parent = FindControl(window, control.parent)) {
        place.left += parent->place.left;
        place.top += parent->place.top;
    }
    return place;
}

std::vector<ControlRef> TabOrder(const Window& window) {
    std::vector<ControlRef> order;
    for (std::size_t index = 0; index < window.controls.size(); ++index) {
        if (window.controls[index].tabIndex >= 0)
            order.push_back({index, window.controls[index].name});
    }
    // Stable, so controls with equal tab indexes keep their table order.
    std::ranges::stable_sort(order, {}, [&window](const ControlRef& control) {
        return window.controls[control.index].tabIndex;
    });
    return order;
}

std::optional<ControlRef> ButtonForKey(const Window& window, DialogKey key) {
    const auto withRole = [&window](Role role) -> std::optional<ControlRef> {
        for (std::size_t index = 0; index < window.controls.size(); ++index) {
            if (window.controls[index].role == role)
                return ControlRef{index, window.controls[index].name};
        }
        return std::nullopt;
    };
    if (key == DialogKey::Esc) return withRole(Role::DefaultAndCancel);
    if (std::optional<ControlRef> button = withRole(Role::Default)) return button;
    return withRole(Role::DefaultAndCancel);
}

std::string CaptionWithoutAccessKey(std::string_view caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the marker and copies what follows, so "&&" leaves one '&'; a lone '&' at the very
        // end is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

char AccessKey(std::string_view caption) {
    // Stops before the last character, as a final '&' has no letter to mark.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1];
        ++i;  // a doubled marker shows one ampersand
    }
    return 0;
}

}  // namespace kavro::forms
