#pragma once
// The procedure service over the central database reached directly through Qt SQL. Every call
// opens the database (once per instance, or takes the connection a CentralConnectionPool scope
// keeps), checks the installation's code and credentials, reads the call text strictly, finds the
// procedure among the known ones, binds the arguments as parameters, runs the procedure's SQL in
// one transaction and answers the JSON envelope. The statements stay prepared on the connection
// for its next calls (CentralDatabase::runKept), none left holding a read between calls. No reply
// carries a password or a password hash. The thread that made it.
#include "AppError.h"
#include "ProcedureService.h"

#include <memory>

class CentralDatabase;

class EmbeddedProcedureService : public ProcedureService {
public:
    // The refusal of an installation's code or credentials: one text whichever part was wrong.
    class InstallationRefused : public AppError {
    public:
        InstallationRefused();
    };

    // `centralDatabase`: an SQLite file path or a postgresql:// address.
    explicit EmbeddedProcedureService(QString centralDatabase);
    ~EmbeddedProcedureService() override;

    QByteArray ExecProc(const QString &sqlProc, const QString &ahKodu, const QString &userNameEnc,
                        const QString &passwordEnc, const QString &application) override;

private:
    QByteArray answer(const QString &sqlProc, const QString &ahKodu, const QString &userNameEnc,
                      const QString &passwordEnc);

    QString m_location;
    std::shared_ptr<CentralDatabase> m_db;
};
