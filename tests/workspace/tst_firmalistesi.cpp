// The firm list: its layout, its load from a real central database into the chooser, a reply
// that is not a success and a service that fails.
#include "Animasyon.h"
#include "AppError.h"
#include "CentralFixture.h"
#include "FirmaListesi.h"
#include "FirmaListesiVerisi.h"
#include "ImageComboBox.h"
#include "MemTable.h"
#include "ProcedureService.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {
// Answers every call with one fixed reply and notes what the caller saw at that moment.
class FixedReplyService : public ProcedureService {
public:
    // What was true during one call. A progressKind of -1 means that no progress window was open.
    struct Seen {
        QString call;
        QString progressTitle;
        int progressKind = -1;
    };
    // The reply is kept by value and the list by reference. The service belongs to whoever asked
    // the factory for it, so the notes have to live in the test and outlast it.
    FixedReplyService(QString reply, QList<Seen> &seen) : m_reply(std::move(reply)), m_seen(seen) {}
    QByteArray ExecProc(const QString &sqlProc, const QString &, const QString &, const QString &,
                        const QString &) override {
        // Looked up during the call, since the progress window is closed again by the time the
        // loader returns.
        TFrmAnimationForm *form = FrmAnimationForm();
        m_seen.append(
            {sqlProc, form ? form->Baslik() : QString(), form ? int(form->AnimasyonTuru()) : -1});
        return m_reply.toUtf8();
    }

private:
    QString m_reply;
    QList<Seen> &m_seen;
};

// Only the id and the name matter to the tests; the other fields get fixed or derived text, for
// example FIRMA_12 as the database of firm 12.
FirmInfo firm(qint64 id, const QString &name) {
    FirmInfo f;
    f.id = id;
    f.firmaAdi = name;
    f.kullaniciAdi = QStringLiteral("sa");
    f.databaseYolu = QStringLiteral("FIRMA_") + QString::number(id);
    f.connectionString = QStringLiteral("Provider=SQLOLEDB.1");
    f.alanIsmi = QStringLiteral("AND 1=1");
    return f;
}

QStringList itemTexts(const QComboBox &combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out.append(combo.itemText(i));
    return out;
}
} // namespace

class TestFirmaListesi : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void listsFirmsInReplyOrder();
    void keepsItemsAlreadyListed();
    void cutsLongNamesToTheirWidth();
    void failureReplyLeavesChooserEmpty();
    void serviceErrorPassesToCaller();

private:
    // Shared by all tests of the class, so a test that checks the dialogs calls reset() first to
    // drop those of earlier tests.
    ScriptedDialogs m_dialogs;
};

// One row for each of the nine fields, which the count in layout() matches: a new field needs a
// row here and a higher count there. The width of FIRMA_ADI is also what
// cutsLongNamesToTheirWidth() depends on.
void TestFirmaListesi::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("Id") << "Id" << 20;
    QTest::newRow("FIRMA_ADI") << "FIRMA_ADI" << 50;
    QTest::newRow("KULLANICI_ADI") << "KULLANICI_ADI" << 50;
    QTest::newRow("SIFRESI") << "SIFRESI" << 50;
    QTest::newRow("DATABASE_YOLU") << "DATABASE_YOLU" << 50;
    QTest::newRow("ANA_FIRMA") << "ANA_FIRMA" << 1;
    QTest::newRow("CONNECTIONSTRING") << "CONNECTIONSTRING" << 150;
    QTest::newRow("AKTIF") << "AKTIF" << 1;
    QTest::newRow("ALAN_ISMI") << "ALAN_ISMI" << 100;
}

void TestFirmaListesi::layout() {
    QFETCH(QString, name);
    QFETCH(int, width);
    MemTable md(QStringLiteral("mdFirmaListesi"));
    FirmaListesiTanimla(md);
    QCOMPARE(md.fieldCount(), 9);
    const int index = md.fieldIndex(name);
    QCOMPARE(md.field(index).type, MemTable::FieldType::Text);
    QCOMPARE(md.field(index).width, width);
}

void TestFirmaListesi::listsFirmsInReplyOrder() {
    CentralFixture fx;
    // Added out of order; the central list answers by id.
    fx.admin().addFirm(firm(12, QStringLiteral("Ağrı Sağlık")));
    // The firms go in as 12, 7, 3 and must come back as 3, 7, 12. That is numeric order; sorted as
    // text, 12 would come first.
    fx.admin().addFirm(firm(7, QStringLiteral("X")));
    fx.admin().addFirm(firm(3, QStringLiteral("Zümrüt Yazılım")));

    MemTable md(QStringLiteral("mdFirmaListesi"));
    FirmaListesiTanimla(md);
    ImageComboBox chooser;
    m_dialogs.reset();
    FirmaListesiYukle(md, chooser);

    QCOMPARE(itemTexts(chooser),
             QStringList({QStringLiteral("3 - Zümrüt Yazılım"), QStringLiteral("7 - X"),
                          QStringLiteral("12 - Ağrı Sağlık")}));
    QCOMPARE(md.recordCount(), 3);
    // Item and record with the same row number must be the same firm. The id is stored twice in
    // each item, as its value and as its tag.
    for (int row = 0; row < md.recordCount(); ++row) {
        const qint64 id = md.valueAt(row, md.fieldIndex(QStringLiteral("Id"))).toLongLong();
        QCOMPARE(chooser.itemValue(row).toLongLong(), id);
        QCOMPARE(chooser.itemTag(row).toLongLong(), id);
    }
    // Filling chooses nothing; choosing "7 - X" makes 7 the value procedures receive.
    QVERIFY(!chooser.value().isValid());
    chooser.setCurrentIndex(1);
    QCOMPARE(chooser.currentText(), QStringLiteral("7 - X"));
    QCOMPARE(chooser.value().toLongLong(), 7);
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(FrmAnimationForm(), nullptr);
}

