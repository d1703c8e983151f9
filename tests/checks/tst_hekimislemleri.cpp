// The physician test on the target and the physician record in the central list: the exact call
// texts as they reach the service, the row they leave in the central list, the progress window
// around the record, and errors that reach the caller. Real SQLite target, real central
// database; only dialogs are scripted.
#include "AdimKaydi.h"
#include "AppError.h"
#include "HekimIslemleri.h"
#include "KontrolOrtami.h"

#include <QFile>
#include <QtTest>

namespace {
const QString Baslik = QStringLiteral("Hekim Bilgisi Oluşturuluyor Lütfen Bekleyiniz.");

// Both target queries filter on GOREVI; the five text columns after it supply the values of the
// delete and save calls.
const QString PersonelTablosu = QStringLiteral(
    "CREATE TABLE S_PERSONEL (ID INTEGER PRIMARY KEY, GOREVI TEXT, PERSONELADI TEXT, "
    "PERSONELSOYADI TEXT, TCKIMLIKNO TEXT, AILEHEKIMIKODU TEXT, TELEFONCEP TEXT)");

// Staff rows as "GOREVI|PERSONELADI|PERSONELSOYADI|TCKIMLIKNO|AILEHEKIMIKODU|TELEFONCEP"; a
// value "NULL" is stored as NULL.
QStringList personel(const QStringList &satirlar) {
    // The table is created even for an empty list, so "no staff" differs from "no S_PERSONEL",
    // which a KontrolOrtami without statements gives.
    QStringList sql{PersonelTablosu};
    for (const QString &satir : satirlar) {
        QStringList degerler;
        // Quotes are doubled for the SQL literal, so O'Brien is written as 'O''Brien' and stored
        // with one quote. The word NULL goes in unquoted. A value cannot contain "|", as that
        // would shift the columns after it.
        for (const QString &d : satir.split(QLatin1Char('|')))
            degerler << (d == QLatin1String("NULL")
                             ? d
                             : QLatin1Char('\'') + QString(d).replace("'", "''") +
                                   QLatin1Char('\''));
        // ID is left out, so SQLite numbers the rows in list order; the case with several DR rows
        // expects the first one listed.
        sql << QStringLiteral("INSERT INTO S_PERSONEL (GOREVI, PERSONELADI, PERSONELSOYADI, "
                              "TCKIMLIKNO, AILEHEKIMIKODU, TELEFONCEP) VALUES (%1)")
                   .arg(degerler.join(QLatin1Char(',')));
    }
    return sql;
}

// Rows come in order of insertion, and AKTARIM_TARIHI is the fifth value, at section index 4.
QStringList hekimListesi(KontrolOrtami &o) {
    return o.merkezdeCalistir(QStringLiteral(
        "SELECT ADI, SOYADI, TCKIMLIKNO, HEKIMKODU, AKTARIM_TARIHI, FIRMA_ID, TELEFON_NO, "
        "KULLANICIID FROM HEKIM_LISTESI ORDER BY ID"));
}

// A text that does not fit the format gives an invalid QDateTime and no error, which is why
// hekimBilgisiKaydet checks isValid first.
QDateTime zaman(const char *metin) {
    return QDateTime::fromString(QLatin1String(metin), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

// Each test builds its own KontrolOrtami, and so does each data row, so no staff row, central
// record or recorded call carries over from one to the next.
class TestHekimIslemleri : public QObject {
    Q_OBJECT
private slots:
    void hedefIfadeleri();
    void hekimKontrol_data();
    void hekimKontrol();
    void hekimKontrolHatasi_data();
    void hekimKontrolHatasi();
    void hekimBilgisiKaydet_data();
    void hekimBilgisiKaydet();
    void oncekiKaydinYerineGecer();
    void zamanVerilmezseKayitAnindaAlinir();
    void bosYanitFarkEdilmez();
    void hekimBilgisiKaydetHatasi_data();
    void hekimBilgisiKaydetHatasi();
};

void TestHekimIslemleri::hedefIfadeleri() {
    // The two queries differ on purpose for the cases below: four duties count as a physician in
    // the check, but only DR supplies a record. A target with only UZM.DR therefore passes the
    // check and still yields empty values when saved.
    QCOMPARE(
        HekimIslemleri::KontrolSorgusu(),
        QStringLiteral("select * from S_PERSONEL where GOREVI IN('AHUZM','UZM.DR','DR','UZMDR')"));
    QCOMPARE(HekimIslemleri::KayitSorgusu(),
             QStringLiteral("select * from S_PERSONEL where GOREVI ='DR'"));
}

void TestHekimIslemleri::hekimKontrol_data() {
    QTest::addColumn<QStringList>("satirlar");
    QTest::addColumn<bool>("hekimVar");
    // Only the duty varies between the rows; the other values play no part in the check.
    const auto gorevli = [](const QString &gorev) {
        return gorev + QStringLiteral("|Ad|Soyad|11111111111|K1|0555");
    };
    QTest::newRow("boş tablo") << QStringList{} << false;
    QTest::newRow("AHUZM") << QStringList{gorevli("AHUZM")} << true;
    QTest::newRow("yalnız UZM.DR") << QStringList{gorevli("UZM.DR")} << true;
    QTest::newRow("DR") << QStringList{gorevli("DR")} << true;
    QTest::newRow("UZMDR") << QStringList{gorevli("UZMDR")} << true;
    // DRX shows that the duty must match as a whole, not by its beginning. A NULL duty compares as
    // unknown in SQL, so it is not selected either.
    QTest::newRow("hekim olmayanlar")
        << QStringList{gorevli("HEMŞİRE"), gorevli("EBE"), gorevli("DRX"), gorevli("NULL")}
        << false;
    QTest::newRow("hekim olmayanların ardından bir hekim")
        << QStringList{gorevli("EBE"), gorevli("UZMDR")} << true;
}

void TestHekimIslemleri::hekimKontrol() {
    QFETCH(QStringList, satirlar);
    QFETCH(bool, hekimVar);
    KontrolOrtami o(personel(satirlar));
    QCOMPARE(HekimIslemleri::HekimKontrol(o.hedef()), hekimVar);
    // The check reads the target only; nothing may go to the central service.
    QVERIFY(o.cagrilar.isEmpty());
    QVERIFY(o.diyaloglar().shown.isEmpty());
}

void TestHekimIslemleri::hekimKontrolHatasi_data() {
    QTest::addColumn<bool>("baglantiKapali");
    QTest::addColumn<QString>("ileti");
    QTest::newRow("S_PERSONEL yok") << false << "S_PERSONEL";
    QTest::newRow("bağlantı kapalı") << true << "";
}

// The error is not handled here: it reaches the calling run as it came from the database.
void TestHekimIslemleri::hekimKontrolHatasi() {
    QFETCH(bool, baglantiKapali);
    QFETCH(QString, ileti);
    // No S_PERSONEL exists in this catalogue, so with the connection open the query itself fails;
    // the other case closes the connection before the query.
    KontrolOrtami o;
    if (baglantiKapali)
        o.hedef().close();
    try {
        HekimIslemleri::HekimKontrol(o.hedef());
        // Reached only when nothing was thrown. An exception other than AppError is not caught
        // here, so the type is part of what is tested.
        QFAIL("hata bekleniyordu");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains(ileti), qPrintable(e.message()));
        QVERIFY(!e.message().isEmpty());
    }
    QVERIFY(o.diyaloglar().shown.isEmpty());
}

void TestHekimIslemleri::hekimBilgisiKaydet_data() {
    QTest::addColumn<QStringList>("satirlar");
    QTest::addColumn<QDateTime>("an");
    QTest::addColumn<QString>("silme");
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("merkezdeki");

    // The 12 and 7 in the save call are FirmaId and KullaniciId. They stand unquoted, while the
    // texts and the time are quoted, and the procedure name is followed by its first quote without
    // a space.
    QTest::newRow("örnek")
        << QStringList{"DR|ADI1|SOYADI1|TCNO1|KOD1|TEL1"} << zaman("2024-03-05 14:05:09")
        << "EXEC AKTARIM.DBO.sp_HEKIMSIL'TCNO1','KOD1'"
        << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'ADI1','SOYADI1','TCNO1','KOD1',"
           "'2024-03-05 14:05:09',12,'TEL1',7"
        << "ADI1|SOYADI1|TCNO1|KOD1|2024-03-05 14:05:09|12|TEL1|7";
    // UZM.DR is not selected by the record query, so there is no row to read. Both calls still go
    // out with empty texts, and the central list gets a row holding just the time, firm 12 and
    // user 7.
    QTest::newRow("DR olmayan hekim: boş değerler")
        << QStringList{"UZM.DR|Ali|Kaya|22222222222|K2|0532"} << zaman("2024-03-05 14:05:09")
        << "EXEC AKTARIM.DBO.sp_HEKIMSIL'',''"
        << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'','','','','2024-03-05 14:05:09',12,'',7"
        << "||||2024-03-05 14:05:09|12||7";
    // Veli comes first in the table but is no DR, so Ayşe is the first row the record query
    // returns; Can, the second DR, is ignored.
    QTest::newRow("birkaç DR: ilk satır")
        << QStringList{"UZM.DR|Veli|Uzman|33333333333|K3|0533", "DR|Ayşe|Demir|44444444444|K4|0544",
                       "DR|Can|Yılmaz|55555555555|K5|0555"}
        << zaman("2024-03-05 14:05:09") << "EXEC AKTARIM.DBO.sp_HEKIMSIL'44444444444','K4'"
        << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'Ayşe','Demir','44444444444','K4',"
           "'2024-03-05 14:05:09',12,'0544',7"
        << "Ayşe|Demir|44444444444|K4|2024-03-05 14:05:09|12|0544|7";
    // Quotes are doubled in the call text and single again once stored: K'6 is sent as 'K''6' and
    // read back as K'6.
    QTest::newRow("kesme işaretleri")
        << QStringList{"DR|Zeynep|O'Brien|66666666666|K'6|0'5"} << zaman("2024-03-05 14:05:09")
        << "EXEC AKTARIM.DBO.sp_HEKIMSIL'66666666666','K''6'"
        << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'Zeynep','O''Brien','66666666666','K''6',"
           "'2024-03-05 14:05:09',12,'0''5',7"
        << "Zeynep|O'Brien|66666666666|K'6|2024-03-05 14:05:09|12|0'5|7";
    // Month, day and hour keep their leading zeros, and the hour after midnight is 00, not 12.
    QTest::newRow("gece yarısından sonra, tek haneli ay ve gün")
        << QStringList{"DR|Ali|Veli|77777777777|K7|0577"} << zaman("2025-01-02 00:03:04")
        << "EXEC AKTARIM.DBO.sp_HEKIMSIL'77777777777','K7'"
        << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'Ali','Veli','77777777777','K7',"
           "'2025-01-02 00:03:04',12,'0577',7"
        << "Ali|Veli|77777777777|K7|2025-01-02 00:03:04|12|0577|7";
    QTest::newRow("öğleden sonra 24 saat")
        << QStringList{"DR|Ali|Veli|77777777777|K7|0577"} << zaman("2024-12-31 23:59:59")
        << "EXEC AKTARIM.DBO.sp_HEKIMSIL'77777777777','K7'"
        << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'Ali','Veli','77777777777','K7',"
           "'2024-12-31 23:59:59',12,'0577',7"
        << "Ali|Veli|77777777777|K7|2024-12-31 23:59:59|12|0577|7";
    // A NULL surname, code or phone is sent as '' and not as the word NULL, so the delete call's
    // second argument is empty here.
    QTest::newRow("NULL değerler boş metin olur")
        << QStringList{"DR|Şükrü|NULL|88888888888|NULL|NULL"} << zaman("2024-03-05 14:05:09")
        << "EXEC AKTARIM.DBO.sp_HEKIMSIL'88888888888',''"
        << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'Şükrü','','88888888888','',"
           "'2024-03-05 14:05:09',12,'',7"
        << "Şükrü||88888888888||2024-03-05 14:05:09|12||7";
}

void TestHekimIslemleri::hekimBilgisiKaydet() {
    QFETCH(QStringList, satirlar);
    QFETCH(QDateTime, an);
    QFETCH(QString, silme);
    QFETCH(QString, kayit);
    QFETCH(QString, merkezdeki);
    QVERIFY(an.isValid());
    KontrolOrtami o(personel(satirlar));
    // The waiting step that is open while each call is out.
    AdimKaydi adimlar;
    QStringList pencere;
    // Runs while a call is still unanswered, so it sees the step as it stands at that moment. A
    // step of another kind gives "-" and a step already ended gives an empty title; neither equals
    // Baslik.
    o.cagriSirasinda = [&](const QString &) {
        pencere << (adimlar.bekleAdimi ? adimlar.acikAdim : QStringLiteral("-"));
    };

    HekimIslemleri::HekimBilgisiKaydet(o.hedef(), KontrolOrtami::FirmaId,
                                       KontrolOrtami::KullaniciId, an, &adimlar);

    // The order counts: a delete sent after the save would match the new record too, since both
    // carry the same number and code.
    QCOMPARE(o.cagrilar, (QStringList{silme, kayit}));
    // One title for each call: the step opens before the delete and stays open through the save.
    QCOMPARE(pencere, (QStringList{Baslik, Baslik}));
    QCOMPARE(adimlar.acikAdim, QString());
    QCOMPARE(hekimListesi(o), QStringList{merkezdeki});
    QVERIFY(o.diyaloglar().shown.isEmpty());
}

// The delete call removes the physician's earlier record; another physician's record stays.
void TestHekimIslemleri::oncekiKaydinYerineGecer() {
    KontrolOrtami o(personel({"DR|ADI1|SOYADI1|TCNO1|KOD1|TEL1"}));
    // The old record belongs to firm 3, the record to keep to firm 12. The outcome thus shows that
    // the delete goes by TCNO1 and KOD1 and not by the firm being saved.
    o.merkezdeCalistir(QStringLiteral(
        "INSERT INTO HEKIM_LISTESI (ADI, SOYADI, TCKIMLIKNO, HEKIMKODU, AKTARIM_TARIHI, FIRMA_ID, "
        "TELEFON_NO, KULLANICIID) VALUES ('Eski', 'Kayıt', 'TCNO1', 'KOD1', '2023-01-01 "
        "08:00:00', 3, '', 1), ('Başka', 'Hekim', 'TCNO2', 'KOD2', '2023-01-02 08:00:00', 12, "
        "'', 2)"));

    HekimIslemleri::HekimBilgisiKaydet(o.hedef(), KontrolOrtami::FirmaId,
                                       KontrolOrtami::KullaniciId, zaman("2024-03-05 14:05:09"));

    // Başka was inserted second but is listed first, because the old row before it is gone and the
    // new record gets a higher id.
    QCOMPARE(hekimListesi(o),
             (QStringList{"Başka|Hekim|TCNO2|KOD2|2023-01-02 08:00:00|12||2",
                          "ADI1|SOYADI1|TCNO1|KOD1|2024-03-05 14:05:09|12|TEL1|7"}));
}

void TestHekimIslemleri::zamanVerilmezseKayitAnindaAlinir() {
    KontrolOrtami o(personel({"DR|ADI1|SOYADI1|TCNO1|KOD1|TEL1"}));
    // The stored time has whole seconds, so it can lie before the call: a save at 14:05:09.700 is
    // stored as 14:05:09. The second taken off keeps the lower bound below it.
    const QDateTime once = QDateTime::currentDateTime().addMSecs(-1000);
    HekimIslemleri::HekimBilgisiKaydet(o.hedef(), KontrolOrtami::FirmaId,
                                       KontrolOrtami::KullaniciId);
    const QDateTime sonra = QDateTime::currentDateTime();

    const QStringList kayit = hekimListesi(o);
    QCOMPARE(kayit.size(), 1);
    const QDateTime kayitli =
        QDateTime::fromString(kayit.first().section('|', 4, 4), "yyyy-MM-dd HH:mm:ss");
    QVERIFY2(kayitli.isValid(), qPrintable(kayit.first()));
    QVERIFY2(once <= kayitli && kayitli <= sonra, qPrintable(kayit.first()));
}

// A refused delete or save (an empty reply) is not looked at.
void TestHekimIslemleri::bosYanitFarkEdilmez() {
    KontrolOrtami o(personel({"DR|ADI1|SOYADI1|TCNO1|KOD1|TEL1"}));
    // The returned text counts as an answer even though it is empty, so the service is not asked
    // and neither call changes the central list.
    o.yanit = [](const QString &) { return QString(); };
    HekimIslemleri::HekimBilgisiKaydet(o.hedef(), KontrolOrtami::FirmaId,
                                       KontrolOrtami::KullaniciId, zaman("2024-03-05 14:05:09"));
    // The save is sent although the delete got an empty reply.
    QCOMPARE(o.cagrilar.size(), 2);
    QVERIFY(hekimListesi(o).isEmpty());
    QVERIFY(o.diyaloglar().shown.isEmpty());
}

void TestHekimIslemleri::hekimBilgisiKaydetHatasi_data() {
    QTest::addColumn<QStringList>("hedefSql");
    QTest::addColumn<qint64>("firma");
    // The procedures expected to have been sent by the time the error arises, in order.
    QTest::addColumn<QStringList>("yordamlar");
    QTest::addColumn<QString>("ileti");

    // Reading the target comes before the first call, so when it fails nothing has been sent.
    QTest::newRow("S_PERSONEL yok")
        << QStringList{} << KontrolOrtami::FirmaId << QStringList{} << "S_PERSONEL";
    // The query selects every column and succeeds without TELEFONCEP; the error comes when the
    // missing field is read, still before the delete is sent.
    QTest::newRow("TELEFONCEP sütunu yok")
        << QStringList{"CREATE TABLE S_PERSONEL (GOREVI TEXT, PERSONELADI TEXT, PERSONELSOYADI "
                       "TEXT, TCKIMLIKNO TEXT, AILEHEKIMIKODU TEXT)",
                       "INSERT INTO S_PERSONEL VALUES ('DR', 'A', 'B', 'C', 'D')"}
        << KontrolOrtami::FirmaId << QStringList{} << "Field 'TELEFONCEP' not found";
    // The central database holds firms 12 and 3 only. The delete takes no firm and passes, so both
    // procedures are sent and the second one fails.
    QTest::newRow("merkezin tanımadığı firma")
        << personel({"DR|ADI1|SOYADI1|TCNO1|KOD1|TEL1"}) << qint64(99)
        << QStringList{"sp_HEKIMSIL", "sp_HEKIMLISTESI_Kaydet"}
        << "sp_HEKIMLISTESI_Kaydet yordamı çalıştırılamadı";
}

// Errors of the target or of the gateway reach the caller; the waiting step is ended.
void TestHekimIslemleri::hekimBilgisiKaydetHatasi() {
    QFETCH(QStringList, hedefSql);
    QFETCH(qint64, firma);
    QFETCH(QStringList, yordamlar);
    QFETCH(QString, ileti);
    KontrolOrtami o(hedefSql);
    AdimKaydi adimlar;
    try {
        HekimIslemleri::HekimBilgisiKaydet(o.hedef(), firma, KontrolOrtami::KullaniciId,
                                           zaman("2024-03-05 14:05:09"), &adimlar);
        QFAIL("hata bekleniyordu");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains(ileti), qPrintable(e.message()));
    }
    QStringList gonderilen;
    // Cuts the procedure name out of the call: everything after the second dot, up to the first
    // quote. "EXEC AKTARIM.DBO.sp_HEKIMSIL'C','D'" becomes sp_HEKIMSIL.
    for (const QString &c : o.cagrilar)
        gonderilen << c.section('.', 2).section('\'', 0, 0);
    QCOMPARE(gonderilen, yordamlar);
    // An empty title alone would also fit a step that was never opened; the count shows that one
    // was opened and then ended despite the error.
    QCOMPARE(adimlar.acilan, 1);
    QCOMPARE(adimlar.acikAdim, QString());
    QVERIFY(hekimListesi(o).isEmpty());
    QVERIFY(o.diyaloglar().shown.isEmpty());
}

QTEST_MAIN(TestHekimIslemleri)
#include "tst_hekimislemleri.moc"
