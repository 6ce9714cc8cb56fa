// Owners for the handles and objects the windows make: each frees its own in
// exactly one place, so no DeleteObject, DestroyWindow, SysFreeString,
// LocalFree or Release is scattered through the window code. Modelled on unique_ptr:
// movable, not copyable; put() hands a function the place to fill.
#pragma once

#include <oleauto.h>
#include <windows.h>

#include <utility>

namespace kavro::win32 {

template <typename Handle, typename Close>
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    Handle release() { return std::exchange(handle_, nullptr); }
    void reset(Handle handle = nullptr) {
        if (handle_ != nullptr) Close{}(handle_);
        handle_ = handle;
    }
    // For a function that hands out a new handle through a pointer.
    Handle* put() {
        reset();
        return &handle_;
    }

  private:
    Handle handle_ = nullptr;
};

struct CloseGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct CloseIcon {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
// Not "CloseWindow": user32 has a function of that name, and it minimises.
struct CloseOwnedWindow {
    void operator()(HWND window) const { DestroyWindow(window); }
};
struct CloseBstr {
    void operator()(BSTR text) const { SysFreeString(text); }
};
struct CloseLocalMemory {
    void operator()(void* memory) const { LocalFree(memory); }
};

using UniqueFont = UniqueHandle<HFONT, CloseGdiObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, CloseGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, CloseGdiObject>;
using UniqueIcon = UniqueHandle<HICON, CloseIcon>;
// A window the program destroys itself, not one its parent takes along.
using UniqueWindow = UniqueHandle<HWND, CloseOwnedWindow>;
using UniqueBstr = UniqueHandle<BSTR, CloseBstr>;
// A text the system allocated for the caller, as FormatMessage does.
using UniqueLocalText = UniqueHandle<wchar_t*, CloseLocalMemory>;

// A reference to a COM object, released once, on every road out.
template <typename Interface>
class ComPtr {
  public:
    ComPtr() = default;
    // Takes over a reference the caller holds.
    explicit ComPtr(Interface* object) : object_(object) {}
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        reset(std::exchange(other.object_, nullptr));
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { reset(); }

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset(Interface* object = nullptr) {
        if (object_ != nullptr) object_->Release();
        object_ = object;
    }
    // For a function that hands out a new reference through a pointer.
    Interface** put() {
        reset();
        return &object_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

  private:
    Interface* object_ = nullptr;
};

// A GDI object selected into a device context for one scope; the one it
// replaced goes back at the end.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() { SelectObject(dc_, previous_); }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A memory device context, deleted at the end of its scope.
class MemoryDc {
  public:
    explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() {
        if (dc_ != nullptr) DeleteDC(dc_);
    }
    HDC get() const { return dc_; }

  private:
    HDC dc_;
};

// The window's device context between BeginPaint and EndPaint.
class PaintScope {
  public:
    explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window_, &paint_); }
    HDC dc() const { return dc_; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// A window's device context for one scope (GetDC and ReleaseDC).
class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

}  // namespace kavro::win32
