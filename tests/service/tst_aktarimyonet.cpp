// The administration command end to end, run as a separate process on a temporary folder: exit
// status, standard output and standard error, and nothing changed by refused input.
#include "AktarimSabitleri.h"
#include "CatalogueFiles.h"
#include "FileModes.h"
#include "IniFile.h"
#include "InstallationSettings.h"
#include "KomutCalistir.h"
#include "PasswordProtector.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Result = KomutSonucu;

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestAktarimYonet : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("Ayarlar.INI")); }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("AKTARIM.db")); }

    Result run(const QStringList &arguments, const QByteArray &input = QByteArray()) const {
        // The protection key lives under the user's configuration folder: keep it in the test's.
        return komutCalistir(QStringLiteral(AKTARIM_YONET_PATH), m_dir.path(),
                             QStringList{QStringLiteral("--ayarlar"), settingsPath()} + arguments,
                             input);
    }

    static QJsonArray rows(const QString &out) {
        const QJsonObject reply = QJsonDocument::fromJson(out.toUtf8()).object();
        return reply.value(QStringLiteral("SonucKodu")) == QJsonValue(1)
                   ? reply.value(QStringLiteral("Detay")).toArray()
                   : QJsonArray{QStringLiteral("zarf bozuk")};
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const Result created =
            run({QStringLiteral("olustur"), QStringLiteral("--merkez"), databasePath(),
                 QStringLiteral("--ahkodu"), QStringLiteral("K1")});
        QVERIFY2(created.exitCode == 0, qPrintable(created.err));
        QVERIFY(QFile::exists(databasePath()));
        const Result version = run({QStringLiteral("surum"), QStringLiteral("1.0.1.0")});
        QVERIFY2(version.exitCode == 0, qPrintable(version.err));
        const Result user =
            run({QStringLiteral("kullanici-ekle"), QStringLiteral("--giris-adi"),
                 QStringLiteral("zeynep"), QStringLiteral("--tc"), QStringLiteral("22233344455"),
                 QStringLiteral("--ad"), QStringLiteral("Zeynep"), QStringLiteral("--soyad"),
                 QStringLiteral("Çelik")},
                QByteArray("Zeynep'in şifresi\n"));
        QVERIFY2(user.exitCode == 0, qPrintable(user.err));
        const Result rights = run({QStringLiteral("yetki-ver"), QStringLiteral("--kullanici"),
                                   QStringLiteral("zeynep"), QStringLiteral("ActAktarim"),
                                   QStringLiteral("actsorgucalistir")});
        QVERIFY2(rights.exitCode == 0, qPrintable(rights.err));
        const Result firm =
            run({QStringLiteral("firma-ekle"), QStringLiteral("--ad"),
                 QStringLiteral("Trakya Sağlık"), QStringLiteral("--id"), QStringLiteral("4")});
        QVERIFY2(firm.exitCode == 0, qPrintable(firm.err));
    }

    void callPrintsTheReplyAlone_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("version") << "EXEC AKTARIM.dbo.sp_VERSION "
                                 << "VERSION" << QStringList{"1.0.1.0"};
        QTest::newRow("sign-in with an apostrophe in the password")
            << "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI '22233344455','Zeynep''in şifresi'"
            << "KULLANICISOYAD" << QStringList{"Çelik"};
        QTest::newRow("refused sign-in") << "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'zeynep','yanlış'"
                                         << "ID" << QStringList{};
        QTest::newRow("firms") << "EXEC AKTARIM.dbo.sp_FIRMALISTESI"
                               << "FIRMA_ADI" << QStringList{"Trakya Sağlık"};
        QTest::newRow("rights") << "EXEC AKTARIM.dbo.sp_KULLANICIYETKI 1"
                                << "YETKIADI" << QStringList{"ActAktarim", "ActSorguCalistir"};
    }
    void callPrintsTheReplyAlone() {
        QFETCH(QString, call);
        QFETCH(QString, member);
        QFETCH(QStringList, values);
        const Result result = run({QStringLiteral("cagir"), call});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QVERIFY(result.out.startsWith(QStringLiteral("{\"SonucKodu\":1,\"Detay\":[")));
        QVERIFY(result.out.endsWith(QStringLiteral("]}\n")));
        QVERIFY(!result.out.contains(QStringLiteral("$argon2")));
        QStringList got;
        for (const QJsonValue row : rows(result.out))
            got.append(row.toObject().value(member).toString());
        QCOMPARE(got, values);
    }

    void callFailures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("second statement")
            << QStringList{"cagir", "EXEC AKTARIM.dbo.sp_VERSION; DROP TABLE KULLANICILAR"} << 1
            << "başka komut";
        QTest::newRow("unknown procedure lists the known ones")
            << QStringList{"cagir", "EXEC AKTARIM.dbo.sp_YOK"} << 1
            << "Bilinmeyen yordam: sp_YOK\nBilinen yordamlar:\n  sp_VERSION (0 değer)\n";
        QTest::newRow("failing write")
            << QStringList{"cagir", "EXEC AKTARIM.dbo.sp_Login_Kaydet '77','pc'"} << 1
            << "sp_Login_Kaydet";
        QTest::newRow("no call text") << QStringList{"cagir"} << 2 << "Eksik değer";
        QTest::newRow("two call texts") << QStringList{"cagir", "a", "b"} << 2 << "Fazla değer";
    }
    void callFailures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QByteArray before = fileBytes(databasePath());
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(fileBytes(databasePath()), before);
    }

    void badInputChangesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown command")
            << QStringList{"sil"} << QByteArray() << "Bilinmeyen komut";
        QTest::newRow("no command") << QStringList{} << QByteArray() << "Komut yazılmadı";
        QTest::newRow("unknown option")
            << QStringList{"surum", "--zorla", "2.0"} << QByteArray() << "Bilinmeyen seçenek";
        QTest::newRow("create over an existing database")
            << QStringList{"olustur", "--merkez", "<db>"} << QByteArray() << "zaten var";
        QTest::newRow("operator without sign-in name")
            << QStringList{"kullanici-ekle", "--ad", "A", "--soyad", "B"}
            << QByteArray("uzun-sifre\n") << "--giris-adi";
        QTest::newRow("operator without password on input")
            << QStringList{"kullanici-ekle", "--giris-adi", "x", "--ad", "A", "--soyad", "B"}
            << QByteArray() << "Şifre okunamadı";
        QTest::newRow("operator with a short password")
            << QStringList{"kullanici-ekle", "--giris-adi", "x", "--ad", "A", "--soyad", "B"}
            << QByteArray("kisa\n") << "en az 8";
        QTest::newRow("operator's password file missing")
            << QStringList{"kullanici-ekle",  "--giris-adi", "x", "--ad", "A", "--soyad", "B",
                           "--sifre-dosyasi", "yok.txt"}
            << QByteArray("uzun-sifre\n") << "Şifre dosyası okunamadı: yok.txt";
        QTest::newRow("target password file missing")
            << QStringList{"hedef-sifre", "--sifre-dosyasi", "yok.txt"}
            << QByteArray("uzun-sifre\n") << "Şifre dosyası okunamadı: yok.txt";
        QTest::newRow("unknown right")
            << QStringList{"yetki-ver", "--kullanici", "zeynep", "ActSqlSil", "ActYok"}
            << QByteArray() << "ActYok";
        QTest::newRow("version missing") << QStringList{"surum"} << QByteArray() << "Eksik değer";
        QTest::newRow("firm id not a number")
            << QStringList{"firma-ekle", "--ad", "X", "--id", "dört"} << QByteArray() << "dört";
        QTest::newRow("firm name taken") << QStringList{"firma-ekle", "--ad", "Trakya Sağlık"}
                                         << QByteArray() << "zaten kayıtlı";
        QTest::newRow("requester without a name")
            << QStringList{"isteyen-ekle"} << QByteArray() << "--ad-soyad seçeneği gerekli";
        QTest::newRow("request of an unknown group")
            << QStringList{"istek-kaydet", "--firma", "4",          "--sira",   "77",
                           "--isteyen",    "Ali",     "--aciklama", "Bir istek"}
            << QByteArray() << "77 sıra numaralı grup yok";
        QTest::newRow("request of an unknown kind")
            << QStringList{"istek-kaydet", "--firma", "4",          "--sira",   "1", "--tur", "6",
                           "--isteyen",    "Ali",     "--aciklama", "Bir istek"}
            << QByteArray() << "1 ile 5 arasında olmalıdır: 6";
        QTest::newRow("request with an order number that is not one")
            << QStringList{"istek-kaydet", "--firma", "4",          "--sira",   "bir",
                           "--isteyen",    "Ali",     "--aciklama", "Bir istek"}
            << QByteArray() << "tam sayı olmalıdır: bir";
        QTest::newRow("request without a description")
            << QStringList{"istek-kaydet", "--firma", "4", "--sira", "1", "--isteyen", "Ali"}
            << QByteArray() << "--aciklama seçeneği gerekli";
        QTest::newRow("demo with a bad code")
            << QStringList{"demo", "--ahkodu", "uzun"} << QByteArray("demo-sifre\n") << "iki harf";
        QTest::newRow("define an unknown right")
            << QStringList{"yetki-tanimla", "--yetki", "ActYok", "--risk", "2"} << QByteArray()
            << "Bilinmeyen yetki adı: ActYok";
        QTest::newRow("risk above five")
            << QStringList{"yetki-tanimla", "--yetki", "ActAktarim", "--risk", "6"} << QByteArray()
            << "1 ile 5 arasında olmalıdır: 6";
        QTest::newRow("risk not a number")
            << QStringList{"yetki-tanimla", "--yetki", "ActAktarim", "--risk", "yüksek"}
            << QByteArray() << "1 ile 5 arasında olmalıdır: yüksek";
        QTest::newRow("empty group")
            << QStringList{"yetki-tanimla", "--yetki", "ActAktarim", "--grup", ""} << QByteArray()
            << "Yetki grubu boş";
        QTest::newRow("empty caption")
            << QStringList{"yetki-tanimla", "--yetki", "ActAktarim", "--baslik", " "}
            << QByteArray() << "Yetki başlığı boş";
        QTest::newRow("nothing to define") << QStringList{"yetki-tanimla", "--yetki", "ActAktarim"}
                                           << QByteArray() << "değiştirilecek bir şey";
        QTest::newRow("no right to define") << QStringList{"yetki-tanimla", "--risk", "2"}
                                            << QByteArray() << "--yetki seçeneği gerekli";
        QTest::newRow("new right without a caption")
            << QStringList{"yetki-tanimla", "--yetki", "ActRapor", "--yeni",
                           "--grup",        "Rapor",   "--risk",   "1"}
            << QByteArray() << "üçü de";
        QTest::newRow("unknown feedback entry")
            << QStringList{"gorus-tamamla", "--id", "99"} << QByteArray() << "bulunamadı: 99";
        QTest::newRow("feedback id not a number")
            << QStringList{"gorus-tamamla", "--id", "bir"} << QByteArray()
            << "pozitif bir tam sayı olmalıdır: bir";
        QTest::newRow("feedback without id")
            << QStringList{"gorus-tamamla"} << QByteArray() << "--id seçeneği gerekli";
        QTest::newRow("move without a target")
            << QStringList{"tasi"} << QByteArray() << "--hedef seçeneği gerekli";
        QTest::newRow("move to a file")
            << QStringList{"tasi", "--hedef", "<db>", "--ayarlari-guncelle"} << QByteArray()
            << "PostgreSQL adresi olmalıdır";
        QTest::newRow("move to an address with a password")
            << QStringList{"tasi", "--hedef", "postgresql://u:gizli-deger@127.0.0.1:1/x"}
            << QByteArray() << ".pgpass";
        QTest::newRow("move from a file that is not there")
            << QStringList{"tasi", "--merkez", "<db>-yok", "--hedef", "postgresql://127.0.0.1:1/x"}
            << QByteArray() << "bulunamadı";
    }
    void badInputChangesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        arguments.replaceInStrings(QStringLiteral("<db>"), databasePath());
        const QByteArray database = fileBytes(databasePath());
        const QByteArray settings = fileBytes(settingsPath());
        const Result result = run(arguments, input);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(!result.err.contains(QStringLiteral("gizli-deger")));
        QCOMPARE(fileBytes(databasePath()), database);
        QCOMPARE(fileBytes(settingsPath()), settings);
    }

    void catalogueInAndOut() {
        const QString folder = m_dir.filePath(QStringLiteral("katalog"));
        QVERIFY(CatalogueFiles::write(folder, CatalogueFiles::sample()));
        const Result in = run(
            {QStringLiteral("katalog-al"), QStringLiteral("--firma"), QStringLiteral("4"), folder});
        QVERIFY2(in.exitCode == 0, qPrintable(in.err));
        QCOMPARE(in.out, QStringLiteral("Katalog alındı: firma 4, 5 grup, 3 kurulum ve 2 tamamlama "
                                        "komutu.\n"));
        const Result groups = run(
            {QStringLiteral("cagir"), QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,4")});
        QStringList names;
        for (const QJsonValue row : rows(groups.out))
            names.append(row.toObject().value("GRUP_ADI").toString());
        QCOMPARE(names, CatalogueFiles::sampleListedGroups);

        // Out, in again from what came out, and out once more: the same files.
        const QString first = m_dir.filePath(QStringLiteral("disari/ilk"));
        const Result out = run(
            {QStringLiteral("katalog-ver"), QStringLiteral("--firma"), QStringLiteral("4"), first});
        QVERIFY2(out.exitCode == 0, qPrintable(out.err));
        QVERIFY2(out.out.startsWith(QStringLiteral("Katalog yazıldı: firma 4, 5 grup, 3 kurulum "
                                                   "ve 2 tamamlama komutu")),
                 qPrintable(out.out));
        QCOMPARE(run({QStringLiteral("katalog-al"), first, QStringLiteral("--firma"),
                      QStringLiteral("4")})
                     .exitCode,
                 0);
        const QString second = m_dir.filePath(QStringLiteral("disari/ikinci"));
        QCOMPARE(run({QStringLiteral("katalog-ver"), QStringLiteral("--firma=4"), second}).exitCode,
                 0);
        QCOMPARE(CatalogueFiles::read(second), CatalogueFiles::read(first));
        QVERIFY(!CatalogueFiles::read(first).isEmpty());
#ifdef Q_OS_UNIX
        // The firm's catalogue is for the administrator alone, whatever the umask.
        {
            const FileModes::Umask scope{0};
            const QString third = m_dir.filePath(QStringLiteral("disari/ucuncu"));
            QCOMPARE(
                run({QStringLiteral("katalog-ver"), QStringLiteral("--firma=4"), third}).exitCode,
                0);
            QDirIterator it(third, QDir::AllEntries | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            QCOMPARE(FileModes::of(third), 0700);
            while (it.hasNext()) {
                const QFileInfo entry(it.next());
                QVERIFY2(FileModes::of(entry.filePath()) == (entry.isDir() ? 0700 : 0600),
                         qPrintable(entry.filePath()));
            }
        }
#endif
    }

    void catalogueBadInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no firm") << QStringList{"katalog-al", "<iyi>"}
                                 << "--firma seçeneği gerekli";
        QTest::newRow("firm not a number")
            << QStringList{"katalog-al", "--firma", "dört", "<iyi>"} << "tam sayı olmalıdır: dört";
        QTest::newRow("firm zero")
            << QStringList{"katalog-ver", "--firma", "0", "<yeni>"} << "sıfırdan büyük";
        QTest::newRow("unknown firm")
            << QStringList{"katalog-al", "--firma", "99", "<iyi>"} << "Firma bulunamadı: 99";
        QTest::newRow("no folder") << QStringList{"katalog-al", "--firma", "4"} << "Eksik değer";
        QTest::newRow("two folders")
            << QStringList{"katalog-ver", "--firma", "4", "<yeni>", "<iyi>"} << "Fazla değer";
        QTest::newRow("unknown option")
            << QStringList{"katalog-al", "--firma", "4", "--zorla", "<iyi>"}
            << "Bilinmeyen seçenek";
        QTest::newRow("missing folder")
            << QStringList{"katalog-al", "--firma", "4", "<yok>"} << "Katalog klasörü bulunamadı";
        QTest::newRow("broken folder") << QStringList{"katalog-al", "--firma", "4", "<bozuk>"}
                                       << "kurulum/01.sql: \"-- UPDATEBILGISI";
        QTest::newRow("export into a folder that is not empty")
            << QStringList{"katalog-ver", "--firma", "4", "<iyi>"} << "Hedef klasör boş değil";
    }
    void catalogueBadInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString root = m_dir.filePath(QStringLiteral("hatali"));
        if (!QFileInfo::exists(root)) {
            CatalogueFiles::Files broken = CatalogueFiles::sample();
            CatalogueFiles::set(broken, "kurulum/01.sql", "CREATE INDEX A ON T (X)");
            QVERIFY(CatalogueFiles::write(root + QStringLiteral("/iyi"), CatalogueFiles::sample()));
            QVERIFY(CatalogueFiles::write(root + QStringLiteral("/bozuk"), broken));
        }
        for (const char *name : {"iyi", "bozuk", "yeni", "yok"})
            arguments.replaceInStrings(QStringLiteral("<%1>").arg(QLatin1String(name)),
                                       QStringLiteral("%1/%2").arg(root, QLatin1String(name)));
        const QByteArray database = fileBytes(databasePath());
        const QByteArray settings = fileBytes(settingsPath());
        const CatalogueFiles::Files folders = CatalogueFiles::read(root);
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(!result.err.contains(QStringLiteral("gizli-deger")));
        QCOMPARE(fileBytes(databasePath()), database);
        QCOMPARE(fileBytes(settingsPath()), settings);
        QCOMPARE(CatalogueFiles::read(root), folders);
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/yeni")));
    }

    // A person who may ask for changes and a change request, recorded from the command line and
    // read back as the workspace reads them.
    void changeRequests() {
        const Result firm =
            run({QStringLiteral("firma-ekle"), QStringLiteral("--ad"),
                 QStringLiteral("Marmara Yazılım"), QStringLiteral("--id"), QStringLiteral("5")});
        QVERIFY2(firm.exitCode == 0, qPrintable(firm.err));
        const QString folder = m_dir.filePath(QStringLiteral("katalog5"));
        QVERIFY(CatalogueFiles::write(folder, CatalogueFiles::sample()));
        QCOMPARE(run({QStringLiteral("katalog-al"), QStringLiteral("--firma"), QStringLiteral("5"),
                      folder})
                     .exitCode,
                 0);

        const Result person = run({QStringLiteral("isteyen-ekle"), QStringLiteral("--ad-soyad"),
                                   QStringLiteral("Gül Şener")});
        QVERIFY2(person.exitCode == 0, qPrintable(person.err));
        QVERIFY2(
            person.out.startsWith(QStringLiteral("Değişiklik isteyen eklendi: Gül Şener (ID ")),
            qPrintable(person.out));
        QStringList names;
        for (const QJsonValue row :
             rows(run({QStringLiteral("cagir"),
                       QStringLiteral("EXEC AKTARIM.dbo.sp_DEGISIKLIKISTEYEN")})
                      .out))
            names.append(row.toObject().value("ADSOYAD").toString());
        QVERIFY(names.contains(QStringLiteral("Gül Şener")));

        const Result recorded =
            run({QStringLiteral("istek-kaydet"), QStringLiteral("--firma"), QStringLiteral("5"),
                 QStringLiteral("--sira"), QStringLiteral("200"), QStringLiteral("--tur"),
                 QStringLiteral("4"), QStringLiteral("--isteyen"), QStringLiteral("Gül Şener"),
                 QStringLiteral("--aciklama"), QStringLiteral("Hemşire notları da gelsin.")});
        QVERIFY2(recorded.exitCode == 0, qPrintable(recorded.err));
        QVERIFY2(recorded.out.startsWith(
                     QStringLiteral("Değişiklik isteği kaydedildi: firma 5, sıra 200 (ID ")),
                 qPrintable(recorded.out));
        QString groupId;
        for (const QJsonValue row :
             rows(run({QStringLiteral("cagir"),
                       QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,5")})
                      .out))
            if (row.toObject().value("AKTARIM_SIRA").toString() == QLatin1String("200"))
                groupId = row.toObject().value("ID").toString();
        QVERIFY(!groupId.isEmpty());
        const QJsonArray requests =
            rows(run({QStringLiteral("cagir"),
                      QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIM_SQL_DEGISIKLIGI ") + groupId})
                     .out);
        QCOMPARE(requests.size(), 1);
        const QJsonObject request = requests.at(0).toObject();
        QCOMPARE(request.value("Duzenleme_Isteyen").toString(), QStringLiteral("Gül Şener"));
        QCOMPARE(request.value("Duzenleme_IsteyenImg").toString(), QStringLiteral("4"));
        QCOMPARE(request.value("Aciklama").toString(),
                 QStringLiteral("Hemşire notları da gelsin."));
    }

    // A right's group, caption and risk as the users window reads them, and a new right.
    void defineRights() {
        const auto rightRow = [this](const QString &name) {
            for (const QJsonValue row :
                 rows(run({QStringLiteral("cagir"),
                           QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIYETKILERINIGETIR 1")})
                          .out)) {
                const QJsonObject o = row.toObject();
                if (o.value("YETKIADI").toString() == name)
                    return QStringList{o.value("YETKI").toString(), o.value("GRUP_ADI").toString(),
                                       o.value("RISK").toString(), o.value("SECILI").toString()}
                        .join(QLatin1Char('|'));
            }
            return QString();
        };
        const Result changed =
            run({QStringLiteral("yetki-tanimla"), QStringLiteral("--yetki"),
                 QStringLiteral("actsorgucalistir"), QStringLiteral("--grup"),
                 QStringLiteral("Sorgu İşleri"), QStringLiteral("--risk"), QStringLiteral("2")});
        QVERIFY2(changed.exitCode == 0, qPrintable(changed.err));
        QCOMPARE(changed.out, QStringLiteral("Yetki güncellendi: actsorgucalistir\n"));
        QCOMPARE(rightRow(QStringLiteral("ActSorguCalistir")),
                 QStringLiteral("Sorgu Çalıştır|Sorgu İşleri|2|True"));

        const Result added =
            run({QStringLiteral("yetki-tanimla"), QStringLiteral("--yetki"),
                 QStringLiteral("ActRaporlar"), QStringLiteral("--yeni"), QStringLiteral("--grup"),
                 QStringLiteral("Rapor"), QStringLiteral("--baslik"), QStringLiteral("Raporlar"),
                 QStringLiteral("--risk"), QStringLiteral("1")});
        QVERIFY2(added.exitCode == 0, qPrintable(added.err));
        QCOMPARE(added.out, QStringLiteral("Yetki eklendi: ActRaporlar\n"));
        QCOMPARE(rightRow(QStringLiteral("ActRaporlar")), QStringLiteral("Raporlar|Rapor|1|False"));
        // Once added, it is given like any other.
        QCOMPARE(run({QStringLiteral("yetki-ver"), QStringLiteral("--kullanici"),
                      QStringLiteral("zeynep"), QStringLiteral("ActRaporlar")})
                     .exitCode,
                 0);
        QCOMPARE(rightRow(QStringLiteral("ActRaporlar")), QStringLiteral("Raporlar|Rapor|1|True"));
    }

    // A feedback entry marked done and pending again, as the workspace's list reads it.
    void feedbackDone() {
        const Result saved = run(
            {QStringLiteral("cagir"), QStringLiteral("EXEC AKTARIM.DBO.sp_GORUSONERIKAYDET'Liste',"
                                                     "'Renkli olsun','2024-05-17 14:03:09','1','0',"
                                                     "'1'")});
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        const auto entry = [this] {
            const QJsonArray list =
                rows(run({QStringLiteral("cagir"),
                          QStringLiteral("EXEC AKTARIM.dbo.sp_GORUSONERISORGULA")})
                         .out);
            const QJsonObject last = list.last().toObject();
            return std::make_pair(last.value("ID").toString(), last.value("TAMAMLANDI").toString());
        };
        const QString id = entry().first;
        QCOMPARE(entry().second, QStringLiteral("False"));
        const Result done = run({QStringLiteral("gorus-tamamla"), QStringLiteral("--id"), id});
        QVERIFY2(done.exitCode == 0, qPrintable(done.err));
        QCOMPARE(done.out,
                 QStringLiteral("Görüş öneri %1 tamamlandı olarak işaretlendi.\n").arg(id));
        QCOMPARE(entry().second, QStringLiteral("True"));
        const Result back = run({QStringLiteral("gorus-tamamla"), QStringLiteral("--id"), id,
                                 QStringLiteral("--geri")});
        QVERIFY2(back.exitCode == 0, qPrintable(back.err));
        QCOMPARE(back.out,
                 QStringLiteral("Görüş öneri %1 beklemede olarak işaretlendi.\n").arg(id));
        QCOMPARE(entry().second, QStringLiteral("False"));
    }

    void everyCommandHasHelp_data() {
        QTest::addColumn<QString>("command");
        for (const char *command : {"olustur",
                                    "kullanici-ekle",
                                    "kullanici-listele",
                                    "kullanici-pasif",
                                    "kullanici-aktif",
                                    "sifre-sifirla",
                                    "yetki-ver",
                                    "yetki-listele",
                                    "surum",
                                    "firma-ekle",
                                    "firma-listele",
                                    "katalog-al",
                                    "katalog-ver",
                                    "isteyen-ekle",
                                    "istek-kaydet",
                                    "demo",
                                    "cagir",
                                    "hedef-sifre",
                                    "yetki-tanimla",
                                    "gorus-tamamla",
                                    "tasi",
                                    "kurulum-ekle",
                                    "kurulum-listele",
                                    "kurulum-iptal",
                                    "servis-ayarla",
                                    "gecmis",
                                    "rapor"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void everyCommandHasHelp() {
        QFETCH(QString, command);
        const Result result = run({command, QStringLiteral("--help")});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.startsWith(QStringLiteral("Kullanım: aktarim-yonet ") + command));
        // One wording across the programs: placeholders in capitals, "standart girdi".
        QVERIFY(result.out.contains(QStringLiteral("--ayarlar DOSYA")));
        QVERIFY2(!result.out.contains(QStringLiteral(" <")), qPrintable(result.out));
        QVERIFY(!result.out.contains(QStringLiteral("standart giriş")));
        QVERIFY(result.out.contains(QStringLiteral("Çıkış durumları:\n  0  başarılı")));
        QVERIFY(result.out.contains(QStringLiteral("Ortam değişkenleri:\n  PGPASSFILE")));
    }

    // The program's own options and the parser's refusals, in Turkish.
    void programOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << "aktarim-yonet " AKTARIM_VERSION "\n"
            << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "aktarim-yonet " AKTARIM_VERSION "\n"
                            << "";
        QTest::newRow("--help lists the new subcommands")
            << QStringList{"--help"} << 0 << "kurulum-iptal"
            << "";
        QTest::newRow("unknown option") << QStringList{"--surum"} << 2 << ""
                                        << "Bilinmeyen seçenek: --surum\nYardım için: "
                                           "aktarim-yonet --help\n";
        QTest::newRow("settings without a value")
            << QStringList{"--ayarlar"} << 2 << ""
            << "--ayarlar seçeneğinin değeri (DOSYA) verilmedi.";
        QTest::newRow("subcommand option without a value")
            << QStringList{"surum", "--ekleyen"} << 2 << ""
            << "--ekleyen seçeneğinin değeri (AD) verilmedi.\nYardım için: aktarim-yonet surum "
               "--help\n";
        QTest::newRow("flag with a value")
            << QStringList{"kurulum-listele", "--json=evet"} << 2 << ""
            << "--json seçeneği değer almaz.";
    }
    void programOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // Without --ayarlar in front: the program's own options come first.
        const Result result =
            komutCalistir(QStringLiteral(AKTARIM_YONET_PATH), m_dir.path(), arguments);
        QCOMPARE(result.exitCode, exitCode);
        if (exitCode == 0)
            QVERIFY2(result.out.startsWith(out) || result.out.contains(out),
                     qPrintable(result.out));
        QVERIFY2(result.err.contains(err), qPrintable(result.err));
        for (const char *english : {"Unknown", "Missing", "Usage", "Options"})
            QVERIFY2(!result.err.contains(QLatin1String(english)), qPrintable(result.err));
    }

    // Each list as a table and as JSON; none shows a password, a hash or a credential.
    void lists_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("memberValue");
        QTest::newRow("operators") << "kullanici-listele"
                                   << "GIRISADI"
                                   << "zeynep"
                                   << "YETKILER"
                                   << "ActAktarim, ActSorguCalistir";
        QTest::newRow("firms") << "firma-listele"
                               << "FIRMA_ADI"
                               << "Trakya Sağlık"
                               << "ID"
                               << "4";
        QTest::newRow("rights") << "yetki-listele"
                                << "YETKIADI"
                                << "ActSorguCalistir"
                                << "KULLANICI_SAYISI"
                                << "1";
        QTest::newRow("installations") << "kurulum-listele"
                                       << "AHKODU"
                                       << "K1"
                                       << "AKTIF"
                                       << "true";
    }
    void lists() {
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, member);
        QFETCH(QString, memberValue);
        const Result text = run({command});
        QVERIFY2(text.exitCode == 0, qPrintable(text.err));
        QVERIFY2(text.out.startsWith(key) || text.out.contains(QLatin1Char(' ') + key),
                 qPrintable(text.out));
        QVERIFY2(text.out.contains(value), qPrintable(text.out));
        const Result json = run({command, QStringLiteral("--json")});
        QVERIFY2(json.exitCode == 0, qPrintable(json.err));
        QJsonObject found;
        for (const QJsonValue row : QJsonDocument::fromJson(json.out.toUtf8()).array())
            if (row.toObject().value(key).toVariant().toString() == value)
                found = row.toObject();
        QVERIFY2(!found.isEmpty(), qPrintable(json.out));
        QVERIFY2(found.value(member).toVariant().toString().startsWith(memberValue),
                 qPrintable(json.out));
        for (const Result &r : {text, json}) {
            QVERIFY(!r.out.contains(QStringLiteral("$argon2")));
            QVERIFY(!r.out.contains(QStringLiteral("OZETI")));
            QVERIFY(!r.out.contains(QStringLiteral("Zeynep'in şifresi")));
        }
    }

    // An operator made inactive cannot sign in, made active again can; a new password, from
    // standard input or from a file, replaces the old one.
    void operatorStateAndPassword() {
        const QByteArray first("Murat'ın ilk şifresi\n");
        const Result added =
            run({QStringLiteral("kullanici-ekle"), QStringLiteral("--giris-adi"),
                 QStringLiteral("murat"), QStringLiteral("--ad"), QStringLiteral("Murat"),
                 QStringLiteral("--soyad"), QStringLiteral("Kaya")},
                first);
        QVERIFY2(added.exitCode == 0, qPrintable(added.err));
        const auto signsIn = [this](const QString &password) {
            const Result r = run({QStringLiteral("cagir"),
                                  QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'murat','%1'")
                                      .arg(QString(password).replace('\'', QStringLiteral("''")))});
            return r.exitCode == 0 && rows(r.out).size() == 1;
        };
        const QString firstPassword = QString::fromUtf8(first).trimmed();
        QVERIFY(signsIn(firstPassword));

        const Result off = run({QStringLiteral("kullanici-pasif"), QStringLiteral("--kullanici"),
                                QStringLiteral("murat")});
        QCOMPARE(off.exitCode, 0);
        QCOMPARE(off.out, QStringLiteral("murat kullanıcısı pasif yapıldı.\n"));
        QVERIFY(!signsIn(firstPassword));
        const Result again = run({QStringLiteral("kullanici-pasif"), QStringLiteral("--kullanici"),
                                  QStringLiteral("murat")});
        QCOMPARE(again.out, QStringLiteral("murat kullanıcısı zaten pasif.\n"));
        const Result on = run({QStringLiteral("kullanici-aktif"), QStringLiteral("--kullanici"),
                               QStringLiteral("murat")});
        QCOMPARE(on.exitCode, 0);
        QVERIFY(signsIn(firstPassword));

        const Result fromInput = run({QStringLiteral("sifre-sifirla"),
                                      QStringLiteral("--kullanici"), QStringLiteral("murat")},
                                     QByteArray("İkinci Şifre\n"));
        QVERIFY2(fromInput.exitCode == 0, qPrintable(fromInput.err));
        QVERIFY(!signsIn(firstPassword));
        QVERIFY(signsIn(QStringLiteral("İkinci Şifre")));

        const QString file = m_dir.filePath(QStringLiteral("murat-sifre.txt"));
        QFile secret(file);
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("Üçüncü'Şifre\r\nikinci satır okunmaz\n");
        secret.close();
        const Result fromFile =
            run({QStringLiteral("sifre-sifirla"), QStringLiteral("--kullanici"),
                 QStringLiteral("murat"), QStringLiteral("--sifre-dosyasi"), file});
        QVERIFY2(fromFile.exitCode == 0, qPrintable(fromFile.err));
        QVERIFY(signsIn(QStringLiteral("Üçüncü'Şifre")));

        // Refusals change nothing.
        const Result shortOne = run({QStringLiteral("sifre-sifirla"), QStringLiteral("--kullanici"),
                                     QStringLiteral("murat")},
                                    QByteArray("kisa\n"));
        QCOMPARE(shortOne.exitCode, 2);
        QVERIFY(shortOne.err.contains(QStringLiteral("en az 8")));
        const Result nobody = run({QStringLiteral("kullanici-pasif"), QStringLiteral("--kullanici"),
                                   QStringLiteral("kimse")});
        QCOMPARE(nobody.exitCode, 2);
        QVERIFY(nobody.err.contains(QStringLiteral("Kullanıcı bulunamadı: \"kimse\"")));
        QVERIFY(signsIn(QStringLiteral("Üçüncü'Şifre")));
    }

#ifdef Q_OS_UNIX
    // The credentials of a new installation go to a file only its owner may read, even under a
    // umask that lets everyone in; a file that is there already is refused before anything is
    // registered.
    void installationCredentialsFile() {
        const QString file = m_dir.filePath(QStringLiteral("is-02.txt"));
        Result made;
        {
            const FileModes::Umask scope{0};
            made = run({QStringLiteral("kurulum-ekle"), QStringLiteral("--ahkodu"),
                        QStringLiteral("02"), QStringLiteral("--dosya"), file});
        }
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        QCOMPARE(FileModes::of(file), 0600);
        const QList<QByteArray> lines = fileBytes(file).split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(!lines.at(0).isEmpty() && !lines.at(1).isEmpty() && lines.at(2).isEmpty());
        // Nothing of them on the terminal.
        QVERIFY(!made.out.contains(QString::fromUtf8(lines.at(1))));
        QVERIFY(!made.err.contains(QString::fromUtf8(lines.at(1))));

        const Result refused = run({QStringLiteral("kurulum-ekle"), QStringLiteral("--ahkodu"),
                                    QStringLiteral("03"), QStringLiteral("--dosya"), file});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("Dosya oluşturulamadı")),
                 qPrintable(refused.err));
        QVERIFY(!run({QStringLiteral("kurulum-listele")}).out.contains(QStringLiteral("\n03 ")));
    }
#endif

    // A revoked installation's credentials are refused on every call; new ones bring it back.
    void installationRevoked() {
        QTemporaryDir other;
        const QString settings = other.filePath(QStringLiteral("Ayarlar.INI"));
        const auto yonet = [&](const QStringList &arguments) {
            return komutCalistir(QStringLiteral(AKTARIM_YONET_PATH), other.path(),
                                 QStringList{QStringLiteral("--ayarlar"), settings} + arguments);
        };
        QCOMPARE(yonet({QStringLiteral("olustur")}).exitCode, 0);
        const QStringList version{QStringLiteral("cagir"),
                                  QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION")};
        QCOMPARE(yonet(version).exitCode, 0);
        const Result revoked = yonet(
            {QStringLiteral("kurulum-iptal"), QStringLiteral("--ahkodu"), QStringLiteral("01")});
        QVERIFY2(revoked.exitCode == 0, qPrintable(revoked.err));
        const Result refused = yonet(version);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY(refused.out.isEmpty());
        const Result listed = yonet({QStringLiteral("kurulum-listele"), QStringLiteral("--json")});
        QCOMPARE(QJsonDocument::fromJson(listed.out.toUtf8())
                     .array()
                     .at(0)
                     .toObject()
                     .value(QStringLiteral("AKTIF")),
                 QJsonValue(false));
        const Result unknown = yonet(
            {QStringLiteral("kurulum-iptal"), QStringLiteral("--ahkodu"), QStringLiteral("09")});
        QCOMPARE(unknown.exitCode, 2);
        QVERIFY(unknown.err.contains(QStringLiteral("Kurulum bulunamadı: \"09\"")));
    }

    void targetPasswordIsStoredProtected() {
        const QString password = QStringLiteral("Norv;ale}'Ş1");
        const Result empty = run({QStringLiteral("hedef-sifre")}, QByteArray("\n"));
        QCOMPARE(empty.exitCode, 2);
        QVERIFY(!fileBytes(settingsPath()).contains("PassWord"));

        const Result result = run({QStringLiteral("hedef-sifre")}, password.toUtf8() + '\n');
        QCOMPARE(result.exitCode, 0);
        const QByteArray file = fileBytes(settingsPath());
        QVERIFY(file.contains("PassWord=ENC1:"));
        QVERIFY(!file.contains(password.toUtf8()));
        // Read back with the same user's key, as the program does.
        PasswordProtector::setKeyFolder(m_dir.filePath(QStringLiteral("config/aktarim")));
        InstallationSettings::setFilePath(settingsPath());
        QCOMPARE(InstallationSettings::readTargetPassword(), password);
    }

    // Rewriting the settings file for the target password protects the secrets an earlier
    // version left in clear there too.
    void targetPasswordLeavesNoSecretInClear() {
        QTemporaryDir other;
        const QString settings = other.filePath(QStringLiteral("Ayarlar.INI"));
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Tembrix]\r\nUserID=norvale\r\nCatolog=NORVALE\r\n[AktarilanFirma]\r\n"
                       "AktFirma=4\r\nAktUserId=sa\r\nAktPassWord=Eski Kaynak'Şifre\r\n");
        }
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), other.filePath(QStringLiteral("config")));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(AKTARIM_YONET_PATH),
                      {QStringLiteral("--ayarlar"), settings, QStringLiteral("hedef-sifre")});
        process.write("Yeni Hedef\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(-1));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray bytes = fileBytes(settings);
        QVERIFY2(!bytes.contains(QStringLiteral("Eski Kaynak'Şifre").toUtf8()), bytes.constData());
        QVERIFY2(!bytes.contains("Yeni Hedef"), bytes.constData());
        QVERIFY(PasswordProtector::isProtected(IniFile(settings).readString(
            QStringLiteral("AktarilanFirma"), QStringLiteral("AktPassWord"))));
        PasswordProtector::setKeyFolder(other.filePath(QStringLiteral("config/aktarim")));
        InstallationSettings::setFilePath(settings);
        const auto record = AktarimSabitleriniOku();
        QCOMPARE(record->FAktPassWord, QStringLiteral("Eski Kaynak'Şifre"));
        QCOMPARE(record->FTembrixPassWord, QStringLiteral("Yeni Hedef"));
        SetAktarimSabitleri(nullptr);
        InstallationSettings::setFilePath(QString());
        PasswordProtector::setKeyFolder(QString());
    }

