// The tooltips of one window: comctl32's tooltip window, owned by it, with
// a text for each control that has one.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <string_view>

namespace kavro::win32 {

class Tooltips {
  public:
    // Makes the tooltip window for `window`; false where it cannot be made.
    bool Create(HWND window);
    // Shows `utf8` while the pointer rests on `control`.
    void Add(HWND control, std::string_view utf8);

  private:
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    // The texts the tooltip window was given, kept in place: a deque never
    // moves the strings it holds as it grows.
    std::deque<std::wstring> texts_;
};

}  // namespace kavro::win32
