/*
 * Sets up, drives and takes down the surroundings of a workspace test. The catalogue helpers write
 * SQLite files into one temporary folder, while the group and statement helpers write central
 * database rows whose SQL reaches those catalogues through the placeholders %frm, %nrvl and %s.
 * The same folder path goes into the settings file and into the window's server box, so the window
 * works on the files the test fills and reads back. The window helpers then press the connect
 * button and keep handling events until the engine's work is over.
 */
#include "CalismaAlaniOrtami.h"
#include "Tikla.h"

#include "EmbeddedProcedureService.h"
#include "ImageComboBox.h"
#include "IniFile.h"
#include "KayitliServis.h"
#include "NesneBul.h"
#include "ProcedureService.h"
#include "SqliteCalistir.h"
#include "TFrmAktarimIslemleri.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

// The scripted dialogs come first and, in the destructor, go last, so they are in place for the
// whole life of the central database. cagrilar and yanit are handed over while still empty; a test
// reads the one and fills the other later.
CalismaAlaniOrtami::CalismaAlaniOrtami() {
    m_diyaloglar = std::make_unique<ScriptedDialogs>();
    m_merkez = std::make_unique<CentralFixture>();
    FirmInfo firma;
    firma.id = FirmaId;
    firma.firmaAdi = QStringLiteral("Örnek Yazılım");
    m_merkez->admin().addFirm(firma);
    FirmInfo diger;
    diger.id = 3;
    diger.firmaAdi = QStringLiteral("Şifa Yazılım");
    m_merkez->admin().addFirm(diger);
    // The apostrophe and the non-ASCII letter mean that this password only arrives intact where
    // quoting and encoding are handled.
    InstallationSettings::writeTargetPassword(QStringLiteral("Hedef'Şifre"));
    kayitliServisKur(m_merkez->databasePath(), cagrilar, yanit);
}

// The order matters: the service factory was set up with the central database's path and this
// object's members, so it is uninstalled before any of them goes away.
CalismaAlaniOrtami::~CalismaAlaniOrtami() {
    installProcedureServiceFactory(nullptr);
    m_merkez.reset();
    m_diyaloglar.reset();
}

// Calling this again for an existing catalogue adds to it, which aktarimDunyasi relies on when it
// extends the files ornekKatalog made.
void CalismaAlaniOrtami::katalogOlustur(const QString &ad, const QStringList &sql) {
    const QString dosya = m_klasor.filePath(ad + QStringLiteral(".db"));
    // SQLite writes nothing to a new file until a statement changes it, so an empty list is
    // replaced by a harmless write that leaves a real database file behind.
    sqliteCalistir(dosya,
                   sql.isEmpty() ? QStringList{QStringLiteral("PRAGMA user_version=1")} : sql);
}

QStringList CalismaAlaniOrtami::sec(const QString &katalog, const QString &sql) const {
    return sqliteCalistir(m_klasor.filePath(katalog + QStringLiteral(".db")), {sql});
}

// Goes straight to the database file instead of through merkez().admin(); the values bind to the
// question marks in order.
void CalismaAlaniOrtami::merkezdeCalistir(const QString &sql, const QVariantList &degerler) {
    sqliteCalistir(m_merkez->databasePath(), {sql}, degerler);
}

qint64 CalismaAlaniOrtami::grupEkle(const Grup &g) {
    // The columns take empty texts, never NULL.
    const auto metin = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    // Without an id a NULL is bound and the table hands out the number itself. The group name is
    // not passed through metin, so it has to be a non-null text.
    merkezdeCalistir(
        QStringLiteral("INSERT INTO AKTARIM_GRUPLARI (ID, FIRMA_ID, GRUP_ADI, GRUP_ACIKLAMA, "
                       "AKTARIM_SIRA, EKLEME_TARIHI, FIRMASQL, NORVALESQL, INSERTSQL, "
                       "TRUNCATE_SQL) VALUES (?, ?, ?, ?, ?, '2024-01-01 10:00:00', ?, ?, ?, ?)"),
        {g.id ? QVariant(*g.id) : QVariant(), FirmaId, g.grupAdi, metin(g.aciklama), g.sira,
         metin(g.firmaSql), metin(g.norvaleSql), metin(g.insertSql), metin(g.truncateSql)});
    // The new row is found again by firm and order number, so each group needs a sira of its own
    // within the firm.
    return merkez()
        .select(QStringLiteral("SELECT ID FROM AKTARIM_GRUPLARI WHERE FIRMA_ID = %1 AND "
                               "AKTARIM_SIRA = %2")
                    .arg(FirmaId)
                    .arg(g.sira))
        .value(0)
        .toLongLong();
}

