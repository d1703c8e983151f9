// The firm's set-up and completion statements run on the target connection: one log row per
// statement with its colour, the timing labels, "Tüm Updateleri Tekrar Çalıştır", and the two
// logs' layout. Real windows over a real central database and real SQLite catalogues; only
// dialogs are scripted.
#include "Animasyon.h"
#include "AppError.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "DurumGozlemcisi.h"
#include "LogTablosu.h"
#include "LogTablosuModeli.h"
#include "NesneBul.h"
#include "TFrmAktarimIslemleri.h"
#include "TabloSatirlari.h"
#include "Tikla.h"
#include "VeritabaniBaglantisi.h"

#include <QAction>
#include <QFont>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

namespace {
using Kind = ScriptedDialogs::Kind;

// Expected text of the single message after a run in which no statement failed. Texts are compared
// whole, so any change of wording in the window must be made here as well.
const QString Tamamlandi = QStringLiteral("Aktarım İşlemi Tamamlandı.");
// Background of a log row whose AktarimBilgisi is 1, the failed state; AcikYesil goes with 0.
const QColor Turuncu(255, 128, 64);
const QColor AcikYesil(192, 220, 192);

// Hidden columns are skipped and the rest come in the model's order, so a column the user dragged
// elsewhere would not change the result.
QStringList gorunenBasliklar(const QTableView &grid) {
    QStringList out;
    for (int i = 0; i < grid.model()->columnCount(); ++i)
        if (!grid.isColumnHidden(i))
            out << grid.model()->headerData(i, Qt::Horizontal).toString();
    return out;
}

// Checks the shape only, two digits three times with colons: "09:05:33" passes, while an empty
// label or "9:05:33" does not. The tests use it to show that a time was written, not which one.
bool saatMi(const QString &metin) {
    static const QRegularExpression saat(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"));
    return saat.match(metin).hasMatch();
}
} // namespace

// Qt Test calls init and cleanup around each test function and each of its data rows, so no row
// sees the database, window or dialogs of the one before. Statements are added to the central
// database, the window is driven through its real buttons, and the results are read from its
// tables, labels and recorded service calls.
class TestUpdateCalistirma : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ortadakiIfadeBasarisiz();
    void bosIfade_data();
    void bosIfade();
    void ikiKezCalistirmaIkiKume();
    void hedefTutulurkenKaydedilmez();
    void bosKume_data();
    void bosKume();
    void basarisizYanit();
    void servisHatasiTamamlandiDemez();
    void kurulumdaServisHatasi();
    void baglantiLoglariBosaltir();
    void firmaSecilmeden();
    void satirStili_data();
    void satirStili();
    void logIzgaralari();

private:
    TFrmAktarimIslemleri &bagliPencere();

    // Declared before m_frm, so that the window is destroyed first even if cleanup did not run.
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
    // ID of the set-up statement in the sample catalogue; connecting logs a row under it, which
    // the expected rows must include.
    qint64 m_kurulumId = 0;
};

void TestUpdateCalistirma::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_ortam->ornekKatalog();
    // The ID is read back instead of being written into the tests, so the expected rows follow
    // whatever the central database assigned.
    m_kurulumId = m_ortam->merkez()
                      .select(QStringLiteral("SELECT ID FROM AKTARIM_FIRMA_SQL WHERE TIP = 0"))
                      .value(0)
                      .toLongLong();
    // The same 12 comes back in the service call that ortadakiIfadeBasarisiz expects.
    m_ortam->ayarlariYaz(QStringLiteral("12"));
}

void TestUpdateCalistirma::cleanup() {
    // The window goes before the environment that opened it and whose databases it uses.
    m_frm.reset();
    m_ortam.reset();
}

