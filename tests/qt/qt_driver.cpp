// The shared scenarios' driver for the Qt frontend: Form1 with its outside
// world replaced, on Qt's offscreen platform, driven with Qt Test's events.
// Whatever may end the program runs inside the event loop, which the
// program's own quit then ends.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/frm_about.h"
#include "frontend_driver.h"
#include "in_memory_platform.h"
#include "qt/form1.h"
#include "qt/form_widgets.h"
#include "qt/window_placement.h"
#include "support/window_testing.h"

namespace kavro::scenarios {
namespace {

// Ends the event loop with 1 once it has run dry. When the dispatcher is
// about to wait, a probe is posted behind whatever is queued; the loop ends
// at a later wait only if no other event has been delivered since the probe
// was posted and it has come back. Whatever an action posts (a deleteLater,
// a queued signal, a zero timer), and whatever that posts in turn, is
// delivered first, however slowly the machine gets to it; a timer still to
// run out is not waited for (RunUntil is). The glib dispatcher says it is
// about to wait at every pass, pending events or not, so its word alone is
// not taken for idleness.
class UntilIdle final : public QObject {
  public:
    UntilIdle() {
        QCoreApplication::instance()->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &UntilIdle::AboutToBlock);
    }

  private:
    static QEvent::Type Probe() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != Probe()) ++delivered_;
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != Probe()) return QObject::event(event);
        probeOut_ = false;
        return true;
    }

    void AboutToBlock() {
        if (probeOut_) return;
        if (deliveredAtProbe_ == delivered_) {
            QCoreApplication::exit(1);
            return;
        }
        deliveredAtProbe_ = delivered_;
        probeOut_ = true;
        QCoreApplication::postEvent(this, new QEvent(Probe()), Qt::LowEventPriority);
    }

    std::uint64_t delivered_ = 0;
    std::optional<std::uint64_t> deliveredAtProbe_;
    bool probeOut_ = false;
};

class QtDriver : public FrontendDriver {
  public:
    explicit QtDriver(std::optional<ListeningReader> reader) {
        Form1Hooks hooks;
        hooks.Measure = [this] {
            if (duringMeasurement_) duringMeasurement_();
            return measurement_;
        };
        hooks.Beep = [this] { ++beeps_; };
        hooks.SysInfoPlatform = &noTool_;
        HookReader(hooks, reader, reader_);
        form_ = std::make_unique<Form1>(std::move(hooks));
    }

    ~QtDriver() override {
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
        // The form goes before the members its hooks use. Left to the default order, form_ would
        // be destroyed last, after noTool_ and announcements_, because it is declared first.
        form_.reset();
        testing::FlushDeletes();
    }

    void SetMeasurement(SpeedTestResult result) override { measurement_ = std::move(result); }
    void DuringMeasurement(std::function<void()> look) override {
        duringMeasurement_ = std::move(look);
    }

    void Start() override {
        ShowPlaced(*form_, forms::form1::Form, nullptr);
        // The wait processes events until the window is exposed; its result is dropped, so a
        // timeout does not fail the scenario here.
        static_cast<void>(QTest::qWaitForWindowExposed(form_.get()));
    }

