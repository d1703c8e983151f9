/*
 * Fills two grids from CalismaGecmisi, runs above and the selected run's groups below, and hands
 * the selected run to CalismaRaporu for a PDF. The run's ID sits under Qt::UserRole in the first
 * cell of its row, and yukle, gruplariYukle and raporYaz all find the run through it. A change of
 * the current row reloads the groups, so yukle silences the selection while it rebuilds the rows.
 * Work started by a button or a selection runs inside guarded, while a direct call of yukle lets
 * failures through to its caller.
 */
#include "CalismaGecmisiSayfasi.h"

#include "LogTablosu.h"

#include "AppError.h"
#include "CalismaGecmisi.h"
#include "CalismaRaporu.h"
#include "Dialogs.h"
#include "Guard.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The model is set here, before the grid is returned, because setModel gives the view a new
// selection model; a connection made to the earlier one would hear nothing. The grid has no parent
// until a layout of the page adopts it.
QTableView *izgara(const char *aAd, QStandardItemModel *aModel) {
    auto *v = new QTableView;
    v->setObjectName(QLatin1String(aAd));
    v->setModel(aModel);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setAlternatingRowColors(true);
    v->setWordWrap(false);
    v->verticalHeader()->setVisible(false);
    v->verticalHeader()->setDefaultSectionSize(22);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

// Gives text for JSON strings only: a missing field, a null or a JSON number comes back empty. The
// comparisons with "0" and the isEmpty tests below therefore rely on values that arrive as
// strings.
QString alan(const QJsonObject &aSatir, const char *aAd) {
    return aSatir.value(QLatin1String(aAd)).toString();
}

QStandardItem *hucre(const QString &aMetin, const QString &aIpucu = QString()) {
    auto *h = new QStandardItem(aMetin);
    if (!aIpucu.isEmpty())
        h->setToolTip(aIpucu);
    return h;
}

// A run that did not end well, or left a group behind, is coloured as the logs colour a failure.
void boya(const QList<QStandardItem *> &aSatir, bool aSorunlu) {
    // The colour is set cell by cell, so the row's list must be complete before this is called.
    if (!aSorunlu)
        return;
    for (QStandardItem *h : aSatir)
        h->setBackground(LogTablosu::HataRengi);
}
} // namespace

CalismaGecmisiSayfasi::CalismaGecmisiSayfasi(std::function<QString()> aFirma, QWidget *aUst)
    : QWidget(aUst), m_firma(std::move(aFirma)) {
    setObjectName(QStringLiteral("pgAktarimGecmisi"));
    // The eight columns match the order of the cells yukle builds; a column added or moved here
    // must be changed there too.
    m_calismaModeli = new QStandardItemModel(0, 8, this);
    m_calismaModeli->setHorizontalHeaderLabels(
        {QStringLiteral("Başlama"), QStringLiteral("Kullanıcı"), QStringLiteral("Bilgisayar"),
         QStringLiteral("Kip"), QStringLiteral("Sonuç"), QStringLiteral("Başarısız"),
         QStringLiteral("İşaretli"), QStringLiteral("Süre")});
    m_grupModeli = new QStandardItemModel(0, 5, this);
    m_grupModeli->setHorizontalHeaderLabels({QStringLiteral("Grup"), QStringLiteral("Durum"),
                                             QStringLiteral("Kayıt"), QStringLiteral("Süre"),
                                             QStringLiteral("İleti")});
    m_calismalar = izgara("grdAktarimGecmisi", m_calismaModeli);
    m_gruplar = izgara("grdGecmisGruplari", m_grupModeli);
    m_yenile = new QPushButton(QStringLiteral("Yenile"));
    m_yenile->setObjectName(QStringLiteral("btnGecmisYenile"));
    m_rapor = new QPushButton(QStringLiteral("Rapor"));
    m_rapor->setObjectName(QStringLiteral("btnGecmisRaporu"));
    m_rapor->setToolTip(QStringLiteral("Seçili çalışmanın raporunu PDF olarak kaydeder."));
    m_rapor->setEnabled(false);

    auto *ust = new QHBoxLayout;
    auto *baslik = new QLabel(QStringLiteral("Firmanın Aktarım Çalışmaları"));
    baslik->setStyleSheet(QStringLiteral("font-weight: bold;"));
    ust->addWidget(baslik, 1);
    ust->addWidget(m_rapor);
    ust->addWidget(m_yenile);
    auto *grupBasligi = new QLabel(QStringLiteral("Seçili Çalışmanın Grupları"));
    grupBasligi->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Installed on the page itself, so the grids, labels and buttons placed in it, also through
    // the inner row, become the page's children and are deleted with it.
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(6, 6, 6, 6);
    yerlesim->addLayout(ust);
    yerlesim->addWidget(m_calismalar, 3);
    yerlesim->addWidget(grupBasligi);
    yerlesim->addWidget(m_gruplar, 2);

    connect(m_yenile, &QPushButton::clicked, this, [this] { guarded([this] { yukle(); }); });
    connect(m_rapor, &QPushButton::clicked, this, [this] { guarded([this] { raporYaz(); }); });
    // Fires when the current row changes, by mouse, keyboard or setCurrentIndex, but not while
    // yukle blocks the selection model.
    connect(m_calismalar->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guarded([this] { gruplariYukle(); }); });
}