// Opens a window and connects it, then forgets the dialogs and service calls this caused, so a
// test sees only what its own click brings about. The update log is not emptied: it already holds
// the row of the set-up statement, and every row count in the callers starts from one.
TFrmAktarimIslemleri &TestUpdateCalistirma::bagliPencere() {
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), {}));
    m_ortam->kutulariDoldur(*m_frm);
    m_ortam->baglan(*m_frm);
    // QFAIL ends in a plain return, which does not fit a function that returns a reference, so
    // qFail is called directly. It records the failure with the dialog texts as the reason, and
    // the function then carries on.
    if (!m_frm->Durum().kaynakBagli())
        QTest::qFail(qPrintable(QStringLiteral("bağlanılamadı: ") +
                                m_ortam->diyaloglar().texts().join(QLatin1String(" | "))),
                     __FILE__, __LINE__);
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();
    return *m_frm;
}

void TestUpdateCalistirma::ortadakiIfadeBasarisiz() {
    // The first writes into the LOG of the catalogue it runs on, naming the source.
    const qint64 a =
        m_ortam->ifadeEkle(2, 1, QStringLiteral("Tamamlama kaydı"),
                           QStringLiteral("INSERT INTO LOG (AD) VALUES ('tamam %frm')"));
    // The failing statement stands between two good ones, so the row after it proves that an error
    // does not stop the run.
    const qint64 b = m_ortam->ifadeEkle(2, 2, QStringLiteral("Olmayan tablo"),
                                        QStringLiteral("INSERT INTO %nrvl.YOK_TABLO VALUES (1)"));
    const qint64 c = m_ortam->ifadeEkle(2, 3, QStringLiteral("Adlar büyük harf"),
                                        QStringLiteral("UPDATE %nrvl.HASTA SET ADI = upper(ADI)"));
    TFrmAktarimIslemleri &f = bagliPencere();
    tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
    CalismaAlaniOrtami::bekle(f);

    // A single fetch brings all three statements. Its last argument, 2, is the kind they were
    // added with.
    QCOMPARE(m_ortam->cagrilar,
             QStringList{QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 12,0,2")});
    // One statement failed: the message says so, not that the transfer completed.
    QCOMPARE(m_ortam->diyaloglar().texts(),
             QStringList{QStringLiteral("Aktarım tamamlanamadı: 0 grup / 1 komut başarısız.")});
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Message);
    QCOMPARE(FrmAnimationForm(), nullptr);

    // The set-up row of the connect, then the three completion rows.
    const MemTable &log = f.Durum().mdUpdateLogBilgisi;
    // The elapsed time differs from run to run and is left out. The fourth field is the result, 0
    // or 1, and the last one the database's error text. That text also shows the replacement of
    // %nrvl: %nrvl.YOK_TABLO reached the database as HEDEF.YOK_TABLO.
    QCOMPARE(tabloSatirlari(log, {LogTablosu::Sure}),
             (QStringList{
                 QStringLiteral("%1|Update||0|Kurulum kaydı|").arg(m_kurulumId),
                 QStringLiteral("%1|Update||0|Tamamlama kaydı|").arg(a),
                 QStringLiteral("%1|Update||1|Olmayan tablo|no such table: HEDEF.YOK_TABLO").arg(b),
                 QStringLiteral("%1|Update||0|Adlar büyük harf|").arg(c)}));
    // Run on the target: its own LOG took the row, with the source's name in it.
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT AD FROM LOG")),
             (QStringList{QStringLiteral("kurulum KAYNAK"), QStringLiteral("tamam KAYNAK")}));
    QVERIFY(
        m_ortam->sec(CalismaAlaniOrtami::Kaynak, QStringLiteral("SELECT AD FROM LOG")).isEmpty());

    // Colours and texts as the grid shows them.
    QAbstractItemModel *m = bul<QTableView>(f, "grdUpdateLogBilgisi")->model();
    // One set-up row and three completion rows, so the failed statement is at index 2.
    QCOMPARE(m->rowCount(), 4);
    const QList<QColor> renkler = {AcikYesil, AcikYesil, Turuncu, AcikYesil};
    // The style belongs to the whole row, so each cell is checked, not just the one with the
    // result text.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            QCOMPARE(i.data(Qt::BackgroundRole).value<QColor>(), renkler.at(r));
            QCOMPARE(i.data(Qt::FontRole).value<QFont>().bold(), r == 2);
        }
    }
    QCOMPARE(m->index(2, LogTablosuModeli::SutunBilgi).data(Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::black));
    QCOMPARE(m->index(2, LogTablosuModeli::SutunBilgi).data().toString(),
             QStringLiteral("İşlem Başarısız !!!"));
    QCOMPARE(m->index(1, LogTablosuModeli::SutunBilgi).data().toString(),
             QStringLiteral("İşlem Başarılı"));

    QVERIFY(saatMi(bul<QLabel>(f, "lblUpdateBaslamaZamani")->text()));
    QVERIFY(saatMi(bul<QLabel>(f, "lblUpdatebitisZamani")->text()));
    // The suffix " Sn." is four characters long, so chopped(4) leaves the number: "0 Sn." gives 0.
    // The exact value depends on the machine and is not compared.
    QVERIFY(bul<QLabel>(f, "lblUpdateGecensure")->text().endsWith(QLatin1String(" Sn.")));
    QVERIFY(bul<QLabel>(f, "lblUpdateGecensure")->text().chopped(4).toInt() >= 0);
}

