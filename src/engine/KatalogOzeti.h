#pragma once
// The fingerprint of a firm's catalogue as the central database stores it: a SHA-256 per group of
// its texts before placeholders are filled (grupGirdisi lists them: add a field there and every
// fingerprint takes it), and one over the firm's set-up and completion statements. A run records
// it when it starts and the result document carries it, so that a resumed run sees whether the
// catalogue changed meanwhile. A value; any thread (hesapla: the thread of the gateway's calls).
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct GrupGoruntusu;

struct KatalogOzeti {
    struct Grup {
        qint64 id = 0;
        QString ad;
        // SHA-256 in hexadecimal.
        QString ozet;
    };
    QList<Grup> gruplar;
    QString ayarlar;

    bool bos() const { return gruplar.isEmpty() && ayarlar.isEmpty(); }
    // One SHA-256 over every group's id and fingerprint and the set-up and completion
    // statements': what the run record keeps of the whole (each group's own goes with its record).
    QString toplam() const;
    // The fingerprint of group `aId`; empty when it has none.
    QString grubun(qint64 aId) const;

    // {"gruplar": [{"id", "ad", "ozet"}...], "ayarlar": "..."}; read back by jsondan, which
    // raises a Turkish AppError for a malformed one.
    QJsonObject json() const;
    static KatalogOzeti jsondan(const QJsonObject &aBelge);

    // What differs in `aSimdiki` from this one: the names of the groups whose fingerprint
    // changed or that are gone, and the set-up and completion statements (AyarlarMetni) when
    // theirs did. Groups added since are no change of a group this one ran.
    QStringList degisenler(const KatalogOzeti &aSimdiki) const;
    inline static const QString AyarlarMetni = QStringLiteral("kurulum ve tamamlama komutları");

    // The texts of a group that its fingerprint covers, named, in order; the check queries of
    // the group follow in their order.
    static QList<QPair<QString, QString>> grupGirdisi(const GrupGoruntusu &aGrup,
                                                      const QStringList &aKontroller);
    // SHA-256 of named texts, each written with its name and length so that no two lists give
    // the same input.
    static QString ozetle(const QList<QPair<QString, QString>> &aMetinler);

    // The fingerprint of `aGruplar`, the firm's catalogue as loaded: its check queries and its
    // set-up and completion statements are read through the gateway (one call,
    // sp_AKTARIM_KATALOG_OZETI). A failing
    // call passes to the caller.
    static KatalogOzeti hesapla(qint64 aFirmaId, const QList<GrupGoruntusu> &aGruplar);
};
