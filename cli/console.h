// Where the command line's output goes. On Windows the program is a GUI
// program, which starts without a console of its own; each operating system
// has its own implementation file, chosen by CMake.
#pragma once

namespace kavro {

// Connects standard output and standard error to the console the program was
// started from, where they are not already redirected. Does nothing where
// they always are connected.
void AttachToParentConsole();

}  // namespace kavro