void TestUpdateCalistirma::bosIfade_data() {
    // Both texts consist of white space without being empty, so a plain test for an empty string
    // would let them through.
    QTest::addColumn<QString>("sql");
    QTest::newRow("boşluklar") << QStringLiteral("   ");
    QTest::newRow("satır sonları ve sekmeler") << QStringLiteral("\n\t \r\n");
}

// A statement without any text is not reported as done: an orange row saying so, and the next
// statement still runs.
void TestUpdateCalistirma::bosIfade() {
    QFETCH(QString, sql);
    // The central database keeps no such statement; another service may still send one.
    const QJsonObject bos{{QStringLiteral("ID"), QStringLiteral("71")},
                          {QStringLiteral("SQL"), sql},
                          {QStringLiteral("UPDATEBILGISI"), QStringLiteral("Boş ifade")}};
    const QJsonObject sonraki{
        {QStringLiteral("ID"), QStringLiteral("72")},
        {QStringLiteral("SQL"), QStringLiteral("INSERT INTO LOG (AD) VALUES ('tamam')")},
        {QStringLiteral("UPDATEBILGISI"), QStringLiteral("Tamamlama kaydı")}};
    // SonucKodu 1 marks the reply as successful; basarisizYanit sends 0 and its statement is not
    // run.
    const QString yanit = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("SonucKodu"), 1},
                                  {QStringLiteral("Detay"), QJsonArray{bos, sonraki}}})
            .toJson(QJsonDocument::Compact));
    const qint64 a = 71, b = 72;
    TFrmAktarimIslemleri &f = bagliPencere();
    // Set after bagliPencere, so the set-up call of the connect gets its normal answer. Only the
    // completion fetch is replaced; nullopt leaves other calls as they are. The lambda holds yanit
    // by reference and must not be called once this function has returned.
    m_ortam->yanit = [&](const QString &cagri) -> std::optional<QString> {
        if (cagri.endsWith(QLatin1String(",0,2")))
            return yanit;
        return std::nullopt;
    };
    tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
    CalismaAlaniOrtami::bekle(f);
    // mid(1) drops the set-up row left by the connect.
    QCOMPARE(tabloSatirlari(f.Durum().mdUpdateLogBilgisi, {LogTablosu::Sure}).mid(1),
             (QStringList{
                 QStringLiteral("%1|Update||1|Boş ifade|Çalıştırılacak komut metni boş.").arg(a),
                 QStringLiteral("%1|Update||0|Tamamlama kaydı|").arg(b)}));
}

