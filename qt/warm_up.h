// Reading the installed fonts is the largest part of a first window's
// start-up that a window without text never pays: the font configuration
// (fontconfig's files and caches) and then Qt's list of the installed faces.
// Both are read on a second thread while the main thread connects to the
// display and makes the window, so the window finds them read.
//
// Qt takes the first thread that touches it for its main thread, and wakes
// only that thread for the display's events. So before the application
// object exists the second thread uses the system's C library alone; only
// once it exists does it go on to Qt's font database.
#pragma once

#include <thread>

namespace kavro {

class WarmUp {
  public:
    // Starts reading the font configuration. Make it before the application
    // object, whose construction it runs beside.
    WarmUp();
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // Goes on to list the installed faces in Qt's font database, which
    // needs the application object: call once it is made. The main thread
    // may use fonts meanwhile; the database serialises the two.
    void ListFaces();

    // Waits for the reading to end; call once the first window is made,
    // whose text has needed the fonts by then.
    void FirstWindowMade();

  private:
    void AwaitReading();

    std::thread reading_;
};

// Loads the system's font configuration where it has one to load (fontconfig),
// as Qt would on its first text; nothing elsewhere. Uses no Qt, so any thread
// may call it before the application object exists.
void ReadFontConfiguration();

}  // namespace kavro
