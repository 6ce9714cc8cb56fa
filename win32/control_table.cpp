/*
 * Makes a window's child controls from its data table and keeps one entry per control, in the
 * table's order. That shared order ties the rest together: a control's index in the data is its
 * index in entries_, and its window id is FirstControlId plus that index. Create comes first,
 * since the other methods work on the entries it fills. Fonts come later, from FitFonts or
 * SetFont, and the entry keeps the handle for as long as its control shows it.
 */
#include "win32/control_table.h"

#include <algorithm>

#include "forms/announcements.h"
#include "win32/accessible_control.h"
#include "win32/control_kinds.h"
#include "win32/form_layout.h"
#include "win32/system_error.h"
#include "win32/wide_text.h"

namespace kavro::win32 {

// The table keeps pointers into `data`, both to the window and to each control, so `data` must
// outlive it. On the first failure the controls made so far stay in entries_ and the Tab order is
// not set.
std::string ControlTable::Create(HWND window, const forms::Window& data, UINT dpi) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    data_ = &data;
    entries_.reserve(data.controls.size());
    for (const forms::Control& control : data.controls) {
        const ControlClass kind = ClassFor(control);
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style;
        // Each stop its own group, so that arrow keys leave the focus alone.
        if (control.tabIndex >= 0) style |= WS_TABSTOP | WS_GROUP;
        // The id follows from the number of entries so far: the first control gets 100, the third
        // 102. IdOf and ControlOfId rely on this.
        const int id = FirstControlId + static_cast<int>(entries_.size());
        const std::wstring text = Widen(WindowText(control));
        // Made in its place, rather than moved there after: each move of a
        // control costs a round of messages.
        const RECT place = ControlRect(data, control, dpi);
        const HWND child =
            CreateWindowExW(kind.exStyle, kind.className, text.c_str(), style, place.left,
                            place.top, place.right - place.left, place.bottom - place.top, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (child == nullptr) {
            // Read before the message is built, as later system calls could overwrite the error
            // code.
            const DWORD error = GetLastError();
            return DescribeFailure("the control " + std::string(control.name) + " (" +
                                       Narrow(kind.className) + ") could not be created",
                                   error);
        }
        // The entry starts with the design's font and no handle; FitFonts makes the handle.
        entries_.push_back({&control, child, control.font, {}});
        CorrectAccessible(child, {.name = Widen(control.accessibleName),
                                  .role = kind.role,
                                  .description = Widen(forms::DescriptionOf(control)),
                                  .nameSpoken = control.kind == forms::Kind::Label});
    }
    SetTabOrder();
    return {};
}

void ControlTable::AddTooltips(HWND window) {
    if (!tooltips_.Create(window)) return;
    for (const Entry& entry : entries_) {
        if (!entry.data->tooltip.empty()) tooltips_.Add(entry.hwnd, entry.data->tooltip);
    }
}

// Each window is sent to the bottom in turn, so the first in `order` ends on top. With A (tab 1),
// B (no tab), C (tab 0) and D (no tab), the order from top to bottom is C, A, D, B.
void ControlTable::SetTabOrder() const {
    // The dialog manager tabs through the controls in their stacking order,
    // so the Tab stops go on top, in tab order. The others keep the order of
    // the table below them: a later one lies above an earlier one.
    std::vector<const Entry*> order;
    for (const forms::ControlRef& stop : forms::TabOrder(*data_)) {
        order.push_back(&entries_.at(stop.index));
    }
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->data->tabIndex < 0) order.push_back(&*it);
    }
    for (const Entry* entry : order) {
        SetWindowPos(entry->hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void ControlTable::Place(const forms::Window& data, UINT dpi) {
    for (const Entry& entry : entries_) {
        const RECT place = ControlRect(data, *entry.data, dpi);
        // SWP_NOZORDER leaves the stacking alone, and with it the Tab order.
        SetWindowPos(entry.hwnd, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ControlTable::FitFonts(UINT dpi) {
    for (Entry& entry : entries_) {
        UniqueFont font = FittedFont(*entry.data, entry.font, entry.hwnd, dpi);
        // The control uses the font without owning it, so it is given the new one before the entry
        // replaces the old handle.
        SendMessageW(entry.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        entry.handle = std::move(font);
    }
}

void ControlTable::SetText(forms::ControlRef control, std::string_view utf8) {
    SetWindowTextW(entries_.at(control.index).hwnd, Widen(utf8).c_str());
}

void ControlTable::SetFont(forms::ControlRef control, const forms::Font& font, UINT dpi) {
    Entry& entry = entries_.at(control.index);
    // Remembered so that a later FitFonts, at another DPI, starts from this font and not the
    // design's.
    entry.font = font;
    UniqueFont made = FittedFont(*entry.data, font, entry.hwnd, dpi);
    SendMessageW(entry.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    entry.handle = std::move(made);
}

const ControlTable::Entry* ControlTable::Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.data->name == name) return &entry;
    }
    return nullptr;
}

const ControlTable::Entry* ControlTable::Find(HWND control) const {
    if (control == nullptr) return nullptr;
    for (const Entry& entry : entries_) {
        if (entry.hwnd == control) return &entry;
    }
    return nullptr;
}

// The id comes from the entry's address, so `entry` must be an element of entries_ itself, not a
// copy.
int ControlTable::IdOf(const Entry& entry) const {
    return FirstControlId + static_cast<int>(&entry - entries_.data());
}

// The reverse of IdOf. With five controls the ids 100 to 104 name one; IDCANCEL, which is 2, gives
// index -98 and so none.
std::optional<forms::ControlRef> ControlTable::ControlOfId(int id) const {
    const int index = id - FirstControlId;
    if (index < 0 || index >= static_cast<int>(entries_.size())) return std::nullopt;
    const auto position = static_cast<std::size_t>(index);
    return forms::ControlRef{position, entries_[position].data->name};
}

// Null before Create, and for a window without Tab stops.
HWND ControlTable::FirstTabStop() const {
    if (data_ == nullptr) return nullptr;
    const std::vector<forms::ControlRef> order = forms::TabOrder(*data_);
    return order.empty() ? nullptr : entries_.at(order.front().index).hwnd;
}

}  // namespace kavro::win32