void CalismaGecmisiSayfasi::yukle() {
    // The ID is remembered rather than the row, since the rows are about to be removed and a new
    // run can shift the others down.
    const QModelIndex secili = m_calismalar->currentIndex();
    const QVariant seciliId =
        secili.isValid() ? m_calismaModeli->item(secili.row(), 0)->data(Qt::UserRole) : QVariant();
    bool tamam = false;
    // Text that is empty, not a number or not above zero gives an empty list without a query; " 12
    // " is trimmed and read as 12. The query runs before the old rows go, so a failure leaves the
    // list as it was.
    const qint64 firma = m_firma().trimmed().toLongLong(&tamam);
    const QJsonArray calismalar =
        tamam && firma > 0 ? CalismaGecmisi::calismalar(firma) : QJsonArray();
    {
        // Removing the current row moves the current index, which would run gruplariYukle in the
        // middle of the rebuild. The block ends with this scope, so the selection made below is
        // signalled again.
        const QSignalBlocker sessiz(m_calismalar->selectionModel());
        m_calismaModeli->removeRows(0, m_calismaModeli->rowCount());
        for (const QJsonValue &deger : calismalar) {
            const QJsonObject c = deger.toObject();
            const QString sonuc = alan(c, "SONUC");
            const QString bitis = alan(c, "BITIS");
            QList<QStandardItem *> satir{
                hucre(CalismaGecmisi::zamanMetni(alan(c, "BASLAMA")),
                      QStringLiteral("Çalışma %1, %2").arg(alan(c, "ID"), alan(c, "BASLAMA"))),
                hucre(alan(c, "KULLANICI")),
                hucre(alan(c, "BILGISAYAR_ADI"),
                      QStringLiteral("Program sürümü %1").arg(alan(c, "PROGRAM_SURUMU"))),
                hucre(CalismaGecmisi::kipMetni(alan(c, "KIP"))),
                hucre(CalismaGecmisi::sonucMetni(sonuc, bitis), alan(c, "HATA")),
                hucre(alan(c, "BASARISIZ")),
                hucre(alan(c, "ISARETLI"),
                      CalismaGecmisi::kontrolOzeti(c).isEmpty()
                          ? QString()
                          : QStringLiteral("Kontrol listesi: ") + CalismaGecmisi::kontrolOzeti(c)),
                hucre(CalismaGecmisi::sureMetni(alan(c, "SURE_MS")))};
            // Stored as a qint64, the same type that seciliId holds from an earlier load, so the
            // two compare as numbers.
            satir.first()->setData(alan(c, "ID").toLongLong(), Qt::UserRole);
            // Plain only when the run has an end, its result is one of the two good ones and
            // BASARISIZ is exactly "0". A finished "Tamamlandi" with "2" failed groups is
            // coloured, and so is one whose count is empty.
            boya(satir, bitis.isEmpty() ||
                            (sonuc != QLatin1String("Tamamlandi") &&
                             sonuc != QLatin1String("Temizlendi")) ||
                            alan(c, "BASARISIZ") != QLatin1String("0"));
            m_calismaModeli->appendRow(satir);
        }
    }
    // Falls back to the first row, or to none in an empty list. If run 41 was selected in row 0
    // and a new run now stands above it, the loop finds 41 in row 1.
    int satir = m_calismaModeli->rowCount() > 0 ? 0 : -1;
    for (int i = 0; seciliId.isValid() && i < m_calismaModeli->rowCount(); ++i)
        if (m_calismaModeli->item(i, 0)->data(Qt::UserRole) == seciliId)
            satir = i;
    if (satir >= 0)
        m_calismalar->setCurrentIndex(m_calismaModeli->index(satir, 0));
    // Called directly as well, so that the group list is emptied when no run is listed and a
    // failure reaches the caller of yukle.
    gruplariYukle();
}

