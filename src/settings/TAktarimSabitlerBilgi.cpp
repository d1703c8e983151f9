#include "TAktarimSabitlerBilgi.h"

#include "AktarimAyarlari.h"
#include "AppError.h"
#include "IniFile.h"
#include "MemTable.h"
#include "PasswordProtector.h"

void TAktarimSabitlerBilgi::SetAlanlariDoldur(const IniFile &aIniFiles) { IniOku(aIniFiles); }

void TAktarimSabitlerBilgi::IniOku(const IniFile &aIniFiles) {
    using namespace AyarAnahtari;
    // Start empty, so that a read that stops part way leaves nothing of an earlier one behind.
    *this = TAktarimSabitlerBilgi();

    FTembrixUserID = aIniFiles.readString(Tembrix, UserID);
    FTembrixPassWord = PasswordProtector::unprotect(aIniFiles.readString(Tembrix, PassWord));
    FTembrixDataSource = aIniFiles.readString(Tembrix, DataSource);
    FTembrixCatolog = aIniFiles.readString(Tembrix, Catolog);
    // A missing or unreadable firm is no reason to refuse the rest: the caller chooses one
    // (the command line's or the firm list's first) and says so when the stored text is wrong.
    FAktFirmaMetni = aIniFiles.readString(AktarilanFirma, AktFirma);
    try {
        FAktFirma = qMax<qint64>(0, MemTable::toInteger(FAktFirmaMetni));
    } catch (const AppError &) {
        FAktFirma = 0;
    }
    FAktUserId = aIniFiles.readString(AktarilanFirma, AktUserId);
    FAktPassWord = PasswordProtector::unprotect(aIniFiles.readString(AktarilanFirma, AktPassWord));
    FAktDataSource = aIniFiles.readString(AktarilanFirma, AktDataSource);
    FAktCatolog = aIniFiles.readString(AktarilanFirma, AktCatolog);
}

bool TAktarimSabitlerBilgi::FirmaOkunamadi() const {
    return FAktFirma == 0 && !FAktFirmaMetni.trimmed().isEmpty();
}

QString TAktarimSabitlerBilgi::FirmaOkunamadiMetni() const {
    return QStringLiteral("Ayarlar dosyasındaki firma numarası ([%1] %2) okunamadı: '%3'.")
        .arg(AyarAnahtari::AktarilanFirma, AyarAnahtari::AktFirma, FAktFirmaMetni);
}
