#include "qt/form2.h"

#include <QLabel>

#include "forms/form2.h"
#include "forms/placement.h"
#include "qt/form_widgets.h"
#include "qt/look.h"

Form2::Form2() { CreateControls(); }

void Form2::CreateControls() {
    kavro::SetUpWindow(*this, kavro::forms::form2::Form, Qt::Window);
    const kavro::FormControls controls = kavro::CreateControls(*this, kavro::forms::form2::Form);
    // The bars are pixels: a screen reader gets them as text instead, in the
    // chart's description, and the chart takes the focus so that the
    // keyboard reaches it. A focused picture looks as it did.
    auto* chart = controls.Get<QLabel>(kavro::forms::form2::Image1);
    chart->setFocusPolicy(Qt::StrongFocus);
    chart->setFocus();
}
