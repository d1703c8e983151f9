/*
 * Runs the statement of the current group on the engine and feeds the answer to the grid's model.
 * A run, a further page and a cell write each go through MotoraIsVer as a pair: a job that touches
 * only the engine and values captured for it, and a completion that updates the model or shows a
 * message. m_calisma ties the pair to its run: a completion whose number is no longer current does
 * nothing. m_taraf carries the side from the run to the later page reads and cell writes, and the
 * model's signals start those and refresh the labels above the grid.
 */
#include "SorguCalistirma.h"

#include "AktarimMotoru.h"
#include "AlanBaglantisi.h"
#include "AppError.h"
#include "CalismaAlaniDurumu.h"
#include "Dialogs.h"
#include "Guard.h"
#include "ImageComboBox.h"
#include "InstallationSettings.h"
#include "MemTable.h"
#include "SablonYerlestirme.h"
#include "SonucModeli.h"
#include "TFrmAktarimIslemleri.h"
#include "WorkspaceWidgets.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTableView>

#include <memory>

using SorguCalistirici::Taraf;

namespace SorguCalistirmaMetinleri {
QString KomutCalisti(qint64 aEtkilenen) {
    // A negative count means no number is known, so the text leaves it out; 0 is still reported as
    // a count.
    if (aEtkilenen < 0)
        return QStringLiteral("Komut çalıştırıldı.");
    return QStringLiteral("Komut çalıştırıldı, etkilenen kayıt sayısı: %1").arg(aEtkilenen);
}

QString SatirSayisi(qsizetype aSatir, bool aTamami) {
    // The Turkish locale groups the digits with dots whatever the system's language: 12500 becomes
    // "12.500 satır".
    const QString sayi = QLocale(QLocale::Turkish, QLocale::Turkey).toString(qint64(aSatir));
    return aTamami ? QStringLiteral("%1 satır").arg(sayi)
                   : QStringLiteral("En az %1 satır (tamamı okunmadı)").arg(sayi);
}

QString KaynagaYazilsinMi(const QString &aKatalog) {
    return QStringLiteral("Değişiklik firmanın veri tabanına (%1) yazılacak. Devam edilsin mi?")
        .arg(aKatalog);
}
} // namespace SorguCalistirmaMetinleri

namespace {
// The group's target-side query as it stands in the current row, an edit in progress included.
QString norvaleSql(const MemTable &aGruplar) {
    // Both cases give an empty string, which the caller handles like a group whose statement is
    // empty.
    if (!aGruplar.isActive() || aGruplar.currentRow() < 0)
        return QString();
    return aGruplar.value(QStringLiteral("NORVALESQL"));
}
} // namespace

SorguCalistirma::SorguCalistirma(TFrmAktarimIslemleri &aForm, CalismaAlaniDurumu &aDurum)
    : QObject(&aForm), m_form(aForm), m_durum(aDurum) {
    setObjectName(QStringLiteral("SorguCalistirma"));
    // The model is a child of this object and the labels are children of the panel, so none of
    // them is deleted by hand.
    m_model = new SonucModeli(this);
    QTableView *grid = m_form.widgets().grdCalisanSql;
    grid->setModel(m_model);
    // A wide result scrolls sideways: each column as wide as its title and the rows read first
    // need (set when a result comes), the last one filling what is left.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Ctrl+End has to be seen before the grid handles it; see eventFilter.
    grid->installEventFilter(this);

    // The row count sits between the firm's caption and the grid, the note under it.
    m_satirSayisi = new QLabel(m_form.widgets().grbOrtaPanel);
    m_satirSayisi->setObjectName(QStringLiteral("lblSatirSayisi"));
    m_satirSayisi->setVisible(false);

    // The note sits between the firm's caption and the grid.
    m_not = new QLabel(m_form.widgets().grbOrtaPanel);
    m_not->setObjectName(QStringLiteral("lblSorguNotu"));
    m_not->setWordWrap(true);
    m_not->setStyleSheet(QStringLiteral("color: #a04000;"));
    m_not->setVisible(false);
    if (auto *yerlesim = qobject_cast<QBoxLayout *>(m_form.widgets().grbOrtaPanel->layout())) {
        // The grid's position is looked up again for the second insert because the first one moves
        // it. With the grid at 1, the count goes in at 1, the grid moves to 2, the note goes in at
        // 2 and the grid ends at 3.
        yerlesim->insertWidget(yerlesim->indexOf(grid), m_satirSayisi);
        yerlesim->insertWidget(yerlesim->indexOf(grid), m_not);
    }

    // Turns a member function into a slot without arguments that runs inside guarded, because an
    // exception must not travel out of a slot into Qt's event loop. Having no parameters, it also
    // fits signals that carry a value.
    const auto korumali = [this](auto aIsleyici) {
        return [this, aIsleyici] { guarded([this, aIsleyici] { (this->*aIsleyici)(); }); };
    };
    connect(m_form.widgets().ActSorguCalistir, &QAction::triggered, this,
            korumali(&SorguCalistirma::btnCalistirClick));
    connect(m_form.widgets().AcSqlCalistir, &QAction::triggered, this,
            korumali(&SorguCalistirma::btnCalistirClick));
    connect(m_form.widgets().ImgCalistir, &ImageComboBox::valueChanged, this,
            korumali(&SorguCalistirma::ImgCalistirPropertiesChange));
    connect(m_form.widgets().chcListeDuzenlemeAktif, &QCheckBox::toggled, m_model,
            &SonucModeli::setDuzenlemeAcik);
    // Only the number of rows still allowed is passed on, so a read caused by scrolling takes the
    // default page of SayfaBoyu rows.
    connect(m_model, &SonucModeli::sayfaIstendi, this,
            [this](qsizetype aKalan) { guarded([&] { sayfaIste(aKalan); }); });
    connect(m_model, &SonucModeli::hucreDegistirildi, this,
            [this](int aSatir, int aSutun, const QVariant &aDeger) {
                guarded([&] { hucreYaz(aSatir, aSutun, aDeger); });
            });
    connect(m_model, &SonucModeli::durumDegisti, this, &SorguCalistirma::notuYaz);
}