void TestUpdateCalistirma::ikiKezCalistirmaIkiKume() {
    // Neither statement changes any data: ID = ID writes back the same value and WHERE 0 matches
    // no row. They can therefore run twice with the same outcome.
    m_ortam->ifadeEkle(2, 1, QStringLiteral("Bir"),
                       QStringLiteral("UPDATE %nrvl.HASTA SET ID = ID"));
    m_ortam->ifadeEkle(2, 2, QStringLiteral("İki"),
                       QStringLiteral("DELETE FROM %nrvl.LOG WHERE 0"));
    TFrmAktarimIslemleri &f = bagliPencere();
    tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
    CalismaAlaniOrtami::bekle(f);
    tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(m_ortam->diyaloglar().texts(), (QStringList{Tamamlandi, Tamamlandi}));
    QCOMPARE(m_ortam->cagrilar.size(), 2);
    const MemTable &log = f.Durum().mdUpdateLogBilgisi;
    // The second run adds to the log instead of replacing it: 1 set-up row + 2 runs × 2 statements
    // = 5.
    QCOMPARE(log.recordCount(), 5);
    const int aciklama = log.fieldIndex(LogTablosu::AktarimAciklama);
    QStringList aciklamalar;
    for (int r = 0; r < log.recordCount(); ++r)
        aciklamalar << log.valueAt(r, aciklama);
    QCOMPARE(aciklamalar, (QStringList{"Kurulum kaydı", "Bir", "İki", "Bir", "İki"}));
}

// Another run holds the target: the completion statements are refused with the lock's text
// before a run is recorded, the central database is asked or the target written.
void TestUpdateCalistirma::hedefTutulurkenKaydedilmez() {
    m_ortam->ifadeEkle(2, 1, QStringLiteral("Bir"),
                       QStringLiteral("INSERT INTO LOG (AD) VALUES ('tamam')"));
    TFrmAktarimIslemleri &f = bagliPencere();
    const QString sayim = QStringLiteral("SELECT count(*) FROM AKTARIM_CALISMALARI");
    // Both snapshots are taken after connecting, so whatever the connect itself recorded or wrote
    // is part of the baseline.
    const QStringList kayitlar = m_ortam->merkez().select(sayim);
    const QStringList hedefLogu =
        m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT AD FROM LOG"));

    // A second connection to the same target catalogue in the same folder plays the other run. Its
    // lock must be held until the click has been fully handled; released earlier, it would let the
    // statements through.
    VeritabaniBaglantisi baska;
    baska.setServer(m_ortam->klasor());
    baska.setCatalogues(CalismaAlaniOrtami::Hedef, QString());
    baska.open();
    QVERIFY(baska.lockTarget());
    tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
    CalismaAlaniOrtami::bekle(f);
    baska.unlockTarget();

    const QStringList metinler = m_ortam->diyaloglar().texts();
    // Only the telling word is looked for, but there must be exactly one dialog, so a completion
    // message after the refusal would fail too.
    QVERIFY2(metinler.size() == 1 && metinler.at(0).contains(QStringLiteral("kullanılıyor")),
             qPrintable(metinler.join(u'|')));
    QCOMPARE(m_ortam->merkez().select(sayim), kayitlar);
    QVERIFY2(m_ortam->cagrilar.isEmpty(), qPrintable(m_ortam->cagrilar.join(u'\n')));
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT AD FROM LOG")),
             hedefLogu);
}

void TestUpdateCalistirma::bosKume_data() {
    QTest::addColumn<bool>("tamamlama");
    QTest::newRow("kurulum, bağlanırken") << false;
    QTest::newRow("tamamlama, düğmeyle") << true;
}

