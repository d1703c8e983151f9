#pragma once
// A workspace test's world: a fresh central database with firm 12 and its catalogue written
// straight into its tables, a folder server of SQLite catalogues (HEDEF the target, KAYNAK the
// source), a settings file naming them, and every gateway call recorded on its way to the real
// embedded service. Only dialogs are scripted.
#include "CentralFixture.h"
#include "ScriptedDialogs.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

class TFrmAktarimIslemleri;

class CalismaAlaniOrtami {
public:
    static constexpr qint64 FirmaId = 12;
    static inline const QString FirmaMetni = QStringLiteral("12 - Örnek Yazılım");
    static inline const QString Hedef = QStringLiteral("HEDEF");
    static inline const QString Kaynak = QStringLiteral("KAYNAK");

    CalismaAlaniOrtami();
    ~CalismaAlaniOrtami();

    CentralFixture &merkez() { return *m_merkez; }
    ScriptedDialogs &diyaloglar() { return *m_diyaloglar; }

    // The folder server: its absolute path is the server text.
    QString klasor() const { return m_klasor.path(); }
    // Creates catalogue `ad` (a file "<ad>.db" in the folder) and runs `sql` in it.
    void katalogOlustur(const QString &ad, const QStringList &sql = {});
    // Rows of a query on one catalogue, values joined by "|".
    QStringList sec(const QString &katalog, const QString &sql) const;

    // Catalogue rows of firm 12. A group takes the next free id unless `id` is given.
    struct Grup {
        QString grupAdi;
        int sira = 0;
        QString firmaSql;
        QString norvaleSql;
        QString insertSql;
        QString truncateSql;
        QString aciklama;
        std::optional<qint64> id;
    };
    qint64 grupEkle(const Grup &grup);
    // Set-up (tip 0), group update (tip 1, with its group) and completion (tip 2) statements.
    qint64 ifadeEkle(int tip, int sira, const QString &bilgi, const QString &sql,
                     qint64 grupId = 0);

    // The common world: KAYNAK with three patients and a LOG table, HEDEF with HASTA and LOG, and
    // in the central database three groups ("Hastalar", "Muayeneler", "Aşılar", in this order),
    // update statements for the first two groups and one set-up statement writing
    // "kurulum <source>" into HEDEF's LOG. Returns the group ids in order.
    QList<qint64> ornekKatalog();

    // The common world made ready for transfers: KAYNAK also with 2 examinations and 4
    // vaccinations, HEDEF with their tables, a physician ("DR") and a completion statement writing
    // "tamam" into HEDEF's LOG (its id to `tamamlamaId`). Returns the group ids.
    QList<qint64> aktarimDunyasi(qint64 *tamamlamaId = nullptr);
    // The same world's tables and rows as schemas `aHedef` and `aKaynak` of a PostgreSQL
    // database: the statements that make them.
    static QStringList aktarimDunyasiSemalari(const QString &aHedef, const QString &aKaynak);

    // An active operator holding exactly `yetkiler`; returns the id.
    qint64 operatorEkle(const QString &girisAdi, const QStringList &yetkiler);

    // The connection keys of the settings file, as the connect would save them.
    void ayarlariYaz(const QString &aktFirma, const QString &norvaleKatalog = Hedef,
                     const QString &kaynakKatalog = Kaynak);

    // Gateway calls made since the last clear, and a hook answering in place of the service.
    QStringList cagrilar;
    std::function<std::optional<QString>(const QString &cagri)> yanit;
    // The recorded calls of one procedure.
    QStringList cagrilari(const QString &prosedur) const;

    // A window for operator `kullaniciId`, shown modally at a fixed size.
    std::unique_ptr<TFrmAktarimIslemleri> pencereAc(qint64 kullaniciId);
    // Fills the connection boxes for HEDEF and KAYNAK of firm 12 (or the given catalogues).
    void kutulariDoldur(TFrmAktarimIslemleri &frm, const QString &norvaleKatalog = Hedef,
                        const QString &kaynakKatalog = Kaynak,
                        const QString &kullaniciAdi = QStringLiteral("sa"));
    // Presses "Bağlan"; "Ayarlar Kaydedilsinmi ?" is answered OK unless scripted otherwise. Returns
    // once the connect has ended.
    void baglan(TFrmAktarimIslemleri &frm);
    // Asks `w`'s platform window to close as the window system does (its close button, the window
    // manager's request): the request is judged against the modal window, as a real one is.
    static void kapatmaIstegi(QWidget &w);
    // Returns once the window's engine work has ended, its reports handled.
    static void bekle(TFrmAktarimIslemleri &frm);
    // With AKTARIM_EKRAN_GORUNTUSU naming a folder, saves what `w` shows now as "<ad>.png" there
    // (run under Xvfb with the xcb platform to see the window as a person would).
    static void ekranGoruntusu(QWidget &w, const QString &ad);

    // One statement on the central database, with positional values.
    void merkezdeCalistir(const QString &sql, const QVariantList &degerler = {});

private:
    std::unique_ptr<ScriptedDialogs> m_diyaloglar;
    std::unique_ptr<CentralFixture> m_merkez;
    QTemporaryDir m_klasor;
    qint64 m_sonrakiOperator = 0;
};