#ifdef Q_OS_UNIX
    // What the command makes holds secrets or patients' data: readable by the owner alone, even
    // under a umask that lets everyone in.
    void madeFilesArePrivate() {
        QTemporaryDir other;
        const QString settings = other.filePath(QStringLiteral("Ayarlar.INI"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), other.filePath(QStringLiteral("config")));
        process.setProcessEnvironment(env);
        {
            const FileModes::Umask scope{0};
            process.start(QStringLiteral(AKTARIM_YONET_PATH),
                          {QStringLiteral("--ayarlar"), settings, QStringLiteral("demo"),
                           QStringLiteral("--veri"), other.filePath(QStringLiteral("veri")),
                           QStringLiteral("--olcek"), QStringLiteral("0.001")});
            QVERIFY(process.waitForStarted());
        }
        process.write("demo-sifresi\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(-1));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        for (const char *file : {"Ayarlar.INI", "AKTARIM.db", "config/aktarim/parola.key",
                                 "veri/ESKI_AHBS.db", "veri/NORVALE_AHBS.db"})
            QVERIFY2(FileModes::of(other.filePath(QLatin1String(file))) == 0600, file);
        QCOMPARE(FileModes::of(other.filePath(QStringLiteral("config/aktarim"))), 0700);
    }
#endif

    void demoSeedsAFreshInstallation() {
        QTemporaryDir other;
        const QString settings = other.filePath(QStringLiteral("Ayarlar.INI"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), other.filePath(QStringLiteral("config")));
        const auto start = [&](const QStringList &arguments, const QByteArray &input) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(AKTARIM_YONET_PATH),
                          QStringList{QStringLiteral("--ayarlar"), settings} + arguments);
            process.write(input);
            process.closeWriteChannel();
            process.waitForFinished(-1);
            return std::make_pair(process.exitCode(),
                                  QString::fromUtf8(process.readAllStandardOutput()));
        };
        QCOMPARE(start({QStringLiteral("demo")}, QByteArray("demo-sifresi\n")).first, 0);
        QVERIFY(QFile::exists(other.filePath(QStringLiteral("AKTARIM.db"))));
        const auto reply =
            start({QStringLiteral("cagir"), QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI "
                                                           "'demo','demo-sifresi'")},
                  QByteArray());
        QCOMPARE(reply.first, 0);
        QCOMPARE(rows(reply.second).size(), 1);
        QVERIFY(rows(start({QStringLiteral("cagir"),
                            QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI")},
                           QByteArray())
                         .second)
                    .size() >= 2);

        // Seeded again with a catalogue: the demo firm gets it.
        const QString catalogue = other.filePath(QStringLiteral("katalog"));
        QVERIFY(CatalogueFiles::write(catalogue, CatalogueFiles::sample()));
        QCOMPARE(start({QStringLiteral("demo"), QStringLiteral("--katalog"), catalogue},
                       QByteArray("demo-sifresi\n"))
                     .first,
                 0);
        QStringList names;
        for (const QJsonValue row :
             rows(start({QStringLiteral("cagir"),
                         QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 1,1")},
                        QByteArray())
                      .second))
            names.append(row.toObject().value("GRUP_ADI").toString());
        QCOMPARE(names, CatalogueFiles::sampleListedGroups);

        // The editing panel's lists are there once, though the demo was seeded twice.
        const QList<QPair<const char *, int>> lists{
            {"sp_DEGISIKLIKISTEYEN", 4}, {"sp_GORUSONERISORGULA", 3}, {"sp_SQLHEKIMLISTESI", 2}};
        for (const auto &[procedure, count] : lists) {
            const auto listed =
                start({QStringLiteral("cagir"),
                       QStringLiteral("EXEC AKTARIM.dbo.") + QLatin1String(procedure)},
                      QByteArray());
            QCOMPARE(listed.first, 0);
            QVERIFY2(rows(listed.second).size() == count, procedure);
        }
    }

    // The run history: two runs of firm 4 recorded through the service as the program records
    // them, one ended and one not; listed newest first, as a table and as JSON, and one run with
    // its groups.
    void history() {
        const QString exec = QStringLiteral("EXEC AKTARIM.dbo.");
        for (const QString &call :
             {exec + "sp_AKTARIM_CALISMA_BASLAT 4, 'ESKI', 'YENI', '/veri', 1, 'PC-7', '1.0.1.0', "
                     "'AKTARIM', 0, '', '', '{}', '2026-05-04T09:00:00+03:00', '', 1",
              exec + "sp_AKTARIM_CALISMA_GRUP 1, 0, 11, 'Hastalar', 'Aktarildi', '5', '5', 0, "
                     "1200, '', '', '', '', 'ab', '', '', ''",
              exec + "sp_AKTARIM_CALISMA_GRUP 1, 1, 12, 'Aşılar', 'Basarisiz', '', '', 0, 30, "
                     "'no such table: ASI', '', '', '', 'cd', '{\"INSERTSQL\":\"X\"}', '', ''",
              exec + "sp_AKTARIM_CALISMA_BITIR 1, '2026-05-04T09:02:05+03:00', 125000, "
                     "'Tamamlandi', ''",
              exec + "sp_AKTARIM_CALISMA_BASLAT 4, 'ESKI', 'YENI', '/veri', 1, 'PC-8', '1.0.1.0', "
                     "'TEMIZLEME', 0, '', '', '{}', '2026-05-05T10:00:00+03:00', '', 1"}) {
            const Result sent = run({QStringLiteral("cagir"), call});
            QVERIFY2(sent.exitCode == 0, qPrintable(sent.err));
        }

        const Result list =
            run({QStringLiteral("gecmis"), QStringLiteral("--firma"), QStringLiteral("4")});
        QVERIFY2(list.exitCode == 0, qPrintable(list.err));
        const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("No  Başlama")), qPrintable(lines.at(0)));
        const auto cells = [](const QString &line) {
            static const QRegularExpression gap(QStringLiteral(" {2,}"));
            return line.split(gap, Qt::SkipEmptyParts);
        };
        QCOMPARE(cells(lines.at(1)).mid(0, 8),
                 (QStringList{"2", "2026-05-05 10:00:00", "4", "Zeynep Çelik", "PC-8", "Temizleme",
                              "Bitmedi", "0"}));
        QCOMPARE(cells(lines.at(2)),
                 (QStringList{"1", "2026-05-04 09:00:00", "4", "Zeynep Çelik", "PC-7", "Aktarım",
                              "Tamamlandı", "2", "1", "0", "125 Sn."}));

        const Result listJson = run({QStringLiteral("gecmis"), QStringLiteral("--json")});
        QVERIFY2(listJson.exitCode == 0, qPrintable(listJson.err));
        const QJsonArray runs = QJsonDocument::fromJson(listJson.out.toUtf8())
                                    .object()
                                    .value(QStringLiteral("calismalar"))
                                    .toArray();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.at(1).toObject().value(QStringLiteral("BASARISIZ")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(runs.at(0).toObject().value(QStringLiteral("BITIS")).toString(), QString());

        const Result one =
            run({QStringLiteral("gecmis"), QStringLiteral("--calisma"), QStringLiteral("1")});
        QVERIFY2(one.exitCode == 0, qPrintable(one.err));
        for (const QString &part :
             {QStringLiteral("Firma:                4 - Trakya Sağlık\n"),
              QStringLiteral("Sonuç:                Tamamlandı\n"),
              QStringLiteral("Bitiş:                2026-05-04T09:02:05+03:00\n"),
              QStringLiteral("Bilgisayar:           PC-7\n"), QStringLiteral("Hastalar"),
              QStringLiteral("no such table: ASI (pencerede düzenlenmiş)")})
            QVERIFY2(one.out.contains(part), qPrintable(one.out));

        const Result oneJson = run({QStringLiteral("gecmis"), QStringLiteral("--calisma"),
                                    QStringLiteral("1"), QStringLiteral("--json")});
        QVERIFY2(oneJson.exitCode == 0, qPrintable(oneJson.err));
        const QJsonObject document = QJsonDocument::fromJson(oneJson.out.toUtf8()).object();
        QCOMPARE(document.value(QStringLiteral("calisma"))
                     .toObject()
                     .value(QStringLiteral("KIP"))
                     .toString(),
                 QStringLiteral("AKTARIM"));
        const QJsonArray groups = document.value(QStringLiteral("gruplar")).toArray();
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(1).toObject().value(QStringLiteral("CALISAN_SQL")).toString(),
                 QStringLiteral("{\"INSERTSQL\":\"X\"}"));

        const Result none =
            run({QStringLiteral("gecmis"), QStringLiteral("--firma"), QStringLiteral("9")});
        QCOMPARE(none.exitCode, 0);
        QCOMPARE(none.out, QStringLiteral("Kayıtlı çalışma yok.\n"));
    }

    void historyRefusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown run")
            << QStringList{"gecmis", "--calisma", "99"} << 1 << "Çalışma bulunamadı: 99";
        QTest::newRow("firm of no number")
            << QStringList{"gecmis", "--firma", "dört"} << 2
            << "Firma numarası sıfırdan büyük bir tam sayı olmalıdır: dört";
        QTest::newRow("run and firm") << QStringList{"gecmis", "--firma", "4", "--calisma", "1"}
                                      << 2 << "--firma ile --calisma birlikte verilemez.";
    }
    void historyRefusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }
};

QTEST_GUILESS_MAIN(TestAktarimYonet)
#include "tst_aktarimyonet.moc"
