/*
 * Saves the connection values to the settings file key by key, and reads from it how many groups
 * run at once. The overloads taking an IniFile do the work; those without one supply the
 * installation's file.
 */
#include "AktarimAyarlari.h"

#include "AppError.h"
#include "IniFile.h"
#include "InstallationSettings.h"
#include "PasswordProtector.h"

#include <QFileInfo>

void AyarlariYaz(IniFile &aIniFile, const AktarimAyarlari &aAyarlar) {
    using namespace AyarAnahtari;
    // Protected before the first write: when the user's key cannot be had, nothing is written.
    const QString password = PasswordProtector::protect(aAyarlar.aktPassWord);

    // Each call rewrites the file on its own, so a failure midway leaves the earlier keys new and
    // the later ones old.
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
    IniFile ini = InstallationSettings::settingsFile();
    AyarlariYaz(ini, aAyarlar);
}

// Blanks around the number are allowed, but the message quotes the text as given. " 4 " gives 4;
// "0", "33" and "2.5" raise.
int ParalelSayisi(const QString &aMetin, const QString &aNereden) {
    bool sayi = false;
    const int n = aMetin.trimmed().toInt(&sayi);
    if (!sayi || n < 1 || n > ParalelEnCok)
        throw AppError(
            QStringLiteral("%1 okunamadı: '%2'. Aynı anda çalışacak grup sayısı 1 ile %3 "
                           "arasında bir tam sayı olmalı.")
                .arg(aNereden, aMetin)
                .arg(ParalelEnCok));
    return n;
}

int ParalelSayisiOku(const IniFile &aIniFile) {
    const QString metin = aIniFile.readString(AyarAnahtari::Aktarim, AyarAnahtari::Paralel);
    // A missing key and a blank value both mean 1, but a written "0" goes on to ParalelSayisi and
    // raises.
    if (metin.trimmed().isEmpty())
        return 1;
    return ParalelSayisi(metin, QStringLiteral("Ayarlar dosyasındaki paralel grup sayısı ([%1] %2)")
                                    .arg(AyarAnahtari::Aktarim, AyarAnahtari::Paralel));
}

int ParalelSayisiOku() {
    const QString yol = InstallationSettings::filePath();
    if (!QFileInfo(yol).isFile())
        return 1;
    return ParalelSayisiOku(InstallationSettings::settingsFile());
}
