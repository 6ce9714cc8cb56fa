// The plumbing of a top-level window built from its table in forms/: the
// window itself and the messages that reach it and its controls.
//
// Data flow: forms::Window -> Create (window class, hidden window) ->
//            OnCreate (ControlTable makes the controls in their places, and
//            their tab order; their tooltips follow once the window is up)
//            -> ApplyDpi (pictures and icons for the DPI; the table's fonts,
//            and its places on WM_DPICHANGED) -> FormPainter paints what the window
//            draws itself, on WM_PAINT and WM_PRINTCLIENT alike.
//            WM_DPICHANGED applies the new DPI. A click reaches
//            ControlClicked with the control's reference, and the derived
//            window calls its handler (Command1_Click...).
//
// Each derived window has its own window class. Its window procedure only
// dispatches: HandleMessage cracks the messages with windowsx.h to small
// handlers, and passes what it does not handle itself on to this class.
#pragma once

#include <windows.h>
#include <windowsx.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/form_data.h"
#include "win32/control_table.h"
#include "win32/form_painter.h"
#include "win32/handles.h"

// windowsx.h has no cracker for this one.
#define HANDLE_WM_DPICHANGED(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), HIWORD(wParam), reinterpret_cast<const RECT*>(lParam)), 0L)

namespace kavro::win32 {

class ProgramServices;

class FormWindow {
  public:
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    virtual ~FormWindow();

    HWND Hwnd() const { return hwnd_; }
    const forms::Window& Data() const { return data_; }
    UINT Dpi() const { return dpi_; }

    // A control of the window's table: its id, and its window; by name for
    // code that walks the table.
    int ControlId(std::string_view name) const;
    HWND Control(std::string_view name) const;
    HWND Control(const forms::ControlRef& control) const;

    // Shows an open window again: un-minimised, in front, active.
    void BringToFront();
    // Unloads the window at once; the object stays until the program
    // releases it, once no handler of the window is running.
    void Destroy();
    // Whether one of the window's message handlers is running now.
    bool Handling() const { return handlersRunning_ > 0; }

  protected:
    FormWindow(const forms::Window& data, ProgramServices& program);

    // Registers the window class `className` once and makes the window,
    // hidden, with its controls; owned by `owner` where the window has no
    // taskbar button of its own. Returns what failed; empty when the window
    // and every control were made.
    std::string Create(const wchar_t* className, HWND owner);

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A button was clicked, by mouse or keyboard.
    virtual void ControlClicked(forms::ControlRef control) = 0;
    // The close box, Alt+F4 or the system menu's Close.
    virtual void OnClose(HWND hwnd);

    void SetControlText(const forms::ControlRef& control, std::string_view utf8);
    void SetControlFont(const forms::ControlRef& control, const forms::Font& font);
    // Places the window as its data says: centred, or beside `mainWindow`.
    void PlaceOnLoad(HWND mainWindow);

    // What the window may ask of the program.
    ProgramServices& program_;

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL OnCreate(HWND hwnd, LPCREATESTRUCT create);
    void OnCommand(HWND hwnd, int id, HWND control, UINT code);
    BOOL OnEraseBkgnd(HWND hwnd, HDC dc);
    void OnPaint(HWND hwnd);
    // The client area into `dc`: for WM_PAINT, and for WM_PRINTCLIENT.
    void PaintClient(HDC dc);
    void PaintFrame(HWND frame, HDC dc);
    HBRUSH OnCtlColor(HWND hwnd, HDC dc, HWND child, int type);
    void OnDrawItem(HWND hwnd, const DRAWITEMSTRUCT* item);
    LRESULT OnGetDefId();
    void OnActivate(HWND hwnd, UINT state, HWND other, BOOL minimized);
    void OnDpiChanged(HWND hwnd, UINT dpi, const RECT* suggested);
    void OnSysColorChange(HWND hwnd);

    static LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR window);
    enum class ControlsPlaced : std::uint8_t { Already, NotYet };
    // Pictures, icons, the frame's size and the controls' fonts for dpi_;
    // the controls' places too, where they were made for another DPI.
    void ApplyDpi(ControlsPlaced controlsPlaced);
    void SetWindowIcons();

    const forms::Window& data_;
    HWND hwnd_ = nullptr;
    // The control that could not be made, while the window is being created.
    std::string controlFailure_;
    // Handlers of this window on the stack, nested ones included.
    int handlersRunning_ = 0;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    ControlTable controls_;
    HWND lastFocus_ = nullptr;
    FormPainter painter_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
};

}  // namespace kavro::win32
