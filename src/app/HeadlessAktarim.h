#pragma once
// The command "aktar": the all-groups transfer (or clean-up) of the workspace run without windows.
// Signs in through the procedure service as the sign-in window does, refuses an operator without
// the right for what was asked, checks the firm and the groups asked for, connects target and
// source from the settings file, runs the firm's set-up statements, the run and its completion,
// and prints both logs as a table or as JSON. With a result file it keeps the run's state on disk
// after every group, so that a run killed or cancelled half-way can be resumed; a dry run prints
// the statements instead of sending them; Ctrl+C and SIGTERM cancel the run. Owns nothing between
// calls. The main thread (it creates the application object itself).
#include <QStringList>

class HeadlessAktarim {
public:
    // Exit status of the command; a run cancelled by a stop request ends with 128 and the
    // request's number (130 Ctrl+C, 143 SIGTERM).
    enum Cikis { Basarili = 0, Basarisiz = 1, Baslamadi = 2 };

    // Whether `arguments` (program name first) name the command "aktar": the first argument that
    // is neither an option nor an option's value.
    static bool istendi(const QStringList &arguments);

    // Runs the command and returns its exit status; the reason for a run that could not start
    // goes to standard error.
    static int calistir(int argc, char *argv[]);
};
