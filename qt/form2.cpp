#include "qt/form2.h"

#include "forms/form2.h"
#include "qt/form_widgets.h"

Form2::Form2() { CreateControls(); }

void Form2::CreateControls() {
    kavro::SetUpWindow(*this, kavro::forms::form2::Form, Qt::Window);
    // The bars are pixels: a screen reader gets them as text instead, in the
    // chart's description, when the chart takes the focus, as the first Tab
    // stop of the window's data does.
    kavro::CreateControls(*this, kavro::forms::form2::Form);
}
