// Messages a screen reader speaks past the focus: the wait and the result of
// a run, told wherever the focus is, without moving it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kavro {

// Has the screen reader say `message` now, in the window of `source`.
// `readerAsked`, where given, is called each time the screen reader comes
// for the message, so that a caller can tell when it has fetched it; where
// Qt cannot tell, it is called once, at once.
void Announce(QWidget& source, const QString& message,
              const std::function<void()>& readerAsked = {});

}  // namespace kavro