// Loading appends to the chooser and does not clear it, so the earlier item stays first and the
// chosen value 1 survives. A caller that wants a fresh list has to empty the chooser itself.
void TestFirmaListesi::keepsItemsAlreadyListed() {
    CentralFixture fx;
    fx.admin().addFirm(firm(7, QStringLiteral("X")));
    MemTable md(QStringLiteral("mdFirmaListesi"));
    FirmaListesiTanimla(md);
    ImageComboBox chooser;
    chooser.addValueItem(QStringLiteral("1 - Eski"), 1, 1);
    chooser.setValue(1);
    FirmaListesiYukle(md, chooser);
    QCOMPARE(itemTexts(chooser),
             QStringList({QStringLiteral("1 - Eski"), QStringLiteral("7 - X")}));
    QCOMPARE(chooser.value().toLongLong(), 1);
}

void TestFirmaListesi::cutsLongNamesToTheirWidth() {
    CentralFixture fx;
    // The administration refuses such a name; an older central database may still hold one.
    const QString name =
        QStringLiteral("Çok Uzun Adlı Sağlık Yazılımları ve Danışmanlık Şirketi A.Ş.");
    // Guards the test's own data: with a name of 50 characters or fewer nothing would be cut and
    // the last check would prove nothing.
    QVERIFY(name.size() > 50);
    {
        // Written straight into the fixture's database file over a second connection, since
        // addFirm() would not take this name. The block ends the life of db and insert before
        // removeDatabase(), which needs every object using the connection to be gone.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("uzun-ad"));
        db.setDatabaseName(fx.databasePath());
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery insert(db);
        QVERIFY(
            insert.prepare(QStringLiteral("INSERT INTO FIRMALAR (Id, FIRMA_ADI) VALUES (5, ?)")));
        insert.addBindValue(name);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("uzun-ad"));

    MemTable md(QStringLiteral("mdFirmaListesi"));
    FirmaListesiTanimla(md);
    ImageComboBox chooser;
    FirmaListesiYukle(md, chooser);
    QCOMPARE(chooser.count(), 1);
    // The cut applies to the name field alone. The prefix is added afterwards, so the item is 54
    // characters long: four for "5 - " and 50 of the name.
    QCOMPARE(chooser.itemText(0), QStringLiteral("5 - ") + name.left(50));
}

void TestFirmaListesi::failureReplyLeavesChooserEmpty() {
    CentralFixture fx;
    QList<FixedReplyService::Seen> seen;
    const QString reply =
        QStringLiteral("{\"SonucKodu\":0,\"Detay\":[{\"Id\":\"7\",\"FIRMA_ADI\":\"X\"}]}");
    // The factory is replaced for the whole process, so the previous one is kept and put back.
    const ProcedureServiceFactory previous = installProcedureServiceFactory(
        [&] { return std::make_unique<FixedReplyService>(reply, seen); });
    MemTable md(QStringLiteral("mdFirmaListesi"));
    FirmaListesiTanimla(md);
    ImageComboBox chooser;
    m_dialogs.reset();
    FirmaListesiYukle(md, chooser);
    // Restored before the checks, because a failing QCOMPARE leaves the function at once and would
    // hand the fixed reply to the next test.
    installProcedureServiceFactory(previous);

    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.at(0).call, QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI"));
    // The call is made under the waiting face, which is gone afterwards.
    QCOMPARE(seen.at(0).progressTitle, QStringLiteral("Firma Listesi Oluşturuluyor."));
    QCOMPARE(seen.at(0).progressKind, int(atBekle));
    QCOMPARE(FrmAnimationForm(), nullptr);
    // The reply does contain firm 7, but result code 0 decides: its rows reach neither the table
    // nor the chooser, and no dialog is shown.
    QCOMPARE(md.recordCount(), 0);
    QCOMPARE(chooser.count(), 0);
    QVERIFY(m_dialogs.shown.isEmpty());
}

void TestFirmaListesi::serviceErrorPassesToCaller() {
    CentralFixture fx;
    ServiceSettings settings = fx.service();
    // Points the service at a file in a folder that the test does not create. SQLite makes a
    // missing file but not a missing folder, so opening it fails.
    settings.centralDatabase = fx.path(QStringLiteral("olmayan/AKTARIM.db"));
    InstallationSettings::writeService(settings);

    MemTable md(QStringLiteral("mdFirmaListesi"));
    FirmaListesiTanimla(md);
    ImageComboBox chooser;
    // The loader does not handle the error itself; showing it is left to the caller. The progress
    // window must still be closed on the way out, as the next check shows.
    QVERIFY_THROWS_EXCEPTION(AppError, FirmaListesiYukle(md, chooser));
    QCOMPARE(FrmAnimationForm(), nullptr);
    QCOMPARE(chooser.count(), 0);
}

QTEST_MAIN(TestFirmaListesi)
#include "tst_firmalistesi.moc"
