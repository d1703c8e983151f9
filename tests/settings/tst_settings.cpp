// The settings module's tests: one test class per part, run in turn.
#include <QCoreApplication>
#include <QStandardPaths>

int runIniFileTest(int argc, char **argv);
int runPasswordProtectorTest(int argc, char **argv);
int runConnectionRecordTest(int argc, char **argv);
int runInstallationSettingsTest(int argc, char **argv);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Keeps any default location away from the real user's folders.
    QStandardPaths::setTestModeEnabled(true);
    int failures = 0;
    for (auto run : {runIniFileTest, runPasswordProtectorTest, runConnectionRecordTest,
                     runInstallationSettingsTest})
        failures += run(argc, argv);
    return failures;
}
