#pragma once
// The command "aktar": the all-groups transfer (or clean-up) of the workspace run without windows.
// Signs in through the procedure service as the sign-in window does, refuses an operator without
// the right for what was asked, connects target and source from the settings file, runs the
// firm's set-up statements and the run, and prints both logs as a table or as JSON. Owns nothing
// between calls. User-interface thread (it creates the application object itself).
#include <QStringList>

class HeadlessAktarim {
public:
    // Exit status of the command.
    enum Cikis { Basarili = 0, Basarisiz = 1, Baslamadi = 2 };

    // Whether `arguments` (program name first) name the command "aktar": the first argument that
    // is neither an option nor an option's value.
    static bool istendi(const QStringList &arguments);

    // Runs the command and returns its exit status; the reason for a run that could not start
    // goes to standard error.
    static int calistir(int argc, char *argv[]);
};
