// The sign-in window end to end against a real embedded central database; only dialogs are
// scripted. Calls pass through a recording service that forwards to the real one, so a test can
// see what was sent and, where a reply shape cannot be produced by the real procedures, rewrite
// the real reply.
#include "AppError.h"
#include "CentralFixture.h"
#include "KayitliServis.h"
#include "MemTable.h"
#include "Platform.h"
#include "ProcedureService.h"
#include "ScriptedDialogs.h"
#include "TfrmAktarimGiris.h"
#include "Tikla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <optional>

namespace {
// Takes the third dot-separated part onward, then cuts it at the first blank: "EXEC
// AKTARIM.dbo.sp_VERSION " gives "sp_VERSION". Dots and blanks inside the arguments do not matter,
// since they come after that blank.
QString procedureOf(const QString &call) { return call.section('.', 2).section(' ', 0, 0); }
} // namespace

// Every test, and every data row, gets its own central database, dialogs and recording service
// from init(). The usual path is window(), type() into both boxes, Enter in the password box, then
// checks on the dialogs shown, the calls sent, the ids handed over and the rows stored.
class TestGirisEkrani : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<CentralFixture> central;
    std::unique_ptr<ScriptedDialogs> dialogs;
    QStringList calls;
    // Asked with the full call text: a returned string stands in for the reply, nullopt lets the
    // real one through. Null means nothing is rewritten.
    CagriYaniti rewrite;
    // The ids passed to the window's callback. It is a list so that a second handover would show
    // in its size.
    QList<int> handedOver;

    // The callback holds this object, so the window must not outlive the test that made it; each
    // test keeps it as a local. A window that does not become active only warns here, so tests
    // that depend on focus wait again with a hard check.
    std::unique_ptr<TfrmAktarimGiris> window() {
        auto w = std::make_unique<TfrmAktarimGiris>([this](int id) { handedOver << id; });
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("sign-in window not active");
        return w;
    }
    QStringList procedures() const {
        QStringList out;
        for (const QString &c : calls)
            out << procedureOf(c);
        return out;
    }
    // Sets the text directly instead of sending keys, so a tab or a leading blank reaches the box
    // as given. The focus is moved as a user would move it.
    static void type(QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->setText(text);
    }
    // Writes a current version as it stands, also one the administration command would refuse.
    void setCentralVersion(const QString &version) {
        {
            // The inner block destroys the query and the connection object before
            // removeDatabase(); Qt warns and leaves queries unusable when a connection is removed
            // while still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "version");
            db.setDatabaseName(central->databasePath());
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.prepare("UPDATE VERSIYONLAR SET VERSION = ? WHERE AKTIF = 1"));
            q.addBindValue(version);
            QVERIFY(q.exec());
            // Exactly one version may be active; none or several would leave the version check
            // with a different starting point than the row describes.
            QCOMPARE(q.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase("version");
    }
    // COUNT(*) arrives as text in the first list entry. An empty list would also read as 0,
    // because value(0) then gives an empty string.
    int signInRecords() const {
        return central->select(QStringLiteral("SELECT COUNT(*) FROM GIRIS_KAYITLARI"))
            .value(0)
            .toInt();
    }

private slots:
    void init() {
        central = std::make_unique<CentralFixture>();
        central->addOperators();
        // The central version equals the built one by default, so tests that are not about
        // versions get past the first call.
        central->admin().setCurrentVersion(QStringLiteral(AKTARIM_VERSION), QStringLiteral("test"));
        dialogs = std::make_unique<ScriptedDialogs>();
        calls.clear();
        handedOver.clear();
        rewrite = nullptr;
        // Tests read the calls and assign the rewrite after this point, so the installed service
        // has to work on these members themselves. That is why both are reset first.
        kayitliServisKur(central->databasePath(), calls, rewrite);
    }
    void cleanup() {
        // Undone in reverse order of init(): the factory goes first because the service it makes
        // works on the database of the fixture, which goes last.
        installProcedureServiceFactory(nullptr);
        dialogs.reset();
        central.reset();
    }

    void controls() {
        auto w = window();
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!w->btnGiris->isEnabled());
        QCOMPARE(w->btnGiris->text(), QString("Giriş"));
        QCOMPARE(w->btnKapat->text(), QString("Kapat"));
        QCOMPARE(w->lblVersion->text(), QString(AKTARIM_VERSION));
        QCOMPARE(w->findChild<QLabel *>("lblKullaniciAdi")->text(), QString("Tc Kimlik No "));
        QCOMPARE(w->findChild<QLabel *>("lblSifre")->text(), QString("Kullanıcı Şifre"));
        QCOMPARE(w->edtKullaniciAdi->echoMode(), QLineEdit::Password);
        QCOMPARE(w->edtSifre->echoMode(), QLineEdit::Password);
        // The focus widget is only set while a window of the application is active, so the
        // comparison below needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), w->edtKullaniciAdi);
    }

    void signIn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("centralVersion");
        QTest::addColumn<QString>("label"); // the sign-in window's version caption
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("opened");

        const QString ok = QStringLiteral("Gizli'Şifre 1");
        // In call order, so a prefix tells how far an attempt got: none for input refused locally,
        // mid(0, 1) when the version stops it, mid(0, 2) when the user is refused, and all three
        // for a completed sign-in.
        const QStringList all = {"sp_VERSION", "sp_KULLANICIGIRISI", "sp_Login_Kaydet"};
        const QStringList wrong = {"Kullanıcı Adı yada Şifre Hatalı!"};
        QTest::newRow("by sign-in name")
            << "ayse" << ok << AKTARIM_VERSION << AKTARIM_VERSION << QStringList{} << all << true;
        QTest::newRow("by national id number") << "12345678901" << ok << AKTARIM_VERSION
                                               << AKTARIM_VERSION << QStringList{} << all << true;
        QTest::newRow("empty name")
            << "" << ok << AKTARIM_VERSION << AKTARIM_VERSION
            << QStringList{"Boş kullanıcı adı desteklenmiyor."} << QStringList{} << false;
        QTest::newRow("blank and control characters name")
            << " \t " << ok << AKTARIM_VERSION << AKTARIM_VERSION
            << QStringList{"Boş kullanıcı adı desteklenmiyor."} << QStringList{} << false;
        QTest::newRow("blank password")
            << "ayse"
            << "   " << AKTARIM_VERSION << AKTARIM_VERSION
            << QStringList{"Boş parola desteklenmiyor."} << QStringList{} << false;
        QTest::newRow("wrong password")
            << "ayse"
            << "yanlis" << AKTARIM_VERSION << AKTARIM_VERSION << wrong << all.mid(0, 2) << false;
        QTest::newRow("password differs in case")
            << "ayse" << ok.toUpper() << AKTARIM_VERSION << AKTARIM_VERSION << wrong
            << all.mid(0, 2) << false;
        // The emptiness check ignores blanks, but the name itself is sent untrimmed: " ayse"
        // passes the check and then matches no operator.
        QTest::newRow("name with leading blanks is sent with them")
            << " ayse" << ok << AKTARIM_VERSION << AKTARIM_VERSION << wrong << all.mid(0, 2)
            << false;
        QTest::newRow("inactive operator") << "pasif" << ok << AKTARIM_VERSION << AKTARIM_VERSION
                                           << wrong << all.mid(0, 2) << false;
        QTest::newRow("unknown operator with apostrophe")
            << "o'brien"
            << "x'y" << AKTARIM_VERSION << AKTARIM_VERSION << wrong << all.mid(0, 2) << false;
        QTest::newRow("version with a trailing blank")
            << "ayse" << ok << AKTARIM_VERSION " " << AKTARIM_VERSION
            << QStringList{"Version güncellemesi yapınız."} << all.mid(0, 1) << false;
        QTest::newRow("older version")
            << "ayse" << ok << "1.0.0.9" << AKTARIM_VERSION
            << QStringList{"Version güncellemesi yapınız."} << all.mid(0, 1) << false;
        // "Rc" against "rc" must be refused. The next row has the same letters on both sides and
        // passes, which shows that the difference in case is the cause and not the letters as
        // such.
        QTest::newRow("version differs in letter case")
            << "ayse" << ok << "1.0.1.0-Rc"
            << "1.0.1.0-rc" << QStringList{"Version güncellemesi yapınız."} << all.mid(0, 1)
            << false;
        QTest::newRow("same version with letters") << "ayse" << ok << "1.0.1.0-rc"
                                                   << "1.0.1.0-rc" << QStringList{} << all << true;
    }
    void signIn() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, centralVersion);
        QFETCH(QString, label);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, sent);
        QFETCH(bool, opened);
        setCentralVersion(centralVersion);

        auto w = window();
        // The caption is the window's own side of the version comparison, so a row can set it to
        // something other than the built version.
        w->lblVersion->setText(label);
        type(w->edtKullaniciAdi, name);
        type(w->edtSifre, password);
        // Enter in the password box signs in while the button is still disabled.
        QVERIFY(!w->btnGiris->isEnabled());
        // The key is handled before keyClick() returns and the scripted dialogs do not wait for a
        // user, so the results can be compared right away.
        QTest::keyClick(w->edtSifre, Qt::Key_Return);

        QCOMPARE(dialogs->texts(), shown);
        for (const auto &s : dialogs->shown)
            QCOMPARE(s.kind, ScriptedDialogs::Kind::Error);
        QCOMPARE(procedures(), sent);
        QCOMPARE(handedOver.size(), opened ? 1 : 0);
        // Signing in by name and by national id number must both end at the same operator id.
        if (opened)
            QCOMPARE(handedOver.first(), int(central->ayseId()));
        // The database is new for each row, so a refused attempt must leave 0 records and a
        // successful one exactly 1.
        QCOMPARE(signInRecords(), opened ? 1 : 0);
        // The button stays enabled after the first attempt whose name was not empty.
        QCOMPARE(w->btnGiris->isEnabled(), !name.trimmed().isEmpty());
        // The window keeps the typed texts.
        QCOMPARE(w->edtKullaniciAdi->text(), name);
        QCOMPARE(w->edtSifre->text(), password);
        // value(0) is an empty string when nothing was shown, so successful rows skip both focus
        // checks. A refused empty box gets the focus back.
        if (shown.value(0).startsWith("Boş kullanıcı"))
            QCOMPARE(QApplication::focusWidget(), w->edtKullaniciAdi);
        if (shown.value(0).startsWith("Boş parola"))
            QCOMPARE(QApplication::focusWidget(), w->edtSifre);
    }

    void callTexts() {
        auto w = window();
        type(w->edtKullaniciAdi, "o'brien ");
        type(w->edtSifre, "a''b");
        // The button comes on only after a first attempt: that one is Enter in the password box.
        QVERIFY(!w->btnGiris->isEnabled());
        QTest::keyClick(w->edtSifre, Qt::Key_Return);
        // Each apostrophe is doubled inside the quoted argument, so a''b with two becomes a''''b
        // with four. The trailing blank of the name is kept, and no sign-in record call follows
        // the refused user.
        QCOMPARE(calls, QStringList({"EXEC AKTARIM.dbo.sp_VERSION ",
                                     "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'o''brien ','a''''b'"}));

        calls.clear();
        type(w->edtKullaniciAdi, "ayse");
        type(w->edtSifre, "Gizli'Şifre 1");
        QVERIFY(w->btnGiris->isEnabled());
        tikla(w->btnGiris);
        // Index 2 is the third call since the list was cleared, after the version and user calls.
        // value() gives an empty string if the attempt stopped earlier, so the comparison fails
        // instead of the program.
        QCOMPARE(calls.value(2), QString("EXEC AKTARIM.dbo.sp_Login_Kaydet '%1','%2'")
                                     .arg(central->ayseId())
                                     .arg(Platform::computerName()));
        const QStringList record =
            central->select("SELECT KULLANICIID, BILGISAYAR_ADI FROM GIRIS_KAYITLARI");
        // A row comes back as its columns joined by "|". The list holds one entry because the
        // refused first attempt stored nothing.
        QCOMPARE(
            record,
            QStringList{QString("%1|%2").arg(central->ayseId()).arg(Platform::computerName())});
    }

    // Reply shapes the real procedures do not give, answered in their place.
    void rewrittenReplies_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("shown");
        // 0 stands for the id of "ayse". Qt Test calls data functions before init(), when there is
        // no central database to read it from; the reply texts carry %AYSE% for the same reason.
        QTest::addColumn<int>("opened"); // handed-over id, -1 none

        QTest::newRow("failure code on the version reply")
            << "sp_VERSION"
            << QString("{\"SonucKodu\":0,\"Detay\":[{\"VERSION\":\"%1\"}]}").arg(AKTARIM_VERSION)
            << QStringList{"Version güncellemesi yapınız."} << -1;
        QTest::newRow("last version row counts")
            << "sp_VERSION"
            << QString("{\"SonucKodu\":1,\"Detay\":[{\"VERSION\":\"%1\"},{\"VERSION\":\"0.9\"}]}")
                   .arg(AKTARIM_VERSION)
            << QStringList{"Version güncellemesi yapınız."} << -1;
        QTest::newRow("earlier version rows do not count")
            << "sp_VERSION"
            << QString("{\"SonucKodu\":1,\"Detay\":[{\"VERSION\":\"0.9\"},{\"VERSION\":\"%1\"}]}")
                   .arg(AKTARIM_VERSION)
            << QStringList{} << 0;
        QTest::newRow("failure code on the user reply")
            << "sp_KULLANICIGIRISI"
            << "{\"SonucKodu\":2,\"Detay\":[{\"ID\":\"5\"}]}"
            << QStringList{"Kullanıcı Adı yada Şifre Hatalı!"} << -1;
        QTest::newRow("last user row counts")
            << "sp_KULLANICIGIRISI"
            << "{\"SonucKodu\":1,\"Detay\":[{\"ID\":\"5\"},{\"ID\":\"%AYSE%\"}]}" << QStringList{}
            << 0;
        QTest::newRow("ID not a whole number")
            << "sp_KULLANICIGIRISI"
            << "{\"SonucKodu\":1,\"Detay\":[{\"ID\":\"7a\"}]}"
            << QStringList{"'7a' is not a valid integer value"} << -1;
        // 4294967296 is 2 to the power of 32, which would become 0 if cut to 32 bits. It must be
        // refused with the same message as text that is not a number.
        QTest::newRow("ID beyond 32 bits")
            << "sp_KULLANICIGIRISI"
            << "{\"SonucKodu\":1,\"Detay\":[{\"ID\":\"4294967296\"}]}"
            << QStringList{"'4294967296' is not a valid integer value"} << -1;
    }
    void rewrittenReplies() {
        QFETCH(QString, procedure);
        QFETCH(QString, reply);
        QFETCH(QStringList, shown);
        QFETCH(int, opened);
        reply.replace("%AYSE%", QString::number(central->ayseId()));
        // Captures the locals by reference. The window is declared later and so destroyed before
        // them, and init() clears the function before the next row.
        rewrite = [&](const QString &call) -> std::optional<QString> {
            if (procedureOf(call) == procedure)
                return reply;
            // A sign-in record for an id the central database does not know.
            if (procedureOf(call) == "sp_Login_Kaydet" &&
                call.section('\'', 1, 1) != QString::number(central->ayseId()))
                return QStringLiteral("{\"SonucKodu\":1,\"Detay\":[]}");
            return std::nullopt;
        };
        auto w = window();
        type(w->edtKullaniciAdi, "ayse");
        type(w->edtSifre, "Gizli'Şifre 1");
        QTest::keyClick(w->edtSifre, Qt::Key_Return);
        QCOMPARE(dialogs->texts(), shown);
        if (opened < 0) {
            QVERIFY(handedOver.isEmpty());
        } else {
            QCOMPARE(handedOver.size(), 1);
            // Here 0 is resolved to the real id, which is known only now.
            QCOMPARE(handedOver.first(), opened ? opened : int(central->ayseId()));
        }
    }

    void serviceErrors_data() {
        QTest::addColumn<QString>("breakTable");
        QTest::addColumn<QStringList>("sent");
        // The record call comes last, yet its failure must still prevent the handover: an operator
        // gets in only once the sign-in is stored.
        QTest::newRow("sign-in record fails")
            << "GIRIS_KAYITLARI"
            << QStringList{"sp_VERSION", "sp_KULLANICIGIRISI", "sp_Login_Kaydet"};
        QTest::newRow("version fails") << "VERSIYONLAR" << QStringList{"sp_VERSION"};
    }
    void serviceErrors() {
        QFETCH(QString, breakTable);
        QFETCH(QStringList, sent);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "break");
            db.setDatabaseName(central->databasePath());
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            // Dropping the table makes the real procedure fail, so the error travels the whole way
            // from the database. The name is concatenated because SQL cannot bind a table name as
            // a value.
            QVERIFY(QSqlQuery(db).exec("DROP TABLE " + breakTable));
            db.close();
        }
        QSqlDatabase::removeDatabase("break");
        auto w = window();
        type(w->edtKullaniciAdi, "ayse");
        type(w->edtSifre, "Gizli'Şifre 1");
        QTest::keyClick(w->edtSifre, Qt::Key_Return);
        QCOMPARE(procedures(), sent);
        QCOMPARE(dialogs->shown.size(), 1);
        // A failing service is reported as a general error, unlike the plain errors for refused
        // input in signIn(). Its text comes from below, so only its presence is checked.
        QCOMPARE(dialogs->shown.first().kind, ScriptedDialogs::Kind::GeneralError);
        QVERIFY(!dialogs->shown.first().text.isEmpty());
        QVERIFY(handedOver.isEmpty());
        QVERIFY(w->isVisible());
    }

    void keys() {
        auto w = window();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w->edtKullaniciAdi, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->edtSifre);
        // Esc in a text box does nothing.
        QTest::keyClick(w->edtSifre, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        // Esc while the window itself has the focus closes it.
        w->setFocus();
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    void installScript() {
        const QString script = Platform::installScriptPath();
        QTemporaryDir dir;
        // The script creates this file, so its existence proves that the script ran.
        const QString marker = dir.filePath("ran");
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        // Closing writes out the buffered text; the script must be complete on disk before a
        // window looks for it.
        f.close();
        {
            auto w = window();
            // The script runs as a process of its own, so the marker may appear only after the
            // window is up; this polls for it.
            QTRY_VERIFY(QFile::exists(marker));
        }
        // The script lies outside the temporary folder and would not go away with it; left in
        // place, later windows would find it.
        QFile::remove(script);
        // A missing script goes unnoticed.
        auto w = window();
        QVERIFY(dialogs->shown.isEmpty());
    }
};

// The full application object is needed here, since the tests create widgets and follow the focus.
QTEST_MAIN(TestGirisEkrani)
#include "tst_girisekrani.moc"
