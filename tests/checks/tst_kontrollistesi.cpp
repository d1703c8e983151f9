// The check list after an all-groups transfer: one item per group with its text and tag, the
// label with the minimum still to confirm, and the count-down recomputed at every tick, with the
// message once the minimum is reached. Real widgets; only dialogs are scripted.
#include "MemTable.h"
#include "ScriptedDialogs.h"
#include "TabloKontrolleri.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString Tamamlandi = QStringLiteral("Tablo Kontrol İşlemleri Tamamlandı.");

QString etiket(const QString &sayi) {
    return QStringLiteral("Aktarım Sonrası En Az ") + sayi +
           QStringLiteral(" Tablo Kontrolu Yapılması Gerekmektedir. Aksi Takdirte Aktarım "
                          "Sıfırlanacaktır.");
}

// Group names "Grup 1" ... "Grup n".
QStringList gruplar(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("Grup %1").arg(i);
    return out;
}
} // namespace

class TestKontrolListesi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void kontrolListesiOlustur_data();
    void kontrolListesiOlustur();
    void geriSayim_data();
    void geriSayim();
    void ikinciOlusturmaListeyiYeniler();
    void grupListesiDegisinceYeniSayiyaGore();

private:
    // mdSqlList as the catalogue fills it, reduced to what the check list reads.
    void grupListesi(const QStringList &adlar);
    void olustur();
    // Ticks or unticks item `i` and runs the handler as the list's click would.
    void tikla(int i);

    std::unique_ptr<ScriptedDialogs> m_diyaloglar;
    std::unique_ptr<MemTable> m_sqlList;
    std::unique_ptr<QWidget> m_sayfa;
    QListWidget *m_liste = nullptr;
    QLabel *m_etiket = nullptr;
    double m_toplamSayi = -1;
    QStringList m_sekme;
};

void TestKontrolListesi::init() {
    m_diyaloglar = std::make_unique<ScriptedDialogs>();
    m_sqlList = std::make_unique<MemTable>(QStringLiteral("mdSqlList"));
    m_sqlList->addIntegerField(QStringLiteral("ID"));
    m_sqlList->addTextField(QStringLiteral("GRUP_ADI"), 100);
    m_sayfa = std::make_unique<QWidget>();
    m_liste = new QListWidget(m_sayfa.get());
    m_etiket = new QLabel(m_sayfa.get());
    m_toplamSayi = -1;
    m_sekme.clear();
}

void TestKontrolListesi::cleanup() {
    m_sayfa.reset();
    m_sqlList.reset();
    m_diyaloglar.reset();
}

void TestKontrolListesi::grupListesi(const QStringList &adlar) {
    m_sqlList->close();
    m_sqlList->open();
    for (int i = 0; i < adlar.size(); ++i) {
        m_sqlList->append();
        m_sqlList->setValue(QStringLiteral("ID"), QString::number(300 + i));
        m_sqlList->setValue(QStringLiteral("GRUP_ADI"), adlar.at(i));
        m_sqlList->post();
    }
}

void TestKontrolListesi::olustur() {
    TabloKontrolleri::KontrolListesiOlustur(*m_sqlList, *m_liste, *m_etiket, m_toplamSayi,
                                            {[this] { m_sekme << QStringLiteral("sekme"); },
                                             [this] { m_sekme << QStringLiteral("panel"); }});
}

void TestKontrolListesi::tikla(int i) {
    QListWidgetItem *item = m_liste->item(i);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    TabloKontrolleri::chcKontrolGroupClickCheck(*m_sqlList, *m_liste, *m_etiket, m_toplamSayi);
}

void TestKontrolListesi::kontrolListesiOlustur_data() {
    QTest::addColumn<QStringList>("adlar");
    QTest::addColumn<QString>("enAz");
    QTest::newRow("boş grup listesi") << QStringList{} << "0";
    QTest::newRow("bir grup") << QStringList{"Hasta Bilgileri"} << "1";
    QTest::newRow("iki grup") << QStringList{"Personel Bilgileri", "Hasta Bilgileri"} << "1";
    QTest::newRow("üç grup: yarısı yukarı yuvarlanır")
        << QStringList{"Personel Bilgileri", "Aşılar", "Hasta Bilgileri"} << "2";
    QTest::newRow("altı grup") << gruplar(6) << "3";
    QTest::newRow("yedi grup") << gruplar(7) << "4";
}

void TestKontrolListesi::kontrolListesiOlustur() {
    QFETCH(QStringList, adlar);
    QFETCH(QString, enAz);
    grupListesi(adlar);
    m_sqlList->moveTo(adlar.isEmpty() ? -1 : adlar.size() - 1);
    const int satir = m_sqlList->currentRow();
    // A leftover item from before.
    m_liste->addItem(QStringLiteral("eski"));
    QSignalSpy degisen(m_liste, &QListWidget::itemChanged);

    olustur();

    QStringList metinler;
    QList<int> etiketler;
    for (int i = 0; i < m_liste->count(); ++i) {
        const QListWidgetItem *item = m_liste->item(i);
        metinler << item->text();
        etiketler << item->data(Qt::UserRole).toInt();
        QCOMPARE(item->checkState(), Qt::Unchecked);
        QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(item->flags() & Qt::ItemIsEnabled);
    }
    QStringList beklenen;
    QList<int> beklenenEtiketler;
    for (int i = 0; i < adlar.size(); ++i) {
        beklenen << QStringLiteral("%1 - %2 Tarafımca Kontrol Edildi").arg(i + 1).arg(adlar.at(i));
        beklenenEtiketler << i + 1;
    }
    QCOMPARE(metinler, beklenen);
    QCOMPARE(etiketler, beklenenEtiketler);
    QCOMPARE(m_etiket->text(), etiket(enAz));
    QCOMPARE(m_toplamSayi, enAz.toDouble());
    QCOMPARE(m_sekme, (QStringList{"sekme", "panel"}));
    // Building is no tick: no handler may run from it.
    QCOMPARE(degisen.count(), 0);
    QVERIFY(m_diyaloglar->shown.isEmpty());
    QCOMPARE(m_sqlList->currentRow(), satir);
}

