// Reading the installed fonts is the largest part of a first window's
// start-up that a window without text never pays: the font configuration
// (fontconfig's files and caches) and then Qt's list of the installed faces.
// Decoding the window's pictures comes next. All three are done on a second
// thread while the main thread connects to the display and makes the window,
// so the window finds them done.
#pragma once

#include <thread>

#include "forms/form_data.h"

namespace kavro {

class WarmUp {
  public:
    // Starts reading the font configuration, then decoding the pictures of
    // `firstWindow`. Make it before the application object, whose
    // construction it runs beside.
    explicit WarmUp(const forms::Window& firstWindow);
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // Goes on to list the installed faces in Qt's font database, which
    // needs the application object: call once it is made. The main thread
    // may use fonts meanwhile; the database serialises the two.
    void ListFaces();

    // Waits for the reading to end and drops the pictures the window did not
    // take; call once the first window is made, whose text has needed the
    // fonts by then.
    void FirstWindowMade();

  private:
    void AwaitReading();

    std::thread reading_;
};

// Loads the system's font configuration where it has one to load (fontconfig),
// as Qt would on its first text; nothing elsewhere. Any thread may call it.
void ReadFontConfiguration();

}  // namespace kavro
