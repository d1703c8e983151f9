#pragma once
// The values the workspace saves to the settings file before it connects, and the save itself.
// The workspace asks the operator first; this only writes. User-interface thread.
#include <QString>

class IniFile;

// Section and key names of the connection settings.
namespace AyarAnahtari {
inline const QString Tembrix = QStringLiteral("Tembrix");
inline const QString UserID = QStringLiteral("UserID");
inline const QString PassWord = QStringLiteral("PassWord");
inline const QString DataSource = QStringLiteral("DataSource");
inline const QString Catolog = QStringLiteral("Catolog");
inline const QString AktarilanFirma = QStringLiteral("AktarilanFirma");
inline const QString AktFirma = QStringLiteral("AktFirma");
inline const QString AktUserId = QStringLiteral("AktUserId");
inline const QString AktPassWord = QStringLiteral("AktPassWord");
inline const QString AktDataSource = QStringLiteral("AktDataSource");
inline const QString AktCatolog = QStringLiteral("AktCatolog");
// How many groups an all-groups transfer runs at once.
inline const QString Aktarim = QStringLiteral("Aktarim");
inline const QString Paralel = QStringLiteral("Paralel");
// The target login's user name, written by every save.
inline const QString NorvaleKullanicisi = QStringLiteral("norvale");
} // namespace AyarAnahtari

struct AktarimAyarlari {
    QString dataSource;     // the one server text ("Bağlantı Yolu"), saved for source and target
    QString norvaleCatolog; // target database name
    QString aktFirma;       // id of the chosen firm as text; empty when none is chosen
    QString aktUserId;      // source login user name
    QString aktPassWord;    // source login password, clear; saved protected
    QString aktCatolog;     // source database name
};

// Writes, in this order: Tembrix UserID ("norvale"), DataSource, Catolog, then AktarilanFirma
// AktFirma, AktUserId, AktPassWord, AktDataSource, AktCatolog. Tembrix PassWord is left alone.
// A refused write raises "Unable to write to <path>"; keys written before it stay written.
void AyarlariYaz(IniFile &aIniFile, const AktarimAyarlari &aAyarlar);
// The same on the installation's settings file.
void AyarlariYaz(const AktarimAyarlari &aAyarlar);

// The most groups a transfer runs at once.
inline constexpr int ParalelEnCok = 32;
// `aMetin` as a number of groups to run at once: a whole number from 1 to ParalelEnCok, else
// raises naming `aNereden` (where the text came from) and what it must be.
int ParalelSayisi(const QString &aMetin, const QString &aNereden);
// [Aktarim] Paralel of `aIniFile`; 1 when it is not there. Raises as ParalelSayisi does.
int ParalelSayisiOku(const IniFile &aIniFile);
// The same on the installation's settings file (1 without one).
int ParalelSayisiOku();
