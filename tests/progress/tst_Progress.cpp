// The progress window through its three procedures, on real offscreen windows.
#include "AnimasyonOturumu.h"
#include "AppError.h"
#include "ProgressBar.h"
#include "ScriptedDialogs.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

namespace {

// Looks the child up by object name in the current window on each call, so a test never holds a
// label across a close. Null means either that there is no window or that no label has this name.
QLabel *label(const char *name) {
    TFrmAnimationForm *form = FrmAnimationForm();
    return form ? form->findChild<QLabel *>(QLatin1String(name)) : nullptr;
}

// Puts a readable marker in place of a missing label: with no window, text("lblSum") gives "<no
// lblSum>", so a comparison fails with the name in its message instead of dereferencing null.
QString text(const char *name) {
    QLabel *l = label(name);
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Null without a window or without a bar of that name. Callers dereference the result directly, so
// they have to show the window first.
ProgressBar *bar(const char *name) {
    TFrmAnimationForm *form = FrmAnimationForm();
    return form ? form->findChild<ProgressBar *>(QLatin1String(name)) : nullptr;
}

// Matches on QWidget, so the panels can be found without naming their concrete class.
QWidget *panel(const char *name) {
    TFrmAnimationForm *form = FrmAnimationForm();
    return form ? form->findChild<QWidget *>(QLatin1String(name)) : nullptr;
}

// Everything the window shows, for "nothing changed" comparisons.
QStringList snapshot() {
    // Needs an open window, because the form pointer is used without a check. Two snapshots
    // compare equal only while the same children come back in the same order with the same values.
    QStringList out;
    const TFrmAnimationForm *form = FrmAnimationForm();
    for (const QLabel *l : form->findChildren<QLabel *>())
        out << l->objectName() + '=' + l->text();
    // A bar is recorded with position, range, text and its own hidden state. isHidden() is used
    // because isVisible() would also turn false when merely a parent panel is hidden.
    for (const ProgressBar *b : form->findChildren<ProgressBar *>())
        out << QStringLiteral("%1=%2/%3..%4 '%5' %6")
                   .arg(b->objectName())
                   .arg(b->position())
                   .arg(b->minimum())
                   .arg(b->maximum())
                   .arg(b->displayText())
                   .arg(b->isHidden() ? "hidden" : "shown");
    return out;
}

// Counts the paint events of the window's children, by object name.
class PaintCounter : public QObject {
public:
    // Counts a paint event before its receiver handles it. The same filter works on single widgets
    // or on the whole application, since the key is the name of the watched object.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints[watched->objectName()];
        // False lets the event travel on; returning true would swallow it and the widgets would no
        // longer paint.
        return false;
    }
    // A name that was not painted has no entry, and value() then yields 0, which is what the "> 0"
    // checks rely on.
    QHash<QString, int> paints;
};

// Writes down what the window tells the taskbar.
class RecordingTaskbar : public TaskbarProgress {
public:
    void setState(State state) override {
        // Indexed by the enum value, so the order and number of these names must match the
        // enumerators of State. A new state needs its name here too, or the lookup runs past the
        // array.
        static const char *names[] = {"NoProgress", "Indeterminate", "Normal"};
        calls << QStringLiteral("state %1").arg(QLatin1String(names[int(state)]));
    }
    void setValue(qint64 completed, qint64 total) override {
        calls << QStringLiteral("value %1/%2").arg(completed).arg(total);
    }
    // States and values go into one list, so a test can check the order between the two kinds of
    // call as well as their content.
    QStringList calls;
};

// What a bar displays in place of a percentage once it has reached its maximum.
const QString completedText = QStringLiteral("Tamamlandı.");

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. The tests share the one window behind FrmAnimationForm(), so a test may
// start only when the previous one has left no window behind.
class TestProgress : public QObject {
    Q_OBJECT
private slots:
    // Run by Qt Test after each test function and after each data row, also when the test failed
    // halfway.
    void cleanup();

