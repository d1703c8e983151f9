#pragma once
// The procedure service reached over the network: each call is one HTTPS request to the
// installation's service (POST <Adres>/v1/cagri with the call and the installation's code and
// credentials as a JSON object) and the reply's body is the procedure's JSON reply, byte for byte
// what the embedded service gives. A refusal of the service ({"Hata": "..."} with a status other
// than 200) raises AppError with the service's own text; a service that cannot be reached, does
// not answer the connection in time, sends no byte of its reply for the reply time-out, shows a
// certificate that is not trusted or closes the connection without a reply raises AppError naming
// the address (never the credentials). Replies come compressed when the service offers it (the
// network access manager asks for it and inflates them).
//
// The requests run on one network thread of the process's own, which keeps the connection to the
// service open between calls; the calling thread waits for the reply without running an event
// loop, so no input reaches a window while a call is under way. Any thread.
#include "InstallationSettings.h"
#include "ProcedureService.h"

class NetworkProcedureService : public ProcedureService {
public:
    // `settings`: the address, the certificate authority file and the connect and reply time-outs
    // are used;
    // the code and credentials come with each call.
    explicit NetworkProcedureService(ServiceSettings settings);

    QByteArray ExecProc(const QString &sqlProc, const QString &ahKodu, const QString &userNameEnc,
                        const QString &passwordEnc, const QString &application) override;

    // The path of a call below the service's address, and the path of its health check.
    static constexpr const char *CallPath = "/v1/cagri";
    static constexpr const char *HealthPath = "/v1/saglik";

    // The request body of a call: {"sqlProc", "ahKodu", "kullanici", "sifre", "uygulama"}.
    static QByteArray requestBody(const QString &sqlProc, const QString &ahKodu,
                                  const QString &userNameEnc, const QString &passwordEnc,
                                  const QString &application);

private:
    ServiceSettings m_settings;
};
