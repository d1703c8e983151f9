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
    qint64 FAktFirma = 0;
    QString FAktUserId;
    QString FAktPassWord;
    QString FAktDataSource;
    QString FAktCatolog;

    // Fills the record from `aIniFiles` (through IniOku).
    void SetAlanlariDoldur(const IniFile &aIniFiles);

    // Reads the nine keys in order, each empty when missing. An AktFirma that is not a whole
    // number raises "'<value>' is not a valid integer value" with the target values already read
    // and the source values empty; a protected password that cannot be opened raises too.
    void IniOku(const IniFile &aIniFiles) override;
};