void SorguCalistirma::ImgCalistirPropertiesChange() {
    AlanBaglantisi *baglanti = AlanBaglantisi::of(*m_form.widgets().dbCalisacakSql);
    // Without a field binding on the memo there is nothing to switch.
    if (!baglanti)
        return;
    switch (m_form.widgets().ImgCalistir->currentIndex()) {
    case 0:
        baglanti->setAlan(QStringLiteral("FIRMASQL"));
        break;
    case 1:
        baglanti->setAlan(QStringLiteral("NORVALESQL"));
        break;
    // Another index, such as -1 for no selection, leaves the memo on the field it shows.
    default:
        break;
    }
}

// Empties the grid, takes a new run number, prepares the statement of the chosen side and hands it
// to the engine. The result arrives in the completion, which passes it to sonucGeldi. While the
// engine is working the click is ignored and the present result stays.
void SorguCalistirma::btnCalistirClick() {
    if (m_form.calisiyor())
        return;
    // The previous result goes first; its columns stay until the next result brings its own.
    m_model->satirlariBosalt();
    // From here on, completions of earlier runs find a different number and drop what they bring.
    ++m_calisma;
    Taraf taraf;
    QString sql;
    switch (m_form.widgets().ImgCalistir->value().toInt()) {
    case 0:
        taraf = Taraf::Firma;
        sql = FirmaSqlHazirla(m_durum.sablonDegerleri());
        break;
    case 1: {
        taraf = Taraf::Tembrix;
        const QString norvale = norvaleSql(m_durum.mdSqlList);
        sql = KatalogYerlestir(m_durum.sablonDegerleri(), norvale);
        // The test is on the group's own text, not on the prepared statement.
        if (norvale.isEmpty()) {
            // The previous result's cursor is closed all the same; the message comes once
            // that is done, over a window that takes input again.
            m_form.MotoraIsVer(
                [](AktarimMotoru &m) {
                    // No statement is opened on this path, so the cursors of both sides are closed
                    // here explicitly.
                    m.Baglanti.closeCursor();
                    m.BaglantiNorvale.closeCursor();
                },
                [](std::exception_ptr hata) {
                    // A failed close is thrown on, and the message about the empty statement is
                    // then not shown.
                    if (hata)
                        std::rethrow_exception(hata);
                    Dialogs::current().message(SorguCalistirmaMetinleri::BosNorvaleSql);
                });
            return;
        }
        break;
    }
    default:
        return;
    }
    // Set only once a statement is really going to run; sayfaIste and hucreYaz use it to reach the
    // same connection.
    m_taraf = taraf;
    // Read once per run and given to both the engine and the model, so the two work with the same
    // limit.
    const qint64 enCok = InstallationSettings::readQueryRowLimit();
    const quint64 calisma = m_calisma;
    // Both lambdas share ownership of the result and the stop flag, so these outlive this function
    // and stay valid until the completion has read them.
    auto sonuc = std::make_shared<SorguCalistirici::Sonuc>();
    auto iptal = std::make_shared<bool>(false);
    m_form.MotoraIsVer(
        [taraf, sql, enCok, sonuc, iptal](AktarimMotoru &m) {
            try {
                *sonuc = SorguCalistirici::Ac(m, taraf, sql, SayfaBoyu, enCok);
            } catch (...) {
                // The operator stopped it through the progress window: that is no faulty
                // statement, and nothing more is shown.
                if (!m.IptalIstendi())
                    throw;
                *iptal = true;
            }
        },
        [this, sonuc, enCok, calisma, iptal](std::exception_ptr hata) {
            // After a stop by the operator the grid stays as it was emptied above: the old
            // columns, no rows.
            if (calisma != m_calisma || *iptal)
                return;
            if (hata) {
                // A faulty statement leaves no result: no columns of an earlier one either.
                m_model->yeniSonuc({}, {}, enCok, {});
                // Only AppError is turned into the message about a faulty statement; an exception
                // of another type leaves the completion.
                try {
                    std::rethrow_exception(hata);
                } catch (const AppError &e) {
                    // The server's reason goes with the fixed text.
                    Dialogs::current().errorWithDetail(SorguCalistirmaMetinleri::SqlHatali,
                                                       e.message());
                    return;
                }
            }
            sonucGeldi(*sonuc, enCok);
        });
}

