#pragma once
// Slows down guessing: remembers the failures of each key (a remote address, a sign-in name) for a
// while; after `sinir` failures within that while the key must wait before its next attempt, a
// wait that doubles with each further failure (at most the remembering time) and ends with the
// first success. Only the key that failed waits: other addresses and other sign-in names go on.
// Any thread.
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

class DenemeSiniri {
public:
    DenemeSiniri(int sinir, int sureSaniye, int ilkBeklemeSaniye);

    // Seconds `anahtar` must still wait; 0 when it may try now.
    int kalanBekleme(const QString &anahtar);
    void basarisiz(const QString &anahtar);
    void basarili(const QString &anahtar);

private:
    struct Kayit {
        QList<qint64> hatalar; // times of the failures remembered, ms
        qint64 bekleSonu = 0;  // ms
        int beklemeSayisi = 0;
    };
    qint64 simdi() const { return m_saat.elapsed(); }
    void unut(qint64 an);

    const int m_sinir;
    const qint64 m_sure;
    const qint64 m_ilkBekleme;
    QElapsedTimer m_saat;
    QMutex m_kilit;
    QHash<QString, Kayit> m_kayitlar;
};
