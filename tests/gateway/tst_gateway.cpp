// The gateway's read (ApiVeriOku) through the real embedded service over a test's central
// database: what becomes of the caller's table when the call raises, when the reply carries a
// failure code or cannot be read, and when it succeeds.
#include "AppError.h"
#include "CentralFixture.h"
#include "HataMetni.h"
#include "KayitliServis.h"
#include "MemTable.h"
#include "ProcedureService.h"
#include "TJsonParsing.h"
#include "TabloSatirlari.h"

#include <QtTest>

#include <optional>

namespace {
const QString versionCall = QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION");

// What stands in the table before the call.
const QStringList oldRows{"7|0.9.0.0|0|eski|2020", "8|0.9.1.0|0|eski|2021"};

// The layout of sp_VERSION's rows, holding `oldRows`.
void fillOld(MemTable &t) {
    for (const char *name : {"ID", "VERSION", "AKTIF", "EKLEYEN_KULLANICI", "EKLEME_TARIHI"})
        t.addTextField(QLatin1String(name), 50);
    t.open();
    for (const QString &row : oldRows) {
        const QStringList values = row.split(u'|');
        t.append();
        for (int i = 0; i < values.size(); ++i)
            t.setValue(i, values.at(i));
        t.post();
    }
}
} // namespace

class TestGateway : public QObject {
    Q_OBJECT
private slots:
    void readKeepsRowsUntilAReplyIsRead_data() {
        QTest::addColumn<QString>("call");
        // "missing central": the settings name a central database file that is not there;
        // "wrong password": the settings hold credentials the central database does not know;
        // "no settings file": there is none where the program looks for it.
        QTest::addColumn<QString>("settings");
        // A reply given in the service's place, for replies the procedures never give.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("error");
        // Empty: the rows the table held before the call.
        QTest::addColumn<QStringList>("rows");

        const QString none;
        QTest::newRow("central database missing: the call raises, the rows stay")
            << versionCall << "missing central" << none << false << "Merkezi veritabanı bulunamadı"
            << QStringList();
        QTest::newRow("no settings file: the call raises naming it, the rows stay")
            << versionCall << "no settings file" << none << false
            << "Ayarlar dosyası bulunamadı: " << QStringList();
        QTest::newRow("credentials refused: the call raises, the rows stay")
            << versionCall << "wrong password" << none << false << "Kurulum bilgileri doğrulanamadı"
            << QStringList();
        QTest::newRow("unknown procedure: the call raises, the rows stay")
            << QStringLiteral("EXEC AKTARIM.dbo.sp_YOK") << none << none << false
            << "Bilinmeyen yordam" << QStringList();
        QTest::newRow("failure code: the table is emptied")
            << versionCall << none << "{\"SonucKodu\":0,\"Detay\":[{\"ID\":\"1\"}]}" << false
            << none << QStringList{"<empty>"};
        QTest::newRow("malformed reply: the table is emptied")
            << versionCall << none << "{\"SonucKodu\":1,\"Detay\":[{\"ID\":12abc}]}" << false
            << "Servis yanıtı okunamadı" << QStringList{"<empty>"};
        QTest::newRow("reply read: its rows replace the old ones")
            << versionCall << none << none << true << none << QStringList{"1|1.2.3.4|1|test"};
    }
    void readKeepsRowsUntilAReplyIsRead() {
        QFETCH(QString, call);
        QFETCH(QString, settings);
        QFETCH(QString, reply);
        QFETCH(bool, filled);
        QFETCH(QString, error);
        QFETCH(QStringList, rows);

        CentralFixture f;
        f.admin().setCurrentVersion(QStringLiteral("1.2.3.4"), QStringLiteral("test"));
        ServiceSettings s = f.service();
        if (settings == QLatin1String("missing central"))
            s.centralDatabase = f.path(QStringLiteral("yok.db"));
        else if (settings == QLatin1String("wrong password"))
            s.passwordEnc += QLatin1Char('x');
        InstallationSettings::writeService(s);
        if (settings == QLatin1String("no settings file"))
            InstallationSettings::setFilePath(f.path(QStringLiteral("yok/Ayarlar.INI")));

        QStringList calls;
        const CagriYaniti answer = [&](const QString &) -> std::optional<QString> {
            if (reply.isEmpty())
                return std::nullopt;
            return reply;
        };
        kayitliServisKur(s.centralDatabase, calls, answer);

        MemTable t(QStringLiteral("mdTest"));
        fillOld(t);
        MemTable *result = nullptr;
        const QString raised = messageOf([&] { result = TJsonParsing::ApiVeriOku(call, t); });
        installProcedureServiceFactory(nullptr);

        QCOMPARE(calls,
                 settings == QLatin1String("no settings file") ? QStringList() : QStringList{call});
        if (error.isEmpty())
            QVERIFY2(raised.isEmpty(), qPrintable(raised));
        else
            QVERIFY2(raised.contains(error), qPrintable(raised));
        QCOMPARE(result == &t, filled);
        QVERIFY(t.isActive());
        QCOMPARE(t.state(), MemTable::State::Browse);
        QStringList got = tabloSatirlari(t);
        if (rows.isEmpty()) {
            QCOMPARE(got, oldRows);
        } else if (rows == QStringList{"<empty>"}) {
            QCOMPARE(got, QStringList());
        } else {
            // The date of the version row is the day it was written.
            QCOMPARE(got.size(), rows.size());
            for (qsizetype i = 0; i < got.size(); ++i)
                QVERIFY2(got.at(i).startsWith(rows.at(i) + u'|'), qPrintable(got.at(i)));
        }
    }
};

QTEST_GUILESS_MAIN(TestGateway)
#include "tst_gateway.moc"
