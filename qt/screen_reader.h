// The system's screen reader, as Qt's accessibility reaches it: listening
// while Qt's accessibility is active and its bus is there, told through
// announcements from one widget of a window (qt/announcement.h), and gone
// when the accessibility bus goes (qt/reader_bus_watch.h), watched from the
// first text told while a reader may listen.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "program/screen_reader.h"

namespace kavro {

class SystemScreenReader : public ScreenReader {
  public:
    // Tells from `source`, once it is set.
    void SetSource(QWidget& source) { source_ = &source; }

    bool Listening() const override;
    void Announce(const std::string& text, std::function<void()> readerAsked,
                  std::function<void()> readerGone) override;

  private:
    void WatchBus();

    QPointer<QWidget> source_;
    // Holds the bus's watch, for as long as the reader lives.
    QObject busWatchOwner_;
    bool watchingBus_ = false;
    // The accessibility bus has gone: no reader can listen.
    bool busGone_ = false;
    // Called once when the bus goes, for the last text told.
    std::function<void()> readerGone_;
};

}  // namespace kavro
