// aktarim-yonet: administration of the central database from the command line. Each subcommand
// checks its input before changing anything; bad input ends with a message and exit status 2.
#include "AppError.h"
#include "Command.h"
#include "Komutlar.h"

#include <QCoreApplication>

int main(int argc, char *argv[]) {
    const std::unique_ptr<QCoreApplication> app = Yonet::application(argc, argv);
    try {
        return Yonet::run(app->arguments());
    } catch (const AppError &e) {
        Yonet::print(stderr, e.message() + QLatin1Char('\n'));
        return Yonet::BadInput;
    }
}
