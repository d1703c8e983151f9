// The built program as an operator works it, under a virtual display (Xvfb) with a window
// manager (openbox), every key through xdotool and every close request as the window manager
// delivers it (wmctrl): a demo installation, the sign-in window, "Bağlan" (Alt+B) and its
// question, then "Tümünü Aktar" (Alt+T) while this test holds the write lock on the target file,
// so that the first group's insert waits and the run cannot end by itself; the progress window's
// close request, the cancel question answered "Evet" with its key. The run must end: its
// progress window goes, the target holds no row of a group (the waiting group was rolled back,
// nothing after it ran) and the workspace closes at once on the next close request, asking
// nothing. Skipped where Xvfb, openbox, xdotool or wmctrl are missing.
#include "DosyaKilidi.h"
#include "IniFile.h"
#include "KomutCalistir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
const QString DemoSifresi = QStringLiteral("Demo.2026");
const QString UygulamaBasligi = QStringLiteral("Tembrix Yazılım Aktarım");
const QString CalismaAlaniBasligi = QStringLiteral("Tembrix Yazılım - Veri Tabanı Aktarım");
// Generous bounds for a loaded machine; nothing is timed.
constexpr int Sinir = 60 * 1000;

struct Pencere {
    QString id;
    QString baslik;
};

// Until `kosul` holds or `ms` have passed; whether it holds.
template <typename K> bool bekle(K kosul, int ms = Sinir) {
    QDeadlineTimer sinir(ms);
    while (!kosul()) {
        if (sinir.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// The row counts of every table of a SQLite file, "TABLE=N" in name order.
QStringList satirSayilari(const QString &dosya) {
    QStringList out;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sayim"));
        db.setDatabaseName(dosya);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
            QStringList tablolar;
            while (q.next())
                tablolar << q.value(0).toString();
            for (const QString &t : std::as_const(tablolar)) {
                QSqlQuery s(db);
                s.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t));
                out << t + QLatin1Char('=') + (s.next() ? s.value(0).toString() : QString());
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sayim"));
    return out;
}
} // namespace

class TestGercekPencereler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tumunuAktarPencereKapatilarakIptalEdilir();

private:
    // A tool of the display, its standard output; empty when it failed.
    QString arac(const QString &program, const QStringList &args);
    QList<Pencere> pencereler();
    std::optional<Pencere> pencere(const QString &baslik, const QStringList &haric = {});
    bool etkinlestir(const Pencere &p);
    void tus(const QString &tuslar);
    void yaz(const QString &metin);

    QProcessEnvironment m_ortam;
    // The display's socket folder, when this test made it (nothing is left in /tmp).
    bool m_soketKlasoruVardi = true;
    QString m_kilitDosyasi;
    QProcess m_xvfb;
    QProcess m_wm;
};

void TestGercekPencereler::initTestCase() {
    for (const char *program : {"Xvfb", "openbox", "xdotool", "wmctrl"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 yok: gerçek pencereler bu makinede sınanamıyor.")
                                 .arg(QString::fromLatin1(program))));
    m_soketKlasoruVardi = QFileInfo::exists(QStringLiteral("/tmp/.X11-unix"));
    // A display of its own: Xvfb picks a free number and writes it on the given descriptor.
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    QByteArray numara;
    bekle(
        [&] {
            m_xvfb.waitForReadyRead(100);
            numara += m_xvfb.readAllStandardOutput();
            return numara.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
        },
        30000);
    if (!numara.contains('\n'))
        QSKIP(qPrintable(QStringLiteral("Xvfb başlamadı: ") +
                         QString::fromLocal8Bit(m_xvfb.readAllStandardError())));
    m_ortam = QProcessEnvironment::systemEnvironment();
    m_ortam.insert(QStringLiteral("DISPLAY"),
                   QLatin1Char(':') + QString::fromLatin1(numara.trimmed()));
    m_kilitDosyasi = QStringLiteral("/tmp/.X%1-lock").arg(QString::fromLatin1(numara.trimmed()));
    m_wm.setProcessEnvironment(m_ortam);
    m_wm.start(QStringLiteral("openbox"), {});
    if (!bekle([&] { return !arac(QStringLiteral("wmctrl"), {QStringLiteral("-m")}).isEmpty(); },
               30000))
        QSKIP("openbox başlamadı");
}