// grupId counts only for tip 1; for the other kinds it is ignored and GRUP_ID stays NULL.
qint64 CalismaAlaniOrtami::ifadeEkle(int tip, int sira, const QString &bilgi, const QString &sql,
                                     qint64 grupId) {
    merkezdeCalistir(QStringLiteral("INSERT INTO AKTARIM_FIRMA_SQL (FIRMA_ID, GRUP_ID, TIP, SIRA, "
                                    "UPDATEBILGISI, SQL) VALUES (?, ?, ?, ?, ?, ?)"),
                     {FirmaId, tip == 1 ? QVariant(grupId) : QVariant(), tip, sira, bilgi, sql});
    // Takes the highest id as the row just written, which holds as long as ids grow and nothing
    // else inserts in between.
    return merkez()
        .select(QStringLiteral("SELECT max(ID) FROM AKTARIM_FIRMA_SQL"))
        .value(0)
        .toLongLong();
}

QList<qint64> CalismaAlaniOrtami::ornekKatalog() {
    // The rows name no ID, so SQLite numbers Ali, Ayşe and Zeynep 1, 2 and 3. Both catalogues get
    // a LOG table, so a statement run in the wrong one leaves its row there to be seen.
    katalogOlustur(Kaynak,
                   {QStringLiteral("CREATE TABLE HASTALAR (ID INTEGER PRIMARY KEY, ADI TEXT)"),
                    QStringLiteral("INSERT INTO HASTALAR (ADI) VALUES ('Ali'), ('Ayşe'), "
                                   "('Zeynep')"),
                    QStringLiteral("CREATE TABLE LOG (AD TEXT)")});
    katalogOlustur(Hedef, {QStringLiteral("CREATE TABLE HASTA (ID INTEGER, ADI TEXT)"),
                           QStringLiteral("CREATE TABLE LOG (AD TEXT)")});
    QList<qint64> gruplar;
    // The values follow the field order of Grup: name, order, source query, target query, insert,
    // delete, description, id. Neighbouring texts swapped by mistake would still compile.
    gruplar << grupEkle({QStringLiteral("Hastalar"),
                         1,
                         QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR"),
                         QStringLiteral("SELECT * FROM %nrvl.HASTA"),
                         QStringLiteral("INSERT INTO %nrvl.HASTA (ID, ADI) %s"),
                         QStringLiteral("DELETE FROM %s.HASTA"),
                         QStringLiteral("Hasta kartları"),
                         {}});
    // The tables of this group and the next are not created here; aktarimDunyasi adds them. With
    // ornekKatalog alone only "Hastalar" has its tables.
    gruplar << grupEkle({QStringLiteral("Muayeneler"),
                         2,
                         QStringLiteral("SELECT * FROM %frm.MUAYENELER"),
                         QStringLiteral("SELECT * FROM %nrvl.MUAYENE"),
                         QStringLiteral("INSERT INTO %nrvl.MUAYENE %s"),
                         QStringLiteral("DELETE FROM %s.MUAYENE"),
                         QStringLiteral("Muayeneler"),
                         {}});
    gruplar << grupEkle({QStringLiteral("Aşılar"),
                         3,
                         QStringLiteral("SELECT * FROM %frm.ASILAR"),
                         QStringLiteral("SELECT * FROM %nrvl.ASI"),
                         QStringLiteral("INSERT INTO %nrvl.ASI %s"),
                         QStringLiteral("DELETE FROM %s.ASI"),
                         QStringLiteral("Aşı kayıtları"),
                         {}});
    // SQLite's built-in upper() changes ASCII letters only, so 'Ayşe' becomes 'AYşE', whereas
    // 'Ali' becomes 'ALI'.
    ifadeEkle(1, 1, QStringLiteral("Adlar büyük harf"),
              QStringLiteral("UPDATE %nrvl.HASTA SET ADI = upper(ADI)"), gruplar.at(0));
    ifadeEkle(1, 2, QStringLiteral("Boş adlar"),
              QStringLiteral("DELETE FROM %nrvl.HASTA WHERE ADI = ''"), gruplar.at(0));
    // The order number starts at 1 again because it counts within a group.
    ifadeEkle(1, 1, QStringLiteral("Muayene tarihleri"),
              QStringLiteral("UPDATE %nrvl.MUAYENE SET TARIH = TARIH"), gruplar.at(1));
    ifadeEkle(0, 1, QStringLiteral("Kurulum kaydı"),
              QStringLiteral("INSERT INTO LOG (AD) VALUES ('kurulum %frm')"));
    return gruplar;
}

