#pragma once
// Program start: the application object, Qt's Turkish texts, the dialog seam, the settings file
// named on the command line, and the sign-in window; or the transfer command "aktar", which needs
// no display. Without a display and without that command it says how to start the program.
// User-interface thread.
namespace AppStart {
// On the windowed path, once the application object exists: its name and version, and Qt's
// Turkish catalogue installed so that standard buttons read "Tamam", "İptal", "Evet", "Hayır".
void pencereUygulamasiHazirla();

int run(int argc, char *argv[]);
} // namespace AppStart
