#include "qt/form2.h"

#include <QLabel>
#include <QStringList>

#include "forms/chart.h"
#include "forms/form2.h"
#include "forms/placement.h"
#include "qt/form_widgets.h"
#include "qt/look.h"

Form2::Form2() { CreateControls(); }

void Form2::CreateControls() {
    kavro::SetUpWindow(*this, kavro::forms::form2::Form, Qt::Window);
    const kavro::FormControls controls = kavro::CreateControls(*this, kavro::forms::form2::Form);
    // The bars are pixels: a screen reader gets them as text instead, on the
    // chart itself, which takes the focus so that the keyboard reaches it.
    // A focused picture looks as it did.
    auto* chart = controls.Get<QLabel>(kavro::forms::form2::Image1);
    chart->setAccessibleDescription(ChartText());
    chart->setFocusPolicy(Qt::StrongFocus);
    chart->setFocus();
}

QString Form2::ChartText() {
    QStringList bars;
    for (const kavro::forms::chart::Bar& bar : kavro::forms::chart::Bars) {
        bars.append(QStringLiteral("%1: %2").arg(kavro::FromUtf8(bar.system)).arg(bar.score));
    }
    return QStringLiteral("Scores, highest first. ") + bars.join(QStringLiteral("; ")) +
           QLatin1Char('.');
}
