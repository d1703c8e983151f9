#pragma once
// Carries the engine's reports from its worker thread to the window's thread, in the order they
// were made, and hands them to the window's own observer there. Reports are queued and drained by
// one handler at a time, so a report that pumps events never runs the next one inside itself; a
// drain called by the event loop spares the progress window its pumps (the loop paints after it).
// Reports nobody waits for are handled in batches, at most one per short interval. Dialogs and the
// check list wait on the worker thread until the window's thread has handled them; once closed,
// waiting reports return at once and later ones are dropped. A report made on the window's thread
// itself is handled directly. Made and closed on the window's thread; the reports come from any
// thread.
#include "MotorGozlemcisi.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QTimer>
#include <deque>
#include <functional>

class MotorKoprusu : public QObject, public MotorGozlemcisi {
    Q_OBJECT
public:
    explicit MotorKoprusu(MotorGozlemcisi &aPencere, QObject *parent = nullptr);
    ~MotorKoprusu() override;

    // Releases waiting reports and drops later ones (the window is going away).
    void kapat();

    // Every report, each passed on by ilet (or, when the worker waits for it, iletVeBekle) and
    // by nothing else: MotorGozlemcisi's reports are pure, so a new one does not build here until
    // it is passed on too.
    void adimBasladi(AdimTuru aTur, const QString &aBaslik, int aEnCok, int aKayit) override {
        ilet(&MotorGozlemcisi::adimBasladi, aTur, aBaslik, aEnCok, aKayit);
    }
    void adimIlerledi(const QString &aAciklama, int aEnCok2) override {
        ilet(&MotorGozlemcisi::adimIlerledi, aAciklama, aEnCok2);
    }
    void adimBitti() override { ilet(&MotorGozlemcisi::adimBitti); }
    void grupBasladi(int aSatir) override { ilet(&MotorGozlemcisi::grupBasladi, aSatir); }
    void grupBitti(const GrupSonucu &aSonuc) override { ilet(&MotorGozlemcisi::grupBitti, aSonuc); }
    void calismaKaydedildi(const CalismaKaydiBilgisi &aBilgi) override {
        ilet(&MotorGozlemcisi::calismaKaydedildi, aBilgi);
    }
    void komutGonderilecek(KomutHedefi aHedef, const QString &aMetin) override {
        ilet(&MotorGozlemcisi::komutGonderilecek, aHedef, aMetin);
    }
    void logBosaltildi(LogTuru aTur) override { ilet(&MotorGozlemcisi::logBosaltildi, aTur); }
    void tamamlamaKomutu(qint64 aId, TamamlamaAsamasi aAsama) override {
        ilet(&MotorGozlemcisi::tamamlamaKomutu, aId, aAsama);
    }
    void logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) override {
        ilet(&MotorGozlemcisi::logSatiriEklendi, aTur, aSatir);
    }
    void zamanYazildi(ZamanEtiketi aEtiket, const QString &aMetin) override {
        ilet(&MotorGozlemcisi::zamanYazildi, aEtiket, aMetin);
    }
    void tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) override {
        ilet(&MotorGozlemcisi::tabloYuklendi, aHangi, std::move(aTablo));
    }
    void baglantiDurumu(bool aHedef, bool aAcik) override {
        ilet(&MotorGozlemcisi::baglantiDurumu, aHedef, aAcik);
    }
    void mesaj(const QString &aMetin) override { iletVeBekle(&MotorGozlemcisi::mesaj, aMetin); }
    void hata(const QString &aMetin, const QString &aAyrinti) override {
        iletVeBekle(&MotorGozlemcisi::hata, aMetin, aAyrinti);
    }
    void kontrolListesiOlustur(qint64 aCalismaId) override {
        iletVeBekle(&MotorGozlemcisi::kontrolListesiOlustur, aCalismaId);
    }

    // Handles every queued report now (the window's thread, called from its event loop).
    void bosalt();
    // True while reports are being handled further up the stack: a report let events through
    // and bosalt() could not handle the rest now.
    bool bosaltiyor() const { return m_bosaltiliyor; }

private:
    // One report as a call of the window's observer, its arguments copied: queued, or handled
    // at once on the window's thread.
    template <typename... P, typename... A>
    void ilet(void (MotorGozlemcisi::*aRapor)(P...), A &&...aDegerler) {
        gonder(cagri(aRapor, std::forward<A>(aDegerler)...));
    }
    template <typename... P, typename... A>
    void iletVeBekle(void (MotorGozlemcisi::*aRapor)(P...), A &&...aDegerler) {
        gonderVeBekle(cagri(aRapor, std::forward<A>(aDegerler)...));
    }
    template <typename... P, typename... A>
    std::function<void()> cagri(void (MotorGozlemcisi::*aRapor)(P...), A &&...aDegerler) {
        return [this, aRapor, ... d = std::decay_t<A>(std::forward<A>(aDegerler))] {
            (m_pencere.*aRapor)(d...);
        };
    }

    struct Is {
        std::function<void()> calistir;
        QSemaphore *bitti = nullptr;
    };
    // Handles the queued reports in order, whoever calls (bosalt is the event loop's way in).
    void isle();
    // The window's thread: handles the queued reports now or at the end of the interval.
    void planla();
    void gonder(std::function<void()> aIs);
    void gonderVeBekle(std::function<void()> aIs);
    bool buIsParcacigi() const;

    MotorGozlemcisi &m_pencere;
    QMutex m_kilit;
    std::deque<Is> m_kuyruk;
    bool m_bosaltmaIstendi = false;
    bool m_kapali = false;
    bool m_bosaltiliyor = false;
    // The window's thread only: the least time between two drains of reports that nobody waits
    // for, and when the last drain ended.
    static constexpr qint64 BosaltmaAraligiMs = 40;
    QTimer m_zamanlayici;
    QElapsedTimer m_sonBosaltma;
};
