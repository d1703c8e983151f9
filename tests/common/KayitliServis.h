#pragma once
// Routes every procedure call of the program through a recording step to the real embedded
// service over a test's central database: the call text is appended to `cagrilar`, `sirasinda`
// (when set) is told of it, and `yanit` (when set) may answer in the service's place, for a reply
// the real procedures cannot give. The three are the caller's and are read at each call. The run
// record's calls (calismaKaydiCagrisi) pass straight to the service, unrecorded.
// Undone with installProcedureServiceFactory(nullptr).
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

using CagriYaniti = std::function<std::optional<QString>(const QString &cagri)>;
using CagriBildirimi = std::function<void(const QString &cagri)>;

// A call of the run record: sp_AKTARIM_CALISMA_* and the catalogue fingerprint's read.
bool calismaKaydiCagrisi(const QString &cagri);

void kayitliServisKur(const QString &merkezVeritabani, QStringList &cagrilar,
                      const CagriYaniti &yanit, const CagriBildirimi *sirasinda = nullptr);
