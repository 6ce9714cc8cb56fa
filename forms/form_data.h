// The three windows as data: for every control its name, kind, place in
// twips, parent, caption, font, colours, tooltip, tab order and button role.
// Both frontends build their windows from these tables, so a number or a
// text of the windows is written once, here.
//
// Data flow: forms/form1.h, form2.h, frm_about.h (one table per window)
//            -> the Qt frontend (qt/) or the Win32 frontend (win32/), which
//               turn twips into their own pixels and kinds into controls.
//
// Plain C++ with no toolkit: everything is constexpr, so tables can be
// checked at compile time and read without start-up cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "version/version.h"

namespace kavro::forms {

// 1/1440 inch: 15 twips to a pixel at 96 pixels per inch.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A colour of its own, the system's for a role, or whatever the control
// has by default.
struct Colour {
    enum class Source : std::uint8_t {
        Default,              // the control's usual colour in the system's scheme
        Fixed,                // red, green, blue below
        SystemWindow,         // the scheme's window (text box) background
        SystemHighlightText,  // the scheme's text on a selection
    };
    Source source = Source::Default;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr bool operator==(const Colour&) const = default;
};

constexpr Colour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {Colour::Source::Fixed, red, green, blue};
}
inline constexpr Colour DefaultColour{};
inline constexpr Colour SystemWindow{Colour::Source::SystemWindow};
inline constexpr Colour SystemHighlightText{Colour::Source::SystemHighlightText};
inline constexpr Colour Black = Rgb(0, 0, 0);
inline constexpr Colour White = Rgb(255, 255, 255);
// The light blue of the secondary windows and of the graph button's face.
inline constexpr Colour LightBlue = Rgb(185, 218, 255);

struct Font {
    std::string_view face{};
    double points = 0;
    bool bold = false;

    constexpr bool operator==(const Font&) const = default;
};

// What a control without a font of its own shows.
inline constexpr Font DefaultFont{"MS Sans Serif", 8.25, false};

// The pictures stored with the program; each frontend loads them its own way.
enum class Picture : std::uint8_t {
    None,
    Background,     // the main window's marble, cut off, never scaled
    Logo,           // stretched to its box
    ProcessorCard,  // stretched to its box
    BarChart,       // the graph button's face, and the statistics window's icon
    Chip,           // the main window's icon, and the dialog's picture
    Chart,          // the statistics window's bar chart, at its natural size
    AboutIcon,      // the dialog's window icon
};

// Whether a picture is an icon: drawn in the sizes a system draws icons
// (32 pixels on a control, at 96 dpi), each size its own drawing, rather
// than one picture scaled to its box.
constexpr bool IsIcon(Picture picture) {
    return picture == Picture::Chip || picture == Picture::BarChart ||
           picture == Picture::AboutIcon;
}

// An icon's size on a control, in pixels at 96 dpi.
inline constexpr int ControlIconPixels = 32;

enum class Kind : std::uint8_t {
    PushButton,
    GraphicalButton,  // a picture centred on a face of its background colour
    Label,
    TextBox,  // one line, editable
    Frame,    // a captioned group; its children are placed inside it
    ListBox,
    Image,       // a picture, stretched to its box or at its natural size
    PictureBox,  // sizes itself to its picture
};

enum class Align : std::uint8_t { Left, Centre, Right };

// Which key presses a button besides a click and the space bar.
enum class Role : std::uint8_t { None, Default, DefaultAndCancel };

struct Control {
    std::string_view name{};  // an element of a control array: "Label3(0)"
    Kind kind = Kind::Label;
    TwipsRect place{};           // relative to the parent's client area
    std::string_view parent{};   // empty: the window itself
    std::string_view caption{};  // '&' marks the access key
    Font font = DefaultFont;
    Colour background{};
    Colour foreground{};
    Align align = Align::Left;
    bool border = false;
    bool wordWrap = false;
    Picture picture = Picture::None;
    bool stretch = false;  // an image's picture fills its box; else natural size
    std::string_view tooltip{};
    int tabIndex = -1;  // -1: the Tab key passes it by
    Role role = Role::None;
    // What a screen reader calls the control where it has no caption.
    std::string_view accessibleName{};
};

