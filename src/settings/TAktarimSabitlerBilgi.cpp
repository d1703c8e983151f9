#include "TAktarimSabitlerBilgi.h"

#include "AktarimAyarlari.h"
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
    FAktFirma = MemTable::toInteger(aIniFiles.readString(AktarilanFirma, AktFirma));
    FAktUserId = aIniFiles.readString(AktarilanFirma, AktUserId);
    FAktPassWord = PasswordProtector::unprotect(aIniFiles.readString(AktarilanFirma, AktPassWord));
    FAktDataSource = aIniFiles.readString(AktarilanFirma, AktDataSource);
    FAktCatolog = aIniFiles.readString(AktarilanFirma, AktCatolog);
}
