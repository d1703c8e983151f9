#pragma once
// A read-only tree of grouped rows with incremental search by typing in the current column over
// the rows below the groups (ArtimliArama). User-interface thread.
#include "ArtimliArama.h"

#include <QTreeView>

class AramaliAgac : public QTreeView {
    Q_OBJECT
public:
    explicit AramaliAgac(QWidget *parent = nullptr);

    void keyboardSearch(const QString &search) override;

private:
    ArtimliArama m_arama;
};
