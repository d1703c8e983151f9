/*
 * Saves the connection values through eight separate rewrites of the INI file, one per key; the
 * one-argument overload only picks the installation's file and hands over to the other.
 */
#include "AktarimAyarlari.h"

#include "IniFile.h"
#include "InstallationSettings.h"
#include "PasswordProtector.h"

void AyarlariYaz(IniFile &aIniFile, const AktarimAyarlari &aAyarlar) {
    using namespace AyarAnahtari;
    // Protected before the first write: when the user's key cannot be had, nothing is written.
    const QString password = PasswordProtector::protect(aAyarlar.aktPassWord);

    aIniFile.writeString(Tembrix, UserID, NorvaleKullanicisi);
    aIniFile.writeString(Tembrix, DataSource, aAyarlar.dataSource);
    aIniFile.writeString(Tembrix, Catolog, aAyarlar.norvaleCatolog);
    aIniFile.writeString(AktarilanFirma, AktFirma, aAyarlar.aktFirma);
    aIniFile.writeString(AktarilanFirma, AktUserId, aAyarlar.aktUserId);
    aIniFile.writeString(AktarilanFirma, AktPassWord, password);
    aIniFile.writeString(AktarilanFirma, AktDataSource, aAyarlar.dataSource);
    aIniFile.writeString(AktarilanFirma, AktCatolog, aAyarlar.aktCatolog);
}

void AyarlariYaz(const AktarimAyarlari &aAyarlar) {
    // Taken from settingsFile, not built from the path: the secret keys set there make a newly
    // created file readable by its owner alone and protect a Tembrix PassWord still in clear.
    IniFile ini = InstallationSettings::settingsFile();
    AyarlariYaz(ini, aAyarlar);
}
