// KAVRO's main window as its content alone: the same controls, texts, fonts,
// colours, icon and background, made and placed on the screen by the same
// code, with none of the program behind them (no measurement, no rating, no
// fonts read ahead).
// Between the bare Qt window and KAVRO, it tells how much of KAVRO's
// start-up is the window's content and how much the program's own.
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QWidget>
#include <string_view>

#include "forms/form1.h"
#include "qt/form_widgets.h"
#include "qt/look.h"
#include "qt/pictures.h"
#include "qt/window_placement.h"

namespace form1 = kavro::forms::form1;

namespace {

class ContentOnlyWindow : public QWidget {
  public:
    ContentOnlyWindow() {
        kavro::SetUpWindow(*this, form1::Form, Qt::Window);
        background_ = kavro::PictureAt(form1::Form.backgroundPicture, devicePixelRatioF());
        const kavro::FormControls controls = kavro::CreateControls(*this, form1::Form);
        auto* list = controls.Get<QListWidget>(form1::List1);
        for (std::string_view entry : form1::List1Entries) list->addItem(kavro::FromUtf8(entry));
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, background_); }

  private:
    QPixmap background_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kavro::ApplyProgramLook();
    ContentOnlyWindow window;
    kavro::ShowPlaced(window, form1::Form, nullptr);
    return QApplication::exec();
}
