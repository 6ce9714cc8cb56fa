#include "win32/form_window.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdlib>

#include "forms/fonts.h"
#include "forms/placement.h"
#include "win32/accessible_control.h"
#include "win32/fonts.h"
#include "win32/program.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace kavro::win32 {
namespace {

using forms::Kind;

// The size of an icon drawn on a control: 32 pixels at 96 dpi.
constexpr int ControlIconPixels = 32;
// DrawEdge's sunken and raised edges are two pixels wide.
constexpr int EdgeWidth = 2;
// A picture whose box is within this many pixels of its size is shown at its
// natural size rather than blurred by scaling.
constexpr int NaturalSizeSlack = 4;

DWORD WindowStyle(const forms::Window& window) {
    (void)window;
    // Fixed border, a close box and the system menu; nothing to resize,
    // minimise or maximise with.
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
}

DWORD WindowExStyle(const forms::Window& window) {
    return (window.border == forms::Border::FixedDialog ? WS_EX_DLGMODALFRAME : 0) |
           (window.taskbarButton ? WS_EX_APPWINDOW : 0);
}

struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

DWORD AlignStyle(const forms::Control& control) {
    switch (control.align) {
        case forms::Align::Centre:
            return SS_CENTER;
        case forms::Align::Right:
            return SS_RIGHT;
        case forms::Align::Left:
            break;
    }
    return control.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

// A themed button draws its caption in the theme's weight, which under Wine
// loses the bold of its own font: a bold button draws its face itself.
bool DrawsOwnCaption(const forms::Control& control) {
    return control.kind == Kind::PushButton && control.font.bold;
}

ControlClass ClassFor(const forms::Control& control) {
    const DWORD tooltip = control.tooltip.empty() ? 0 : SS_NOTIFY;
    switch (control.kind) {
        case Kind::PushButton:
            if (DrawsOwnCaption(control)) return {WC_BUTTONW, BS_OWNERDRAW, 0};
            return {
                WC_BUTTONW,
                control.role == forms::Role::None ? DWORD(BS_PUSHBUTTON) : DWORD(BS_DEFPUSHBUTTON),
                0};
        case Kind::GraphicalButton:
            return {WC_BUTTONW, BS_OWNERDRAW, 0};
        case Kind::Label:
            return {WC_STATICW, AlignStyle(control) | tooltip | (control.border ? WS_BORDER : 0u),
                    0};
        case Kind::TextBox: {
            const DWORD align = control.align == forms::Align::Right    ? ES_RIGHT
                                : control.align == forms::Align::Centre ? ES_CENTER
                                                                        : ES_LEFT;
            return {WC_EDITW, align | ES_AUTOHSCROLL | (control.border ? WS_BORDER : 0u), 0};
        }
        case Kind::Frame:
            return {WC_BUTTONW, BS_GROUPBOX, 0};
        case Kind::ListBox:
            return {WC_LISTBOXW, LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | WS_VSCROLL,
                    WS_EX_CLIENTEDGE};
        case Kind::Image:
        case Kind::PictureBox:
            return {WC_STATICW, SS_OWNERDRAW | tooltip, 0};
    }
    return {WC_STATICW, 0, 0};
}

// What the control's window says: its caption, or, where it has none, what
// a screen reader should call it.
std::string_view WindowText(const forms::Control& control) {
    return control.caption.empty() ? control.accessibleName : control.caption;
}

// Said outright: Wine's accessibility layer knows no role of a button, a
// label or a list, and a picture drawn by the window would read as text.
LONG AccessibleRole(Kind kind) {
    switch (kind) {
        case Kind::PushButton:
        case Kind::GraphicalButton:
            return ROLE_SYSTEM_PUSHBUTTON;
        case Kind::Label:
            return ROLE_SYSTEM_STATICTEXT;
        case Kind::TextBox:
            return ROLE_SYSTEM_TEXT;
        case Kind::Frame:
            return ROLE_SYSTEM_GROUPING;
        case Kind::ListBox:
            return ROLE_SYSTEM_LIST;
        case Kind::Image:
        case Kind::PictureBox:
            return ROLE_SYSTEM_GRAPHIC;
    }
    return 0;
}

bool HasPicture(const forms::Control& control) { return control.picture != forms::Picture::None; }

bool IsIconPicture(forms::Picture picture) {
    return picture == forms::Picture::Chip || picture == forms::Picture::BarChart ||
           picture == forms::Picture::AboutIcon;
}

}  // namespace

COLORREF ResolveColour(const forms::Colour& colour, COLORREF fallback) {
    switch (colour.source) {
        case forms::Colour::Source::Fixed:
            return RGB(colour.red, colour.green, colour.blue);
        case forms::Colour::Source::SystemWindow:
            return GetSysColor(COLOR_WINDOW);
        case forms::Colour::Source::SystemHighlightText:
            return GetSysColor(COLOR_HIGHLIGHTTEXT);
        case forms::Colour::Source::Default:
            break;
    }
    return fallback;
}

FormWindow::FormWindow(const forms::Window& data, Program& program)
    : program_(program), data_(data) {}

FormWindow::~FormWindow() {
    if (hwnd_ != nullptr) {
        // Destroyed with its object: the window procedure must not reach it.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool FormWindow::Create(const wchar_t* className, HWND owner) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    if (!GetClassInfoExW(instance, className, &windowClass)) {
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className;
        if (RegisterClassExW(&windowClass) == 0) return false;
    }
    const std::wstring caption = Widen(data_.caption);
    // An owned window has no taskbar button of its own.
    const HWND windowOwner = data_.taskbarButton ? nullptr : owner;
    return CreateWindowExW(WindowExStyle(data_), className, caption.c_str(), WindowStyle(data_),
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, windowOwner,
                           nullptr, instance, this) != nullptr;
}

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        // The last thing done with the object: the program may delete it.
        self->program_.WindowDestroyed(*self);
        return result;
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND hwnd = hwnd_;
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_ERASEBKGND, OnEraseBkgnd);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
        HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, OnCtlColor);
        HANDLE_MSG(hwnd, WM_CTLCOLOREDIT, OnCtlColor);
        HANDLE_MSG(hwnd, WM_CTLCOLORLISTBOX, OnCtlColor);
        HANDLE_MSG(hwnd, WM_CTLCOLORBTN, OnCtlColor);
        HANDLE_MSG(hwnd, WM_DRAWITEM, OnDrawItem);
        HANDLE_MSG(hwnd, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(hwnd, WM_CLOSE, OnClose);
        HANDLE_MSG(hwnd, WM_DPICHANGED, OnDpiChanged);
        HANDLE_MSG(hwnd, WM_SYSCOLORCHANGE, OnSysColorChange);
        case DM_GETDEFID: {
            // Enter presses the focused button, else the window's default.
            const ControlState* focused = Find(GetFocus());
            if (focused != nullptr && (focused->data->kind == Kind::PushButton ||
                                       focused->data->kind == Kind::GraphicalButton)) {
                return MAKELRESULT(IdOf(*focused), DC_HASDEFID);
            }
            const forms::Control* byRole = ControlWithRole(forms::Role::Default);
            if (byRole == nullptr) byRole = ControlWithRole(forms::Role::DefaultAndCancel);
            if (byRole != nullptr) return MAKELRESULT(ControlId(byRole->name), DC_HASDEFID);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

BOOL FormWindow::OnCreate(HWND hwnd, LPCREATESTRUCT) {
    dpi_ = GetDpiForWindow(hwnd);
    CreateControls();
    AddTooltips();
    SetTabOrder();
    ApplyDpi();
    return TRUE;
}

void FormWindow::CreateControls() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    controls_.reserve(data_.controls.size());
    for (const forms::Control& control : data_.controls) {
        const ControlClass kind = ClassFor(control);
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style;
        // Each stop its own group, so that arrow keys leave the focus alone.
        if (control.tabIndex >= 0) style |= WS_TABSTOP | WS_GROUP;
        const int id = FirstControlId + static_cast<int>(controls_.size());
        const std::wstring text = Widen(WindowText(control));
        const HWND child =
            CreateWindowExW(kind.exStyle, kind.className, text.c_str(), style, 0, 0, 0, 0, hwnd_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        controls_.push_back({&control, child, control.font, {}});
        SetAccessibleNameAndRole(child, Widen(control.accessibleName),
                                 AccessibleRole(control.kind));
        if (control.kind == Kind::Frame) {
            // A group box, for keyboard and screen readers, that paints its
            // own colours: a themed one would take the theme's.
            SetWindowSubclass(child, FrameProc, 0, reinterpret_cast<DWORD_PTR>(this));
        }
    }
}

void FormWindow::AddTooltips() {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (tooltip_ == nullptr) return;
    tooltipTexts_.reserve(controls_.size());
    for (const ControlState& control : controls_) {
        if (control.data->tooltip.empty()) continue;
        tooltipTexts_.push_back(Widen(control.data->tooltip));
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd_;
        tool.uId = reinterpret_cast<UINT_PTR>(control.hwnd);
        tool.lpszText = tooltipTexts_.back().data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void FormWindow::SetTabOrder() {
    // The dialog manager tabs through the controls in their stacking order,
    // so the Tab stops go on top, in tab order. The others keep the order of
    // the table below them: a later one lies above an earlier one.
    std::vector<const ControlState*> order;
    for (const ControlState& control : controls_) {
        if (control.data->tabIndex >= 0) order.push_back(&control);
    }
    std::ranges::sort(order, {}, [](const ControlState* c) { return c->data->tabIndex; });
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if (it->data->tabIndex < 0) order.push_back(&*it);
    }
    for (const ControlState* control : order) {
        SetWindowPos(control->hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void FormWindow::ApplyDpi() {
    bitmaps_.clear();
    icons_.clear();
    const int iconPixels =
        MulDiv(ControlIconPixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
    if (data_.backgroundPicture != forms::Picture::None) {
        bitmaps_[data_.backgroundPicture] = LoadPictureBitmap(data_.backgroundPicture, dpi_);
    }
    for (const ControlState& control : controls_) {
        const forms::Picture picture = control.data->picture;
        if (!HasPicture(*control.data)) continue;
        if (IsIconPicture(picture)) {
            icons_[picture] = LoadPictureIcon(picture, iconPixels);
        } else {
            bitmaps_[picture] = LoadPictureBitmap(picture, dpi_);
        }
    }
    SetWindowIcons();

    RECT frame{0, 0, TwipsToPixels(data_.clientWidth, dpi_),
               TwipsToPixels(data_.clientHeight, dpi_)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
    // After the layout: a wrapped text's font is fitted to its box.
    for (ControlState& control : controls_) {
        UniqueFont font = MakeControlFont(control);
        SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        control.handle = std::move(font);
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
}

UniqueFont FormWindow::MakeControlFont(const ControlState& control) const {
    UniqueFont font = MakeFont(control.font, dpi_);
    if (control.data->kind != Kind::Label || !control.data->wordWrap) return font;
    // Where the system's face for a font of the design is wider than the
    // design's (Wine's stand-in for "MS Sans Serif" is), a wrapped text
    // would lose its last lines: its letters are narrowed, as far as the
    // shared limit allows, until the whole text fits its box.
    RECT box;
    GetClientRect(control.hwnd, &box);
    const std::wstring text = Widen(WindowText(*control.data));
    WindowDc dc(control.hwnd);
    const auto fits = [&](HFONT candidate) {
        SelectedObject selected(dc.get(), candidate);
        RECT needed{0, 0, box.right, 0};
        DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
        return needed.bottom <= box.bottom;
    };
    TEXTMETRICW metrics{};
    {
        SelectedObject selected(dc.get(), font.get());
        GetTextMetricsW(dc.get(), &metrics);
    }
    const int natural = static_cast<int>(metrics.tmAveCharWidth);
    for (int width = natural - 1;
         !fits(font.get()) && width * 100 >= natural * forms::NarrowestTextPercent; --width) {
        font = MakeFont(control.font, dpi_, width);
    }
    return font;
}

void FormWindow::SetWindowIcons() {
    const int big = GetSystemMetricsForDpi(SM_CXICON, dpi_);
    const int small = GetSystemMetricsForDpi(SM_CXSMICON, dpi_);
    const forms::Picture picture = data_.icon;
    // The window icon of the main window is the program's own icon, in the
    // sizes and colours drawn for title bars and task bars.
    const auto load = [&](int pixels) {
        if (picture == forms::Picture::Chip) {
            return UniqueIcon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                            MAKEINTRESOURCEW(IDI_KAVRO), IMAGE_ICON,
                                                            pixels, pixels, LR_DEFAULTCOLOR)));
        }
        return LoadPictureIcon(picture, pixels);
    };
    UniqueIcon newBig = load(big);
    UniqueIcon newSmall = load(small);
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(newBig.get()));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(newSmall.get()));
    bigIcon_ = std::move(newBig);
    smallIcon_ = std::move(newSmall);
}

RECT FormWindow::PlaceInClient(const forms::Control& control) const {
    int left = control.place.left;
    int top = control.place.top;
    if (!control.parent.empty()) {
        if (const forms::Control* parent = forms::FindControl(data_, control.parent)) {
            left += parent->place.left;
            top += parent->place.top;
        }
    }
    const int x = TwipsToPixels(left, dpi_);
    const int y = TwipsToPixels(top, dpi_);
    return {x, y, x + TwipsToPixels(control.place.width, dpi_),
            y + TwipsToPixels(control.place.height, dpi_)};
}

void FormWindow::LayOut() {
    for (const ControlState& control : controls_) {
        const RECT place = PlaceInClient(*control.data);
        SetWindowPos(control.hwnd, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FormWindow::OnCommand(HWND, int id, HWND, UINT code) {
    if (id == IDCANCEL || id == IDOK) {
        // Esc and Enter from the dialog manager: the cancel or default button.
        const forms::Control* button =
            ControlWithRole(id == IDCANCEL ? forms::Role::DefaultAndCancel : forms::Role::Default);
        if (button == nullptr && id == IDOK)
            button = ControlWithRole(forms::Role::DefaultAndCancel);
        if (button != nullptr) {
            ControlClicked(
                {static_cast<std::size_t>(button - data_.controls.data()), button->name});
        }
        return;
    }
    if (code != BN_CLICKED) return;
    const int index = id - FirstControlId;
    if (index < 0 || index >= static_cast<int>(controls_.size())) return;
    const auto position = static_cast<std::size_t>(index);
    ControlClicked({position, controls_[position].data->name});
}

BOOL FormWindow::OnEraseBkgnd(HWND, HDC) {
    // Everything is painted in OnPaint, in one pass.
    return TRUE;
}

void FormWindow::PaintBackground(HDC dc, const RECT& area) {
    if (data_.backgroundPicture == forms::Picture::None) {
        FillRect(dc, &area, Brush(ResolveColour(data_.background, GetSysColor(COLOR_BTNFACE))));
        return;
    }
    const Bitmap& picture = bitmaps_[data_.backgroundPicture];
    if (!picture.handle || picture.size.cx <= 0 || picture.size.cy <= 0) {
        FillRect(dc, &area, Brush(GetSysColor(COLOR_BTNFACE)));
        return;
    }
    // Cut off at the window's edges, as on a screen of 96 dpi: at any other
    // the picture only grows or shrinks with the window.
    DrawAtScreenScale(dc, picture, dpi_, area);
}

void FormWindow::OnPaint(HWND hwnd) {
    PaintScope paint(hwnd);
    const HDC dc = paint.dc();
    RECT client;
    GetClientRect(hwnd, &client);
    PaintBackground(dc, client);
    const int scale = std::max(1, MulDiv(1, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI));
    for (const forms::Line& line : data_.lines) {
        const int width = line.pixelWidth * scale;
        const int x1 = TwipsToPixels(line.x1, dpi_);
        const int y1 = TwipsToPixels(line.y1, dpi_);
        const int x2 = TwipsToPixels(line.x2, dpi_);
        const int y2 = TwipsToPixels(line.y2, dpi_);
        const HBRUSH brush = Brush(ResolveColour(line.colour, 0));
        if (y1 == y2) {
            const RECT band{std::min(x1, x2), y1, std::max(x1, x2), y1 + width};
            FillRect(dc, &band, brush);
        } else if (x1 == x2) {
            const RECT band{x1, std::min(y1, y2), x1 + width, std::max(y1, y2)};
            FillRect(dc, &band, brush);
        }
    }
    for (const forms::Outline& outline : data_.outlines) {
        const int x = TwipsToPixels(outline.place.left, dpi_);
        const int y = TwipsToPixels(outline.place.top, dpi_);
        RECT box{x, y, x + TwipsToPixels(outline.place.width, dpi_),
                 y + TwipsToPixels(outline.place.height, dpi_)};
        const HBRUSH brush = Brush(ResolveColour(outline.colour, 0));
        for (int i = 0; i < scale; ++i) {
            FrameRect(dc, &box, brush);
            InflateRect(&box, -1, -1);
        }
    }
}

HBRUSH FormWindow::OnCtlColor(HWND hwnd, HDC dc, HWND child, int type) {
    const ControlState* control = Find(child);
    const auto byDefault = [&] {
        return reinterpret_cast<HBRUSH>(DefWindowProcW(hwnd, WM_CTLCOLORMSGBOX + type,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(child)));
    };
    if (control == nullptr || control->data->kind == Kind::PushButton) return byDefault();
    const forms::Control& data = *control->data;
    const bool isInput = data.kind == Kind::TextBox || data.kind == Kind::ListBox;
    const COLORREF windowBackground = ResolveColour(data_.background, GetSysColor(COLOR_BTNFACE));
    if (data.background == forms::DefaultColour && data.foreground == forms::DefaultColour &&
        (isInput || data_.background == forms::DefaultColour)) {
        return byDefault();
    }
    const COLORREF background =
        ResolveColour(data.background, isInput ? GetSysColor(COLOR_WINDOW) : windowBackground);
    const COLORREF text =
        ResolveColour(data.foreground, GetSysColor(isInput ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    return Brush(background);
}

void FormWindow::OnDrawItem(HWND, const DRAWITEMSTRUCT* item) {
    const ControlState* control = Find(item->hwndItem);
    if (control == nullptr) return;
    switch (control->data->kind) {
        case Kind::GraphicalButton:
            DrawGraphicalButton(*control, *item);
            break;
        case Kind::PushButton:
            DrawCaptionButton(*control, *item);
            break;
        case Kind::Image:
        case Kind::PictureBox:
            DrawImage(*control, *item);
            break;
        default:
            break;
    }
}

void FormWindow::DrawImage(const ControlState& control, const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    const forms::Control& data = *control.data;
    RECT box = item.rcItem;
    RECT inside = box;
    if (data.border) InflateRect(&inside, -EdgeWidth, -EdgeWidth);
    if (data.kind == Kind::PictureBox) {
        FillRect(dc, &box,
                 Brush(ResolveColour(data.background,
                                     ResolveColour(data_.background, GetSysColor(COLOR_BTNFACE)))));
        const auto icon = icons_.find(data.picture);
        if (icon != icons_.end() && icon->second) {
            DrawIconEx(dc, inside.left, inside.top, icon->second.get(), 0, 0, 0, nullptr,
                       DI_NORMAL);
        }
    } else {
        const Bitmap& picture = bitmaps_[data.picture];
        if (picture.alpha) {
            // See-through parts show the window beneath.
            POINT origin{};
            MapWindowPoints(control.hwnd, hwnd_, &origin, 1);
            POINT previous;
            OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
            RECT inClient = box;
            OffsetRect(&inClient, origin.x, origin.y);
            PaintBackground(dc, inClient);
            SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
        }
        const int width = inside.right - inside.left;
        const int height = inside.bottom - inside.top;
        if (std::abs(width - picture.size.cx) <= NaturalSizeSlack &&
            std::abs(height - picture.size.cy) <= NaturalSizeSlack) {
            FillRect(dc, &inside, Brush(GetSysColor(COLOR_BTNFACE)));
            const LONG left = inside.left + (width - picture.size.cx) / 2;
            const LONG top = inside.top + (height - picture.size.cy) / 2;
            const RECT natural{left, top, left + picture.size.cx, top + picture.size.cy};
            DrawBitmap(dc, picture, natural, false);
        } else {
            DrawBitmap(dc, picture, inside, true);
        }
    }
    if (data.border) DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
}

void FormWindow::DrawCaptionButton(const ControlState& control, const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(control.hwnd)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(control.hwnd, caption.data(), static_cast<int>(caption.size()))));
    SelectedObject font(dc, control.handle.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(
        dc, GetSysColor((item.itemState & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    RECT text = face;
    if (pressed) OffsetRect(&text, 1, 1);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = face;
        InflateRect(&focus, -2 * EdgeWidth, -2 * EdgeWidth);
        DrawFocusRect(dc, &focus);
    }
}

void FormWindow::DrawGraphicalButton(const ControlState& control, const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &face, Brush(ResolveColour(control.data->background, GetSysColor(COLOR_BTNFACE))));
    const auto icon = icons_.find(control.data->picture);
    if (icon != icons_.end() && icon->second) {
        ICONINFO info{};
        int size = 0;
        if (GetIconInfo(icon->second.get(), &info)) {
            BITMAP mask{};
            GetObjectW(info.hbmMask, sizeof(mask), &mask);
            size = mask.bmWidth;
            // GetIconInfo hands out copies of the icon's bitmaps.
            UniqueBitmap colour(info.hbmColor);
            UniqueBitmap maskBitmap(info.hbmMask);
        }
        const int shift = pressed ? 1 : 0;
        DrawIconEx(dc, (face.left + face.right - size) / 2 + shift,
                   (face.top + face.bottom - size) / 2 + shift, icon->second.get(), 0, 0, 0,
                   nullptr, DI_NORMAL);
    }
    DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = face;
        InflateRect(&focus, -2 * EdgeWidth, -2 * EdgeWidth);
        DrawFocusRect(dc, &focus);
    }
}

LRESULT CALLBACK FormWindow::FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR window) {
    switch (message) {
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT: {
            auto* self = reinterpret_cast<FormWindow*>(window);
            PaintScope paint(frame);
            if (const ControlState* control = self->Find(frame)) {
                self->PaintFrame(*control, paint.dc());
            }
            return 0;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(frame, FrameProc, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(frame, message, wParam, lParam);
}

void FormWindow::PaintFrame(const ControlState& control, HDC dc) {
    const forms::Control& data = *control.data;
    RECT box;
    GetClientRect(control.hwnd, &box);
    const COLORREF background =
        ResolveColour(data.background, ResolveColour(data_.background, GetSysColor(COLOR_BTNFACE)));
    FillRect(dc, &box, Brush(background));
    SelectedObject font(dc, control.handle.get());
    const std::wstring caption = Widen(data.caption);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    // The etched edge runs through the middle of the caption, which is cut
    // out of it.
    RECT edge = box;
    edge.top += text.cy / 2;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    if (caption.empty()) return;
    const int indent = MulDiv(8, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
    RECT label{box.left + indent, box.top, box.left + indent + text.cx + 4, box.top + text.cy};
    FillRect(dc, &label, Brush(background));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ResolveColour(data.foreground, GetSysColor(COLOR_BTNTEXT)));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_CENTER | DT_SINGLELINE | DT_TOP);
}

void FormWindow::OnActivate(HWND hwnd, UINT state, HWND, BOOL minimized) {
    // Windows that are not dialogs keep their focus across activation
    // themselves: the control that had it gets it back.
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd, focus)) lastFocus_ = focus;
        return;
    }
    if (minimized) return;
    if (lastFocus_ == nullptr || !IsWindow(lastFocus_) || !IsChild(hwnd, lastFocus_)) {
        lastFocus_ = FirstTabStop();
    }
    if (lastFocus_ != nullptr) SetFocus(lastFocus_);
}

void FormWindow::OnDpiChanged(HWND hwnd, UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    ApplyDpi();
    if (suggested != nullptr) {
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FormWindow::OnSysColorChange(HWND hwnd) {
    brushes_.clear();
    InvalidateRect(hwnd, nullptr, TRUE);
}

void FormWindow::OnClose(HWND) { Destroy(); }

HBRUSH FormWindow::Brush(COLORREF colour) {
    UniqueBrush& brush = brushes_[colour];
    if (!brush) brush.reset(CreateSolidBrush(colour));
    return brush.get();
}

const FormWindow::ControlState* FormWindow::Find(std::string_view name) const {
    for (const ControlState& control : controls_) {
        if (control.data->name == name) return &control;
    }
    return nullptr;
}

const FormWindow::ControlState* FormWindow::Find(HWND child) const {
    if (child == nullptr) return nullptr;
    for (const ControlState& control : controls_) {
        if (control.hwnd == child) return &control;
    }
    return nullptr;
}

const forms::Control* FormWindow::ControlWithRole(forms::Role role) const {
    for (const ControlState& control : controls_) {
        if (control.data->role == role) return control.data;
    }
    return nullptr;
}

int FormWindow::IdOf(const ControlState& control) const {
    return FirstControlId + static_cast<int>(&control - controls_.data());
}

int FormWindow::ControlId(std::string_view name) const {
    const ControlState* control = Find(name);
    return control == nullptr ? 0 : IdOf(*control);
}

HWND FormWindow::Control(std::string_view name) const {
    const ControlState* control = Find(name);
    return control == nullptr ? nullptr : control->hwnd;
}

HWND FormWindow::Control(forms::ControlRef control) const {
    return controls_.at(control.index).hwnd;
}

HFONT FormWindow::ControlFont(std::string_view name) const {
    const ControlState* control = Find(name);
    return control == nullptr ? nullptr : control->handle.get();
}

HWND FormWindow::FirstTabStop() const {
    const ControlState* first = nullptr;
    for (const ControlState& control : controls_) {
        if (control.data->tabIndex < 0) continue;
        if (first == nullptr || control.data->tabIndex < first->data->tabIndex) first = &control;
    }
    return first == nullptr ? nullptr : first->hwnd;
}

void FormWindow::SetControlText(forms::ControlRef control, std::string_view utf8) {
    SetWindowTextW(controls_.at(control.index).hwnd, Widen(utf8).c_str());
}

void FormWindow::SetControlFont(forms::ControlRef reference, const forms::Font& font) {
    ControlState& control = controls_.at(reference.index);
    control.font = font;
    UniqueFont made = MakeControlFont(control);
    SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    control.handle = std::move(made);
}

void FormWindow::BringToFront() {
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    BringWindowToTop(hwnd_);
}

void FormWindow::Destroy() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

namespace {

RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

forms::ScreenRect ToScreenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void FormWindow::PlaceOnLoad(HWND mainWindow) {
    if (data_.centred || mainWindow == nullptr) {
        CentreOnScreen();
    } else {
        PlaceBeside(mainWindow);
    }
}

void FormWindow::CentreOnScreen() {
    RECT frame;
    GetWindowRect(hwnd_, &frame);
    const forms::ScreenPoint place = forms::CentredPlace(
        {frame.right - frame.left, frame.bottom - frame.top}, ToScreenRect(WorkArea(hwnd_)));
    SetWindowPos(hwnd_, nullptr, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::PlaceBeside(HWND other) {
    RECT mainFrame;
    RECT client;
    RECT own;
    if (other == nullptr || !IsWindowVisible(other) || !GetWindowRect(other, &mainFrame) ||
        !GetClientRect(other, &client) || !GetWindowRect(hwnd_, &own)) {
        CentreOnScreen();
        return;
    }
    MapWindowPoints(other, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const forms::ScreenPoint place = forms::StatisticsWindowPlace(
        {.frame = ToScreenRect(mainFrame),
         .client = ToScreenRect(client),
         .dpi = static_cast<int>(GetDpiForWindow(other))},
        {own.right - own.left, own.bottom - own.top}, ToScreenRect(WorkArea(other)));
    SetWindowPos(hwnd_, nullptr, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kavro::win32