void SorguCalistirma::sonucGeldi(const SorguCalistirici::Sonuc &aSonuc, qsizetype aEnCok) {
    if (!aSonuc.satirDonduruyor) {
        // An insert, update or delete has run: it is not run again, and the grid has no result.
        m_model->yeniSonuc({}, {}, aEnCok, {});
        Dialogs::current().message(SorguCalistirmaMetinleri::KomutCalisti(aSonuc.etkilenen));
        return;
    }
    // toggled reports only changes, so the box's present state is copied before the result is
    // shown.
    m_model->setDuzenlemeAcik(m_form.widgets().chcListeDuzenlemeAktif->isChecked());
    m_model->yeniSonuc(aSonuc.sutunlar, aSonuc.ilkSayfa, aEnCok, aSonuc.duzenleme);
    QTableView *grid = m_form.widgets().grdCalisanSql;
    // The widths come from the titles and the rows loaded so far, that is the first page; later
    // pages do not change them.
    grid->resizeColumnsToContents();
    grid->scrollToTop();
}

// Takes Ctrl+End away from the grid, whose own handling would stop at the last row loaded so far.
// With an empty grid, and for other keys, the event goes on as usual.
bool SorguCalistirma::eventFilter(QObject *aNesne, QEvent *aOlay) {
    if (aNesne == m_form.widgets().grdCalisanSql && aOlay->type() == QEvent::KeyPress) {
        const auto *tus = static_cast<QKeyEvent *>(aOlay);
        if (tus->key() == Qt::Key_End && (tus->modifiers() & Qt::ControlModifier) &&
            m_model->rowCount() > 0) {
            guarded([this] { sonaGit(); });
            return true;
        }
    }
    return QObject::eventFilter(aNesne, aOlay);
}

void SorguCalistirma::sonaGit() {
    // Nothing more can be read when the result has ended or the limit is reached, so only the jump
    // is left.
    if (m_model->bitti() || m_model->rowCount() >= m_model->enCok()) {
        sonSatiraGit();
        return;
    }
    // Everything still allowed in one read: the grid would else stop at the rows read so far.
    const qsizetype kalan = m_model->enCok() - m_model->rowCount();
    sayfaIste(kalan, kalan, [this] { sonSatiraGit(); });
}

void SorguCalistirma::sonSatiraGit() {
    QTableView *grid = m_form.widgets().grdCalisanSql;
    // Keeps the operator's column; without a current cell column() is -1, which becomes the first
    // column.
    const int sutun = qMax(0, grid->currentIndex().column());
    // With no rows the row asked for is -1, the index is invalid and the selection stays
    // untouched.
    const QModelIndex son = m_model->index(m_model->rowCount() - 1, sutun);
    if (!son.isValid())
        return;
    grid->setCurrentIndex(son);
    grid->scrollTo(son, QAbstractItemView::PositionAtBottom);
}

