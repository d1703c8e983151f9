#pragma once
// Program start: the application object and title, the dialog seam, the settings file named on
// the command line, and the sign-in window. Headless runs without a display say how to start the
// program instead. User-interface thread.
namespace AppStart {
int run(int argc, char *argv[]);
}
