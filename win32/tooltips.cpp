/*
 * Creates one tooltip window for a form and registers controls with it, keeping the converted
 * texts alongside. Create comes first: until it has succeeded, Add does nothing.
 */
#include "win32/tooltips.h"

#include <commctrl.h>

#include "win32/wide_text.h"

namespace kavro::win32 {

bool Tooltips::Create(HWND window) {
    window_ = window;
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    return tooltip_ != nullptr;
}

void Tooltips::Add(HWND control, std::string_view utf8) {
    if (tooltip_ == nullptr) return;
    texts_.push_back(Widen(utf8));
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The tool is identified by the control's handle, and the tooltip subclasses the control to
    // see its mouse messages, so no relaying is needed.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = texts_.back().data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace kavro::win32
