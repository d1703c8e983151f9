#pragma once
// The query runner in the middle panel of the workspace: the side chooser ImgCalistir switches
// the statement memo between FIRMASQL and NORVALESQL; the run (btnCalistirClick, from the button
// and from F5) prepares the current group's statement with the transfer's template operations
// and has the engine open it on the chosen connection; the grid (grdCalisanSql) shows its result
// through SonucModeli, a page at a time as the operator scrolls, and writes a changed cell back
// while chcListeDuzenlemeAktif is ticked and the result is one table's with its key (a write to
// the source asks first). Above the grid one label counts the rows ("N satır", "En az N satır
// (tamamı okunmadı)") and another says when the result was cut or cannot be edited, and why.
// Ctrl+End in the grid reads the rest of the kept rows and goes to the last. Made by the window,
// a child of it. User-interface thread.
#include "SorguCalistirici.h"

#include <QObject>
#include <functional>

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
// The rows shown: all of the result, or only its beginning.
QString SatirSayisi(qsizetype aSatir, bool aTamami);
// Asked before a cell is written to the source (the firm's own database, `aKatalog`).
QString KaynagaYazilsinMi(const QString &aKatalog);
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

protected:
    bool eventFilter(QObject *aNesne, QEvent *aOlay) override;

private:
    void sonucGeldi(const SorguCalistirici::Sonuc &aSonuc, qsizetype aEnCok);
    // Reads at most `aSayfa` more rows (`aKalan` still allowed); `aSonra` runs once they are in.
    void sayfaIste(qsizetype aKalan, qsizetype aSayfa = SayfaBoyu,
                   std::function<void()> aSonra = {});
    // Ctrl+End: the rest of the kept rows, then the last of them.
    void sonaGit();
    void sonSatiraGit();
    void hucreYaz(int aSatir, int aSutun, const QVariant &aDeger);
    void notuYaz();

    TFrmAktarimIslemleri &m_form;
    CalismaAlaniDurumu &m_durum;
    SonucModeli *m_model = nullptr;
    QLabel *m_not = nullptr;
    QLabel *m_satirSayisi = nullptr;
    // The side the last run chose; its cursor feeds the grid.
    SorguCalistirici::Taraf m_taraf = SorguCalistirici::Taraf::Firma;
    // Which run the grid shows: a page of an earlier one is dropped.
    quint64 m_calisma = 0;
};
