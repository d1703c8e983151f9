#pragma once
// The network procedure service's own settings file (section [Servis]): where it listens, its
// certificate and key, the central database, and its limits. Only this program reads it; it holds
// no password: a PostgreSQL central database takes its password from a PostgreSQL password file
// (PgSifreDosyasi, or libpq's default ~/.pgpass). Read once at start. Any thread.
#include <QHostAddress>
#include <QString>
#include <QStringList>

struct ServisAyarlari {
    QHostAddress dinlemeAdresi = QHostAddress(QHostAddress::LocalHost); // DinlemeAdresi
    quint16 port = 8443;                                                // Port (0: any free one)
    QString sertifika;               // Sertifika: the server's certificate (PEM), chain after it
    QString anahtar;                 // Anahtar: its private key (PEM, not encrypted)
    QString merkezVeritabani;        // MerkezVeritabani: SQLite file or postgresql:// address
    QString pgSifreDosyasi;          // PgSifreDosyasi: PostgreSQL password file
    qint64 enBuyukIstek = 64 * 1024; // EnBuyukIstek: bytes of one request's body
    int isParcacigi = 8;             // IsParcacigi: calls answered at the same time
    int hataSiniri = 5;              // HataSiniri: failures within HataSuresi before a wait
    int hataSuresi = 600;            // HataSuresi: seconds a failure is remembered
    int beklemeSuresi = 30;          // BeklemeSuresi: first wait in seconds, doubled each time
    // GirisIsParcacigi: workers of the password checks (sign-ins), each holding one Argon2id
    // check's memory at a time.
    int girisIsParcacigi = varsayilanGirisIsParcacigi();
    // KatalogIsParcacigi: whole catalogues built at the same time. Each holds a reply of many
    // megabytes and its text while it is made, so a few bound the service's memory when a whole
    // team loads at once; the others wait their turn.
    int katalogIsParcacigi = 2;
    // Transport time-outs, seconds: a TLS handshake not finished, a request not wholly received
    // since its first byte, a kept connection with nothing to do (or a reply the client does not
    // read) for that long is closed.
    int elSikismaZamanAsimi = 10;  // ElSikismaZamanAsimi
    int istekZamanAsimi = 30;      // IstekZamanAsimi
    int bostaZamanAsimi = 120;     // BostaZamanAsimi
    int adresBasinaBaglanti = 256; // AdresBasinaBaglanti: connections open at once per address

    // Raises AppError naming the file and the key that is missing or wrong, or the key and line
    // of one that is not among bilinenAnahtarlar().
    static ServisAyarlari oku(const QString &yol);
    // The keys of [Servis] the service knows, in the order the packaged file explains them. The
    // one list: a key read anywhere must be here, or the file that sets it is refused.
    static const QStringList &bilinenAnahtarlar();
    // The cores less one, at least 1 and at most 4.
    static int varsayilanGirisIsParcacigi();
};