void TestKontrolListesi::geriSayim_data() {
    QTest::addColumn<int>("grupSayisi");
    // Items ticked or unticked in turn, and after each the number on the label, with " !" when
    // the message "Tablo Kontrol İşlemleri Tamamlandı." is shown.
    QTest::addColumn<QList<int>>("tiklamalar");
    QTest::addColumn<QStringList>("sonrasi");

    QTest::newRow("altı grup: üçte tamam, geri alınca bir, dördüncüde yine tamam")
        << 6 << QList<int>{0, 1, 2, 2, 2, 3} << QStringList{"2", "1", "0 !", "1", "0 !", "0 !"};
    QTest::newRow("altı grup: enazın ötesindeki işaret kaldırılınca yine tamam")
        << 6 << QList<int>{0, 1, 2, 3, 1, 0} << QStringList{"2", "1", "0 !", "0 !", "0 !", "1"};
    QTest::newRow("altı grup, sondan başa")
        << 6 << QList<int>{5, 4, 3} << QStringList{"2", "1", "0 !"};
    QTest::newRow("yedi grup: dörtte tamam, sıfırın altına inmez")
        << 7 << QList<int>{6, 5, 4, 3, 2, 1, 0}
        << QStringList{"3", "2", "1", "0 !", "0 !", "0 !", "0 !"};
    QTest::newRow("tek grup") << 1 << QList<int>{0, 0, 0} << QStringList{"0 !", "1", "0 !"};
    QTest::newRow("iki grup") << 2 << QList<int>{1, 0, 1} << QStringList{"0 !", "0 !", "0 !"};
}

void TestKontrolListesi::geriSayim() {
    QFETCH(int, grupSayisi);
    QFETCH(QList<int>, tiklamalar);
    QFETCH(QStringList, sonrasi);
    grupListesi(gruplar(grupSayisi));
    olustur();

    QStringList gorulen;
    for (int i : tiklamalar) {
        m_diyaloglar->reset();
        tikla(i);
        QString sayi = m_etiket->text();
        sayi = sayi.section(QLatin1Char(' '), 4, 4);
        QCOMPARE(m_etiket->text(), etiket(sayi));
        QCOMPARE(m_toplamSayi, sayi.toDouble());
        if (!m_diyaloglar->shown.isEmpty()) {
            QCOMPARE(m_diyaloglar->texts(), QStringList{Tamamlandi});
            QCOMPARE(m_diyaloglar->shown.first().kind, ScriptedDialogs::Kind::Message);
            sayi += QStringLiteral(" !");
        }
        gorulen << sayi;
    }
    QCOMPARE(gorulen, sonrasi);
}

// A second transfer replaces the list: one unticked item per group, numbered from 1.
void TestKontrolListesi::ikinciOlusturmaListeyiYeniler() {
    grupListesi(gruplar(6));
    olustur();
    tikla(0);
    tikla(1);
    tikla(2);
    m_diyaloglar->reset();
    m_sekme.clear();

    grupListesi({"Hastalar", "Muayeneler", "Aşılar", "Gebelikler"});
    olustur();

    QCOMPARE(m_liste->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(m_liste->item(i)->checkState(), Qt::Unchecked);
        QCOMPARE(m_liste->item(i)->data(Qt::UserRole).toInt(), i + 1);
    }
    QCOMPARE(m_liste->item(0)->text(), QStringLiteral("1 - Hastalar Tarafımca Kontrol Edildi"));
    QCOMPARE(m_liste->item(3)->text(), QStringLiteral("4 - Gebelikler Tarafımca Kontrol Edildi"));
    QCOMPARE(m_etiket->text(), etiket("2"));
    QCOMPARE(m_sekme, (QStringList{"sekme", "panel"}));
    QVERIFY(m_diyaloglar->shown.isEmpty());
}

// After the group list is loaded anew (another firm, or the merge option), a click counts
// against the new number of groups while the list still shows the old items.
void TestKontrolListesi::grupListesiDegisinceYeniSayiyaGore() {
    grupListesi(gruplar(6));
    olustur();
    grupListesi(gruplar(2));
    tikla(4);
    QCOMPARE(m_liste->count(), 6);
    QCOMPARE(m_etiket->text(), etiket("0"));
    QCOMPARE(m_diyaloglar->texts(), QStringList{Tamamlandi});
}

QTEST_MAIN(TestKontrolListesi)
#include "tst_kontrollistesi.moc"
