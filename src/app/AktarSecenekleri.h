#pragma once
// The options of the command "aktar": their table (names, values, Turkish help), the reading of a
// command line into AktarSecenekleri with every refusal as a Turkish AppError, and the help text.
// Holds nothing; any thread.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct AktarSecenekleri {
    bool yardim = false;
    QString ayarlar;
    QString kullanici;
    QString sifreDosyasi;
    // The firm id in decimal digits; empty: the settings file's firm.
    QString firma;
    // --grup: the groups to run, as given (duplicates dropped); empty: every group.
    QList<qint64> gruplar;
    bool temizle = false;
    bool dbBirlestir = false;
    QDate baslangic;
    QDate bitis;
    bool json = false;
    bool kuru = false;
    // The result file written as the run goes, and the result file of the run to resume.
    QString sonucDosyasi;
    QString devamDosyasi;
    // --katalog-degisti-olsa-da: resume although the catalogue's fingerprint differs from the
    // result file's.
    bool katalogDegistiOlsaDa = false;
    // --paralel: groups run at once; 0: the settings file's [Aktarim] Paralel (1 without it).
    int paralel = 0;
};

namespace AktarKomutu {
inline const QString Adi = QStringLiteral("aktar");
inline const QString TarihBicimi = QStringLiteral("yyyy-MM-dd");

// Whether `aArgumanlar` (program name first) name the command: the first argument that is
// neither an option nor an option's value.
bool istendi(const QStringList &aArgumanlar);

// Reads the command line (program name first). A request for help gives `yardim` and nothing
// else is checked.
AktarSecenekleri oku(const QStringList &aArgumanlar);

// The help of "aktarim aktar --help".
QString yardimMetni();
// The environment variables the program and its command read, as the help lists them.
QString ortamDegiskenleri();
} // namespace AktarKomutu