    void noWindowStepAndClose();
    void progressFaceShowsCounters();
    void faces_data();
    void faces();
    void stepOnWaitingFaceChangesNothing();
    void steps_data();
    void steps();
    void progressAyarlaSetsPosition();
    void reshowKeepsRunningTotal();
    void reshowIsPaintedByTheNextStep_data();
    void reshowIsPaintedByTheNextStep();
    void showIsPaintedBeforeTheWorkStarts_data();
    void showIsPaintedBeforeTheWorkStarts();
    void titleRouting();
    void closeThenShowStartsAgain();
    void secondBar();
    void windowFlags_data();
    void windowFlags();
    void cancelConfirmation_data();
    void cancelConfirmation();
    void closeWithoutHandlerOnlyHides();
    void cancelHandlerMayCloseTheWindow();
    void taskbarMirrorsProgress();
    void sessionClosesOnError();

private:
    // Shared by all tests: answer() sets the reply before a question is asked, and shown lists the
    // dialogs that appeared. cleanup() resets it so that replies and records do not leak into the
    // next test.
    ScriptedDialogs m_dialogs;
};

void TestProgress::cleanup() {
    AnimasyonKapat();
    QVERIFY(!FrmAnimationForm());
    m_dialogs.reset();
}

// Stepping without a window must neither create one nor raise a dialog, and closing must be
// repeatable. Code that reports progress can therefore run whether or not someone opened the
// window.
void TestProgress::noWindowStepAndClose() {
    QVERIFY(!FrmAnimationForm());
    AnimasyonIlerlet(QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz"), 0);
    AnimasyonKapat();
    AnimasyonKapat();
    QVERIFY(!FrmAnimationForm());
    QVERIFY(m_dialogs.shown.isEmpty());
}

void TestProgress::progressFaceShowsCounters() {
    AnimasyonGoster(atAktar, QStringLiteral("HASTALAR Aktarılıyor.."), 7, 42);
    TFrmAnimationForm *form = FrmAnimationForm();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QCOMPARE(form->cursor().shape(), Qt::WaitCursor);
    QCOMPARE(text("lblTitle"), QStringLiteral("HASTALAR Aktarılıyor.."));
    QCOMPARE(text("Label1"), QStringLiteral("Toplam"));
    QCOMPARE(text("lblSum"), QStringLiteral("7"));
    QCOMPARE(text("Label2"), QStringLiteral("İşlem Gören"));
    QCOMPARE(text("lblComplated"), QStringLiteral("0"));
    QCOMPARE(text("Label3"), QStringLiteral("Aktarılacak Kayıt Sayısı"));
    QCOMPARE(text("lblAktarilacakKayitSayisi"), QStringLiteral("42"));
    QCOMPARE(text("lblProcessComment"), QString());
    // The maximum of 7 appears both as lblSum and as the bar's range, while the 42 goes only to
    // its own label and takes no part in the percentage.
    QCOMPARE(bar("ProgressBar")->maximum(), 7);
    QCOMPARE(bar("ProgressBar")->displayText(), QStringLiteral("0%"));
    for (const char *name : {"imgAnimation", "Image1"}) {
        QVERIFY2(label(name), name);
        QCOMPARE(label(name)->pixmap().size(), QSize(100, 100));
    }
    QVERIFY(label("imgAnimation")->isVisible());
    QCOMPARE(form->Max(), 7);
    QCOMPARE(form->AktarilacakKayit(), 42);
    QCOMPARE(form->AnimasyonTuru(), atAktar);
}

// Only atBekle uses the waiting panel, and only atAktar2 shows the second bar. A new kind needs a
// row here.
void TestProgress::faces_data() {
    QTest::addColumn<TAnimasyonTuru>("kind");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<bool>("secondBar");
    QTest::newRow("atBekle") << atBekle << true << false;
    QTest::newRow("atKaydet") << atKaydet << false << false;
    QTest::newRow("atIndir") << atIndir << false << false;
    QTest::newRow("atGonder") << atGonder << false << false;
    QTest::newRow("atPdfCevir") << atPdfCevir << false << false;
    QTest::newRow("atYazdir") << atYazdir << false << false;
    QTest::newRow("atAktar") << atAktar << false << false;
    QTest::newRow("atAktar2") << atAktar2 << false << true;
}

void TestProgress::faces() {
    QFETCH(TAnimasyonTuru, kind);
    QFETCH(bool, waiting);
    QFETCH(bool, secondBar);
    // From the other face, so that every switch is seen.
    AnimasyonGoster(waiting ? atAktar2 : atBekle, QStringLiteral("Önce"), 0, 0);
    AnimasyonGoster(kind, QStringLiteral("Sonra"), 0, 0);
    // The two panels exclude each other, so the row's flag decides which one must be visible and
    // which must not.
    QWidget *shown = panel(waiting ? "pnlLoading" : "pnlProgress");
    QWidget *other = panel(waiting ? "pnlProgress" : "pnlLoading");
    QVERIFY(shown->isVisible());
    QVERIFY(!other->isVisible());
    QCOMPARE(shown->pos(), QPoint(0, 0));
    // The visible panel sits at the origin and the window takes its size, so changing face also
    // resizes the window.
    QCOMPARE(FrmAnimationForm()->size(), shown->size());
    if (!waiting) {
        QVERIFY(bar("ProgressBar")->isVisible());
        QCOMPARE(bar("ProgressBar2")->isVisible(), secondBar);
    }
}

void TestProgress::stepOnWaitingFaceChangesNothing() {
    // The setup leaves non-zero values behind: one main step, then one sub-step, which puts the
    // second bar at 1 of 4. A later call that reset or advanced something would then show up in
    // the snapshot.
    AnimasyonGoster(atAktar2, QStringLiteral("Aktarım"), 5, 3);
    AnimasyonIlerlet(QStringLiteral("birinci"), 4);
    FrmAnimationForm()->Progress2Ilerlet(4);
    AnimasyonGoster(atBekle, QStringLiteral("Firma Listesi Oluşturuluyor."), 5, 3);
    // Taken after the switch to the waiting face, because showing the window changes titles and
    // panels itself. Only the four step calls that follow are under test.
    const QStringList before = snapshot();

    AnimasyonIlerlet(QStringLiteral("ikinci"), 9);
    FrmAnimationForm()->ProgressIlerlet(2, 9, QStringLiteral("üçüncü"));
    FrmAnimationForm()->ProgressAyarla(5, QStringLiteral("dördüncü"));
    FrmAnimationForm()->Progress2Ilerlet(9);

    QCOMPARE(snapshot(), before);
}

// The length of counts also sets how many steps are made. With max 3 there are five steps, two of
// them beyond the end, and the counter must stay at "3".
void TestProgress::steps_data() {
    QTest::addColumn<int>("max");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<int>("completedFrom"); // first step that shows "Tamamlandı.", 0 for never
    // A maximum of 0 means there is no upper limit: the count runs on and the completed text does
    // not appear.
    QTest::newRow("max 0 counts on") << 0 << QStringList{"1", "2", "3", "4"} << 0;
    QTest::newRow("max 3 completes and holds") << 3 << QStringList{"1", "2", "3", "3", "3"} << 3;
    QTest::newRow("max 1") << 1 << QStringList{"1", "1"} << 1;
}

void TestProgress::steps() {
    QFETCH(int, max);
    QFETCH(QStringList, counts);
    QFETCH(int, completedFrom);
    AnimasyonGoster(atAktar, QStringLiteral("Aktarım"), max, 0);
    // Steps count from 1 and the list from 0, hence step - 1. For max 3, step 4 reads
    // counts.at(3), which is "3", and completed is true because 4 >= 3.
    for (int step = 1; step <= counts.size(); ++step) {
        const QString comment = QStringLiteral("Adım %1").arg(step);
        // The comment differs from step to step, which proves that it is still updated once the
        // counter has stopped at the maximum.
        AnimasyonIlerlet(comment, 0);
        QCOMPARE(text("lblComplated"), counts.at(step - 1));
        QCOMPARE(bar("ProgressBar")->position(), counts.at(step - 1).toInt());
        QCOMPARE(text("lblProcessComment"), comment);
        // The first condition is needed for the row that never completes: with completedFrom 0,
        // step >= 0 alone would be true from the first step.
        const bool completed = completedFrom > 0 && step >= completedFrom;
        // Compares two booleans, so the completed text must be present when expected and absent
        // otherwise, without fixing the exact percentage.
        QCOMPARE(bar("ProgressBar")->displayText() == completedText, completed);
    }
}

// Unlike a step, ProgressAyarla takes an absolute position. With a maximum of 5, position 2 gives
// 40%, and 9 is cut down to 5 and counts as completed.
void TestProgress::progressAyarlaSetsPosition() {
    AnimasyonGoster(atKaydet, QStringLiteral("Kayıt"), 5, 0);
    TFrmAnimationForm *form = FrmAnimationForm();
    form->ProgressAyarla(2, QStringLiteral("iki"));
    QCOMPARE(text("lblComplated"), QStringLiteral("2"));
    QCOMPARE(text("lblProcessComment"), QStringLiteral("iki"));
    QCOMPARE(bar("ProgressBar")->displayText(), QStringLiteral("40%"));
    form->ProgressAyarla(9, QStringLiteral("fazla"));
    QCOMPARE(text("lblComplated"), QStringLiteral("5"));
    QCOMPARE(bar("ProgressBar")->displayText(), completedText);
    // The text stays although the position goes back.
    form->ProgressAyarla(1, QStringLiteral("geri"));
    QCOMPARE(text("lblComplated"), QStringLiteral("1"));
    QCOMPARE(bar("ProgressBar")->displayText(), completedText);
}

// Showing an already open window again replaces the title and clears the comment but keeps the
// count: two steps, a re-show, and the next step gives 3.
void TestProgress::reshowKeepsRunningTotal() {
    AnimasyonGoster(atAktar, QStringLiteral("HASTA Aktarılıyor.."), 5, 10);
    AnimasyonIlerlet(QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz"), 0);
    AnimasyonIlerlet(QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz"), 0);
    TFrmAnimationForm *first = FrmAnimationForm();

    AnimasyonGoster(atAktar, QStringLiteral("MUAYENE Aktarılıyor.."), 5, 10);
    // The same pointer shows that the window was reused and not rebuilt.
    QCOMPARE(FrmAnimationForm(), first);
    QCOMPARE(text("lblTitle"), QStringLiteral("MUAYENE Aktarılıyor.."));
    // The count of the steps so far, not 0: the loop's running count tells the truth.
    QCOMPARE(text("lblComplated"), QStringLiteral("2"));
    QCOMPARE(text("lblProcessComment"), QString());
    QCOMPARE(bar("ProgressBar")->position(), 2);

    AnimasyonIlerlet(QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz"), 0);
    QCOMPARE(text("lblComplated"), QStringLiteral("3"));
}

void TestProgress::reshowIsPaintedByTheNextStep_data() {
    QTest::addColumn<TAnimasyonTuru>("before");
    // The column names the face that is open before the re-show. The second row adds a panel
    // switch, after which the newly visible widgets must still get painted.
    QTest::newRow("same face") << atAktar;
    QTest::newRow("from the waiting face") << atBekle;
}

void TestProgress::reshowIsPaintedByTheNextStep() {
    QFETCH(TAnimasyonTuru, before);
    AnimasyonGoster(before, QStringLiteral("HASTA Aktarılıyor.."), 5, 10);
    AnimasyonIlerlet(QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz"), 0);
    PaintCounter counter;
    // Installed only after the first show and step, so their paints are not counted. The search is
    // recursive and reaches widgets nested inside the panels.
    for (QWidget *w : FrmAnimationForm()->findChildren<QWidget *>())
        w->installEventFilter(&counter);

    // The record count changes from 10 to 20 so that its label has something new to draw. The test
    // runs no event loop of its own here, so the paints must happen inside these two calls.
    AnimasyonGoster(atAktar, QStringLiteral("MUAYENE Aktarılıyor.."), 5, 20);
    AnimasyonIlerlet(QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz"), 0);

    for (const char *name :
         {"lblTitle", "lblAktarilacakKayitSayisi", "lblComplated", "ProgressBar"})
        QVERIFY2(counter.paints.value(QLatin1String(name)) > 0, name);
}

// A caller may block right after showing the window (a single group's statement): the new title
// must be on the screen by then, on a first show as on a re-show.
void TestProgress::showIsPaintedBeforeTheWorkStarts_data() {
    QTest::addColumn<TAnimasyonTuru>("tur");
    QTest::addColumn<bool>("reshow");
    QTest::addColumn<QString>("label");
    // The last column names the label that carries the title on that face, because the two faces
    // use different ones.
    QTest::newRow("waiting face, first show") << atBekle << false << "lblBekleme";
    QTest::newRow("waiting face, re-show") << atBekle << true << "lblBekleme";
    QTest::newRow("progress face, first show") << atAktar << false << "lblTitle";
    QTest::newRow("progress face, re-show") << atAktar << true << "lblTitle";
}

void TestProgress::showIsPaintedBeforeTheWorkStarts() {
    QFETCH(TAnimasyonTuru, tur);
    QFETCH(bool, reshow);
    // This local hides the label() helper inside the test; text() still uses the helper for its
    // lookup.
    QFETCH(QString, label);
    if (reshow) {
        AnimasyonGoster(tur, QStringLiteral("HASTA Siliniyor.."), 5, 0);
        // Works off the paints still pending from the first show, which would otherwise be counted
        // as paints of the re-show.
        QCoreApplication::processEvents();
    }
    PaintCounter counter;
    // The filter goes on the application because on a first show there is no window yet whose
    // children could be watched.
    qApp->installEventFilter(&counter);
    AnimasyonGoster(tur, QStringLiteral("MUAYENE Siliniyor.."), 5, 0);
    // Removed directly after the show, so a paint counts only if it happened before
    // AnimasyonGoster returned.
    qApp->removeEventFilter(&counter);
    QCOMPARE(text(qPrintable(label)), QStringLiteral("MUAYENE Siliniyor.."));
    QVERIFY(counter.paints.value(label) > 0);
}

// A title goes to the label of the face being shown: lblBekleme for waiting, lblTitle for
// progress. The other label keeps its text, so both faces remember their own last title.
void TestProgress::titleRouting() {
    AnimasyonGoster(atBekle, QStringLiteral("Firma Listesi Oluşturuluyor."), 0, 0);
    QCOMPARE(text("lblBekleme"), QStringLiteral("Firma Listesi Oluşturuluyor."));
    QCOMPARE(text("lblTitle"), QString());

    AnimasyonGoster(atAktar, QStringLiteral("Ayarlamalar Yapılıyor Lütfen Bekleyiniz"), 0, 0);
    QCOMPARE(text("lblTitle"), QStringLiteral("Ayarlamalar Yapılıyor Lütfen Bekleyiniz"));
    QCOMPARE(text("lblBekleme"), QStringLiteral("Firma Listesi Oluşturuluyor."));

    AnimasyonGoster(atBekle, QStringLiteral("Sorgu Çalıştırılıyor Lütfen Bekleyiniz"), 0, 0);
    QCOMPARE(text("lblBekleme"), QStringLiteral("Sorgu Çalıştırılıyor Lütfen Bekleyiniz"));
    QCOMPARE(text("lblTitle"), QStringLiteral("Ayarlamalar Yapılıyor Lütfen Bekleyiniz"));

    // Switching the kind alone leaves the progress face with its own last title.
    FrmAnimationForm()->setAnimasyonTuru(atKaydet);
    QCOMPARE(text("lblTitle"), QStringLiteral("Ayarlamalar Yapılıyor Lütfen Bekleyiniz"));
    // Baslik() returns the title most recently passed in, whichever face it went to, so here it
    // differs from the text in lblTitle.
    QCOMPARE(FrmAnimationForm()->Baslik(),
             QStringLiteral("Sorgu Çalıştırılıyor Lütfen Bekleyiniz"));
}

void TestProgress::closeThenShowStartsAgain() {
    AnimasyonGoster(atAktar, QStringLiteral("Aktarım"), 2, 8);
    AnimasyonIlerlet(QStringLiteral("bir"), 0);
    AnimasyonIlerlet(QStringLiteral("iki"), 0);
    QCOMPARE(bar("ProgressBar")->displayText(), completedText);
    // QPointer becomes null when the object is destroyed. The check after AnimasyonKapat() runs
    // without an event loop in between, so a plain close must delete the window at once.
    QPointer<TFrmAnimationForm> first = FrmAnimationForm();
    AnimasyonKapat();
    QVERIFY(!FrmAnimationForm());
    QVERIFY(!first);

    // The first run ended at 2 of 2 with the completed text. None of that may carry over: the
    // count is 0 again, and the maximum and record count are the new 4 and 1.
    AnimasyonGoster(atAktar, QStringLiteral("Aktarım"), 4, 1);
    QCOMPARE(text("lblComplated"), QStringLiteral("0"));
    QCOMPARE(bar("ProgressBar")->position(), 0);
    QCOMPARE(bar("ProgressBar")->displayText(), QStringLiteral("0%"));
    QCOMPARE(text("lblSum"), QStringLiteral("4"));
    QCOMPARE(text("lblAktarilacakKayitSayisi"), QStringLiteral("1"));
    // A fresh window starts on the waiting face with the default title.
    QCOMPARE(text("lblBekleme"), QStringLiteral("İşlem yapılıyor..."));
    AnimasyonIlerlet(QStringLiteral("bir"), 0);
    QCOMPARE(text("lblComplated"), QStringLiteral("1"));
}

void TestProgress::secondBar() {
    AnimasyonGoster(atAktar2, QStringLiteral("İki Çubuk"), 3, 0);
    ProgressBar *main = bar("ProgressBar");
    ProgressBar *second = bar("ProgressBar2");
    QVERIFY(second->isVisible());
    // The second bar must lie completely above the main one, without overlap; geometry() gives
    // both in coordinates of their parent.
    QVERIFY(second->geometry().bottom() < main->geometry().top());

    TFrmAnimationForm *form = FrmAnimationForm();
    // The argument is the maximum and not an amount to add: two calls with 4 give position 2 of 4,
    // so 50%.
    form->Progress2Ilerlet(4);
    form->Progress2Ilerlet(4);
    QCOMPARE(second->position(), 2);
    QCOMPARE(second->maximum(), 4);
    QCOMPARE(second->displayText(), QStringLiteral("50%"));
    // Sub-steps change no label.
    QCOMPARE(text("lblComplated"), QStringLiteral("0"));
    QCOMPARE(main->position(), 0);

    // A main step begins a new round of sub-steps: the second bar returns to 0 and takes 7 as its
    // maximum, while the main bar moves on by one.
    AnimasyonIlerlet(QStringLiteral("sonraki"), 7);
    QCOMPARE(second->position(), 0);
    QCOMPARE(second->maximum(), 7);
    QCOMPARE(main->position(), 1);

    // Without a maximum the sub-steps count on.
    AnimasyonIlerlet(QStringLiteral("sonraki"), 0);
    for (int i = 0; i < 3; ++i)
        form->Progress2Ilerlet(0);
    QCOMPARE(second->position(), 3);

    // On the one-bar face a main step leaves the hidden bar alone.
    AnimasyonGoster(atAktar, QStringLiteral("Tek Çubuk"), 3, 0);
    QVERIFY(!second->isVisible());
    // The second bar still holds maximum 0 and position 3 from the sub-steps before. If the step
    // touched it, the 9 would appear as its maximum.
    AnimasyonIlerlet(QStringLiteral("sonraki"), 9);
    QCOMPARE(second->maximum(), 0);
    QCOMPARE(second->position(), 3);
}

void TestProgress::windowFlags_data() {
    QTest::addColumn<TAnimasyonTuru>("kind");
    QTest::addColumn<bool>("withHandler");
    QTest::newRow("waiting, no handler") << atBekle << false;
    QTest::newRow("waiting, handler") << atBekle << true;
    QTest::newRow("progress, no handler") << atAktar << false;
    QTest::newRow("progress, handler") << atAktar << true;
}

void TestProgress::windowFlags() {
    QFETCH(TAnimasyonTuru, kind);
    QFETCH(bool, withHandler);
    // Default-constructed, so it stays empty unless the row asks for a handler. The window flags
    // depend on whether it is empty.
    TFrmAnimationForm::IslemIptalHandler handler;
    if (withHandler)
        handler = [](TFrmAnimationForm *) {};
    AnimasyonGoster(kind, QStringLiteral("Bayraklar"), 0, 0, handler);
    TFrmAnimationForm *form = FrmAnimationForm();
    QVERIFY(form->isVisible());
    QVERIFY(form->isWindow());
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Without a handler there is nothing to cancel, so the window has neither frame nor close
    // button. With one it gets both, and closing becomes the way to cancel.
    QCOMPARE(form->windowFlags().testFlag(Qt::FramelessWindowHint), !withHandler);
    QCOMPARE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint), withHandler);
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Fixed: the client area is the panel, no resizing.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->size(), panel(kind == atBekle ? "pnlLoading" : "pnlProgress")->size());
}

void TestProgress::cancelConfirmation_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes cancels") << true;
    QTest::newRow("No keeps going") << false;
}

void TestProgress::cancelConfirmation() {
    QFETCH(bool, yes);
    QList<TFrmAnimationForm *> senders;
    AnimasyonGoster(atAktar, QStringLiteral("İptal"), 3, 0,
                    [&senders](TFrmAnimationForm *sender) { senders << sender; });
    TFrmAnimationForm *form = FrmAnimationForm();
    // The reply has to be set before close(), because the question is asked and answered inside
    // that call.
    m_dialogs.answer(yes);

    // close() returns false when the close event was refused, which is how a No keeps the window
    // open.
    QCOMPARE(form->close(), yes);

    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown.at(0).kind, ScriptedDialogs::Kind::Question);
    QCOMPARE(m_dialogs.shown.at(0).text,
             QStringLiteral("İşleminiz iptal edilecek devam etmek istiyor musunuz?"));
    QCOMPARE(m_dialogs.shown.at(0).title, QStringLiteral("İşlemi Durdur"));
    // On Yes the handler runs exactly once and receives the window itself; on No it does not run.
    QCOMPARE(senders, yes ? QList<TFrmAnimationForm *>{form} : QList<TFrmAnimationForm *>{});
    QCOMPARE(form->isVisible(), !yes);
    // Closing hides; the window lives until AnimasyonKapat.
    QCOMPARE(FrmAnimationForm(), form);
}

// With no handler the close goes through without a question. The window is only hidden and still
// counts steps, so work in progress can keep reporting to it.
void TestProgress::closeWithoutHandlerOnlyHides() {
    AnimasyonGoster(atAktar, QStringLiteral("Kapat"), 3, 0);
    TFrmAnimationForm *form = FrmAnimationForm();
    QVERIFY(form->close());
    QVERIFY(m_dialogs.shown.isEmpty());
    QVERIFY(!form->isVisible());
    QCOMPARE(FrmAnimationForm(), form);
    AnimasyonIlerlet(QStringLiteral("gizliyken"), 0);
    QCOMPARE(text("lblComplated"), QStringLiteral("1"));
}

// The handler closes the window while close() is still running on that same object. The global
// pointer must be cleared at once, but the object has to outlive the call, so its deletion is
// deferred.
void TestProgress::cancelHandlerMayCloseTheWindow() {
    AnimasyonGoster(atAktar, QStringLiteral("İptal"), 3, 0,
                    [](TFrmAnimationForm *) { AnimasyonKapat(); });
    QPointer<TFrmAnimationForm> form = FrmAnimationForm();
    m_dialogs.answer(true);
    QVERIFY(form->close());
    QVERIFY(!FrmAnimationForm());
    // Null is tested first because the second half dereferences the pointer.
    QVERIFY(!form.isNull() && !form->isVisible());
    // Carries out the deferred deletion by hand, since the test does not return to an event loop
    // that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.isNull());
    // The next show makes a fresh window.
    AnimasyonGoster(atAktar, QStringLiteral("Yeni"), 3, 0);
    QVERIFY(FrmAnimationForm());
    QCOMPARE(text("lblComplated"), QStringLiteral("0"));
}

void TestProgress::taskbarMirrorsProgress() {
    // The test keeps its own reference, so the recorded calls can still be read after the window
    // is gone.
    auto taskbar = std::make_shared<RecordingTaskbar>();
    AnimasyonGoster(atAktar, QStringLiteral("Görev Çubuğu"), 2, 0, {}, taskbar);
    AnimasyonIlerlet(QStringLiteral("bir"), 0);
    AnimasyonIlerlet(QStringLiteral("iki"), 0);
    AnimasyonGoster(atBekle, QStringLiteral("Bekle"), 2, 0, {}, taskbar);
    // One reference belongs to the test and one to the window side. Passing the same taskbar again
    // on the re-show must not add another holder, and after the close the count drops to 1.
    QCOMPARE(taskbar.use_count(), 2);
    AnimasyonKapat();
    // The first show reports the state and then 0/2, and the two steps follow as 1/2 and 2/2.
    // Indeterminate then arrives twice and without a value, and closing ends with NoProgress.
    QCOMPARE(taskbar->calls,
             QStringList({"state Normal", "value 0/2", "value 1/2", "value 2/2",
                          "state Indeterminate", "state Indeterminate", "state NoProgress"}));
    QCOMPARE(taskbar.use_count(), 1);
}

void TestProgress::sessionClosesOnError() {
    // Declared outside the try block so that it outlives the session object and can show that the
    // window was destroyed.
    QPointer<TFrmAnimationForm> form;
    try {
        // The session object opens the window and closes it when it goes out of scope. It needs a
        // name: an unnamed temporary would end with its own statement.
        AnimasyonOturumu oturum(atAktar, QStringLiteral("Aktarım"), 3);
        form = FrmAnimationForm();
        AnimasyonIlerlet(QStringLiteral("bir"), 0);
        // A re-show inside the scope reuses the window.
        AnimasyonGoster(atAktar, QStringLiteral("Sonraki"), 3, 0);
        QCOMPARE(FrmAnimationForm(), form.data());
        // Unwinding destroys oturum before the catch block is entered, so the window closes
        // although nothing calls AnimasyonKapat() here.
        throw AppError(QStringLiteral("Bağlantı koptu"));
    } catch (const AppError &e) {
        QCOMPARE(e.message(), QStringLiteral("Bağlantı koptu"));
    }
    QVERIFY(!FrmAnimationForm());
    QVERIFY(form.isNull());
}

// Supplies main() with an application object, which widgets need. The .moc include has to stay
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestProgress)
#include "tst_Progress.moc"
