// Which scheme colour each kind of control shows where the data fixes none,
// and which controls the scheme is left to paint, written out per control.
#include <gtest/gtest.h>

#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/frm_about.h"
#include "forms/scheme_colours.h"

namespace {

using namespace kavro::forms;

TEST(SchemeRoleFor, TheDataNamesARoleElseTheSurfaceHasItsOwn) {
    struct Case {
        Colour colour;
        ColourPart part;
        Surface surface;
        SchemeRole role;
    };
    const Case cases[] = {
        {DefaultColour, ColourPart::Background, Surface::Window, SchemeRole::WindowFace},
        {DefaultColour, ColourPart::Text, Surface::Window, SchemeRole::WindowText},
        {DefaultColour, ColourPart::Background, Surface::Button, SchemeRole::ButtonFace},
        {DefaultColour, ColourPart::Text, Surface::Button, SchemeRole::ButtonText},
        {DefaultColour, ColourPart::Background, Surface::Field, SchemeRole::FieldBackground},
        {DefaultColour, ColourPart::Text, Surface::Field, SchemeRole::FieldText},
        // A fixed colour gives way to the surface's own where the scheme rules.
        {LightBlue, ColourPart::Background, Surface::Window, SchemeRole::WindowFace},
        {Black, ColourPart::Text, Surface::Field, SchemeRole::FieldText},
        {White, ColourPart::Background, Surface::Field, SchemeRole::FieldBackground},
        // A role the data names is that role on any surface.
        {SystemWindow, ColourPart::Background, Surface::Field, SchemeRole::FieldBackground},
        {SystemWindow, ColourPart::Background, Surface::Window, SchemeRole::FieldBackground},
        {SystemHighlightText, ColourPart::Text, Surface::Window, SchemeRole::SelectionText},
        {SystemHighlightText, ColourPart::Text, Surface::Button, SchemeRole::SelectionText},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(SchemeRoleFor(c.colour, c.part, c.surface), c.role) << "case " << i;
    }
}

// Per control of the windows: the background shown behind it, and whether
// the scheme's pair is left alone. On the dialog's and the statistics
// window's light blue, a label without colours of its own is not the
// scheme's pair: its text must be made to read there.
TEST(SchemePairStands, OnlyWhereBackgroundAndTextAreBothTheSchemes) {
    struct Case {
        const Window* window;
        const char* name;
        Colour shownBackground;
        bool stands;
    };
    const Case cases[] = {
        {&form1::Form, "Command1", DefaultColour, true},
        {&form1::Form, "Command4", LightBlue, false},
        {&form1::Form, "Text1", SystemWindow, true},
        {&form1::Form, "Frame1", Black, false},
        {&form1::Form, "Label3(0)", Rgb(255, 255, 0), false},
        {&form1::Form, "List1", White, false},
        {&form1::Form, "Image1", DefaultColour, true},
        {&form2::Form, "Label1", LightBlue, false},
        {&form2::Form, "Image1", LightBlue, false},
        {&frm_about::Form, "Label2", LightBlue, false},
        {&frm_about::Form, "cmdOK", DefaultColour, true},
        {&frm_about::Form, "Label8", Rgb(0, 0, 192), false},
    };
    for (const Case& c : cases) {
        const Control& control = *FindControl(*c.window, c.name);
        const Colour shown =
            ShownBackground(control.background, SurfaceOf(control.kind), c.window->background);
        EXPECT_EQ(shown, c.shownBackground) << c.window->name << " " << c.name;
        EXPECT_EQ(SchemePairStands(shown, control.foreground), c.stands)
            << c.window->name << " " << c.name;
    }
}

}  // namespace
