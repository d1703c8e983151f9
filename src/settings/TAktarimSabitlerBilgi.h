#pragma once
// The connection record of one transfer job: login, server and database of the target (Norvale)
// and of the source (the firm's database), and the firm being transferred, as read last from the
// settings file. The passwords are held in clear; the file holds them protected.
// User-interface thread.
#include "TIniKayitIslemleri.h"

#include <QString>

class TAktarimSabitlerBilgi : public TIniKayitIslemleri {
public:
    QString FTembrixUserID;
    QString FTembrixPassWord;
    QString FTembrixDataSource;
    QString FTembrixCatolog;
    qint64 FAktFirma = 0;   // 0: none stored, or not a firm number
    QString FAktFirmaMetni; // AktFirma as written in the file
    QString FAktUserId;
    QString FAktPassWord;
    QString FAktDataSource;
    QString FAktCatolog;

    // Fills the record from `aIniFiles` (through IniOku).
    void SetAlanlariDoldur(const IniFile &aIniFiles);

    // Reads the nine keys in order, each empty when missing. An AktFirma that is empty or not a
    // whole number above 0 leaves FAktFirma 0 and the reading goes on; a protected password that
    // cannot be opened raises.
    void IniOku(const IniFile &aIniFiles) override;

    // True when AktFirma holds a text that is no firm number; the message names the setting.
    bool FirmaOkunamadi() const;
    QString FirmaOkunamadiMetni() const;
};