// Only the last digit of the national id number varies, which gives room for ten operators: the
// first gets 10000000001, the ninth 10000000009, the tenth 10000000000.
qint64 CalismaAlaniOrtami::operatorEkle(const QString &girisAdi, const QStringList &yetkiler) {
    OperatorInfo o;
    // A distinct national id number per operator.
    o.tcKimlikNo = QStringLiteral("1000000000%1").arg(++m_sonrakiOperator % 10);
    o.adi = QStringLiteral("Deneme");
    o.soyadi = girisAdi;
    o.girisAdi = girisAdi;
    const qint64 id =
        m_merkez->admin().addOperator(o, QStringLiteral("Gizli Şifre 1"), PasswordCost::minimum());
    // An empty list grants nothing, which leaves an operator without rights.
    if (!yetkiler.isEmpty())
        m_merkez->admin().grantRights(girisAdi, yetkiler);
    return id;
}

void CalismaAlaniOrtami::ayarlariYaz(const QString &aktFirma, const QString &norvaleKatalog,
                                     const QString &kaynakKatalog) {
    IniFile ini(InstallationSettings::filePath());
    ini.writeString(QStringLiteral("Tembrix"), QStringLiteral("UserID"), QStringLiteral("norvale"));
    ini.writeString(QStringLiteral("Tembrix"), QStringLiteral("DataSource"), klasor());
    ini.writeString(QStringLiteral("Tembrix"), QStringLiteral("Catolog"), norvaleKatalog);
    ini.writeString(QStringLiteral("AktarilanFirma"), QStringLiteral("AktFirma"), aktFirma);
    ini.writeString(QStringLiteral("AktarilanFirma"), QStringLiteral("AktUserId"),
                    QStringLiteral("sa"));
    ini.writeString(QStringLiteral("AktarilanFirma"), QStringLiteral("AktDataSource"), klasor());
    ini.writeString(QStringLiteral("AktarilanFirma"), QStringLiteral("AktCatolog"), kaynakKatalog);
}

// The name must be followed by a space or end the call, so asking for a procedure does not also
// return those whose longer names begin with it.
QStringList CalismaAlaniOrtami::cagrilari(const QString &prosedur) const {
    QStringList out;
    for (const QString &c : cagrilar)
        if (c.startsWith(QStringLiteral("EXEC AKTARIM.dbo.") + prosedur + QLatin1Char(' ')) ||
            c == QStringLiteral("EXEC AKTARIM.dbo.") + prosedur)
            out << c;
    return out;
}

std::unique_ptr<TFrmAktarimIslemleri> CalismaAlaniOrtami::pencereAc(qint64 kullaniciId) {
    auto frm = std::make_unique<TFrmAktarimIslemleri>();
    // Set before show(), so the id is already there for whatever the window does on appearing.
    frm->lvKullaniciId = int(kullaniciId);
    frm->resize(1400, 850);
    // Modal, as the program shows it: the window system's requests to other windows are judged
    // against it.
    frm->setWindowModality(Qt::ApplicationModal);
    frm->show();
    if (!QTest::qWaitForWindowExposed(frm.get()))
        qWarning("pencere görünmedi");
    return frm;
}

void CalismaAlaniOrtami::kutulariDoldur(TFrmAktarimIslemleri &frm, const QString &norvaleKatalog,
                                        const QString &kaynakKatalog, const QString &kullaniciAdi) {
    bul<ImageComboBox>(frm, "ImgFirmaBilgisi")->setValue(FirmaId);
    bul<QPlainTextEdit>(frm, "edtDataSource")->setPlainText(klasor());
    bul<QLineEdit>(frm, "EdtKullaniciAdi")->setText(kullaniciAdi);
    bul<QLineEdit>(frm, "EdtSifresi")->setText(QStringLiteral("kaynak şifresi"));
    bul<QLineEdit>(frm, "edtNorvaleCatolog")->setText(norvaleKatalog);
    // edtHost takes the source catalogue's name; the server text went into edtDataSource above.
    bul<QLineEdit>(frm, "edtHost")->setText(kaynakKatalog);
}

void CalismaAlaniOrtami::baglan(TFrmAktarimIslemleri &frm) {
    tikla(bul<QPushButton>(frm, "btnBaglan"));
    // If the click started no work, this returns at once.
    bekle(frm);
}

void CalismaAlaniOrtami::ekranGoruntusu(QWidget &w, const QString &ad) {
    const QString klasor = qEnvironmentVariable("AKTARIM_EKRAN_GORUNTUSU");
    if (klasor.isEmpty())
        return;
    // Pending layout and paint events are handled first, so the picture shows the current state.
    QCoreApplication::processEvents();
    w.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
}

void CalismaAlaniOrtami::kapatmaIstegi(QWidget &w) {
    QWindow *pencere = w.windowHandle();
    // A widget has no window handle before its native window exists, so `w` must be a top-level
    // window that has been shown.
    if (!pencere)
        qFatal("%s has no platform window", qPrintable(w.objectName()));
    // Synchronous delivery means the request has been dealt with when this returns, and a test can
    // check the outcome on its next line.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(pencere);
}

