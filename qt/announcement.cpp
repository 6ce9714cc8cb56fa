#include "qt/announcement.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace kavro {
namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt before 6.8 has no announcement event, and the screen readers of its
// time speak no change of a label's name. They do speak a notification that
// appears: each message is a notification of the window, made for it.
class Announcement : public QAccessibleInterface {
  public:
    Announcement(QWidget& window, QString message, std::function<void()> readerAsked)
        : window_(&window), message_(std::move(message)), readerAsked_(std::move(readerAsked)) {}

    // Questions from now on are the screen reader's.
    void Sent() { sent_ = true; }

    bool isValid() const override { return window_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        NoteAsked();
        return window_ ? QAccessible::queryAccessibleInterface(window_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override {
        NoteAsked();
        return 0;
    }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        NoteAsked();
        return t == QAccessible::Name ? message_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return window_ ? QRect(window_->mapToGlobal(QPoint()), window_->size()) : QRect();
    }
    QAccessible::Role role() const override {
        NoteAsked();
        return QAccessible::Notification;
    }
    QAccessible::State state() const override {
        NoteAsked();
        return {};
    }

  private:
    void NoteAsked() const {
        if (sent_ && readerAsked_) readerAsked_();
    }

    QPointer<QWidget> window_;
    QString message_;
    std::function<void()> readerAsked_;
    bool sent_ = false;
};

#endif

}  // namespace

void Announce(QWidget& source, const QString& message, const std::function<void()>& readerAsked) {
    if (!QAccessible::isActive()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&source, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
    // The reader asks about the source before it speaks, unseen by us.
    if (readerAsked) readerAsked();
#else
    // The last two announcements are kept: a reader that comes late for one
    // (the wait, kept from it by the measurement) still finds it there.
    static QAccessible::Id kept[2] = {0, 0};
    if (kept[0] != 0) QAccessible::deleteAccessibleInterface(kept[0]);
    auto* announcement = new Announcement(*source.window(), message, readerAsked);
    kept[0] = kept[1];
    kept[1] = QAccessible::registerAccessibleInterface(announcement);
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    announcement->Sent();
#endif
}

}  // namespace kavro
