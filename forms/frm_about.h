// The information dialog: what the program does, where to send results and
// find updates, who tested it, and the button that starts the system's
// information tool.
#pragma once

#include <array>
#include <string_view>

#include "forms/fonts.h"
#include "forms/form_data.h"

namespace kavro::forms::frm_about {

// Describes one dialog as compile-time constants, with no drawing or event code. The texts and
// fonts come first because the control table uses them, and the window object at the end ties the
// controls, lines and outlines together. Places are in twips, 15 to a pixel at 96 dpi, and a
// control that names a parent is placed relative to that parent. Named references are looked up in
// the control table by its name strings, so a renamed control must change in both spots. The
// pieces of this text join into one string, so each needs its trailing blank to keep words apart.
inline constexpr std::string_view Description =
    "This program is distributed by the Vantrelo ZORBEL site. It runs an assimilation test and "
    "prints a value, representing your systemspeed. You can compare your result with a lot of "
    "other systems. But please note that these are averages, depending on your configuration, "
    "so your score may differ. To make further improvements to this program possible, I "
    "encourage you to submit us your score together with your system configuration). For "
    "updates, or information about CPU processor and/or overclocking, please visit the ZORBEL "
    "SITE. Thank you for using KAVRO.";

// In alphabetical order, with no closing full stop.
inline constexpr std::string_view TesterNames =
    "Adrik Volm, Bela Trusk, Brin Oskarle, Cato Merl, Dario Fenk, Edda Lorn, Elko Barst, "
    "Fenna Quist, Gerrit Omsel, Hanno Pritz, Ilse Varn, Ivo Strahm, Jalle Konn, Joris Tavel, "
    "Kasimir Rudd, Lenja Opp, Lutz Haverk, Mareike Solt, Milo Drent, Nils Ebbeling, Oda Fremm, "
    "Olek Sandrow, Pim Gaarde, Quirin Loft, Rasmus Kell, Rika Bonhage, Sander Wulm, "
    "Sefa Ondrak, Taro Vennik, Teuvo Marl, Ulla Kestner, Vito Brammel, Wanda Rieck, "
    "Wim Tollers, Xaver Nuss, Yara Delft, Zeno Pahlke";

// Becomes the caption of Label4. The control's accessible name spells the address out again,
// because the compiler joins adjacent literals but not a string_view with a literal; a change here
// must be repeated there.
inline constexpr std::string_view ResultsAddress = "results@example.org";
// Label5's caption; its accessible name holds a second copy of the text that has to be kept in
// step with this one.
inline constexpr std::string_view WebAddress = "www.example.com/kavro";

// Shared by the caption of Frame1 and by Label4, so a change of face or size touches both.
inline constexpr Font BoldFont{"MS Sans Serif", 8.25, true};
// Shared by Label5 and the heading Label8. Both have fixed places, so a larger size has to be
// checked against their heights of 255 and 375 twips.
inline constexpr Font LargeBoldFont{"MS Sans Serif", 9.75, true};

// Every label, frame and picture box has the dialog's light blue; the two
// push buttons keep the system's colours. Tab reaches the buttons, OK first,
// then the two addresses: they are what a user copies out of the dialog, and
// how a screen reader's user finds them without reading the whole window.
inline constexpr std::array Controls{
    Control{.name = "picIcon",
            .kind = Kind::PictureBox,
            .place = {240, 0, 540, 540},
            .background = LightBlue,
            .border = true,
            .picture = Picture::Chip,
            .accessibleName = "KAVRO"},
    Control{.name = "lblTitle",
            .kind = Kind::Label,
            .place = {1080, 0, 1365, 360},
            .caption = "KAVRO",
            .font = {"Arial", 12, true},
            .background = LightBlue,
            .foreground = Black},
    Control{.name = "Label6",
            .kind = Kind::Label,
            .place = {1080, 360, 1095, 255},
            .caption = "Version " KAVRO_VERSION_TEXT,
            .background = LightBlue,
            // A screen reader passes by a text of fewer than three words: the
            // version, and the addresses below, say what they are.
            .accessibleName = "KAVRO Version " KAVRO_VERSION_TEXT},
    Control{.name = "Label1",
            .kind = Kind::Label,
            .place = {2880, 120, 2775, 495},
            .caption = "Information",
            .font = {ScriptFace, 18, false},
            .background = LightBlue,
            .align = Align::Centre},
    Control{.name = "Frame1",
            .kind = Kind::Frame,
            .place = {120, 600, 5535, 1935},
            .caption = "What to do with this program?",
            .font = BoldFont,
            .background = LightBlue},
    Control{.name = "Label2",
            .kind = Kind::Label,
            .place = {120, 240, 5295, 1575},
            .parent = "Frame1",
            .caption = Description,
            .background = LightBlue,
            .wordWrap = true},
    Control{.name = "Label3",
            .kind = Kind::Label,
            .place = {240, 2880, 1575, 255},
            .caption = "Sent your results to:",
            .background = LightBlue},
    Control{.name = "Label4",
            .kind = Kind::Label,
            .place = {1800, 2880, 2295, 255},
            .caption = ResultsAddress,
            .font = BoldFont,
            .background = LightBlue,
            .tabIndex = 2,
            .accessibleName = "E-mail address results@example.org"},
    Control{.name = "Label5",
            .kind = Kind::Label,
            .place = {360, 3120, 3615, 255},
            .caption = WebAddress,
            .font = LargeBoldFont,
            .background = LightBlue,
            .align = Align::Centre,
            .tabIndex = 3,
            .accessibleName = "Web address www.example.com/kavro"},
    Control{.name = "cmdOK",
            .kind = Kind::PushButton,
            .place = {4320, 2760, 1260, 345},
            .caption = "OK",
            .tabIndex = 0,
            .role = Role::DefaultAndCancel},
    Control{.name = "cmdSysInfo",
            .kind = Kind::PushButton,
            .place = {4320, 3120, 1245, 345},
            .caption = "&System Info...",
            .tabIndex = 1},
    Control{.name = "Label8",
            .kind = Kind::Label,
            .place = {5760, 480, 2295, 375},
            .caption = "KAVRO Betatesters",
            .font = LargeBoldFont,
            .background = Rgb(0, 0, 192),
            .foreground = Rgb(255, 255, 192),
            .align = Align::Centre,
            .border = true},
    Control{.name = "Label7",
            .kind = Kind::Label,
            .place = {5760, 840, 2295, 2655},
            .caption = TesterNames,
            .font = {"MS Serif", 6.75, false},
            .background = Rgb(192, 255, 255),
            .border = true,
            .wordWrap = true},
};

// The controls the program reaches by name.
inline constexpr ControlRef Frame1 = ControlNamed(Controls, "Frame1");
// Its place counts from the corner of Frame1, not of the dialog: 120 + 120 and 600 + 240 put it at
// (240, 840) twips, which is pixel (16, 56) at 96 dpi.
inline constexpr ControlRef Label2 = ControlNamed(Controls, "Label2");
inline constexpr ControlRef Label4 = ControlNamed(Controls, "Label4");
inline constexpr ControlRef Label5 = ControlNamed(Controls, "Label5");
// The caption and accessible name are built by joining literals, so KAVRO_VERSION_TEXT must itself
// be a string literal.
inline constexpr ControlRef Label6 = ControlNamed(Controls, "Label6");
// Starts at 840 twips while Label8 above it ends at 480 + 375 = 855, so the two bordered boxes
// share one pixel row at 96 dpi. Moving one means moving the other.
inline constexpr ControlRef Label7 = ControlNamed(Controls, "Label7");
// Carries the default and the cancel role together and comes first in the tab order. It ends at
// 2760 + 345 = 3105 twips, one pixel above cmdSysInfo at 96 dpi.
inline constexpr ControlRef cmdOK = ControlNamed(Controls, "cmdOK");
// Win32 and Qt both read the ampersand in a button's caption as marking the next letter, here S,
// as its access key.
inline constexpr ControlRef cmdSysInfo = ControlNamed(Controls, "cmdSysInfo");

// The etched rule across the dialog (a white line two pixels wide under a
// grey one), and the short vertical line at the top.
inline constexpr std::array Lines{
    Line{.name = "Line1(0)",
         .x1 = 105,
         .y1 = 2640,
         .x2 = 5654,
         .y2 = 2640,
         .colour = White,
         .pixelWidth = 2},
    Line{.name = "Line1(1)",
         .x1 = 120,
         .y1 = 2640,
         .x2 = 5684,
         .y2 = 2640,
         .colour = Rgb(128, 128, 128)},
    Line{.name = "Line2", .x1 = 6960, .y1 = 120, .x2 = 6960, .y2 = 240},
};

// Frames the two address lines.
inline constexpr std::array Outlines{
    Outline{.name = "Shape1", .place = {120, 2760, 4095, 735}},
};

// The client area is 8190 / 15 = 546 by 3570 / 15 = 238 pixels at 96 dpi. Label7 reaches furthest,
// to 8055 and 3495 twips, so little room is left to enlarge it. The order within Lines matters:
// LineBand gives the white rule rows 176 and 177 and the grey one row 176, so the grey must be
// filled after the white to show.
inline constexpr Window Form{
    .name = "frmAbout",
    .caption = "KAVRO RESULTS",
    .clientWidth = 8190,
    .clientHeight = 3570,
    .border = Border::FixedDialog,
    .background = LightBlue,
    .icon = Picture::AboutIcon,
    .taskbarButton = false,
    .controls = Controls,
    .lines = Lines,
    .outlines = Outlines,
};

// The message System Info shows where the system's tool cannot be started,
// and its title.
inline constexpr std::string_view SysInfoUnavailableText =
    "System Information Is Unavailable At This Time";
inline constexpr std::string_view SysInfoUnavailableTitle = "KAVRO";

}  // namespace kavro::forms::frm_about
