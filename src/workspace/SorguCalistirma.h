#pragma once
// The query runner in the middle panel of the workspace: the side chooser ImgCalistir switches
// the statement memo between FIRMASQL and NORVALESQL; the run (btnCalistirClick, from the button
// and from F5) prepares the current group's statement with the transfer's template operations
// and has the engine open it on the chosen connection; the grid (grdCalisanSql) shows its result
// through SonucModeli, a page at a time as the operator scrolls, and writes a changed cell back
// while chcListeDuzenlemeAktif is ticked and the result is one table's with its key. The label
// above the grid says when the result was cut or cannot be edited, and why. Made by the window,
// a child of it. User-interface thread.
#include "SorguCalistirici.h"

#include <QObject>

class CalismaAlaniDurumu;
class QLabel;
class SonucModeli;
class TFrmAktarimIslemleri;

namespace SorguCalistirmaMetinleri {
inline const QString BosNorvaleSql =
    QStringLiteral("Firma Sql İçerisi Boş İşleminiz İptal Ediliyor..");
inline const QString SqlHatali = QStringLiteral("Sql Cümlesi Hatalı ! ");
inline const QString KayitYazilamadi = QStringLiteral("Kayıt Güncellenemedi ! ");
// A statement without rows has run: how many rows it changed.
QString KomutCalisti(qint64 aEtkilenen);
} // namespace SorguCalistirmaMetinleri

class SorguCalistirma : public QObject {
    Q_OBJECT
public:
    // Rows read from the engine per page.
    static constexpr qsizetype SayfaBoyu = 500;

    SorguCalistirma(TFrmAktarimIslemleri &aForm, CalismaAlaniDurumu &aDurum);

    void btnCalistirClick();
    void ImgCalistirPropertiesChange();

    SonucModeli &model() const { return *m_model; }
    QLabel &notEtiketi() const { return *m_not; }

private:
    void sonucGeldi(const SorguCalistirici::Sonuc &aSonuc, qsizetype aEnCok);
    void sayfaIste(qsizetype aKalan);
    void hucreYaz(int aSatir, int aSutun, const QVariant &aDeger);
    void notuYaz();

    TFrmAktarimIslemleri &m_form;
    CalismaAlaniDurumu &m_durum;
    SonucModeli *m_model = nullptr;
    QLabel *m_not = nullptr;
    // The side the last run chose; its cursor feeds the grid.
    SorguCalistirici::Taraf m_taraf = SorguCalistirici::Taraf::Firma;
    // Which run the grid shows: a page of an earlier one is dropped.
    quint64 m_calisma = 0;
};