void TestUpdateCalistirma::bosKume() {
    QFETCH(bool, tamamlama);
    // The firm has no statements of the kind the run fetches.
    if (!tamamlama)
        m_ortam->merkezdeCalistir(QStringLiteral("DELETE FROM AKTARIM_FIRMA_SQL WHERE TIP = 0"));
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), {}));
    TFrmAktarimIslemleri &f = *m_frm;
    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    QVERIFY(f.Durum().kaynakBagli());
    m_ortam->diyaloglar().reset();
    if (tamamlama) {
        QCOMPARE(f.Durum().mdUpdateLogBilgisi.recordCount(), 1);
        // The connect has already logged a row and written both times. They are cleared so that
        // the checks below can only be met by the button's own run.
        f.Durum().mdUpdateLogBilgisi.clear();
        bul<QLabel>(f, "lblUpdateBaslamaZamani")->clear();
        bul<QLabel>(f, "lblUpdatebitisZamani")->clear();
        tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
        CalismaAlaniOrtami::bekle(f);
        QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{Tamamlandi});
    } else {
        QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    }
    // With nothing to run there is no log row, yet the run still writes its start, end and a
    // duration of zero.
    QCOMPARE(f.Durum().mdUpdateLogBilgisi.recordCount(), 0);
    QVERIFY(saatMi(bul<QLabel>(f, "lblUpdateBaslamaZamani")->text()));
    QVERIFY(saatMi(bul<QLabel>(f, "lblUpdatebitisZamani")->text()));
    QCOMPARE(bul<QLabel>(f, "lblUpdateGecensure")->text(), QStringLiteral("0 Sn."));
    QCOMPARE(FrmAnimationForm(), nullptr);
}

// A reply with SonucKodu 0 counts as having no statements, even though its Detay holds one. The
// run then ends like an empty one, with the completion message and zero seconds.
void TestUpdateCalistirma::basarisizYanit() {
    m_ortam->ifadeEkle(2, 1, QStringLiteral("Bir"),
                       QStringLiteral("INSERT INTO LOG (AD) VALUES ('çalışmamalı')"));
    TFrmAktarimIslemleri &f = bagliPencere();
    m_ortam->yanit = [](const QString &) -> std::optional<QString> {
        return QStringLiteral("{\"SonucKodu\":0,\"Detay\":[{\"ID\":\"9\",\"SQL\":\"DELETE FROM "
                              "LOG\",\"UPDATEBILGISI\":\"Sil\"}]}");
    };
    tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{Tamamlandi});
    QCOMPARE(f.Durum().mdUpdateLogBilgisi.recordCount(), 1);
    QCOMPARE(f.Durum().mdAktarimAyarlari.recordCount(), 0);
    // The row from the connect is still there and alone: neither the DELETE in the reply nor the
    // stored INSERT reached the target.
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT AD FROM LOG")),
             QStringList{QStringLiteral("kurulum KAYNAK")});
    QCOMPARE(bul<QLabel>(f, "lblUpdateGecensure")->text(), QStringLiteral("0 Sn."));
}

void TestUpdateCalistirma::servisHatasiTamamlandiDemez() {
    TFrmAktarimIslemleri &f = bagliPencere();
    // The connect filled both labels; without clearing them, the old end time would hide that this
    // run never wrote one.
    bul<QLabel>(f, "lblUpdateBaslamaZamani")->clear();
    bul<QLabel>(f, "lblUpdatebitisZamani")->clear();
    // The return type has to be spelled out: the body only throws, so the compiler would deduce
    // void, which does not convert to the optional the hook expects.
    m_ortam->yanit = [](const QString &) -> std::optional<QString> {
        throw AppError(QStringLiteral("Servise ulaşılamadı."));
    };
    tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{QStringLiteral("Servise ulaşılamadı.")});
    // A service error is shown as a general error, unlike failed statements, which are counted in
    // an ordinary message.
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::GeneralError);
    // The start was written before the call; the end never came.
    QVERIFY(saatMi(bul<QLabel>(f, "lblUpdateBaslamaZamani")->text()));
    QCOMPARE(bul<QLabel>(f, "lblUpdatebitisZamani")->text(), QString());
    QCOMPARE(f.Durum().mdUpdateLogBilgisi.recordCount(), 1);
}