void CalismaAlaniOrtami::bekle(TFrmAktarimIslemleri &frm) {
    // The engine's work ends on its own; the window's thread keeps handling what it reports.
    QDeadlineTimer sinir(std::chrono::minutes(10));
    // The deadline is checked between rounds of event handling of about 50 ms each; work that
    // never ends aborts the whole test program after ten minutes.
    while (frm.calisiyor()) {
        if (sinir.hasExpired())
            qFatal("the engine's work did not end");
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
}

// Call it once per object, since a second CREATE TABLE for the same name fails. The three groups
// have 3, 2 and 4 source rows, so their counts cannot be mistaken for one another.
QList<qint64> CalismaAlaniOrtami::aktarimDunyasi(qint64 *tamamlamaId) {
    const QList<qint64> gruplar = ornekKatalog();
    katalogOlustur(
        Kaynak,
        {QStringLiteral("CREATE TABLE MUAYENELER (ID INTEGER, TARIH TEXT)"),
         QStringLiteral("INSERT INTO MUAYENELER VALUES (1, '2024-01-02'), (2, '2024-02-03')"),
         QStringLiteral("CREATE TABLE ASILAR (ID INTEGER, KOD TEXT)"),
         QStringLiteral("INSERT INTO ASILAR VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')")});
    // The doubled apostrophe is SQL quoting: the stored surname is O'Brien.
    katalogOlustur(
        Hedef,
        {QStringLiteral("CREATE TABLE MUAYENE (ID INTEGER, TARIH TEXT)"),
         QStringLiteral("CREATE TABLE ASI (ID INTEGER, KOD TEXT)"),
         QStringLiteral("CREATE TABLE S_PERSONEL (PERSONELADI TEXT, PERSONELSOYADI TEXT, "
                        "TCKIMLIKNO TEXT, AILEHEKIMIKODU TEXT, TELEFONCEP TEXT, GOREVI TEXT)"),
         QStringLiteral("INSERT INTO S_PERSONEL VALUES ('Ayşe', 'O''Brien', '12345678901', "
                        "'AH1', '555', 'DR')")});
    const qint64 tamamlama = ifadeEkle(2, 1, QStringLiteral("Tamamlama kaydı"),
                                       QStringLiteral("INSERT INTO LOG (AD) VALUES ('tamam')"));
    if (tamamlamaId)
        *tamamlamaId = tamamlama;
    return gruplar;
}

// Only returns the statements, schemas first because the tables go into them; the groups in the
// central database still come from aktarimDunyasi. Patient ids are written out because an INTEGER
// PRIMARY KEY does not number itself in PostgreSQL. A change to the SQLite world's tables or rows
// has to be repeated here to keep both alike.
QStringList CalismaAlaniOrtami::aktarimDunyasiSemalari(const QString &h, const QString &k) {
    return {QStringLiteral("CREATE SCHEMA %1").arg(h),
            QStringLiteral("CREATE SCHEMA %1").arg(k),
            QStringLiteral("CREATE TABLE %1.HASTALAR (ID INTEGER PRIMARY KEY, ADI TEXT)").arg(k),
            QStringLiteral("INSERT INTO %1.HASTALAR VALUES (1, 'Ali'), (2, 'Ayşe'), (3, 'Zeynep')")
                .arg(k),
            QStringLiteral("CREATE TABLE %1.LOG (AD TEXT)").arg(k),
            QStringLiteral("CREATE TABLE %1.MUAYENELER (ID INTEGER, TARIH TEXT)").arg(k),
            QStringLiteral("INSERT INTO %1.MUAYENELER VALUES (1, '2024-01-02'), (2, '2024-02-03')")
                .arg(k),
            QStringLiteral("CREATE TABLE %1.ASILAR (ID INTEGER, KOD TEXT)").arg(k),
            QStringLiteral("INSERT INTO %1.ASILAR VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')")
                .arg(k),
            QStringLiteral("CREATE TABLE %1.HASTA (ID INTEGER, ADI TEXT)").arg(h),
            QStringLiteral("CREATE TABLE %1.LOG (AD TEXT)").arg(h),
            QStringLiteral("CREATE TABLE %1.MUAYENE (ID INTEGER, TARIH TEXT)").arg(h),
            QStringLiteral("CREATE TABLE %1.ASI (ID INTEGER, KOD TEXT)").arg(h),
            QStringLiteral("CREATE TABLE %1.S_PERSONEL (PERSONELADI TEXT, PERSONELSOYADI TEXT, "
                           "TCKIMLIKNO TEXT, AILEHEKIMIKODU TEXT, TELEFONCEP TEXT, GOREVI TEXT)")
                .arg(h),
            QStringLiteral("INSERT INTO %1.S_PERSONEL VALUES ('Ayşe', 'O''Brien', '12345678901', "
                           "'AH1', '555', 'DR')")
                .arg(h)};
}
