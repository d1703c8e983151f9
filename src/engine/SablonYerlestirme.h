#pragma once
// Statement templates: turns the catalogue's SQL text into statements by replacing its
// placeholders. Pure functions over the values handed in (nothing is read from a window and
// nothing is kept between calls); any thread may call them.
//
// Placeholders, each replaced by one left-to-right pass over the template: text that goes in is
// never searched again, so a value that happens to hold a placeholder keeps it as written.
//   %frm          source catalogue       exact case   every catalogue text but TRUNCATE_SQL
//   %nrvl         target catalogue       exact case   as %frm
//   %dbBirlestir  ALAN_ISMI / nothing    exact case   FIRMASQL only
//   %basTar       'yyyy.MM.dd' start     exact case   FIRMASQL (and the ALAN_ISMI it takes in),
//   %bitTar       'yyyy.MM.dd' end       exact case     only while "Db Birleştir" is ticked
//   %s            prepared source query  any case     INSERTSQL
//                 target catalogue       any case     TRUNCATE_SQL
#include <QDate>
#include <QString>

// What the templates are filled from, taken from the workspace at the moment of the call.
struct SablonDegerleri {
    // Catalogue names of the connection record: source (firm) and target (Norvale) database.
    QString FAktCatolog;
    QString FTembrixCatolog;
    // "Db Birleştir" and its date range (dates only: the time of day never reaches a statement).
    bool dbBirlestir = false;
    QDate dtBastarihi;
    QDate dtBittarihi;
    // The current group of mdSqlList.
    QString FIRMASQL;
    QString ALAN_ISMI;
    QString INSERTSQL;
    QString TRUNCATE_SQL;
};

// True when `aAd` can stand in a statement as a catalogue (database) name on any kind of server.
// A hyphen, a blank or a leading digit is fine: a folder server takes it in a file name and every
// server in a quoted name, so a catalogue text that needs them quotes the placeholder itself
// ("%frm".T). Refused is what could leave the folder (/, \, "..", ":"), end a quoted name or a
// literal (", ', ], `), or start a comment or a second statement (;, --, /*), and control
// characters, blanks at either end (file names and some servers drop them) and the empty name.
// The names are typed into the workspace, so nothing else may reach a statement through them.
bool KatalogAdiGecerli(const QString &aAd);
// Why `aAd` is refused as a catalogue name, one sentence; empty when it is fine.
QString KatalogAdiSorunu(const QString &aAd);

// Both catalogue names checked as a connect checks them before opening anything: an AppError
// names the box ("Firma Datası" or "Norvale Data") whose name is refused. An empty name is left
// to the connection.
void KatalogAdlariniDenetle(const SablonDegerleri &aDegerler);

// Any catalogue text with %frm and %nrvl replaced by the two catalogue names. An AppError names
// the offending box when a name that is placed is not a valid database name.
QString KatalogYerlestir(const SablonDegerleri &aDegerler, const QString &aSql);

// The group's FIRMASQL ready to run: catalogue names placed; with "Db Birleştir" ticked
// %dbBirlestir takes ALAN_ISMI (whose %basTar/%bitTar are filled too) and both dates are placed,
// otherwise %dbBirlestir is removed and the date placeholders stay. With "Db Birleştir" ticked a
// missing date raises the date conversion error and no statement is built.
QString FirmaSqlHazirla(const SablonDegerleri &aDegerler);

// `aSql` with %basTar and %bitTar replaced by the two dates as SQL literals, '2024.03.05'.
// A missing date raises the date conversion error.
QString TarihleriYerlestir(const QString &aSql, const QDate &aBasTarih, const QDate &aBitTarih);

// The group's insert statement: INSERTSQL with the catalogue names placed and every %s (any
// case) replaced by `aHazirFirmaSql`, the group's FirmaSqlHazirla result.
QString InsertSqlHazirla(const SablonDegerleri &aDegerler, const QString &aHazirFirmaSql);

// The group's validation query ready to run on the target: DOGRULAMASQL `aDogrulamaSql` with the
// placeholders of FIRMASQL filled as FirmaSqlHazirla fills them, so that under "Db Birleştir" it
// sees the range the source query moved.
QString DogrulamaSqlHazirla(const SablonDegerleri &aDegerler, const QString &aDogrulamaSql);

// The group's clean-up statement: every %s (any case) of TRUNCATE_SQL replaced by the target
// catalogue name; nothing else is replaced.
QString TruncateSqlHazirla(const SablonDegerleri &aDegerler);