void TestGercekPencereler::cleanupTestCase() {
    for (QProcess *p : {&m_wm, &m_xvfb}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (p->waitForFinished(10000))
            continue;
        p->kill();
        p->waitForFinished(5000);
        // A killed Xvfb could not remove its lock file.
        if (p == &m_xvfb && !m_kilitDosyasi.isEmpty())
            QFile::remove(m_kilitDosyasi);
    }
    // The socket folder, when this test's display made it.
    if (!m_soketKlasoruVardi)
        QDir().rmdir(QStringLiteral("/tmp/.X11-unix"));
}

QString TestGercekPencereler::arac(const QString &program, const QStringList &args) {
    QProcess p;
    p.setProcessEnvironment(m_ortam);
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return out.isEmpty() ? QStringLiteral(" ") : out;
}

QList<Pencere> TestGercekPencereler::pencereler() {
    // "0x01a00003  0 host Title" per window the window manager manages.
    static const QRegularExpression satir(
        QStringLiteral("^(0x[0-9a-f]+)\\s+-?\\d+\\s+\\S+\\s(.*)$"));
    QList<Pencere> out;
    for (const QString &s : arac(QStringLiteral("wmctrl"), {QStringLiteral("-l")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = satir.match(s);
        if (m.hasMatch())
            out.append({m.captured(1), m.captured(2).trimmed()});
    }
    return out;
}

std::optional<Pencere> TestGercekPencereler::pencere(const QString &baslik,
                                                     const QStringList &haric) {
    for (const Pencere &p : pencereler())
        if (p.baslik == baslik && !haric.contains(p.id))
            return p;
    return std::nullopt;
}

bool TestGercekPencereler::etkinlestir(const Pencere &p) {
    // The window manager raises and focuses it, as a click on it would; keys then go to it.
    return bekle(
        [&] {
            arac(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), p.id});
            const QString etkin =
                arac(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
            return !etkin.isEmpty() && etkin.toULongLong() == p.id.toULongLong(nullptr, 16);
        },
        20000);
}

void TestGercekPencereler::tus(const QString &tuslar) {
    arac(QStringLiteral("xdotool"),
         {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), tuslar});
}

void TestGercekPencereler::yaz(const QString &metin) {
    arac(QStringLiteral("xdotool"),
         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), metin});
}

