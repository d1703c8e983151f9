#pragma once
// The live progress line of the command "aktar" on standard error, for a person watching a
// terminal: the groups under way, groups done of all, and once a counted group has finished the
// rows per second of the counted groups finished so far over the run's time (from the first
// group's start to the latest group's end: groups side by side overlap) and an estimate of the
// time left. Rewritten
// in place; erased before any other text goes to standard error and when the run ends. Off (it
// writes nothing) when standard error is no terminal. The command's thread.
#include <QElapsedTimer>
#include <QString>

class IlerlemeSatiri {
public:
    // `aAcik`: whether to write at all; `aToplam`: the groups of the run.
    IlerlemeSatiri(bool aAcik, int aToplam);
    ~IlerlemeSatiri();
    IlerlemeSatiri(const IlerlemeSatiri &) = delete;
    IlerlemeSatiri &operator=(const IlerlemeSatiri &) = delete;

    bool acik() const { return m_acik; }

    // Group `aAd` began (or the groups running: their names); `aBiten` groups of the run are done.
    void grupBasladi(const QString &aAd, int aBiten);
    // A group ended; `aBiten` groups are done now. It gives its start and end (milliseconds of
    // any one clock), and a counted group its rows; the speed shown is over every counted group
    // finished so far, so one slow or empty group does not swing it.
    void grupBitti(int aBiten, qint64 aKayit = -1, qint64 aBaslangicMs = -1, qint64 aBitisMs = -1);
    // The speed and time-left part of the line ("1.234 satır/sn, kalan ~3 dk 05 sn"), empty
    // before the first counted group has finished.
    const QString &hizMetni() const { return m_hiz; }
    // A step outside the groups (set-up, completion statements).
    void adim(const QString &aMetin);
    // Erases the line (it comes back with the next report).
    void sil();

    // "1 sa 02 dk", "3 dk 05 sn", "42 sn".
    static QString sureYazisi(qint64 aMs);

private:
    void yaz();

    bool m_acik;
    int m_toplam;
    int m_biten = 0;
    QString m_ad;
    QString m_hiz;
    qint64 m_sayilanKayit = 0;
    bool m_sayildi = false;
    // The earliest start and the latest end of the groups finished, -1 before the first.
    qint64 m_ilkBaslangicMs = -1;
    qint64 m_sonBitisMs = -1;
    // Since the first group began.
    QElapsedTimer m_sure;
    bool m_gorunuyor = false;
};
