// A window's standard controls, made from its table in forms/: for each
// one its window and id, its font at the window's DPI, its tooltip, and its
// place in the Tab order. The window that owns the table handles their
// messages; the table only makes, finds and lays them out.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_data.h"
#include "win32/handles.h"
#include "win32/tooltips.h"

namespace kavro::win32 {

// Ids below this one are the dialog manager's own (IDOK, IDCANCEL).
inline constexpr int FirstControlId = 100;

class ControlTable {
  public:
    struct Entry {
        const forms::Control* data = nullptr;
        HWND hwnd = nullptr;
        forms::Font font;  // what the control shows now
        UniqueFont handle;
    };

    // Makes every control of `data` on `window` in its place for `dpi`, in
    // the table's order, and puts it in its place in the Tab order. Returns
    // what failed; empty when every control was made.
    std::string Create(HWND window, const forms::Window& data, UINT dpi);
    // Gives the controls their tooltips. Nobody can point at a control
    // before its window is shown: this can wait until then.
    void AddTooltips(HWND window);

    // Places every control for `dpi`.
    void Place(const forms::Window& data, UINT dpi);
    // Fits each control's font to its box at `dpi`.
    void FitFonts(UINT dpi);

    void SetText(forms::ControlRef control, std::string_view utf8);
    void SetFont(forms::ControlRef control, const forms::Font& font, UINT dpi);

    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* Find(std::string_view name) const;
    const Entry* Find(HWND control) const;
    HWND Hwnd(forms::ControlRef control) const { return entries_.at(control.index).hwnd; }
    int IdOf(const Entry& entry) const;
    // The control a WM_COMMAND id names; none for an id of no control.
    std::optional<forms::ControlRef> ControlOfId(int id) const;
    // The first control the Tab key stops at.
    HWND FirstTabStop() const;

  private:
    void SetTabOrder() const;

    const forms::Window* data_ = nullptr;
    std::vector<Entry> entries_;
    Tooltips tooltips_;
};

}  // namespace kavro::win32
