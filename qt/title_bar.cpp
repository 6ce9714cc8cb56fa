#include "qt/title_bar.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kavro {
namespace {

bool drawTitleBars = false;
constexpr QLatin1String kTitleBarName("titleBar");

// A close box: a tool button's face with a cross drawn in the button's text
// colour, sharp at every scale.
class CloseBox : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal arm = height() / 4.5;
        const QPointF centre = QRectF(rect()).center() + (isDown() ? QPointF(1, 1) : QPointF());
        painter.setPen(QPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                            QPalette::ButtonText),
                            1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    }
};

// The bar of a window that has no other: its icon, which opens the window
// menu, where the window has one; its title in bold; its buttons at the
// right. It follows the window's width, title and activity, and moves the
// window when dragged, through the compositor.
class TitleBar : public QWidget {
  public:
    TitleBar(QWidget& window, const forms::TitleBarButtons& buttons)
        : QWidget(&window), buttons_(buttons) {
        setObjectName(kTitleBarName);
        setAccessibleName(QStringLiteral("Title bar"));
        setFixedHeight(Height(window));
        if (buttons_.close) AddCloseButton(window);
        window.installEventFilter(this);
        Follow(window);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Resize:
                Follow(*static_cast<QWidget*>(watched));
                break;
            case QEvent::ActivationChange:
            case QEvent::WindowTitleChange:
            case QEvent::WindowIconChange:
                update();
                break;
            default:
                break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        // The desktop's colours, not those the window sets for its content.
        const bool active = window()->isActiveWindow();
        const QPalette colours = QApplication::palette();
        QPainter painter(this);
        painter.fillRect(
            rect(), active ? colours.color(QPalette::Highlight) : colours.color(QPalette::Window));
        int left = kMargin;
        if (ShowsMenuIcon()) {
            window()->windowIcon().paint(&painter, MenuIconRect());
            left = MenuIconRect().right() + 1 + kMargin;
        }
        const int right = close_ ? close_->x() - kMargin : width() - kMargin;
        painter.setFont(TitleFont(*this));
        painter.setPen(active ? colours.color(QPalette::HighlightedText)
                              : colours.color(QPalette::WindowText));
        const QRect titleRect(left, 0, std::max(0, right - left), height());
        painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight,
                                                          titleRect.width()));
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !window()->windowHandle()) return;
        if (ShowsMenuIcon() && MenuIconRect().contains(event->position().toPoint())) {
            ShowWindowMenu();
            return;
        }
        window()->windowHandle()->startSystemMove();
    }

  private:
    static constexpr int kMargin = 4;

    static QFont TitleFont(const QWidget& widget) {
        QFont font = widget.font();
        font.setBold(true);
        return font;
    }

    static int Height(const QWidget& window) {
        return std::max(QFontMetrics(TitleFont(window)).height() + 2 * kMargin + 2, 22);
    }

    bool ShowsMenuIcon() const { return buttons_.windowMenu && !window()->windowIcon().isNull(); }

    QRect MenuIconRect() const {
        const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        return {kMargin, (height() - side) / 2, side, side};
    }

    // The window menu, with what the window's border allows: a window that
    // can neither be resized, minimised nor maximised can only be closed.
    void ShowWindowMenu() {
        if (!menu_) {
            menu_ = new QMenu(this);
            QAction* close = menu_->addAction(QStringLiteral("&Close"), window(), &QWidget::close);
            close->setEnabled(buttons_.close);
            menu_->setDefaultAction(close);
        }
        menu_->popup(mapToGlobal(QPoint(0, height())));
    }

    void AddCloseButton(QWidget& window) {
        close_ = new CloseBox(this);
        close_->setObjectName(QStringLiteral("closeButton"));
        close_->setAccessibleName(QStringLiteral("Close"));
        close_->setToolTip(QStringLiteral("Close"));
        // Title bar buttons are pressed with the mouse; the keyboard closes a
        // window with Esc or its own buttons.
        close_->setFocusPolicy(Qt::NoFocus);
        const int side = height() - 2 * kMargin;
        close_->setFixedSize(side + 2, side);
        QObject::connect(close_, &QToolButton::clicked, &window, &QWidget::close);
    }

    void Follow(const QWidget& window) {
        setGeometry(0, 0, window.width(), height());
        if (close_) close_->move(width() - kMargin - close_->width(), kMargin);
    }

    forms::TitleBarButtons buttons_;
    QToolButton* close_ = nullptr;
    QMenu* menu_ = nullptr;
};

QWidget* TitleBarOf(const QWidget& window) {
    return window.findChild<QWidget*>(kTitleBarName, Qt::FindDirectChildrenOnly);
}

}  // namespace

void DrawTitleBars(bool draw) { drawTitleBars = draw; }

void AddTitleBar(QWidget& window, const forms::TitleBarButtons& buttons) {
    if (!drawTitleBars || TitleBarOf(window)) return;
    // Qt drops the frameless flag beside any of the title bar's own.
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    auto* bar = new TitleBar(window, buttons);
    QMargins margins = window.contentsMargins();
    margins.setTop(margins.top() + bar->height());
    window.setContentsMargins(margins);
    if (window.minimumSize() == window.maximumSize()) {
        window.setFixedSize(window.width(), window.minimumHeight() + bar->height());
    }
}

int ClientTop(const QWidget& window) {
    const QWidget* bar = TitleBarOf(window);
    return bar ? bar->height() : 0;
}

}  // namespace kavro