void TestUpdateCalistirma::kurulumdaServisHatasi() {
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), {"ActAktarim"}));
    TFrmAktarimIslemleri &f = *m_frm;
    m_ortam->kutulariDoldur(f);
    m_ortam->diyaloglar().reset();
    // Only the fetch of the statements fails; the other calls of the connect are answered
    // normally. The hook must be in place before baglan, because the set-up statements are fetched
    // there.
    m_ortam->yanit = [](const QString &cagri) -> std::optional<QString> {
        if (cagri.contains(QLatin1String("sp_AKTARIMFIRMASQL")))
            throw AppError(QStringLiteral("Servise ulaşılamadı."));
        return std::nullopt;
    };
    m_ortam->baglan(f);
    const ScriptedDialogs &d = m_ortam->diyaloglar();
    QCOMPARE(d.texts(),
             (QStringList{QStringLiteral("Ayarlar Kaydedilsinmi ?"),
                          QStringLiteral("Açılış Sırasında Hata Oluştu.. Servise ulaşılamadı.")}));
    QCOMPARE(d.shown.at(1).kind, Kind::Message);
    // Connected, listed and emptied, but the rights were not applied.
    QVERIFY(f.Durum().kaynakBagli());
    QCOMPARE(f.Durum().mdSqlList.recordCount(), 3);
    QVERIFY(bul<QGroupBox>(f, "grbAktarimIslem")->isVisible());
    // The rights are asked for after the set-up statements, so the error means that call is never
    // made and the actions below stay disabled.
    QVERIFY(m_ortam->cagrilari(QStringLiteral("sp_KULLANICIYETKI")).isEmpty());
    QVERIFY(!bul<QAction>(f, "ActKullaniciIslemleri")->isEnabled());
    QVERIFY(!bul<QAction>(f, "AcSqlCalistir")->isEnabled());
    QCOMPARE(FrmAnimationForm(), nullptr);
}

void TestUpdateCalistirma::baglantiLoglariBosaltir() {
    m_ortam->ifadeEkle(2, 1, QStringLiteral("Bir"),
                       QStringLiteral("UPDATE %nrvl.HASTA SET ID = ID"));
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), {}));
    TFrmAktarimIslemleri &f = *m_frm;
    // Before connecting the target is closed: the completion statement fails and is logged.
    tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(tabloSatirlari(f.Durum().mdUpdateLogBilgisi).size(), 1);
    QVERIFY(tabloSatirlari(f.Durum().mdUpdateLogBilgisi).at(0).contains(QLatin1String("|1|Bir")));
    // A row is put into the transfer log by hand, so that there is something for the connect to
    // empty.
    MemTable &aktarim = f.Durum().mdAktarimLogBilgisi;
    aktarim.append();
    aktarim.setValue(LogTablosu::Id, QStringLiteral("5"));
    aktarim.setValue(LogTablosu::AktarimBilgisi, QStringLiteral("0"));
    aktarim.post();

    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    // Both logs are emptied before the set-up statements run: the transfer log ends with no row,
    // the update log with just the new set-up row, and the failed "Bir" is gone.
    QCOMPARE(aktarim.recordCount(), 0);
    QCOMPARE(tabloSatirlari(f.Durum().mdUpdateLogBilgisi, {LogTablosu::Sure}),
             QStringList{QStringLiteral("%1|Update||0|Kurulum kaydı|").arg(m_kurulumId)});
}

// Drives the engine without a window, over a fresh state in which no firm has been chosen. The
// empty firm number fails to convert before the service is called, but after the start time has
// been reported, so there is a start, no end and no log row.
void TestUpdateCalistirma::firmaSecilmeden() {
    CalismaAlaniDurumu durum;
    DurumGozlemcisi gozlemci(durum);
    AktarimMotoru motor(gozlemci);
    m_ortam->cagrilar.clear();
    try {
        motor.UpdateleriCalistir(durum.calismaDegerleri(), true);
        QFAIL("dönüşüm hatası bekleniyordu");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), QStringLiteral("'' is not a valid integer value"));
    }
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QVERIFY(saatMi(gozlemci.zamanlar.value(ZamanEtiketi::UpdateBaslangic)));
    QVERIFY(!gozlemci.zamanlar.contains(ZamanEtiketi::UpdateBitis));
    QCOMPARE(durum.mdUpdateLogBilgisi.recordCount(), 0);
}

