/*
 * Gathers typed keys into one search text and finds the first cell that begins with it; ekle holds
 * the state, while bul and katla work on their arguments alone.
 */
#include "ArtimliArama.h"

#include <QApplication>

QString ArtimliArama::ekle(const QString &aTus) {
    // A timer never started is invalid, so the first key also begins from empty text.
    if (!m_sure.isValid() || m_sure.elapsed() > QApplication::keyboardInputInterval())
        m_metin.clear();
    m_sure.start();
    m_metin += aTus;
    return m_metin;
}

QModelIndex ArtimliArama::bul(const QList<QModelIndex> &aAdaylar, qsizetype aBaslangic,
                              const QString &aArama) {
    const QString arama = katla(aArama);
    if (arama.isEmpty() || aAdaylar.isEmpty())
        return {};
    const qsizetype sayi = aAdaylar.size();
    // Brings any start into range: with 5 cells, -1 gives 4 and 7 gives 2.
    const qsizetype baslangic = ((aBaslangic % sayi) + sayi) % sayi;
    for (qsizetype i = 0; i < sayi; ++i) {
        const QModelIndex aday = aAdaylar.at((baslangic + i) % sayi);
        if (katla(aday.data(Qt::DisplayRole).toString()).startsWith(arama))
            return aday;
    }
    return {};
}

QString ArtimliArama::katla(const QString &aMetin) {
    // Done by hand rather than through the Turkish locale, so that the pairs hold wherever the
    // platform's case tables come from.
    QString metin = aMetin;
    metin.replace(QChar(0x0130), QLatin1Char('i')).replace(QLatin1Char('I'), QChar(0x0131));
    return metin.toLower();
}
