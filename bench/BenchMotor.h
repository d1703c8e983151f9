#pragma once
// What the benchmarks run the tool with: the engine on its worker thread, its reports carried to
// this thread and handled as the window handles them (the progress window, the log rows, the
// loaded tables), and dialogs that answer at once.
#include "AktarimMotoru.h"
#include "Animasyon.h"
#include "CalismaAlaniDurumu.h"
#include "Dialogs.h"
#include "MotorIsParcacigi.h"
#include "MotorKoprusu.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

class QuietDialogs : public Dialogs {
public:
    void message(const QString &) override {}
    void error(const QString &t) override { std::fprintf(stderr, "hata: %s\n", qPrintable(t)); }
    bool question(const QString &, const QString &, Buttons, Icon) override { return true; }
    void generalError(const QString &t) override { error(t); }
};

class PaintingObserver : public SessizGozlemci {
public:
    explicit PaintingObserver(CalismaAlaniDurumu &d) : m_d(d) {}
    void adimBasladi(AdimTuru tur, const QString &baslik, int enCok, int kayit) override {
        AnimasyonGoster(tur == AdimTuru::Bekle ? atBekle : atAktar, baslik, enCok, kayit);
    }
    void adimIlerledi(const QString &aciklama, int enCok2) override {
        AnimasyonIlerlet(aciklama, enCok2);
    }
    void adimBitti() override { AnimasyonKapat(); }
    void grupBasladi(int satir) override {
        if (satir < m_d.mdSqlList.recordCount())
            m_d.mdSqlList.moveTo(satir);
    }
    void logBosaltildi(LogTuru tur) override { m_d.logBosalt(tur); }
    void logSatiriEklendi(LogTuru tur, const LogSatiri &satir) override {
        m_d.logSatiriEkle(tur, satir);
    }
    void grupBitti(const GrupSonucu &sonuc) override { m_d.grupSonucuEkle(sonuc); }
    void tabloYuklendi(YuklenenTablo hangi, std::shared_ptr<MemTable> tablo) override {
        m_d.tabloAl(hangi, *tablo);
    }
    void mesaj(const QString &) override {}
    void hata(const QString &t, const QString &d) override {
        std::fprintf(stderr, "hata: %s %s\n", qPrintable(t), qPrintable(d));
    }

private:
    CalismaAlaniDurumu &m_d;
};

// Runs one job on the engine's thread and returns when it has ended and its reports are handled:
// those still queued in `bridge` are handled at once, as the window handles them when a job ends.
inline void runJob(MotorKoprusu &bridge, MotorIsParcacigi &worker, MotorIsParcacigi::Is job) {
    QEventLoop loop;
    worker.baslat(std::move(job), [&loop, &bridge](std::exception_ptr e) {
        bridge.bosalt();
        if (e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                std::printf("job failed: %s\n", x.what());
            }
        }
        loop.quit();
    });
    loop.exec();
}

// A statement of the run, the side it goes to and the row of the group whose statement it is (-1
// before the first group, the number of groups after the last).
struct Komut {
    KomutHedefi hedef;
    QString metin;
    int grup;
};

inline QStringList metinler(const QList<Komut> &komutlar) {
    QStringList out;
    for (const Komut &k : komutlar)
        out.append(k.metin);
    return out;
}

// Keeps the statements the engine reports in a dry run, those for the source and the target,
// each with the group it belongs to.
class Recorder : public SessizGozlemci {
public:
    void grupBasladi(int satir) override { grup = satir; }
    void komutGonderilecek(KomutHedefi hedef, const QString &metin) override {
        if (hedef == KomutHedefi::Servis)
            servis.append(metin);
        else
            komutlar.append({hedef, metin, grup});
    }
    void mesaj(const QString &) override {}
    void hata(const QString &t, const QString &d) override {
        std::fprintf(stderr, "hata: %s %s\n", qPrintable(t), qPrintable(d));
    }
    QList<Komut> komutlar;
    // The calls to the procedure service, in order.
    QStringList servis;
    // The group the run is on (-1 before the first).
    int grup = -1;
};
// The engine in a dry run: connected on construction (what the connect reports, the set-up
// statements among it, is kept apart), then one all-groups pass at a time, each keeping what it
// reports. Raises as the engine does.
class DryRun {
public:
    DryRun(const BaglantiBilgisi &target, const BaglantiBilgisi &source,
           const CalismaDegerleri &values, qint64 operatorId)
        : m_engine(m_recorder), m_values(values), m_operatorId(operatorId) {
        m_engine.setKuruCalisma(true);
        m_engine.Baglan(target, source, values, operatorId);
        m_connect = m_recorder.komutlar;
    }
    // What the connect would send to the source and the target: the set-up statements.
    const QList<Komut> &connect() const { return m_connect; }
    // What the transfer (or with `cleanUp` the clean-up) of `groups` would send.
    const Recorder &pass(const QList<GrupGoruntusu> &groups, bool cleanUp) {
        m_recorder.komutlar.clear();
        m_recorder.servis.clear();
        m_recorder.grup = -1;
        m_engine.Tumu(m_values, groups, cleanUp, m_operatorId);
        return m_recorder;
    }

private:
    Recorder m_recorder;
    QList<Komut> m_connect;
    AktarimMotoru m_engine;
    CalismaDegerleri m_values;
    qint64 m_operatorId;
};

// Executes `statements` in order on two open connections, each statement on the one of the side
// the tool sends it to; a failing statement is printed and the rest go on, as the tool goes on
// past a failing group. The seconds they took.
inline double runRouted(const QSqlDatabase &source, const QSqlDatabase &target,
                        const QList<Komut> &statements) {
    QSqlQuery onSource(source), onTarget(target);
    onSource.setForwardOnly(true);
    onTarget.setForwardOnly(true);
    QElapsedTimer t;
    t.start();
    for (const Komut &k : statements) {
        // The driver takes no statement of blanks only (a clean-up text may be one).
        if (k.metin.trimmed().isEmpty())
            continue;
        QSqlQuery &q = k.hedef == KomutHedefi::Kaynak ? onSource : onTarget;
        if (!q.exec(k.metin))
            std::printf("two connections: %s\n%s\n", qPrintable(q.lastError().text()),
                        qPrintable(k.metin.left(200)));
        while (q.next()) {
        }
        // Done with its rows: an open read would hold an SQLite file against the other's writes.
        q.finish();
    }
    return t.nsecsElapsed() / 1e9;
}

inline double seconds(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e9; }

inline double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
