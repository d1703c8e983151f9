/*
 * Puts a recording service between the program and the embedded procedure service, so that tests
 * can watch and script its calls. kayitliServisKur installs a factory; a service made by it lets
 * run record calls through, and for the others notes the text, notifies the test, asks for a
 * scripted reply and calls the real service only when there is none.
 */
#include "KayitliServis.h"

#include "EmbeddedProcedureService.h"
#include "ProcedureService.h"

// The prefix is cut off by length before it is checked, so `yordam` means something only when the
// startsWith in the same condition holds. Case does not matter: "exec
// aktarim.dbo.sp_aktarim_hedef_x" answers true.
bool calismaKaydiCagrisi(const QString &cagri) {
    static const QString onek = QStringLiteral("EXEC AKTARIM.dbo.");
    const QString yordam = cagri.mid(onek.size());
    return cagri.startsWith(onek, Qt::CaseInsensitive) &&
           (yordam.startsWith(QLatin1String("sp_AKTARIM_CALISMA_"), Qt::CaseInsensitive) ||
            yordam.startsWith(QLatin1String("sp_AKTARIM_HEDEF_"), Qt::CaseInsensitive) ||
            yordam.startsWith(QLatin1String("sp_AKTARIM_KATALOG_OZETI"), Qt::CaseInsensitive));
}

namespace {
class KayitliServis : public ProcedureService {
public:
    KayitliServis(const QString &merkez, QStringList &cagrilar, const CagriYaniti &yanit,
                  const CagriBildirimi *sirasinda)
        : m_gercek(merkez), m_cagrilar(cagrilar), m_yanit(yanit), m_sirasinda(sirasinda) {}
    QByteArray ExecProc(const QString &sqlProc, const QString &ahKodu, const QString &user,
                        const QString &password, const QString &application) override {
        // The run record goes straight to the service: a test that counts or scripts the
        // other calls is not about it (its own tests read what it wrote).
        if (calismaKaydiCagrisi(sqlProc))
            return m_gercek.ExecProc(sqlProc, ahKodu, user, password, application);
        m_cagrilar << sqlProc;
        if (m_sirasinda && *m_sirasinda)
            (*m_sirasinda)(sqlProc);
        // An empty optional falls through to the real service, while an empty string inside one is
        // a reply.
        if (m_yanit)
            if (std::optional<QString> yanit = m_yanit(sqlProc))
                return yanit->toUtf8();
        return m_gercek.ExecProc(sqlProc, ahKodu, user, password, application);
    }

private:
    EmbeddedProcedureService m_gercek;
    QStringList &m_cagrilar;
    const CagriYaniti &m_yanit;
    const CagriBildirimi *m_sirasinda;
};
} // namespace

void kayitliServisKur(const QString &merkezVeritabani, QStringList &cagrilar,
                      const CagriYaniti &yanit, const CagriBildirimi *sirasinda) {
    // The list and the reply function are captured by reference, so they must outlive the factory
    // and the services it makes.
    installProcedureServiceFactory([=, &cagrilar, &yanit] {
        return std::make_unique<KayitliServis>(merkezVeritabani, cagrilar, yanit, sirasinda);
    });
}
