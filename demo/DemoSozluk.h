#pragma once
// Word lists and medical dictionaries of the demo practice: Turkish given names and surnames,
// places, the ICD-10 diagnoses the practice uses with their complaints and usual drugs, the drug
// list, laboratory tests and the vaccines of the national schedule. Built once on first use and
// read-only afterwards, so any thread may read them.
#include <QList>
#include <QString>
#include <QStringList>

namespace DemoSozluk {

struct Tani {
    QString kod;
    QString ad;
    bool sozlukte; // false: the vendor's ICD10 table lacks the code
    bool kronik;   // chronic conditions are followed up; acute ones come and go
    int yasEnAz;   // years
    int yasEnCok;
    QChar cinsiyet; // 'K' women only, 'E' men only, ' ' both
    double agirlik; // relative frequency among acute visits
    int yilBas;     // first and last year the diagnosis occurs in (0: any)
    int yilSon;
    QString sikayet;
    QString bulgu;
    QList<int> ilaclar; // indexes into ilaclar()
};

struct Ilac {
    QString barkod;
    QString ad;
    QString etkinMadde;
    QString atc;
    QString doz;
    QString kullanimSekli;
    QString receteTuru; // NORMAL, YESIL, KIRMIZI
};

struct Tetkik {
    QString kod;
    QString ad;
    QString birim;
    QString referans;
    double ortalama;
    double sapma;
    int basamak; // decimals; -1: a text result
};

struct Asi {
    int id;
    QString kod;
    QString ad;
};

const QStringList &erkekAdlari();
const QStringList &kadinAdlari();
const QStringList &soyadlari();
const QStringList &dogumYerleri();
const QStringList &mahalleler();
const QStringList &sokaklar();
const QStringList &apartmanlar();
const QStringList &kanGruplari();
const QList<double> &kanGrubuAgirliklari();
const QStringList &gsmOnekleri();

const QList<Tani> &tanilar();
// Index into tanilar() of a code; -1 when absent.
int taniSirasi(const QString &kod);
const QList<Ilac> &ilaclar();
const QList<Tetkik> &tetkikler();
int tetkikSirasi(const QString &kod);
const QList<Asi> &asilar();

} // namespace DemoSozluk
