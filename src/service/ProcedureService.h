#pragma once
// The procedure service: one stored-procedure call text in, one JSON reply out (UTF-8). A new
// instance is made for every call (createProcedureService) and dropped when the call ends.
// Service-level failures (central database unreachable, bad installation credentials, a malformed
// or unknown call, an SQL error inside a procedure) raise AppError with a clear message; a
// procedure that ran answers with SonucKodu 1. User-interface thread (or any single thread per
// instance).
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class ProcedureService {
public:
    virtual ~ProcedureService() = default;
    virtual QByteArray ExecProc(const QString &sqlProc, const QString &ahKodu,
                                const QString &userNameEnc, const QString &passwordEnc,
                                const QString &application) = 0;
};

using ProcedureServiceFactory = std::function<std::unique_ptr<ProcedureService>()>;

struct ServiceSettings;

// A new service for one call, made by the installed factory; by default the one the installation's
// service settings name: the network service at their address (Adres) when they give one, the
// embedded service over their central database otherwise.
std::unique_ptr<ProcedureService> createProcedureService();
// The same for a caller that has just read the service settings.
std::unique_ptr<ProcedureService> createProcedureService(const ServiceSettings &settings);
// The embedded service over `centralDatabase` unless a factory is installed.
std::unique_ptr<ProcedureService> createProcedureService(const QString &centralDatabase);
// Replaces the factory (tests route calls through a recording service); returns the previous one.
// An empty factory restores the default.
ProcedureServiceFactory installProcedureServiceFactory(ProcedureServiceFactory factory);