    void Click(Window window, forms::ControlRef control) override {
        auto* button = Control<QPushButton>(window, control);
        // A closed window or an unknown control makes the click do nothing, without an error.
        if (button == nullptr) return;
        Act([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    void Close(Window window) override {
        QWidget* shown = Shown(window);
        if (shown == nullptr) return;
        Act([shown] { shown->close(); });
    }

    void Activate(Window window) override {
        QWidget* shown = Shown(window);
        if (shown == nullptr) return;
        // Offscreen windows have no stacking order to raise them in.
        shown->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(shown));
    }

    void PressTab(bool backwards) override {
        QWidget* active = QApplication::activeWindow();
        if (active == nullptr) return;
        QWidget* target = active->focusWidget() != nullptr ? active->focusWidget() : active;
        QTest::keyClick(target, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }

    std::string Focused(Window window) override {
        QWidget* shown = Shown(window);
        const QWidget* focus = shown != nullptr ? shown->focusWidget() : nullptr;
        if (focus == nullptr) return {};
        for (const forms::Control& control : DataOf(window).controls) {
            if (kavro::ObjectName(control.name) == focus->objectName())
                return std::string(control.name);
        }
        return {};
    }

    std::string TextOf(Window window, forms::ControlRef control) override {
        QWidget* widget = Control<QWidget>(window, control);
        // A cast of a null widget gives null, so a missing window or control falls through to the
        // empty string, as does a widget of another kind.
        if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text().toStdString();
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
        if (auto* text = qobject_cast<QLineEdit*>(widget)) return text->text().toStdString();
        return {};
    }

    int OpenCount(Window window) override {
        return static_cast<int>(testing::OpenWindows(ObjectName(window)).size());
    }
    bool Ended() override { return ended_; }
    int Beeps() override { return beeps_; }

    std::optional<Message> ShownMessage() override {
        const QMessageBox* box = MessageBox();
        if (box == nullptr) return std::nullopt;
        return Message{box->text().toStdString(), box->windowTitle().toStdString()};
    }

    void DismissMessage() override {
        if (QMessageBox* box = MessageBox()) Act([box] { box->button(QMessageBox::Ok)->click(); });
    }

    forms::ScreenRect Frame(Window window) override {
        QWidget* shown = Shown(window);
        // The frame includes the title bar and borders, which geometry() in Client leaves out. A
        // window that is not open gives a default rectangle.
        return shown ? ToScreenRect(shown->frameGeometry()) : forms::ScreenRect{};
    }
    forms::ScreenRect Client(Window window) override {
        QWidget* shown = Shown(window);
        return shown ? ToScreenRect(shown->geometry()) : forms::ScreenRect{};
    }
    forms::ScreenRect WorkArea() override {
        return ToScreenRect(form_->screen()->availableGeometry());
    }
    // Qt places in device-independent pixels: 96 to the inch.
    int Dpi() override { return 96; }

    std::vector<std::string> Announcements() override { return reader_.told; }

    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds atMost) override {
        // Events keep being processed between the checks of `done`. The result is false when the
        // time runs out first.
        const bool held = QTest::qWaitFor(done, static_cast<int>(atMost.count()));
        testing::FlushDeletes();
        return held;
    }

  private:
    static QString ObjectName(Window window) {
        switch (window) {
            case Window::Main:
                return QStringLiteral("Form1");
            case Window::Information:
                return QStringLiteral("frmAbout");
            case Window::Statistics:
                // Statistics leaves the switch for the return below it, so every path returns a
                // name.
                break;
        }
        return QStringLiteral("Form2");
    }

    static const forms::Window& DataOf(Window window) {
        switch (window) {
            case Window::Main:
                return forms::form1::Form;
            case Window::Information:
                return forms::frm_about::Form;
            case Window::Statistics:
                break;
        }
        return forms::form2::Form;
    }

    static QWidget* Shown(Window window) {
        const QList<QWidget*> open = testing::OpenWindows(ObjectName(window));
        return open.isEmpty() ? nullptr : open.first();
    }

    template <typename Widget>
    static Widget* Control(Window window, const forms::ControlRef& control) {
        QWidget* shown = Shown(window);
        // The qualification is needed: the class's own ObjectName, which takes a Window, hides the
        // one for control names.
        return shown ? shown->findChild<Widget*>(kavro::ObjectName(control.name)) : nullptr;
    }

    static QMessageBox* MessageBox() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            // A dismissed box can remain among the top-level widgets until it is deleted, so only
            // a visible one counts.
            if (box != nullptr && box->isVisible()) return box;
        }
        return nullptr;
    }

    // Runs `act` in the event loop, and lets what it posts run too. The
    // program's own quit ends the loop with 0; running dry, with 1.
    void Act(const std::function<void()>& act) {
        std::optional<UntilIdle> settled;
        QTimer::singleShot(0, [&] {
            act();
            settled.emplace();
        });
        if (QApplication::exec() == 0) ended_ = true;
        testing::FlushDeletes();
    }

    std::unique_ptr<Form1> form_;
    kavro::testing::InMemoryPlatform noTool_;
    SpeedTestResult measurement_{16'012, 16, "Pentium 100"};
    std::function<void()> duringMeasurement_;
    kavro::testing::RecordingReader reader_;
    int beeps_ = 0;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<FrontendDriver> MakeFrontendDriver(std::optional<ListeningReader> reader) {
    return std::make_unique<QtDriver>(std::move(reader));
}

}  // namespace kavro::scenarios
