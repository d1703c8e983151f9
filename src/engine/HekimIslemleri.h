#pragma once
// The practice's physician: the test that the target's staff table holds a physician, which both
// transfer runs make before anything else, and the record of the practice's physician in the
// central physician list at the end of an all-groups transfer. Free functions over the target
// connection and the values handed in; they report nothing themselves, every error passes to the
// calling run. The thread that owns the connection.
#include <QDateTime>
#include <QString>

class MotorGozlemcisi;
class VeritabaniBaglantisi;

namespace HekimIslemleri {
// The staff values that are recorded, as text; empty when the target holds no "DR" row.
struct HekimBilgisi {
    QString PERSONELADI;
    QString PERSONELSOYADI;
    QString TCKIMLIKNO;
    QString AILEHEKIMIKODU;
    QString TELEFONCEP;
};

// On the target: any person whose role code marks a physician.
QString KontrolSorgusu();
// On the target: the persons with role code "DR"; the first row is the one recorded.
QString KayitSorgusu();

// "EXEC AKTARIM.DBO.sp_HEKIMSIL'<TCKIMLIKNO>','<AILEHEKIMIKODU>'": no blank after the name.
QString SilmeCagrisi(const HekimBilgisi &aHekim);
// "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'<ad>','<soyad>','<tc>','<kod>','<yyyy-MM-dd HH:mm:ss>',
// <firm>,'<cep>',<operator>": texts quoted, the two ids unquoted, the time on the 24-hour clock.
QString KayitCagrisi(const HekimBilgisi &aHekim, const QDateTime &aZaman, qint64 aFirmaId,
                     qint64 aKullaniciId);

// True when the target's S_PERSONEL holds at least one physician. A statement error (no
// connection, no such table) passes to the caller.
bool HekimKontrol(VeritabaniBaglantisi &aBaglantiNorvale);

// The first "DR" row of the target's S_PERSONEL, or empty texts when there is none.
HekimBilgisi KayitliHekim(VeritabaniBaglantisi &aBaglantiNorvale);

// Records the practice's physician for firm `aFirmaId` and operator `aKullaniciId`: the delete
// call, then the save call, both through the gateway, as a waiting step of the observer (when
// given). `aZaman` is the recorded moment; when it is not valid the local time at the save call
// is taken. The calls' replies are not looked at; errors of the target or of the gateway pass to
// the caller, and the step is ended on every path. A dry run (`aKuru`, with an observer) reads
// the physician as usual and reports the read and both calls to the observer instead of sending
// the calls.
void HekimBilgisiKaydet(VeritabaniBaglantisi &aBaglantiNorvale, qint64 aFirmaId,
                        qint64 aKullaniciId, const QDateTime &aZaman = QDateTime(),
                        MotorGozlemcisi *aGozlemci = nullptr, bool aKuru = false);
} // namespace HekimIslemleri
