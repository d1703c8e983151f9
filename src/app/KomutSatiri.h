#pragma once
// A small command-line reader with Turkish messages, for the program and its command "aktar".
// Options are written "--ad", "-ad" (one dash works as two), "--ad deger" or "--ad=deger"; "--"
// ends the options. Every refusal raises AppError with a text for the operator: an unknown option,
// a missing value, a value given to an option that takes none. Holds the options it was given and
// what it read; any thread, one at a time.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class KomutSatiri {
public:
    struct Secenek {
        // Names without dashes; the first is the one the help shows first.
        QStringList adlar;
        // The value's name in the help ("DOSYA"); empty for an option without a value.
        QString degerAdi;
        // One line of help, Turkish.
        QString aciklama;
    };

    explicit KomutSatiri(QList<Secenek> aSecenekler);

    // Reads `aArgumanlar` (program name first). Raises on the first refusal; what was read before
    // it is discarded.
    void oku(const QStringList &aArgumanlar);

    // Whether an option (any of its names) was given.
    bool var(const QString &aAd) const;
    // Its last value; empty when not given.
    QString deger(const QString &aAd) const;
    // Every value, in order.
    QStringList degerler(const QString &aAd) const;
    // The arguments that are no option nor an option's value, in order.
    const QStringList &konumsal() const { return m_konumsal; }

    // The help lines of every option, names and value aligned, descriptions wrapped to fit in
    // `aGenislik` columns.
    QString secenekYardimi(int aGenislik = 80) const;

    // The option `aArguman` names ("--ad", "-ad", "--ad=deger"), or null when it names none or is
    // no option.
    const Secenek *bul(const QString &aArguman) const;

private:
    QList<Secenek> m_secenekler;
    // Values by the option's first name; a flag has one empty value per time given.
    QMap<QString, QStringList> m_degerler;
    QStringList m_konumsal;
};