// Reads the next page from the cursor of the last run's side and appends it to the model. The
// model hears of the outcome in one of three ways: the page, an empty page marked closed after an
// error, or sayfaGelmedi when the job was not started.
void SorguCalistirma::sayfaIste(qsizetype aKalan, qsizetype aSayfa, std::function<void()> aSonra) {
    const Taraf taraf = m_taraf;
    const quint64 calisma = m_calisma;
    auto sayfa = std::make_shared<SorguCalistirici::Sayfa>();
    const bool basladi = m_form.MotoraIsVer(
        [taraf, aKalan, aSayfa, sayfa](AktarimMotoru &m) {
            *sayfa = SorguCalistirici::Devam(m, taraf, aSayfa, aKalan);
        },
        [this, sayfa, calisma, aSonra](std::exception_ptr hata) {
            // Rows of an earlier run must not be appended under the columns of a newer one.
            if (calisma != m_calisma)
                return;
            if (hata) {
                // The cursor is closed after an error: nothing more comes.
                SorguCalistirici::Sayfa son;
                son.kapandi = true;
                m_model->sayfaEkle(son);
                // Thrown on only after the model knows that the result is closed, so the labels
                // are right even though the read failed.
                std::rethrow_exception(hata);
            }
            m_model->sayfaEkle(*sayfa);
            // Runs only after a successful read, when the new rows are already in the model;
            // sonaGit relies on this to find the last row.
            if (aSonra)
                aSonra();
        });
    if (!basladi)
        m_model->sayfaGelmedi();
}

// Writes one cell through the engine. The model is changed only in the completion, so a refusal,
// an error or a newer run leaves the old value in the grid.
void SorguCalistirma::hucreYaz(int aSatir, int aSutun, const QVariant &aDeger) {
    const Taraf taraf = m_taraf;
    // The firm's own database is only read by a transfer: a change there is confirmed first.
    if (taraf == Taraf::Firma &&
        !Dialogs::current().question(
            SorguCalistirmaMetinleri::KaynagaYazilsinMi(m_durum.calismaDegerleri().FAktCatolog),
            QStringLiteral("Onay"), Dialogs::Buttons::YesNo, Dialogs::Icon::Question))
        return;
    const quint64 calisma = m_calisma;
    // The job gets copies of the editing details and of the row, so it does not reach into the
    // model. The row still holds the values from before the change.
    const SorguCalistirici::Duzenleme duzenleme = m_model->duzenleme();
    const QVariantList satir = m_model->satir(aSatir);
    m_form.MotoraIsVer(
        [taraf, duzenleme, aSutun, aDeger, satir](AktarimMotoru &m) {
            SorguCalistirici::HucreYaz(m, taraf, duzenleme, aSutun, aDeger, satir);
        },
        [this, calisma, aSatir, aSutun, aDeger](std::exception_ptr hata) {
            // After a new run aSatir would point into a different result.
            if (calisma != m_calisma)
                return;
            if (hata) {
                try {
                    std::rethrow_exception(hata);
                } catch (const AppError &e) {
                    Dialogs::current().errorWithDetail(SorguCalistirmaMetinleri::KayitYazilamadi,
                                                       e.message());
                    return;
                }
            }
            m_model->hucreYazildi(aSatir, aSutun, aDeger);
        });
}

// Rebuilds both labels from the model's flags each time, so the order in which the flags change
// does not matter. Several notes can apply at once, each on its own line.
void SorguCalistirma::notuYaz() {
    QStringList notlar;
    if (m_model->kesildi())
        notlar.append(QStringLiteral("Sonucun ilk %1 kaydı gösteriliyor, kalanı okunmadı "
                                     "(Ayarlar.INI [Sorgu] EnCokSatir).")
                          .arg(m_model->enCok()));
    if (m_model->kapandi())
        notlar.append(QStringLiteral("Sonucun kalanı okunmadı: bağlantıda başka bir komut "
                                     "çalıştı."));
    const SorguCalistirici::Duzenleme &d = m_model->duzenleme();
    // The reason is worth showing only to an operator who has switched editing on and has a result
    // in front of them.
    if (m_model->duzenlemeAcik() && m_model->columnCount() > 0 && !d.mumkun && !d.neden.isEmpty())
        notlar.append(d.neden);
    m_not->setText(notlar.join(QLatin1Char('\n')));
    m_not->setVisible(!notlar.isEmpty());

    const bool sonucVar = m_model->columnCount() > 0;
    // A result that ended because of the limit is not complete: with 10000 rows kept and kesildi
    // set, the label says "En az 10.000 satır (tamamı okunmadı)".
    const bool tamami = m_model->bitti() && !m_model->kesildi() && !m_model->kapandi();
    m_satirSayisi->setText(
        sonucVar ? SorguCalistirmaMetinleri::SatirSayisi(m_model->rowCount(), tamami) : QString());
    m_satirSayisi->setVisible(sonucVar);
}
