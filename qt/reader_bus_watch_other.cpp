#include "qt/reader_bus_watch.h"

namespace kavro {

void WatchReaderBus(QObject&, std::function<void(bool present)>) {}

}  // namespace kavro
