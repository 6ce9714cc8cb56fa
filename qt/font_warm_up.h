// Reading the installed fonts is the largest part of a first window's
// start-up that a window without text never pays: the font configuration
// (fontconfig's files and caches) and then Qt's list of the installed faces.
// Both are read on a second thread while the main thread connects to the
// display and makes the window, so the first text finds them read.
#pragma once

#include <thread>

namespace kavro {

class FontWarmUp {
  public:
    // Starts reading the font configuration. Make it before the application
    // object, whose construction it runs beside.
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Goes on to list the installed faces in Qt's font database, which
    // needs the application object: call once it is made. The main thread
    // may use fonts meanwhile; the database serialises the two.
    void ListFaces();

    // Waits for the reading to end; call before the application object
    // goes. By the time the first window is made, its text has needed both.
    void AwaitReading();

  private:
    std::thread reading_;
};

// Loads the system's font configuration where it has one to load (fontconfig),
// as Qt would on its first text; nothing elsewhere. Any thread may call it.
void ReadFontConfiguration();

}  // namespace kavro
