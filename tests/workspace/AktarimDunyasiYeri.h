#pragma once

// Where a test's transfer world (CalismaAlaniOrtami::aktarimDunyasi) keeps its catalogues: the
// folder server's SQLite files, or two fresh schemas of the test PostgreSQL server that are
// dropped again afterwards.
#include "AktarimMotoru.h"
#include "CalismaAlaniOrtami.h"
#include "PgTestServer.h"

#include <QMetaType>
#include <QtTest>

enum class Tur { Sqlite, PostgreSql };
Q_DECLARE_METATYPE(Tur)

inline QString turAdi(Tur tur) {
    return tur == Tur::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

class AktarimDunyasiYeri {
public:
    Tur tur = Tur::Sqlite;
    QString hedef, kaynak;

    // Catalogues for `aTur`, the PostgreSQL schemas named after `onek`; skips the test when
    // PostgreSQL is asked for and the test server is not there.
    bool kur(Tur aTur, const CalismaAlaniOrtami &ortam, const QString &onek) {
        tur = aTur;
        m_ortam = &ortam;
        hedef.clear();
        if (tur == Tur::PostgreSql && !m_pg.available()) {
            QTest::qSkip(qPrintable(PgTestServer::skipReason()), __FILE__, __LINE__);
            return false;
        }
        if (tur == Tur::Sqlite) {
            hedef = CalismaAlaniOrtami::Hedef;
            kaynak = CalismaAlaniOrtami::Kaynak;
            return true;
        }
        hedef = PgTestServer::uniqueName(onek + QStringLiteral("_hedef"));
        kaynak = PgTestServer::uniqueName(onek + QStringLiteral("_kaynak"));
        return m_pg.run(CalismaAlaniOrtami::aktarimDunyasiSemalari(hedef, kaynak));
    }
    // Drops what kur made on the test server.
    void temizle() {
        if (tur == Tur::PostgreSql && !hedef.isEmpty())
            m_pg.run({QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE").arg(hedef, kaynak)});
        hedef.clear();
    }

    BaglantiBilgisi bilgi(bool aHedef) const {
        const QString sunucu = tur == Tur::Sqlite ? m_ortam->klasor() : m_pg.address();
        const QString kullanici = tur == Tur::Sqlite ? QString() : m_pg.user();
        return aHedef ? BaglantiBilgisi{sunucu, kullanici, {}, hedef, kaynak}
                      : BaglantiBilgisi{sunucu, kullanici, {}, kaynak, hedef};
    }
    CalismaDegerleri degerler() const {
        CalismaDegerleri d;
        d.firmaDegeri = QString::number(CalismaAlaniOrtami::FirmaId);
        d.FAktCatolog = kaynak;
        d.FTembrixCatolog = hedef;
        return d;
    }
    PgTestServer &pg() { return m_pg; }

private:
    PgTestServer m_pg;
    const CalismaAlaniOrtami *m_ortam = nullptr;
};
