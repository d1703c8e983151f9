#pragma once
// Program start: the application object and title, the dialog seam, the settings file named on
// the command line, and the sign-in window; or the transfer command "aktar", which needs no
// display. Without a display and without that command it says how to start the program.
// User-interface thread.
namespace AppStart {
int run(int argc, char *argv[]);
}
