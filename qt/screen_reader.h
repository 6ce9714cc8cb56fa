// The system's screen reader, as Qt's accessibility reaches it: listening
// while Qt's accessibility is active, and told through announcements from
// one widget of a window (qt/announcement.h).
#pragma once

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
    void Announce(const std::string& text, std::function<void()> readerAsked) override;

  private:
    QPointer<QWidget> source_;
};

}  // namespace kavro
