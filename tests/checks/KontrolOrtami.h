#pragma once
// The world of a physician or table-check test: a fresh central database with firms 12 and 3 and
// operators with ids 1 to 7, a folder server holding the target catalogue HEDEF, an open target
// connection to it, and every gateway call recorded on its way to the real embedded service.
// Only dialogs are scripted.
#include "CentralFixture.h"
#include "ScriptedDialogs.h"
#include "VeritabaniBaglantisi.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class KontrolOrtami {
public:
    static constexpr qint64 FirmaId = 12;
    static constexpr qint64 DigerFirmaId = 3;
    static constexpr qint64 KullaniciId = 7;
    static inline const QString Hedef = QStringLiteral("HEDEF");

    // `hedefSql` builds the target catalogue before the connection opens.
    explicit KontrolOrtami(const QStringList &hedefSql = {});
    ~KontrolOrtami();

    CentralFixture &merkez() { return *m_merkez; }
    ScriptedDialogs &diyaloglar() { return m_diyaloglar; }
    VeritabaniBaglantisi &hedef() { return m_hedef; }
    QString klasor() const { return m_klasor.path(); }

    // Rows of a query on the target catalogue's file, values joined by "|".
    QStringList hedefteSec(const QString &sql) const;
    // Statements on the central database with positional values; rows joined by "|".
    QStringList merkezdeCalistir(const QString &sql, const QVariantList &degerler = {});

    // A transfer group of `firma` in the central catalogue; returns its id.
    qint64 grupEkle(const QString &grupAdi, qint64 firma = FirmaId);
    // A check query of the group, in the order of `sira`.
    void kontrolEkle(qint64 grupId, int sira, const QString &sorgu, qint64 firma = FirmaId);

    // Gateway calls made since the last clear, and a hook answering in place of the service.
    QStringList cagrilar;
    std::function<std::optional<QString>(const QString &cagri)> yanit;
    // Called with every call before it is answered (to look at the progress window meanwhile).
    std::function<void(const QString &cagri)> cagriSirasinda;

private:
    ScriptedDialogs m_diyaloglar;
    std::unique_ptr<CentralFixture> m_merkez;
    QTemporaryDir m_klasor;
    VeritabaniBaglantisi m_hedef;
};