// A straight line drawn on the window, from one point to another.
struct Line {
    std::string_view name{};  // "Line1(0)"
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    Colour colour = Black;
    int pixelWidth = 1;
};

// A rectangle outline drawn on the window.
struct Outline {
    std::string_view name{};
    TwipsRect place{};
    Colour colour = Black;
};

enum class Border : std::uint8_t {
    FixedSingle,  // a main window: not resizable, close box only
    FixedDialog,  // a dialog: not resizable, close box only
};

// What a window's title bar offers, wherever it is drawn (by the system,
// the window manager, or the program itself where no one else draws one).
struct TitleBarButtons {
    bool windowMenu = false;  // the icon at the left that opens the window menu
    bool minimise = false;
    bool maximise = false;
    bool close = true;
};

// Neither border resizes, minimises or maximises; a dialog's frame has no
// window menu. A message box has a dialog's.
constexpr TitleBarButtons TitleBarOf(Border border) {
    return {.windowMenu = border == Border::FixedSingle};
}

struct Window {
    std::string_view name{};
    std::string_view caption{};
    int clientWidth = 0;  // twips
    int clientHeight = 0;
    Border border = Border::FixedSingle;
    Colour background{};
    Picture backgroundPicture = Picture::None;
    Picture icon = Picture::None;
    bool taskbarButton = true;
    bool centred = true;                  // placed at the centre of the screen on every load
    std::span<const Control> controls{};  // in creation order: later ones lie above
    std::span<const Line> lines{};        // drawn in this order, below the controls
    std::span<const Outline> outlines{};
};

// A control of a window, named once at compile time: its place in the
// window's table. Frontends keep their controls in table order, so the index
// finds a control's widget or id with no look-up by string.
struct ControlRef {
    std::size_t index = 0;
    std::string_view name{};
    constexpr bool operator==(const ControlRef&) const = default;
};

// The reference to the control named `name` in `controls`. A name that is
// not there is not a constant expression, so a misspelt name stops the build.
consteval ControlRef ControlNamed(std::span<const Control> controls, std::string_view name) {
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (controls[index].name == name) return {index, name};
    }
    throw "no control of this name in the window";
}

// The control named `name` in `window`, or null.
constexpr const Control* FindControl(const Window& window, std::string_view name) {
    for (const Control& control : window.controls) {
        if (control.name == name) return &control;
    }
    return nullptr;
}

// Where the control lies in its window's client area, in twips: its place,
// moved by its parent's where it lies inside a frame.
TwipsRect PlaceInWindow(const Window& window, const Control& control);

// Whether the control is a text the user can select and copy, from the
// keyboard too: a label the Tab key reaches is there for its text.
constexpr bool IsSelectableText(const Control& control) {
    return control.kind == Kind::Label && control.tabIndex >= 0;
}

// The window's Tab stops in the order Tab visits them; Shift+Tab visits
// them backwards. The first takes the focus when the window opens.
std::vector<ControlRef> TabOrder(const Window& window);

// The keys a window's buttons answer wherever the focus is.
enum class DialogKey : std::uint8_t { Enter, Esc };

// The button `key` presses: Enter the default button, Esc the button that is
// default and cancel at once (Enter presses that one too where there is no
// other default). None where the window has no such button: Esc then does
// nothing.
std::optional<ControlRef> ButtonForKey(const Window& window, DialogKey key);

// The caption as shown: without the access key's marker ("&System Info..."
// reads "System Info..."). A doubled "&&" shows one ampersand.
std::string CaptionWithoutAccessKey(std::string_view caption);

// The access key's letter, or 0 where the caption has none.
char AccessKey(std::string_view caption);

// The program's version, as the windows show it: major.minor, from project().
using kavro::Version;

}  // namespace kavro::forms
