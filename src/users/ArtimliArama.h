#pragma once
// Incremental search by typing, shared by the users window's grids: keys typed in quick
// succession make one search text, and the first cell (from the current one on, wrapping round)
// whose text begins with it is chosen. Letters are compared without regard to case, Turkish
// style: I pairs with ı and İ with i. The owner is a view; user-interface thread.
#include <QElapsedTimer>
#include <QList>
#include <QModelIndex>
#include <QString>

class ArtimliArama {
public:
    // Adds the text of one key press and returns the whole search text; a pause longer than the
    // platform's keyboard input interval starts a new one.
    QString ekle(const QString &aTus);

    // The first of `aAdaylar`, starting at `aBaslangic` and wrapping round, whose display text
    // begins with `aArama`; an invalid index when none does.
    static QModelIndex bul(const QList<QModelIndex> &aAdaylar, qsizetype aBaslangic,
                           const QString &aArama);
    // Lower case the Turkish way, for comparisons.
    static QString katla(const QString &aMetin);

private:
    QString m_metin;
    QElapsedTimer m_sure;
};