void TestUpdateCalistirma::satirStili_data() {
    QTest::addColumn<QString>("bilgi");
    QTest::addColumn<QColor>("zemin");
    QTest::addColumn<QColor>("yazi");
    QTest::addColumn<bool>("kalin");
    // An invalid QColor in a data row means that the style sets no colour of its own.
    QTest::newRow("başarısız") << "1" << Turuncu << QColor(Qt::black) << true;
    QTest::newRow("başarılı") << "0" << AcikYesil << QColor() << false;
    QTest::newRow("boş") << "" << QColor() << QColor() << false;
}

void TestUpdateCalistirma::satirStili() {
    QFETCH(QString, bilgi);
    QFETCH(QColor, zemin);
    QFETCH(QColor, yazi);
    QFETCH(bool, kalin);
    MemTable log(QStringLiteral("mdAktarimLogBilgisi"));
    LogTablosu::Tanimla(log);
    log.open();
    log.append();
    log.setValue(LogTablosu::AktarimBilgisi, bilgi);
    log.post();
    const MemTableModel::RowStyle stil = LogTablosu::SatirStili(log, 0);
    // value_or turns an unset colour into an invalid QColor, which compares equal to the one in
    // the data row.
    QCOMPARE(stil.background.value_or(QColor()), zemin);
    QCOMPARE(stil.foreground.value_or(QColor()), yazi);
    QCOMPARE(stil.bold, kalin);
}

void TestUpdateCalistirma::logIzgaralari() {
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), {}));
    TFrmAktarimIslemleri &f = *m_frm;
    // The transfer grid shows two columns more than the update grid, "Aktarılan" and "Kayıt S.".
    QCOMPARE(gorunenBasliklar(*bul<QTableView>(f, "grdLogList")),
             (QStringList{"Id", "Aktarılan", "Kayıt S.", "Bilgi", "Açıklama", "Süre"}));
    QCOMPARE(gorunenBasliklar(*bul<QTableView>(f, "grdUpdateLogBilgisi")),
             (QStringList{"Id", "Bilgi", "Açıklama", "Süre"}));
    QCOMPARE(bul<QTableView>(f, "grdLogList")->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(bul<QTableView>(f, "grdUpdateLogBilgisi")->editTriggers(),
             QAbstractItemView::NoEditTriggers);
    // The texts of the log are cut to their width.
    MemTable &log = f.Durum().mdAktarimLogBilgisi;
    log.append();
    log.setValue(LogTablosu::AktarimAciklama, QString(150, QLatin1Char('x')));
    // Milliseconds kept as text: 2449 is 2.449 seconds, shown below as "2,4 sn" with a decimal
    // comma.
    log.setValue(LogTablosu::Sure, QStringLiteral("2449"));
    log.post();
    QCOMPARE(log.value(LogTablosu::AktarimAciklama).size(), 100);
    // The elapsed time in seconds with one decimal; a row without one shows nothing.
    QAbstractItemModel *m = bul<QTableView>(f, "grdLogList")->model();
    QCOMPARE(m->index(0, LogTablosuModeli::SutunSure).data().toString(), QStringLiteral("2,4 sn"));
    // This second row gets no elapsed time, so its cell must be empty and not "0,0 sn".
    log.append();
    log.post();
    QCOMPARE(m->index(1, LogTablosuModeli::SutunSure).data().toString(), QString());
}

// Creates the application object that the windows need and runs the slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestUpdateCalistirma)
#include "tst_updatecalistirma.moc"
