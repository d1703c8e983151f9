// aktarim-servis as administrators meet it before it serves: its help and version, the command
// line's refusals in Turkish, a settings file with a key it does not know refused by key and
// line, and --denetle, which checks settings, certificate, key and central database without
// listening.
#include "CalisanServis.h"
#include "CentralFixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Starts the aktarim-servis executable as a child process and judges it only by its exit code,
// standard output and standard error. The helper servis gathers those three into a Sonuc, which
// the test functions compare with the expectations of their data rows. The settings tests first
// turn a template text into an ini file through ayarlar, which fills in the paths of the
// certificate, key and central database. Those are made once in initTestCase, so it has to succeed
// before any settings text can be written.
struct Sonuc {
    // Stays -1 when no normal exit was seen. The rows expect 0, 1 or 2, so a run that hangs or
    // crashes fails at the exit code comparison.
    int cikis = -1;
    QString out;
    QString err;
};

// Blocks until the process has ended. A program that cannot be started, runs longer than 60
// seconds or crashes gives a default Sonuc with cikis -1 and no texts.
Sonuc servis(const QStringList &argumanlar) {
    QProcess p;
    p.start(QStringLiteral(AKTARIM_SERVIS_PATH), argumanlar);
    // The wait comes first because exitStatus says something about this run only once the process
    // has finished.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    // Decoded as UTF-8 because the expected texts hold Turkish letters. Reading after the end of
    // the process gets the whole output.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

class TestServisDenetimi : public QObject {
    Q_OBJECT
    std::unique_ptr<Sertifikalar> m_sertifikalar;
    std::unique_ptr<CentralFixture> m_merkez;
    QTemporaryDir m_klasor;

    // A settings file of these lines; <sertifika>, <anahtar> and <merkez> name the test's files.
    QString ayarlar(QString metin) {
        // Placeholders are replaced wherever they stand, so a row can put <anahtar> after
        // Sertifika= to hand the service the wrong kind of file.
        metin.replace(QStringLiteral("<sertifika>"), m_sertifikalar->sertifika())
            .replace(QStringLiteral("<anahtar>"), m_sertifikalar->anahtar())
            .replace(QStringLiteral("<merkez>"), m_merkez->databasePath());
        // Each call writes the same file. Truncate keeps the tail of a longer earlier text from
        // surviving in a shorter one.
        const QString yol = m_klasor.filePath(QStringLiteral("aktarim-servis.ini"));
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        // f is closed, and so flushed, on leaving the function: the text is on disk before the
        // caller starts the service.
        f.write(metin.toUtf8());
        return yol;
    }

    static QString gecerli() {
        return QStringLiteral("; açıklama\n[Servis]\nPort=0\nSertifika=<sertifika>\n"
                              "Anahtar=<anahtar>\nMerkezVeritabani=<merkez>\n");
    }

private slots:
    // When this function fails, Qt Test runs none of the test functions, which is why they use
    // both pointers without checking them.
    void initTestCase() {
        m_sertifikalar = std::make_unique<Sertifikalar>();
        QVERIFY2(m_sertifikalar->hazir(), "openssl ile test sertifikaları yapılamadı");
        m_merkez = std::make_unique<CentralFixture>();
        QVERIFY(m_klasor.isValid());
    }

    // The out and err columns hold parts of the output, not all of it, since komutSatiri looks
    // them up with contains.
    void komutSatiri_data() {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<int>("cikis");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << "aktarim-servis " AKTARIM_VERSION "\n"
            << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << "Kullanım: aktarim-servis [--ayarlar DOSYA] [--denetle]"
                                << "";
        QTest::newRow("--help çıkış durumları")
            << QStringList{"-h"} << 0 << "Çıkış durumları:\n  0  durması istendi"
            << "";
        QTest::newRow("--help ortam")
            << QStringList{"--help"} << 0 << "Ortam değişkenleri:\n  PGPASSFILE"
            << "";
        // Errors in the command line exit with 2, while errors in the settings exit with 1 in the
        // tests below.
        QTest::newRow("bilinmeyen seçenek")
            << QStringList{"--port", "1"} << 2 << ""
            << "Bilinmeyen seçenek: --port\nYardım için: aktarim-servis --help\n";
        QTest::newRow("değersiz seçenek") << QStringList{"--ayarlar"} << 2 << ""
                                          << "--ayarlar seçeneğinin değeri (DOSYA) verilmedi.";
        QTest::newRow("değer almayan seçenek") << QStringList{"--denetle=evet"} << 2 << ""
                                               << "--denetle seçeneği değer almaz.";
        QTest::newRow("fazla değer") << QStringList{"fazla"} << 2 << ""
                                     << "Fazla değer: fazla";
    }
    void komutSatiri() {
        QFETCH(QStringList, argumanlar);
        QFETCH(int, cikis);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Sonuc s = servis(argumanlar);
        QCOMPARE(s.cikis, cikis);
        QVERIFY2(s.out.contains(out), qPrintable(s.out));
        QVERIFY2(s.err.contains(err), qPrintable(s.err));
        // These words occur in the built-in English texts of QCommandLineParser. Both streams are
        // searched, so such a text fails the row wherever it is printed.
        for (const char *ingilizce : {"Usage:", "Options:", "Unknown", "Missing", "Displays"})
            QVERIFY2(!(s.out + s.err).contains(QLatin1String(ingilizce)), ingilizce);
    }

    // A key the service does not know (a typing error would leave the default silently in
    // force) stops the start, by key and line; so does anything else that is no key of
    // [Servis]. --denetle says the same and exits 1.
    void bilinmeyenAnahtar_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("neden");
        QTest::newRow("yanlış yazılmış anahtar") << gecerli() + "Prot=8443\n"
                                                 << "bilinmeyen anahtar Prot, satır 7:";
        QTest::newRow("bilinmeyen bölüm") << gecerli() + "[Sunucu]\nPort=1\n"
                                          << "bilinmeyen bölüm [Sunucu], satır 7:";
        QTest::newRow("bölümsüz anahtar")
            << "Port=1\n" + gecerli() << "Port anahtarı [Servis] bölümünün dışında, satır 1:";
        QTest::newRow("eşittirsiz satır") << gecerli() + "IsParcacigi\n"
                                          << "7. satırı anahtar=değer biçiminde değil";
    }
    void bilinmeyenAnahtar() {
        QFETCH(QString, metin);
        QFETCH(QString, neden);
        // Both runs below get this one file, so the plain start and --denetle are compared on the
        // same text.
        const QString yol = ayarlar(metin);
        const Sonuc basla = servis({QStringLiteral("--ayarlar"), yol});
        QCOMPARE(basla.cikis, 1);
        // A plain start gives the reason on standard error, whereas the --denetle run below
        // reports it on standard output.
        QVERIFY2(basla.err.contains(neden), qPrintable(basla.err));
        QVERIFY(!basla.err.contains(QStringLiteral("Dinleniyor")));
        const Sonuc denetim =
            servis({QStringLiteral("--ayarlar"), yol, QStringLiteral("--denetle")});
        QCOMPARE(denetim.cikis, 1);
        // startsWith also requires that no other report line precedes this one. HATA with three
        // spaces and Tamam with two are both seven characters wide, which keeps the report's
        // columns aligned.
        QVERIFY2(denetim.out.startsWith(QStringLiteral("HATA   ayarlar: ")),
                 qPrintable(denetim.out));
        QVERIFY2(denetim.out.contains(neden), qPrintable(denetim.out));
    }

    void denetle_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("cikis");
        // The report's lines that must be there, in order.
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("her şey yerinde")
            << gecerli() << 0
            << QStringList{"Tamam  ayarlar: ", "Tamam  sertifika: ",          "(CN=localhost, ",
                           "Tamam  anahtar: ", "Tamam  merkezi veritabanı: ", "(1 etkin kurulum)"};
        // The check goes on after a failure: the database line must still follow the key's error.
        QTest::newRow("anahtar yok")
            << QString(gecerli()).replace("Anahtar=<anahtar>", "Anahtar=yok.key") << 1
            << QStringList{"Tamam  sertifika: ", "HATA   anahtar: okunamadı: ",
                           "Tamam  merkezi veritabanı: "};
        QTest::newRow("sertifika yerine anahtar")
            << QString(gecerli()).replace("Sertifika=<sertifika>", "Sertifika=<anahtar>") << 1
            << QStringList{"HATA   sertifika: PEM biçiminde sertifika yok: ", "Tamam  anahtar: "};
        QTest::newRow("anahtar yerine sertifika")
            << QString(gecerli()).replace("Anahtar=<anahtar>", "Anahtar=<sertifika>") << 1
            << QStringList{"HATA   anahtar: şifresiz PEM biçiminde RSA ya da EC anahtarı yok"};
        // Yields the real path with -yok appended once ayarlar has filled in <merkez>. replace
        // does not search its own insertions again, so the placeholder inside the new text does no
        // harm.
        QTest::newRow("merkezi veritabanı yok")
            << QString(gecerli()).replace("<merkez>", "<merkez>-yok") << 1
            << QStringList{"Tamam  anahtar: ", "HATA   merkezi veritabanı: "};
        QTest::newRow("PostgreSQL şifre dosyası okunamıyor")
            << gecerli() + "PgSifreDosyasi=yok-pgpass\n"
            << 1 << QStringList{"HATA   PostgreSQL şifre dosyası: okunamadı: "};
    }
    void denetle() {
        QFETCH(QString, metin);
        QFETCH(int, cikis);
        QFETCH(QStringList, satirlar);
        const Sonuc s =
            servis({QStringLiteral("--ayarlar"), ayarlar(metin), QStringLiteral("--denetle")});
        QCOMPARE(s.cikis, cikis);
        qsizetype nerede = 0;
        for (const QString &satir : satirlar) {
            // The next search starts at the beginning of this match, not behind it, so two texts
            // may lie on one report line: "(CN=localhost, " is looked for from where "Tamam
            // sertifika: " began. A missing text gives -1, and QVERIFY2 then leaves the function
            // before -1 could serve as a start position.
            nerede = s.out.indexOf(satir, nerede);
            QVERIFY2(nerede >= 0, qPrintable(satir + QStringLiteral(" yok:\n") + s.out));
        }
        // Nothing listened: no log line of a started service.
        QVERIFY2(!s.err.contains(QStringLiteral("Dinleniyor")), qPrintable(s.err));
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestServisDenetimi)
#include "tst_servisdenetimi.moc"
