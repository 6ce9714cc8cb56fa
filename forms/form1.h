// The main window: START, the output frame where the score and its rating
// appear, the list of reference scores, and the buttons that open the
// statistics window, open the information dialog and end the program.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "forms/form_data.h"

namespace kavro::forms::form1 {

// DefaultFont's face and size, but bold. The four buttons use it, and so do the two output labels
// in the table, the rating label until ResultFont replaces it.
inline constexpr Font ButtonFont{"MS Sans Serif", 8.25, true};
// The background of both output labels. Label3(0) fixes a dark text colour to go with it, while
// Label1 names no foreground and so keeps Colour's Default source.
inline constexpr Colour Yellow = Rgb(255, 255, 0);

// Creation order is stacking order: Text1 lies over Image1's lower right
// corner, List1 over Frame1's lower part.
inline constexpr std::array Controls{
    Control{.name = "Image2",
            .kind = Kind::Image,
            .place = {120, 120, 2400, 405},
            .border = true,
            .picture = Picture::Logo,
            .stretch = true,
            .accessibleName = "KAVRO"},
    Control{.name = "Image1",
            .kind = Kind::Image,
            .place = {2640, 120, 1890, 1500},
            .border = true,
            .picture = Picture::ProcessorCard,
            .stretch = true,
            .accessibleName = "Processor card"},
    Control{.name = "Command1",
            .kind = Kind::PushButton,
            .place = {480, 600, 1695, 495},
            .caption = "START",
            .font = ButtonFont,
            .tooltip = "Press this button to start KAVRO",
            .tabIndex = 0},
    Control{.name = "Command3",
            .kind = Kind::PushButton,
            .place = {480, 1080, 615, 495},
            .caption = "INFO",
            .font = ButtonFont,
            .tooltip = "Read what this program is all about?",
            .tabIndex = 2},
    Control{.name = "Command4",
            .kind = Kind::GraphicalButton,
            .place = {1080, 1080, 495, 495},
            .font = ButtonFont,
            .background = LightBlue,
            .picture = Picture::BarChart,
            .tooltip = "Graphical scores",
            .tabIndex = 5,
            .accessibleName = "Graphical scores"},
    Control{.name = "Command2",
            .kind = Kind::PushButton,
            .place = {1560, 1080, 615, 495},
            .caption = "EXIT",
            .font = ButtonFont,
            .tooltip = "Exit this program",
            .tabIndex = 1},
    Control{.name = "Text1",
            .kind = Kind::TextBox,
            .place = {3600, 1365, 855, 150},
            .caption = "version " KAVRO_VERSION_TEXT,
            .font = {"MS Serif", 6, false},
            .background = SystemWindow,
            .align = Align::Right,
            .tabIndex = 4,
            .accessibleName = "Version"},
    Control{.name = "Frame1",
            .kind = Kind::Frame,
            .place = {120, 1680, 4455, 1575},
            .caption = "Output",
            .background = Black,
            .foreground = SystemHighlightText},
    Control{.name = "Label3(0)",
            .kind = Kind::Label,
            .place = {120, 240, 2055, 255},
            .parent = "Frame1",
            .font = ButtonFont,
            .background = Yellow,
            .foreground = Rgb(64, 0, 0),
            .align = Align::Centre,
            .border = true,
            .tooltip = "This is the score output"},
    Control{.name = "Label1",
            .kind = Kind::Label,
            .place = {2280, 240, 2055, 255},
            .parent = "Frame1",
            .font = ButtonFont,
            .background = Yellow,
            .align = Align::Centre,
            .border = true,
            .tooltip = "This is an estimation of your system"},
    Control{.name = "List1",
            .kind = Kind::ListBox,
            .place = {240, 2280, 4215, 840},
            .background = White,
            .tooltip = "These are previous tested systems, with their represented values",
            .tabIndex = 3,
            .accessibleName = "These are previous tested systems, with their represented values"},
};

// The controls the program reaches by name.
inline constexpr ControlRef Image1 = ControlNamed(Controls, "Image1");
// Tab index 0 puts this button first in TabOrder, so it has the focus when the window opens. It
// has no Role, nor has any other control here, so ButtonForKey finds no button for Enter or Esc in
// this window.
inline constexpr ControlRef Command1 = ControlNamed(Controls, "Command1");
// Sixth in the table but second in Tab order: the tab indexes lead from START to EXIT, INFO, the
// list, the version box and last the graph button. Moving a table entry changes stacking and
// ControlRef indexes, not this order.
inline constexpr ControlRef Command2 = ControlNamed(Controls, "Command2");
// Its right edge, 480 + 615 = 1095, passes Command4's left edge at 1080 by 15 twips, one pixel at
// 96 dpi. Command4 comes later in the table and so covers the shared column.
inline constexpr ControlRef Command3 = ControlNamed(Controls, "Command3");
// Has a picture and no caption, so accessibleName gives a screen reader its name. Its right edge
// at 1575 overlaps Command2, which starts at 1560 and lies above it, by one pixel.
inline constexpr ControlRef Command4 = ControlNamed(Controls, "Command4");
// A text box with a tab index, so the keyboard reaches it. Its caption in the table is built from
// the same pieces as VersionText; a change of wording has to be made in both.
inline constexpr ControlRef Text1 = ControlNamed(Controls, "Text1");
// The two output labels name this frame in their parent strings, and their places count from its
// corner. Those strings are looked up at run time, not checked by ControlNamed: after a rename
// here they must follow, or PlaceInWindow takes the labels' places as the window's own. List1 only
// lies over the frame and is placed in window coordinates.
inline constexpr ControlRef Frame1 = ControlNamed(Controls, "Frame1");
// Position 0 here stands for the element named "Label3(0)"; a further element needs both its own
// table entry and a larger array.
inline constexpr std::array<ControlRef, 1> Label3{ControlNamed(Controls, "Label3(0)")};
// Index 9 in this table, whereas form2's Label1 is index 0 in its own. A ControlRef does not
// record its window, so it may only be used with the table it was made from.
inline constexpr ControlRef Label1 = ControlNamed(Controls, "Label1");
// The last table entry, hence the topmost control.
inline constexpr ControlRef List1 = ControlNamed(Controls, "List1");

// The client area is 312 by 228 pixels at 96 dpi (4680 / 15 and 3420 / 15). The window only views
// Controls, whose static storage keeps that view valid.
inline constexpr Window Form{
    .name = "Form1",
    .caption = "KAVRO",
    .clientWidth = 4680,
    .clientHeight = 3420,
    .border = Border::FixedSingle,
    .backgroundPicture = Picture::Background,
    .icon = Picture::Chip,
    .controls = Controls,
};

// Scores measured on known systems, fastest first; fixed, never sorted.
inline constexpr std::array<std::string_view, 19> List1Entries{
    "64, Pentium II 450MHz Vorn (100x4.5)",
    "64, Celeron 333A @416 (83x5)",
    "63, Celeron 300A @464 (103x4.5)",
    "58, Pentium II 400MHz Vorn (100x4)",
    "55, Celeron SL2YN @412 (104x4)",
    "52, Pentium II 350MHz (100x3.5)",
    "48, Pentium II 333MHz (66x5)",
    "45, Celeron 300A (66x4.5)",
    "45, Celeron SL2TR @412 (104x4)",
    "43, Penium II 300MHz (66x4.5)",
    "42, AMD K6-2 300 @350 (100x3.5)",
    "40, Cyrix M II 300 (75x3)",
    "40, Celeron SL2QG @412 (104x4)",
    "37, Pentium II 266MHz (66x4)",
    "37, AMD K6-2 300MHz (100x3)",
    "27, Celeron 266MHz (66x4)",
    "25, Pentium 200MMX (66x3)",
    "22, Cyrix 6x86L 200 (75x2)",
    "16, Pentium 100 (66x1.5)",
};

// The texts a run and the start put into the controls.
inline constexpr std::string_view WelcomeText = "Welcome to KAVRO";
// The macro has to be a string literal, since the two pieces are joined at compile time.
inline constexpr std::string_view VersionText = "version " KAVRO_VERSION_TEXT;
// WaitAnnouncement returns this same text, so a new wording also changes what a screen reader is
// told. The number of seconds is plain text, not computed from a duration.
inline constexpr std::string_view WaitCaption = "Wait 3 seconds...";
// Neither WaitAnnouncement nor ResultAnnouncement uses this text.
inline constexpr std::string_view ThankYouCaption = "Thank you";
// The rating label's font from the first run on.
inline constexpr Font ResultFont{"MS Serif", 8, false};
// The rating label's text after a run: "± " and the rating (UTF-8).
inline std::string ShownRating(std::string_view Rating) { return "\u00B1 " + std::string(Rating); }

}  // namespace kavro::forms::form1
