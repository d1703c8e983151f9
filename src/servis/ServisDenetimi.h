#pragma once
// aktarim-servis --denetle: whether the service could start and answer with these settings,
// without listening: the settings file, the certificate (readable, PEM, in its validity period),
// the key (readable, unencrypted RSA or EC PEM), the PostgreSQL password file and the central
// database (reachable, with its tables). One line per check; no secret is printed. Main thread.
#include <QString>

namespace ServisDenetimi {
// Appends the report to `rapor`; true when every check passed.
bool denetle(const QString &ayarlarYolu, QString &rapor);
} // namespace ServisDenetimi
