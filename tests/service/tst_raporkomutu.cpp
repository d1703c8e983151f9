// aktarim-yonet rapor end to end, run as a separate process on runs recorded through the service
// as the program records them; the PDF is read back with pdfinfo and pdftotext.
#include "KomutCalistir.h"
#include "PdfOkuma.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// More groups than one table page holds, so that the table runs on over two pages.
constexpr int grupSayisi = 55;

QString grupAdi(int i) { return QStringLiteral("Şube Aşı Kaydı %1").arg(i); }
} // namespace

class TestRaporKomutu : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("Ayarlar.INI")); }

    KomutSonucu run(const QStringList &arguments, const QByteArray &input = QByteArray(),
                    const QProcessEnvironment &extra = QProcessEnvironment(),
                    const QStringList &removed = QStringList()) const {
        return komutCalistir(QStringLiteral(AKTARIM_YONET_PATH), m_dir.path(),
                             QStringList{QStringLiteral("--ayarlar"), settingsPath()} + arguments,
                             input, extra, removed);
    }

    void send(const QString &call) {
        const KomutSonucu sent =
            run({QStringLiteral("cagir"), QStringLiteral("EXEC AKTARIM.dbo.") + call});
        QVERIFY2(sent.exitCode == 0, qPrintable(sent.err));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        for (const QStringList &step :
             {QStringList{"olustur", "--merkez", m_dir.filePath(QStringLiteral("AKTARIM.db")),
                          "--ahkodu", "K1"},
              QStringList{"surum", "1.0.1.0"},
              QStringList{"firma-ekle", "--ad", "Trakya Sağlık", "--id", "4"},
              QStringList{"firma-ekle", "--ad", "Ege Aile Hekimliği", "--id", "5"}}) {
            const KomutSonucu done = run(step);
            QVERIFY2(done.exitCode == 0, qPrintable(done.err));
        }
        const KomutSonucu user =
            run({QStringLiteral("kullanici-ekle"), QStringLiteral("--giris-adi"),
                 QStringLiteral("zeynep"), QStringLiteral("--tc"), QStringLiteral("22233344455"),
                 QStringLiteral("--ad"), QStringLiteral("Zeynep"), QStringLiteral("--soyad"),
                 QStringLiteral("Çelik")},
                QByteArray("Zeynep'in şifresi\n"));
        QVERIFY2(user.exitCode == 0, qPrintable(user.err));

        // Run 1 of firm 4, ended, with many groups (group i moved i * 100 + 7 rows); run 2 of
        // firm 5, still going on, with one group.
        send(QStringLiteral("sp_AKTARIM_CALISMA_BASLAT 4, 'ESKI', 'YENI', '/veri', 1, 'PC-7', "
                            "'1.0.1.0', 'AKTARIM', 0, '', '', '{}', "
                            "'2026-05-04T09:00:00+03:00', '', 1"));
        for (int i = 0; i < grupSayisi; ++i) {
            const QString satir = QString::number(i * 100 + 7);
            send(QStringLiteral("sp_AKTARIM_CALISMA_GRUP 1, %1, %2, '%3', '%4', '%5', '%5', 0, "
                                "%6, '%7', '', '', '', 'ab', '', '', ''")
                     .arg(i)
                     .arg(100 + i)
                     .arg(grupAdi(i),
                          i == 3 ? QStringLiteral("Basarisiz") : QStringLiteral("Aktarildi"))
                     .arg(satir)
                     .arg(40 * i)
                     .arg(i == 3 ? QStringLiteral("no such table: ASI") : QString()));
        }
        send(QStringLiteral("sp_AKTARIM_CALISMA_BITIR 1, '2026-05-04T09:02:05+03:00', 125000, "
                            "'Tamamlandi', ''"));
        send(QStringLiteral("sp_AKTARIM_CALISMA_BASLAT 5, 'ESKI', 'YENI', '/veri', 1, 'PC-8', "
                            "'1.0.1.0', 'TEMIZLEME', 0, '', '', '{}', "
                            "'2026-05-05T10:00:00+03:00', '', 1"));
        send(QStringLiteral("sp_AKTARIM_CALISMA_GRUP 2, 0, 11, 'Hastalar', 'Aktarildi', '4321', "
                            "'4321', 0, 1200, '', '', '', '', 'ab', '', '', ''"));
    }

    // Each way of naming the run gives that run's report: the first page with the run's facts
    // and the chart, the table after it with its header on every page.
    void report_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("firstPage");
        QTest::addColumn<QStringList>("lastPage");
        const QStringList firstOfRun1{
            "Trakya Sağlık", "Aktarım Çalışması Raporu",      "Zeynep Çelik",          "PC-7",
            "1.0.1.0",       "2026-05-04 09:00:00",           "2026-05-04 09:02:05",   "125 Sn.",
            "Tamamlandı",    "Gruplara Göre Aktarılan Satır", grupAdi(grupSayisi - 1), "5.407"};
        const QStringList lastOfRun1{"Sıra", "Etkilenen", grupAdi(grupSayisi - 1), "5.407",
                                     "Sayfa 3 / 3"};
        QTest::newRow("by number")
            << QStringList{"--calisma", "1"} << 3 << firstOfRun1 << lastOfRun1;
        QTest::newRow("the firm's last")
            << QStringList{"--son", "--firma", "4"} << 3 << firstOfRun1 << lastOfRun1;
        QTest::newRow("the last of all")
            << QStringList{"--son"} << 2
            << QStringList{"Ege Aile Hekimliği", "Temizleme", "Bitmedi", "Hastalar", "4.321"}
            << QStringList{"Grupların Tablosu", "Hastalar", "Başarılı", "4.321", "1,2 sn",
                           "Sayfa 2 / 2"};
    }
    void report() {
        QFETCH(QStringList, arguments);
        QFETCH(int, pages);
        QFETCH(QStringList, firstPage);
        QFETCH(QStringList, lastPage);
        const QString file =
            m_dir.filePath(QStringLiteral("rapor %1.pdf").arg(QTest::currentDataTag()));
        const KomutSonucu done = run(QStringList{QStringLiteral("rapor")} + arguments << file);
        QVERIFY2(done.exitCode == 0, qPrintable(done.err));
        QVERIFY2(done.out.startsWith(QStringLiteral("Rapor yazıldı: çalışma ")),
                 qPrintable(done.out));
        QCOMPARE(pdfSayfaSayisi(file), pages);
        const QString first = pdfMetni(file, 1, 1);
        for (const QString &text : firstPage)
            QVERIFY2(first.contains(text), qPrintable(text + QStringLiteral(" yok:\n") + first));
        const QString last = pdfMetni(file, pages, pages);
        for (const QString &text : lastPage)
            QVERIFY2(last.contains(text), qPrintable(text + QStringLiteral(" yok:\n") + last));
        // Every group of the run is in the table once.
        if (pages == 3) {
            const QString all = pdfMetni(file, 2, 3);
            for (int i = 0; i < grupSayisi; ++i)
                QVERIFY2(all.count(grupAdi(i) + QLatin1Char('\n')) == 1, qPrintable(grupAdi(i)));
            QVERIFY(all.contains(QStringLiteral("no such table: ASI")));
        }
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString file = QStringLiteral("{dosya}");
        QTest::newRow("no run named") << QStringList{file} << 2 << "--calisma ya da --son";
        QTest::newRow("run and last") << QStringList{"--calisma", "1", "--son", file} << 2
                                      << "--calisma ile --son birlikte verilemez.";
        QTest::newRow("firm without last") << QStringList{"--calisma", "1", "--firma", "4", file}
                                           << 2 << "--firma yalnız --son ile verilebilir.";
        QTest::newRow("run of no number")
            << QStringList{"--calisma", "bir", file} << 2
            << "Çalışma numarası sıfırdan büyük bir tam sayı olmalıdır: bir";
        QTest::newRow("no file") << QStringList{"--calisma", "1"} << 2 << "Eksik değer.";
        QTest::newRow("unknown run")
            << QStringList{"--calisma", "99", file} << 1 << "Çalışma bulunamadı: 99";
        QTest::newRow("firm without runs")
            << QStringList{"--son", "--firma", "9", file} << 1 << "Kayıtlı çalışma yok.";
        QTest::newRow("folder missing")
            << QStringList{"--calisma", "1", "{yok}/rapor.pdf"} << 1 << "Rapor dosyası yazılamadı";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString file = m_dir.filePath(QStringLiteral("reddedilen.pdf"));
        arguments.replaceInStrings(QStringLiteral("{dosya}"), file);
        arguments.replaceInStrings(QStringLiteral("{yok}"), m_dir.filePath(QStringLiteral("yok")));
        const KomutSonucu result = run(QStringList{QStringLiteral("rapor")} + arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(!QFile::exists(file));
        QVERIFY(!QDir(m_dir.filePath(QStringLiteral("yok"))).exists());
    }

    // Only rapor starts a GUI application, on the offscreen platform when none is named: every
    // other subcommand runs where no platform plugin can load.
    void applicationKind_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::newRow("gecmis, no platform loadable")
            << QStringList{"gecmis", "--calisma", "1"} << "bulunmayan";
        QTest::newRow("rapor's help, no platform named")
            << QStringList{"rapor", "--help"} << QString();
        QTest::newRow("rapor, no platform named")
            << QStringList{"rapor", "--son", "{dosya}"} << QString();
    }
    void applicationKind() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        const QString file = m_dir.filePath(QStringLiteral("platformsuz.pdf"));
        arguments.replaceInStrings(QStringLiteral("{dosya}"), file);
        QProcessEnvironment extra;
        if (!platform.isEmpty())
            extra.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const KomutSonucu result =
            run(arguments, QByteArray(), extra, {QStringLiteral("QT_QPA_PLATFORM")});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        if (arguments.contains(QStringLiteral("--help")))
            QVERIFY(result.out.startsWith(QStringLiteral("Kullanım: aktarim-yonet rapor ")));
        else if (arguments.constFirst() == QLatin1String("rapor"))
            QCOMPARE(pdfSayfaSayisi(file), 2);
    }
};

QTEST_GUILESS_MAIN(TestRaporKomutu)
#include "tst_raporkomutu.moc"
