#pragma once
// A read-only grid with incremental search by typing in the current column (ArtimliArama).
// User-interface thread.
#include "ArtimliArama.h"

#include <QTableView>

class AramaliTablo : public QTableView {
    Q_OBJECT
public:
    explicit AramaliTablo(QWidget *parent = nullptr);

    void keyboardSearch(const QString &search) override;

private:
    ArtimliArama m_arama;
};