void CalismaGecmisiSayfasi::gruplariYukle() {
    // Cleared before the query: with no run selected, or after a failing read, no groups of
    // another run remain on view.
    m_grupModeli->removeRows(0, m_grupModeli->rowCount());
    const QModelIndex secili = m_calismalar->currentIndex();
    m_rapor->setEnabled(secili.isValid());
    if (!secili.isValid())
        return;
    const qint64 id = m_calismaModeli->item(secili.row(), 0)->data(Qt::UserRole).toLongLong();
    for (const QJsonValue &deger : CalismaGecmisi::gruplar(id)) {
        const QJsonObject g = deger.toObject();
        const QString durum = alan(g, "DURUM");
        // The message is built from up to three texts, one per line: the verification text on top,
        // then KONTROL_HATASI, then HATA. Empty ones add no blank line.
        QString ileti = alan(g, "KONTROL_HATASI");
        if (!alan(g, "HATA").isEmpty())
            ileti = ileti.isEmpty() ? alan(g, "HATA") : ileti + u'\n' + alan(g, "HATA");
        const bool dogrulanamadi = CalismaGecmisi::dogrulanamadi(g);
        if (dogrulanamadi)
            ileti = ileti.isEmpty() ? CalismaGecmisi::dogrulamaMetni(g)
                                    : CalismaGecmisi::dogrulamaMetni(g) + u'\n' + ileti;
        // An empty count gets the placeholder, so it can't be mistaken for "0" rows.
        QString kayit = alan(g, "KAYNAK_SAYISI");
        if (kayit.isEmpty())
            kayit = LogTablosu::YokMetni;
        // The last cell joins the lines with spaces because the grid doesn't wrap; the replacement
        // works on a copy, so the tooltip keeps the line breaks.
        QList<QStandardItem *> satir{
            hucre(alan(g, "GRUP_ADI"), QStringLiteral("Grup %1").arg(alan(g, "GRUP_ID"))),
            hucre(CalismaGecmisi::durumMetni(durum)), hucre(kayit),
            hucre(CalismaGecmisi::sureMetni(alan(g, "SURE_MS"))),
            hucre(QString(ileti).replace(u'\n', u' '), ileti)};
        // Adds to the tooltip set above, giving for example "Grup 7 (pencerede düzenlenmiş)".
        if (!alan(g, "CALISAN_SQL").isEmpty())
            satir.first()->setToolTip(satir.first()->toolTip() +
                                      QStringLiteral(" (pencerede düzenlenmiş)"));
        // A group that failed verification is coloured even when its state alone reads as good.
        boya(satir, durum == QLatin1String("Basarisiz") || durum == QLatin1String("IptalEdildi") ||
                        durum == QLatin1String("AktarildiSayilamadi") || dogrulanamadi);
        m_grupModeli->appendRow(satir);
    }
}

void CalismaGecmisiSayfasi::raporYaz() {
    const QModelIndex secili = m_calismalar->currentIndex();
    if (!secili.isValid())
        return;
    const qint64 id = m_calismaModeli->item(secili.row(), 0)->data(Qt::UserRole).toLongLong();
    // Read anew: a run still going on when the page loaded may have ended since.
    const QJsonArray bulunan = CalismaGecmisi::calismalar(0, id);
    if (bulunan.isEmpty())
        throw AppError(QStringLiteral("Çalışma bulunamadı: %1").arg(id));
    const QJsonObject calisma = bulunan.first().toObject();
    const QString oneri = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(CalismaRaporu::dosyaAdi(calisma));
    QString dosya = Dialogs::current().saveFileName(QStringLiteral("Raporu Kaydet"), oneri,
                                                    QStringLiteral("PDF dosyası (*.pdf)"));
    // An empty name means no file was chosen, so nothing is written.
    if (dosya.isEmpty())
        return;
    // "rapor" becomes "rapor.pdf", while a name that already has a suffix is kept as typed.
    if (QFileInfo(dosya).suffix().isEmpty())
        dosya += QStringLiteral(".pdf");
    // The groups are read again too, rather than taken from the grid, whose cells hold display
    // text.
    CalismaRaporu::yaz(calisma, CalismaGecmisi::gruplar(id), dosya);
    Dialogs::current().message(
        QStringLiteral("Rapor kaydedildi: %1").arg(QDir::toNativeSeparators(dosya)));
}