void TestGercekPencereler::tumunuAktarPencereKapatilarakIptalEdilir() {
    // A small demo installation, made the way scripts/screenshots makes one.
    QTemporaryDir klasor;
    QVERIFY(klasor.isValid());
    const QString veri = klasor.filePath(QStringLiteral("veri"));
    const QString ayarlar = klasor.filePath(QStringLiteral("Ayarlar.INI"));
    QVERIFY(QDir().mkpath(veri));
    const KomutSonucu demo = komutCalistir(
        QStringLiteral(AKTARIM_YONET_PATH), klasor.path(),
        {QStringLiteral("--ayarlar"), ayarlar, QStringLiteral("demo"), QStringLiteral("--merkez"),
         QDir(veri).filePath(QStringLiteral("AKTARIM.db")), QStringLiteral("--katalog"),
         QStringLiteral(PROJECT_SOURCE_DIR "/demo/katalog/sqlite"), QStringLiteral("--veri"), veri,
         QStringLiteral("--olcek"), QStringLiteral("0.01")},
        (DemoSifresi + QLatin1Char('\n')).toUtf8());
    QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
    // The connect writes the settings once it has connected: a value it always writes tells it.
    IniFile(ayarlar).writeString(QStringLiteral("Tembrix"), QStringLiteral("UserID"),
                                 QStringLiteral("baglanmadan"));
    const QString hedef = QDir(veri).filePath(QStringLiteral("NORVALE_AHBS.db"));

    QProcess program;
    QProcessEnvironment ortam = m_ortam;
    ortam.insert(QStringLiteral("HOME"), klasor.path());
    ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), klasor.filePath(QStringLiteral("config")));
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(ortam);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(AKTARIM_PATH), {QStringLiteral("--ayarlar"), ayarlar});
    QVERIFY(program.waitForStarted());
    const auto programBitir = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    });

    // The sign-in window: the name, Enter to the password, the password, Enter signs in.
    std::optional<Pencere> giris;
    QVERIFY(bekle([&] { return (giris = pencere(UygulamaBasligi)).has_value(); }));
    QVERIFY(etkinlestir(*giris));
    yaz(QStringLiteral("demo"));
    tus(QStringLiteral("Return"));
    yaz(DemoSifresi);
    tus(QStringLiteral("Return"));

    std::optional<Pencere> alan;
    QVERIFY(bekle([&] { return (alan = pencere(CalismaAlaniBasligi)).has_value(); }));
    QVERIFY(etkinlestir(*alan));
    // "Bağlan" by its key, "Ayarlar Kaydedilsinmi ?" answered OK by Enter.
    std::optional<Pencere> soru;
    QVERIFY(bekle(
        [&] {
            if ((soru = pencere(QStringLiteral("Soru"))).has_value())
                return true;
            tus(QStringLiteral("alt+b"));
            return false;
        },
        Sinir));
    QVERIFY(etkinlestir(*soru));
    tus(QStringLiteral("Return"));
    QVERIFY2(bekle([&] {
                 return IniFile(ayarlar).readString(QStringLiteral("Tembrix"),
                                                    QStringLiteral("UserID")) ==
                        QLatin1String("norvale");
             }),
             "bağlantı bitmedi");

    // The first group's insert will wait on this lock as long as it is held.
    const QStringList once = satirSayilari(hedef);
    QVERIFY(!once.isEmpty());
    DosyaKilidi kilit(hedef, DosyaKilidi::Tur::Yazma);
    QStringList onceki;
    for (const Pencere &p : pencereler())
        onceki << p.id;
    QVERIFY(etkinlestir(*alan));
    tus(QStringLiteral("alt+t"));
    std::optional<Pencere> ilerleme;
    QVERIFY2(bekle([&] { return (ilerleme = pencere(UygulamaBasligi, onceki)).has_value(); }),
             "ilerleme penceresi görünmedi");

    // The window manager's close request to the progress window, as its close button sends it.
    arac(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), ilerleme->id});
    std::optional<Pencere> iptal;
    QVERIFY2(bekle([&] { return (iptal = pencere(QStringLiteral("İşlemi Durdur"))).has_value(); }),
             "iptal sorusu gelmedi");
    QVERIFY(etkinlestir(*iptal));
    // "&Evet": its key answers Yes (Enter would take the default, No).
    tus(QStringLiteral("e"));

    // The run ends although the lock is still held: the waiting statement was cancelled.
    QVERIFY2(bekle([&] {
                 const QList<Pencere> simdi = pencereler();
                 return std::none_of(simdi.cbegin(), simdi.cend(), [&](const Pencere &p) {
                     return p.id == ilerleme->id || p.id == iptal->id;
                 });
             }),
             "iptal edilen aktarım bitmedi");
    kilit.birak();
    // Nothing of the waiting group, nothing after it.
    QCOMPARE(satirSayilari(hedef), once);

    // No run is left: the workspace closes at once, asking nothing, and the program ends.
    arac(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), alan->id});
    QVERIFY2(program.waitForFinished(Sinir),
             qPrintable(QStringLiteral("program kapanmadı; pencereler: ") + [&] {
                 QStringList b;
                 for (const Pencere &p : pencereler())
                     b << p.baslik;
                 return b.join(QStringLiteral(", "));
             }()));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(satirSayilari(hedef), once);
}

QTEST_GUILESS_MAIN(TestGercekPencereler)
#include "tst_gercekpencereler.moc"
