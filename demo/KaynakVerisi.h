#pragma once
// The rows of the demo practice in the source vendor's tables: households and patients drawn from
// one seed, and for each patient the examinations with their diagnoses, prescriptions and
// laboratory results, vaccinations, child and pregnancy follow-ups and appointments, as a
// practice of that size would have them over the years up to the demo's "today" (31 December
// 2024; nothing depends on the clock). The staff are the same six people at every scale. One
// instance writes once; the thread of the database it writes to.
#include "DemoRastgele.h"
#include "TopluEkleyici.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

#include <vector>

struct DemoPersonel {
    int id;
    QString tc, adi, soyadi, gorev, unvan, diplomaNo, diplomaTarihi, sicilNo, cep, eposta;
    qint64 baslama; // Julian day
    qint64 ayrilis; // Julian day; 0 while still working
};

class KaynakVerisi {
public:
    // The source's id of the practice's current physician.
    static constexpr int HekimId = 1;

    KaynakVerisi(quint64 tohum, double olcek);
    ~KaynakVerisi();
    KaynakVerisi(const KaynakVerisi &) = delete;
    KaynakVerisi &operator=(const KaynakVerisi &) = delete;

    // Writes every table of the (empty) source inside the caller's transaction; returns the rows
    // written per table. Raises AppError with the driver's text.
    QMap<QString, qint64> yaz(const QSqlDatabase &db, TopluEkleyici::Lehce lehce);
    // The same rows written where `hedef` says (SQL Server: as literal batches to its runner).
    QMap<QString, qint64> yaz(const TopluEkleyici::Hedef &hedef);

    static QList<DemoPersonel> personel(quint64 tohum);
    // The family-medicine unit's code, which the physician carries.
    static QString birimKodu();
    // "YYYY-MM-DD" of a Julian day.
    static QString tarihMetni(qint64 jd);

private:
    struct Hasta;
    struct Gebelik;
    struct Tablolar;

    void sabitleriYaz();
    void aileUret(int aileId);
    Hasta kisiUret(int aileId, qint64 aileKayit, qint64 dogum, bool kadin, const QString &ad,
                   const QString &soyad, const QVariant &babaAdi, const QVariant &anneAdi,
                   const QString &yakinlik, const QVariant &medeniHal, int anneId);
    void gebelikleriBelirle();
    void muayeneleriUret(const Hasta &h);
    void receteYaz(const Hasta &h, const QVariant &muayeneId, qint64 gunu, int dakika,
                   const QList<int> &adaylar, bool kronik);
    void labYaz(const Hasta &h, int muayeneId, qint64 gunu, int dakika, int tani);
    void tekrarReceteleriUret(const Hasta &h);
    void asilariUret(const Hasta &h);
    void asiYaz(const Hasta &h, const QString &kod, int doz, qint64 gunu);
    void cocukIzlemleriUret(const Hasta &h);
    void gebeIzlemleriUret(const Gebelik &g);
    void randevulariUret(const Hasta &h);
    int akutTaniSec(double yasi, bool kadin, int yil);
    qint64 kayitSonu(const Hasta &h) const;

    quint64 m_tohum;
    double m_olcek;
    DemoRastgele r;
    Tablolar *t = nullptr;             // while yaz() runs
    std::vector<int> m_kronik, m_akut; // indexes into DemoSozluk::tanilar()
    QHash<QString, int> m_asiId;
    int m_taniZ001, m_taniZ000, m_taniJ069;
    std::vector<Hasta> m_hastalar;
    std::vector<Gebelik> m_gebelikler;
    int m_sonMuayene = 0, m_sonTani = 0, m_sonRecete = 0, m_sonReceteIlac = 0, m_sonUygulama = 0,
        m_sonGebe = 0, m_sonCocuk = 0, m_sonLab = 0, m_sonRandevu = 0;
};
