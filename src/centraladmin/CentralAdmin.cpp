/*
 * Maintains a central database: its schema, installations, operators and their rights, firms,
 * catalogues, versions and requests. A typical change checks its input, opens a Transaction on the
 * shared connection m_db, runs its statements and commits last; an AppError thrown before that
 * leaves the commit unreached. storeInstallation, insertOperator and the methods ending in
 * Unchecked open no transaction of their own, so the caller must hold one, and seedDemo can join
 * many of them into a single commit. Where new credentials also go to the local settings,
 * writeSettingsAndCommit ends the work, because file and database have to agree.
 */
#include "CentralAdmin.h"

#include "AppError.h"
#include "CatalogueFolder.h"
#include "CentralCatalogue.h"
#include "CentralDatabase.h"
#include "CentralDialect.h"
#include "InstallationCredentials.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <optional>
#include <sodium.h>

namespace {
// Local clock time without a zone, for example "2024-03-04 10:15:00". With the year first and
// fixed widths, these texts sort in time order.
QString now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The limit counts UTF-16 units of the untrimmed text, so surrounding blanks use up room and a
// character outside the basic plane, such as an emoji, counts as two. A required value of blanks
// alone is refused; an optional one may be empty.
void checkLength(const QString &label, const QString &value, int maxLength, bool required) {
    if (required && value.trimmed().isEmpty())
        throw AppError(QStringLiteral("%1 boş olamaz.").arg(label));
    if (value.size() > maxLength)
        throw AppError(QStringLiteral("%1 en çok %2 karakter olabilir.").arg(label).arg(maxLength));
}

// Upper and lower case both pass and are kept as typed, so "ab" and "AB" reach the database as
// different texts. Letters outside ASCII, such as "ş", are refused.
void checkAhKodu(const QString &ahKodu) {
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{2}$"));
    if (!form.match(ahKodu).hasMatch())
        throw AppError(
            QStringLiteral("Kurulum kodu iki harf ya da rakam olmalıdır: \"%1\"").arg(ahKodu));
}

// Blanks inside or around the password count towards the eight characters and are kept, since the
// hash is made from the text exactly as given.
void checkPassword(const QString &password) {
    if (password.trimmed().isEmpty())
        throw AppError(QStringLiteral("Şifre boş olamaz."));
    if (password.size() < 8)
        throw AppError(QStringLiteral("Şifre en az 8 karakter olmalıdır."));
}

void checkOperator(const OperatorInfo &info) {
    // Only the form of the number is tested, not its check digits. An empty number is allowed, and
    // insertOperator stores it as NULL.
    static const QRegularExpression tc(QStringLiteral("^[0-9]{11}$"));
    if (!info.tcKimlikNo.isEmpty() && !tc.match(info.tcKimlikNo).hasMatch())
        throw AppError(
            QStringLiteral("T.C. kimlik numarası 11 rakam olmalıdır: \"%1\"").arg(info.tcKimlikNo));
    checkLength(QStringLiteral("Giriş adı"), info.girisAdi, 50, true);
    // Sign-in names are compared as whole texts in operatorId and insertOperator, so a stray blank
    // at either end would make a name that looks right but is not found.
    if (info.girisAdi != info.girisAdi.trimmed())
        throw AppError(QStringLiteral("Giriş adının başında ya da sonunda boşluk olamaz."));
    checkLength(QStringLiteral("Adı"), info.adi, 50, true);
    checkLength(QStringLiteral("Soyadı"), info.soyadi, 50, true);
    checkLength(QStringLiteral("Görevi"), info.gorevi, 50, false);
    checkLength(QStringLiteral("Telefon no"), info.telefonNo, 50, false);
    checkLength(QStringLiteral("E-posta"), info.email, 50, false);
}

// Versions are matched by their exact text in setCurrentVersionUnchecked. A blank in one would
// make a second row for what reads as the same version.
void checkVersion(const QString &version) {
    checkLength(QStringLiteral("Sürüm"), version, 10, true);
    static const QRegularExpression blank(QStringLiteral("\\s"));
    if (version.contains(blank))
        throw AppError(QStringLiteral("Sürüm boşluk içeremez: \"%1\"").arg(version));
}

QString passwordHash(const QString &password, PasswordCost cost) {
    // sodium_init returns 0 the first time and 1 when the library is already set up, so only a
    // negative result is a failure and repeated calls are harmless.
    if (sodium_init() < 0)
        throw AppError(QStringLiteral("Şifreleme kitaplığı (libsodium) başlatılamadı."));
    const QByteArray clear = password.toUtf8();
    // crypto_pwhash_str fills this buffer with a zero-terminated ASCII string that contains the
    // algorithm, a random salt and the cost. Checking a password later therefore needs only this
    // text, and hashes made at different costs can stand side by side. The same password hashed
    // twice gives two different texts.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, clear.constData(), quint64(clear.size()), cost.opslimit,
                          cost.memlimit) != 0)
        throw AppError(QStringLiteral("Şifre özeti hesaplanamadı (bellek yetersiz)."));
    return QString::fromLatin1(hash);
}

// A database in a file that does not exist yet; a server's database is never made here.
bool fileMissing(const QString &location) {
    // The probe is never opened here; it is only asked which file the location stands for. An
    // empty file name means a server, and the answer is then false, so seedDemo does not try to
    // create anything.
    CentralDatabase probe(location);
    const QString file = probe.dialect().file();
    return !file.isEmpty() && !QFileInfo::exists(file);
}

void refuseTables(CentralDatabase &db) {
    // A single existing table is enough to refuse. This has to run before makeSchema, whose own
    // tables would otherwise make the test fail.
    if (!db.database().tables().isEmpty())
        throw AppError(QStringLiteral("Merkezi veritabanı boş değil: %1. Üzerine yazılmaz.")
                           .arg(db.shownLocation()));
}

// The schema's statements, in the caller's transaction: what fails after them takes them back too
// (both dialects change their schema within a transaction).
void makeSchema(CentralDatabase &db) { db.runSchemaScript(); }

// Asks the dialect for the path without opening the database. For a server the path is empty and
// nothing is removed.
void removeFile(const QString &location) {
    CentralDatabase db(location);
    if (const QString file = db.dialect().file(); !file.isEmpty())
        QFile::remove(file);
}

// Installation row with fresh credentials; the caller writes them to the settings.
ServiceSettings storeInstallation(CentralDatabase &db, const QString &ahKodu, bool replace) {
    // The lookup decides between UPDATE and INSERT further down. Its query lives in a block of its
    // own, so its result is released before the same table is written.
    bool exists = false;
    {
        QSqlQuery query = db.run(QStringLiteral("SELECT 1 FROM KURULUMLAR WHERE AHKODU = :a"),
                                 {{QStringLiteral(":a"), ahKodu}});
        exists = query.next();
    }
    // Without replace a known code is refused, even when its row is inactive. With replace the row
    // gets new hashes, and the credentials issued earlier stop matching.
    if (exists && !replace)
        throw AppError(QStringLiteral("\"%1\" kurulum kodu zaten kayıtlı.").arg(ahKodu));
    // This returned value is the one place where the new credentials exist in readable form; the
    // database receives only their hashes. A caller that drops it has to issue new ones.
    ServiceSettings settings{ahKodu, InstallationCredentials::newUserName(),
                             InstallationCredentials::newPassword(), db.location()};
    // The hashes are taken from userNameEnc and passwordEnc in the very form the settings hold.
    // Whoever compares credentials with this row must hash that same form.
    const QVariantMap params{
        {QStringLiteral(":a"), ahKodu},
        {QStringLiteral(":k"), InstallationCredentials::hash(settings.userNameEnc)},
        {QStringLiteral(":s"), InstallationCredentials::hash(settings.passwordEnc)},
        {QStringLiteral(":t"), now()}};
    // Replacing also sets AKTIF to 1, so this is how a code closed by revokeInstallation comes
    // back into use. EKLEME_TARIHI keeps the date of the first registration, as the UPDATE does
    // not name it.
    if (exists)
        db.run(QStringLiteral("UPDATE KURULUMLAR SET KULLANICI_OZETI = :k, SIFRE_OZETI = :s, "
                              "AKTIF = 1 WHERE AHKODU = :a"),
               params);
    else
        db.run(QStringLiteral("INSERT INTO KURULUMLAR (AHKODU, KULLANICI_OZETI, SIFRE_OZETI, "
                              "AKTIF, EKLEME_TARIHI) VALUES (:a, :k, :s, 1, :t)"),
               params);
    return settings;
}

// Writes the settings, then commits; when the commit fails the previous settings come back, so
// the file never names credentials the database does not know.
void writeSettingsAndCommit(const ServiceSettings &settings,
                            CentralDatabase::Transaction &transaction) {
    // Stays default-constructed when the earlier settings cannot be read; that default is then
    // what a failed commit writes back.
    ServiceSettings previous;
    try {
        previous = InstallationSettings::readService();
    } catch (const AppError &) {
        // A damaged earlier value is replaced anyway.
    }
    // The settings go first because a written file can be put back, while a commit cannot be
    // undone. If this write throws, the commit is never reached.
    InstallationSettings::writeService(settings);
    try {
        transaction.commit();
    } catch (const AppError &) {
        // A failure to restore is swallowed, so that the caller hears about the commit, which is
        // the cause.
        try {
            InstallationSettings::writeService(previous);
        } catch (const AppError &) {
        }
        // Rethrows the commit's error: the inner handler has ended by now, so the exception in
        // hand is the outer one again.
        throw;
    }
}
} // namespace

// The limits libsodium names for interactive use, where somebody waits for the answer. They apply
// to new hashes only, since a stored hash carries its own cost.
PasswordCost PasswordCost::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

// The lowest limits libsodium accepts. Hashes made this way are quick to compute and for the same
// reason quick to guess at, so they suit only passwords that protect nothing.
PasswordCost PasswordCost::minimum() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

// Opens without the flag that createDatabase passes, so the database must have been made before.
// seedDemo keeps to this order and calls createDatabase first when the file is missing.
CentralAdmin::CentralAdmin(const QString &centralDatabase)
    : m_db(std::make_unique<CentralDatabase>(centralDatabase)) {
    m_db->open();
}

// Deleting the unique_ptr's object needs the full CentralDatabase type, which this source file
// includes; a destructor defaulted in a header with only a forward declaration would not compile.
CentralAdmin::~CentralAdmin() = default;

void CentralAdmin::createDatabase(const QString &centralDatabase) {
    // Filled only after open() has succeeded, so a failure while opening removes no file. For a
    // server it stays empty throughout.
    QString createdFile;
    try {
        CentralDatabase db(centralDatabase);
        db.open(true);
        createdFile = db.dialect().file();
        refuseTables(db);
        CentralDatabase::Transaction transaction(db);
        makeSchema(db);
        transaction.commit();
    } catch (const AppError &) {
        // The CentralDatabase and its transaction are local to the try block, so both are already
        // destroyed when the handler runs and no longer hold the file.
        if (!createdFile.isEmpty())
            QFile::remove(createdFile);
        throw;
    }
}

ServiceSettings CentralAdmin::createWithInstallation(const QString &centralDatabase,
                                                     const QString &ahKodu) {
    // Checked before the database is touched, so a mistyped code creates nothing.
    checkAhKodu(ahKodu);
    // Schema and installation in one transaction: a failure leaves no SQLite file behind and a
    // PostgreSQL database as empty as it was.
    QString createdFile;
    try {
        CentralDatabase db(centralDatabase);
        db.open(true);
        createdFile = db.dialect().file();
        refuseTables(db);
        CentralDatabase::Transaction transaction(db);
        makeSchema(db);
        // The schema has just been made in this transaction, so no code can be registered yet and
        // replace is false.
        const ServiceSettings settings = storeInstallation(db, ahKodu, false);
        // Commits the transaction as its last step; there must be no further statement or second
        // commit after it.
        writeSettingsAndCommit(settings, transaction);
        return settings;
    } catch (const AppError &) {
        if (!createdFile.isEmpty())
            QFile::remove(createdFile);
        throw;
    }
}

// Registers the code for the machine this runs on: the fresh credentials and the database location
// are written to the local settings together with the commit. Use addInstallation for a different
// machine, as this method overwrites the local settings.
ServiceSettings CentralAdmin::registerInstallation(const QString &ahKodu, bool replaceExisting) {
    checkAhKodu(ahKodu);
    CentralDatabase::Transaction transaction(*m_db);
    const ServiceSettings settings = storeInstallation(*m_db, ahKodu, replaceExisting);
    writeSettingsAndCommit(settings, transaction);
    return settings;
}

// Registers a code for use elsewhere, so the local settings stay untouched and a plain commit is
// enough. The returned credentials have to be handed on by the caller, because the database can no
// longer show them.
ServiceSettings CentralAdmin::addInstallation(const QString &ahKodu, bool replaceExisting) {
    checkAhKodu(ahKodu);
    CentralDatabase::Transaction transaction(*m_db);
    ServiceSettings settings = storeInstallation(*m_db, ahKodu, replaceExisting);
    transaction.commit();
    // The location is how this machine reaches the database and need not hold for the receiver, so
    // it is left out of the result.
    settings.centralDatabase.clear();
    return settings;
}

// Expects a transaction held by the caller and values that already passed checkOperator and
// checkPassword. It only looks for conflicts with existing operators, then inserts and returns the
// new ID.
qint64 CentralAdmin::insertOperator(const OperatorInfo &info, const QString &password,
                                    PasswordCost cost) {
    {
        // One text must name one operator, whether it is typed as a sign-in name or a TC number.
        QSqlQuery taken =
            m_db->run(QStringLiteral("SELECT 1 FROM KULLANICILAR WHERE GIRISADI IN (:g, :t) "
                                     "OR TCKIMLIKNO IN (:g, :t)"),
                      {{QStringLiteral(":g"), info.girisAdi},
                       {QStringLiteral(":t"),
                        info.tcKimlikNo.isEmpty() ? QVariant() : QVariant(info.tcKimlikNo)}});
        // Both texts are compared with both columns, so a sign-in name equal to someone's TC
        // number is refused as well. With no TC number :t is NULL, and a comparison with NULL is
        // never true in SQL, so operators without a number do not clash with each other.
        if (taken.next())
            throw AppError(QStringLiteral("\"%1\" giriş adı ya da T.C. kimlik numarası başka bir "
                                          "kullanıcıda kayıtlı.")
                               .arg(info.girisAdi));
    }
    // A missing TC number is stored as NULL, not as an empty text, which keeps it out of the
    // comparisons made by the check above and by operatorId.
    QSqlQuery insert = m_db->run(
        QStringLiteral("INSERT INTO KULLANICILAR (TCKIMLIKNO, KULLANICIADI, KULLANICISOYAD, "
                       "GIRISADI, SIFRE_OZETI, GOREVI, TELEFONNO, EMAIL, AKTIF, EKLEME_TARIHI) "
                       "VALUES (:tc, :ad, :soyad, :giris, :ozet, :gorev, :tel, :eposta, :aktif, "
                       ":t)"),
        {{QStringLiteral(":tc"),
          info.tcKimlikNo.isEmpty() ? QVariant() : QVariant(info.tcKimlikNo)},
         {QStringLiteral(":ad"), info.adi},
         {QStringLiteral(":soyad"), info.soyadi},
         {QStringLiteral(":giris"), info.girisAdi},
         {QStringLiteral(":ozet"), passwordHash(password, cost)},
         {QStringLiteral(":gorev"), info.gorevi},
         {QStringLiteral(":tel"), info.telefonNo},
         {QStringLiteral(":eposta"), info.email},
         {QStringLiteral(":aktif"), info.aktif ? 1 : 0},
         {QStringLiteral(":t"), now()}});
    return insert.lastInsertId().toLongLong();
}

qint64 CentralAdmin::addOperator(const OperatorInfo &info, const QString &password,
                                 PasswordCost cost) {
    // Both checks run before the transaction begins, so bad input never starts one.
    checkOperator(info);
    checkPassword(password);
    CentralDatabase::Transaction transaction(*m_db);
    const qint64 id = insertOperator(info, password, cost);
    transaction.commit();
    return id;
}

// Works in two passes: all names are turned into IDs first, and rights are inserted only when none
// was unknown. The error can thus list every unknown name at once, together with the valid ones.
// The caller holds the transaction and answers for operatorId, which is not looked up here.
void CentralAdmin::grantRightsUnchecked(qint64 operatorId, const QStringList &rightNames) {
    QList<qint64> rightIds;
    QStringList unknown;
    for (const QString &name : rightNames) {
        // Case is ignored, so "actaktarim" finds "ActAktarim". SQLite's lower() changes ASCII
        // letters only, which suffices for names that defineRight accepts.
        QSqlQuery query =
            m_db->run(QStringLiteral("SELECT ID FROM YETKILER WHERE lower(YETKIADI) = lower(:n)"),
                      {{QStringLiteral(":n"), name}});
        if (query.next())
            rightIds.append(query.value(0).toLongLong());
        else
            unknown.append(name);
    }
    if (!unknown.isEmpty())
        throw AppError(QStringLiteral("Bilinmeyen yetki adı: %1. Geçerli adlar: %2")
                           .arg(unknown.join(QStringLiteral(", ")),
                                this->rightNames().join(QStringLiteral(", "))));
    // NOT EXISTS makes a repeated grant harmless. If a name is passed twice, the same ID is in the
    // list twice; the first INSERT adds a row and the second adds none. Rights the operator
    // already has remain, as nothing is withdrawn here.
    for (const qint64 rightId : rightIds)
        m_db->run(QStringLiteral("INSERT INTO KULLANICI_YETKILERI (KULLANICIID, YETKIID) "
                                 "SELECT :u, :y WHERE NOT EXISTS (SELECT 1 FROM "
                                 "KULLANICI_YETKILERI WHERE KULLANICIID = :u AND YETKIID = :y)"),
                  {{QStringLiteral(":u"), operatorId}, {QStringLiteral(":y"), rightId}});
}

// Finds an operator by sign-in name or TC number, matched exactly and with regard to case.
// Inactive operators are found too, which setOperatorActive needs in order to bring one back.
qint64 CentralAdmin::operatorId(const QString &operatorKey) {
    QList<qint64> ids;
    QSqlQuery query = m_db->run(QStringLiteral("SELECT ID FROM KULLANICILAR WHERE GIRISADI = "
                                               ":k OR TCKIMLIKNO = :k"),
                                {{QStringLiteral(":k"), operatorKey}});
    while (query.next())
        ids.append(query.value(0).toLongLong());
    // Several matches are refused just like none, with the same message, so that a right or a
    // password never goes to one of two candidates by chance. insertOperator's cross-check keeps
    // such pairs from arising through this class.
    if (ids.size() != 1)
        throw AppError(QStringLiteral("Kullanıcı bulunamadı: \"%1\"").arg(operatorKey));
    return ids.first();
}

void CentralAdmin::grantRights(const QString &operatorKey, const QStringList &rightNames) {
    if (rightNames.isEmpty())
        throw AppError(QStringLiteral("Verilecek yetki adı yazılmadı."));
    CentralDatabase::Transaction transaction(*m_db);
    // The lookup runs inside the transaction, so the operator found and the rights inserted belong
    // to the same unit of work.
    grantRightsUnchecked(operatorId(operatorKey), rightNames);
    transaction.commit();
}

// Returns whether anything changed: deactivating an operator who is already inactive gives false
// and writes nothing. An unknown key throws instead.
bool CentralAdmin::setOperatorActive(const QString &operatorKey, bool active) {
    CentralDatabase::Transaction transaction(*m_db);
    const qint64 id = operatorId(operatorKey);
    bool was = false;
    {
        QSqlQuery query = m_db->run(QStringLiteral("SELECT AKTIF FROM KULLANICILAR WHERE ID = :id"),
                                    {{QStringLiteral(":id"), id}});
        was = query.next() && query.value(0).toInt() == 1;
    }
    // Leaves without a commit, which loses nothing, since only SELECTs have run so far.
    if (was == active)
        return false;
    m_db->run(QStringLiteral("UPDATE KULLANICILAR SET AKTIF = :a WHERE ID = :id"),
              {{QStringLiteral(":a"), active ? 1 : 0}, {QStringLiteral(":id"), id}});
    transaction.commit();
    return true;
}

void CentralAdmin::resetPassword(const QString &operatorKey, const QString &password,
                                 PasswordCost cost) {
    // The new password obeys the same rule as in addOperator. Only the hash changes: an inactive
    // operator stays inactive after a reset, unlike the demo operator in seedDemo.
    checkPassword(password);
    CentralDatabase::Transaction transaction(*m_db);
    const qint64 id = operatorId(operatorKey);
    m_db->run(QStringLiteral("UPDATE KULLANICILAR SET SIFRE_OZETI = :o WHERE ID = :id"),
              {{QStringLiteral(":o"), passwordHash(password, cost)}, {QStringLiteral(":id"), id}});
    transaction.commit();
}

// Closes an installation but keeps its row, so the code stays taken and returns only through a
// registration with replaceExisting. The result tells whether it was active before; revoking twice
// gives true, then false, and the hashes are replaced both times.
bool CentralAdmin::revokeInstallation(const QString &ahKodu) {
    checkAhKodu(ahKodu);
    CentralDatabase::Transaction transaction(*m_db);
    // Three outcomes are needed: empty for no such code, false for one already closed, true for an
    // active one.
    std::optional<bool> active;
    {
        QSqlQuery query =
            m_db->run(QStringLiteral("SELECT AKTIF FROM KURULUMLAR WHERE AHKODU = :a"),
                      {{QStringLiteral(":a"), ahKodu}});
        if (query.next())
            active = query.value(0).toInt() == 1;
    }
    if (!active)
        throw AppError(QStringLiteral("Kurulum bulunamadı: \"%1\"").arg(ahKodu));
    // The hashes are replaced too, so that no later reactivation brings the old credentials back.
    m_db->run(QStringLiteral("UPDATE KURULUMLAR SET AKTIF = 0, KULLANICI_OZETI = :k, "
                             "SIFRE_OZETI = :s WHERE AHKODU = :a"),
              {{QStringLiteral(":a"), ahKodu},
               {QStringLiteral(":k"),
                InstallationCredentials::hash(InstallationCredentials::newUserName())},
               {QStringLiteral(":s"),
                InstallationCredentials::hash(InstallationCredentials::newPassword())}});
    transaction.commit();
    return *active;
}

// ORDER BY ID gives a stable order, which the error messages show to the user. seedDemo also takes
// this list to grant its demo operator every right.
QStringList CentralAdmin::rightNames() {
    QStringList names;
    QSqlQuery query = m_db->run(QStringLiteral("SELECT YETKIADI FROM YETKILER ORDER BY ID"));
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// Adds a right or changes an existing one; returns true only when a row was added. addNew permits
// adding but does not demand it: with a known name the call is an ordinary change and returns
// false.
bool CentralAdmin::defineRight(const RightDefinition &d, bool addNew) {
    static const QRegularExpression form(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    checkLength(QStringLiteral("Yetki adı"), d.name, 50, true);
    if (!form.match(d.name).hasMatch())
        throw AppError(QStringLiteral("Yetki adı bir harfle başlamalı ve yalnız harf, rakam ya da "
                                      "\"_\" içermelidir: \"%1\"")
                           .arg(d.name));
    // Each of group, caption and risk may be absent, meaning "leave as it is". One that is present
    // must not be blank, so a stored text cannot be emptied this way. Length is measured before
    // trimming, so 50 letters plus one blank are too long for a group.
    if (d.group)
        checkLength(QStringLiteral("Yetki grubu"), *d.group, 50, true);
    if (d.caption)
        checkLength(QStringLiteral("Yetki başlığı"), *d.caption, 100, true);
    if (d.risk && (*d.risk < 1 || *d.risk > 5))
        throw AppError(QStringLiteral("Risk seviyesi 1 ile 5 arasında olmalıdır: %1").arg(*d.risk));
    // Without this test a call naming only the right would go through and change nothing, as if it
    // had worked.
    if (!d.group && !d.caption && !d.risk)
        throw AppError(QStringLiteral("Yetki için değiştirilecek bir şey yazılmadı (grup, başlık "
                                      "ya da risk)."));
    CentralDatabase::Transaction transaction(*m_db);
    // Zero stands for "not found"; this relies on no stored right having the ID 0.
    qint64 id = 0;
    {
        QSqlQuery query =
            m_db->run(QStringLiteral("SELECT ID FROM YETKILER WHERE lower(YETKIADI) = lower(:n)"),
                      {{QStringLiteral(":n"), d.name}});
        if (query.next())
            id = query.value(0).toLongLong();
    }
    if (id == 0) {
        if (!addNew)
            throw AppError(QStringLiteral("Bilinmeyen yetki adı: %1. Geçerli adlar: %2")
                               .arg(d.name, rightNames().join(QStringLiteral(", "))));
        // A new row has no earlier values to fall back on, so all three are needed. This also
        // makes the dereferences in the INSERT valid.
        if (!d.group || !d.caption || !d.risk)
            throw AppError(QStringLiteral("Yeni bir yetki için grup, başlık ve risk seviyesinin "
                                          "üçü de yazılmalıdır: %1")
                               .arg(d.name));
        m_db->run(QStringLiteral("INSERT INTO YETKILER (YETKIADI, YETKI, GRUP_ADI, RISK) VALUES "
                                 "(:n, :b, :g, :r)"),
                  {{QStringLiteral(":n"), d.name},
                   {QStringLiteral(":b"), d.caption->trimmed()},
                   {QStringLiteral(":g"), d.group->trimmed()},
                   {QStringLiteral(":r"), *d.risk}});
        transaction.commit();
        return true;
    }
    // One statement per present field leaves the others untouched, and the shared transaction
    // makes them take effect together. YETKIADI is not rewritten: calling with "actaktarim"
    // changes the row of "ActAktarim" but keeps its spelling.
    if (d.group)
        m_db->run(QStringLiteral("UPDATE YETKILER SET GRUP_ADI = :v WHERE ID = :id"),
                  {{QStringLiteral(":v"), d.group->trimmed()}, {QStringLiteral(":id"), id}});
    if (d.caption)
        m_db->run(QStringLiteral("UPDATE YETKILER SET YETKI = :v WHERE ID = :id"),
                  {{QStringLiteral(":v"), d.caption->trimmed()}, {QStringLiteral(":id"), id}});
    if (d.risk)
        m_db->run(QStringLiteral("UPDATE YETKILER SET RISK = :v WHERE ID = :id"),
                  {{QStringLiteral(":v"), *d.risk}, {QStringLiteral(":id"), id}});
    transaction.commit();
    return false;
}

void CentralAdmin::setFeedbackDone(qint64 id, bool done) {
    CentralDatabase::Transaction transaction(*m_db);
    {
        // An UPDATE that matches no row counts as a success in SQL, so a wrong number has to be
        // found by asking first.
        QSqlQuery query = m_db->run(QStringLiteral("SELECT 1 FROM GORUS_ONERILERI WHERE ID = :id"),
                                    {{QStringLiteral(":id"), id}});
        if (!query.next())
            throw AppError(QStringLiteral("Görüş öneri kaydı bulunamadı: %1").arg(id));
    }
    m_db->run(QStringLiteral("UPDATE GORUS_ONERILERI SET TAMAMLANDI = :d WHERE ID = :id"),
              {{QStringLiteral(":d"), done ? 1 : 0}, {QStringLiteral(":id"), id}});
    transaction.commit();
}

// Makes one version the active one. The caller holds the transaction, because between the
// statements no version is active.
void CentralAdmin::setCurrentVersionUnchecked(const QString &version, const QString &addedBy) {
    const QVariantMap params{{QStringLiteral(":v"), version},
                             {QStringLiteral(":e"), addedBy},
                             {QStringLiteral(":t"), now()}};
    // Runs before the new version is marked, otherwise it would clear that mark as well.
    m_db->run(QStringLiteral("UPDATE VERSIYONLAR SET AKTIF = 0 WHERE AKTIF = 1"));
    QSqlQuery update =
        m_db->run(QStringLiteral("UPDATE VERSIYONLAR SET AKTIF = 1 WHERE VERSION = :v"), params);
    // A known version is only switched on again. Going from "2.1" back to "2.0" reactivates the
    // old "2.0" row with its original user and date, and addedBy goes unused; a row is inserted
    // only if the version was never recorded.
    if (update.numRowsAffected() == 0)
        m_db->run(QStringLiteral("INSERT INTO VERSIYONLAR (VERSION, AKTIF, EKLEYEN_KULLANICI, "
                                 "EKLEME_TARIHI) VALUES (:v, 1, :e, :t)"),
                  params);
}

void CentralAdmin::setCurrentVersion(const QString &version, const QString &addedBy) {
    checkVersion(version);
    checkLength(QStringLiteral("Ekleyen kullanıcı"), addedBy, 50, false);
    CentralDatabase::Transaction transaction(*m_db);
    setCurrentVersionUnchecked(version, addedBy);
    transaction.commit();
}

// Stores a firm under the given number, or under one assigned by the database when firm.id is 0.
// Returns the number actually used.
qint64 CentralAdmin::addFirm(const FirmInfo &firm) {
    checkLength(QStringLiteral("Firma adı"), firm.firmaAdi, 50, true);
    checkLength(QStringLiteral("Kullanıcı adı"), firm.kullaniciAdi, 50, false);
    checkLength(QStringLiteral("Veritabanı yolu"), firm.databaseYolu, 50, false);
    checkLength(QStringLiteral("Bağlantı metni"), firm.connectionString, 150, false);
    checkLength(QStringLiteral("Alan ismi"), firm.alanIsmi, 100, false);
    if (firm.id < 0)
        throw AppError(QStringLiteral("Firma numarası sıfırdan büyük olmalıdır."));
    CentralDatabase::Transaction transaction(*m_db);
    {
        QSqlQuery taken = m_db->run(
            QStringLiteral("SELECT Id, FIRMA_ADI FROM FIRMALAR WHERE Id = :id OR FIRMA_ADI = :ad"),
            {{QStringLiteral(":id"), firm.id}, {QStringLiteral(":ad"), firm.firmaAdi}});
        // Number and name must both be free. The error names the firm found, which shows which of
        // the two clashed.
        if (taken.next())
            throw AppError(QStringLiteral("Firma zaten kayıtlı: %1 - %2")
                               .arg(taken.value(0).toString(), taken.value(1).toString()));
    }
    QSqlQuery insert = m_db->run(
        QStringLiteral("INSERT INTO FIRMALAR (Id, FIRMA_ADI, KULLANICI_ADI, DATABASE_YOLU, "
                       "ANA_FIRMA, CONNECTIONSTRING, AKTIF, ALAN_ISMI) VALUES (:id, :ad, :kul, "
                       ":yol, :ana, :baglanti, :aktif, :alan)"),
        {{QStringLiteral(":id"), firm.id > 0 ? QVariant(firm.id) : QVariant()},
         {QStringLiteral(":ad"), firm.firmaAdi},
         {QStringLiteral(":kul"), firm.kullaniciAdi},
         {QStringLiteral(":yol"), firm.databaseYolu},
         {QStringLiteral(":ana"), firm.anaFirma ? 1 : 0},
         {QStringLiteral(":baglanti"), firm.connectionString},
         {QStringLiteral(":aktif"), firm.aktif ? 1 : 0},
         {QStringLiteral(":alan"), firm.alanIsmi}});
    // An ID that was given is returned as it is; lastInsertId is asked only when the database
    // chose the number.
    const qint64 id = firm.id > 0 ? firm.id : insert.lastInsertId().toLongLong();
    transaction.commit();
    return id;
}

void CentralAdmin::checkFirmExists(qint64 firmId) {
    QSqlQuery query = m_db->run(QStringLiteral("SELECT 1 FROM FIRMALAR WHERE Id = :id"),
                                {{QStringLiteral(":id"), firmId}});
    if (!query.next())
        throw AppError(QStringLiteral("Firma bulunamadı: %1").arg(firmId));
}

FirmCatalogue CentralAdmin::importCatalogue(qint64 firmId, const QString &folder,
                                            const QString &addedBy) {
    checkLength(QStringLiteral("Ekleyen kullanıcı"), addedBy, 50, false);
    checkFirmExists(firmId);
    // The folder is read and checked in full before the transaction begins, so a faulty one throws
    // while the stored catalogue is still untouched, and no transaction stays open during file
    // reading.
    const FirmCatalogue catalogue = CatalogueFolder::read(folder);
    CentralDatabase::Transaction transaction(*m_db);
    CentralCatalogue::replace(*m_db, firmId, catalogue, addedBy);
    transaction.commit();
    // Returns what was read from the folder, so the caller can report on it without loading it
    // again.
    return catalogue;
}

FirmCatalogue CentralAdmin::exportCatalogue(qint64 firmId, const QString &folder) {
    checkFirmExists(firmId);
    FirmCatalogue catalogue;
    {
        // One snapshot, even while an import runs elsewhere.
        CentralDatabase::Transaction transaction(*m_db);
        catalogue = CentralCatalogue::load(*m_db, firmId);
        transaction.commit();
    }
    // Files are written after the transaction has ended, so slow disk work does not keep it open.
    // The folder must be empty or missing, as CatalogueFolder requires.
    CatalogueFolder::write(catalogue, folder);
    return catalogue;
}

// Only the name is checked, not whether it is already present, so adding the same person twice is
// not refused here. The length test sees the untrimmed text, the table gets the trimmed one.
qint64 CentralAdmin::addChangeRequester(const QString &adSoyad) {
    checkLength(QStringLiteral("Ad soyad"), adSoyad, 100, true);
    CentralDatabase::Transaction transaction(*m_db);
    QSqlQuery insert =
        m_db->run(QStringLiteral("INSERT INTO DEGISIKLIK_ISTEYENLER (ADSOYAD, "
                                 "EKLEME_TARIHI) VALUES (:ad, :t)"),
                  {{QStringLiteral(":ad"), adSoyad.trimmed()}, {QStringLiteral(":t"), now()}});
    const qint64 id = insert.lastInsertId().toLongLong();
    transaction.commit();
    return id;
}

// Records a wish to change one group of a firm's catalogue; the catalogue itself is not altered.
// The group is given by its order number and must exist for that firm.
qint64 CentralAdmin::recordChangeRequest(const ChangeRequest &request) {
    if (request.requesterKind < 1 || request.requesterKind > 5)
        throw AppError(QStringLiteral("İsteyen türü 1 ile 5 arasında olmalıdır: %1")
                           .arg(request.requesterKind));
    checkLength(QStringLiteral("İsteyen"), request.requester, 50, true);
    checkLength(QStringLiteral("Açıklama"), request.description, 500, true);
    checkFirmExists(request.firmId);
    CentralDatabase::Transaction transaction(*m_db);
    QString group;
    {
        QSqlQuery query = m_db->run(
            QStringLiteral("SELECT GRUP_ADI FROM AKTARIM_GRUPLARI WHERE "
                           "FIRMA_ID = :f AND AKTARIM_SIRA = :s"),
            {{QStringLiteral(":f"), request.firmId}, {QStringLiteral(":s"), request.groupOrder}});
        if (!query.next())
            throw AppError(QStringLiteral("Firma %1 kataloğunda %2 sıra numaralı grup yok.")
                               .arg(request.firmId)
                               .arg(request.groupOrder));
        // The row keeps the group's name, not its number, so it still points to the same group
        // after the groups are renumbered.
        group = query.value(0).toString();
    }
    QSqlQuery insert = m_db->run(
        QStringLiteral("INSERT INTO SQL_DEGISIKLIK_ISTEKLERI (FIRMA_ID, GRUP_ADI, ISTEYEN_TURU, "
                       "ISTEYEN, ACIKLAMA, ISLEM_TARIHI) VALUES (:f, :g, :tur, :kim, :aciklama, "
                       ":t)"),
        {{QStringLiteral(":f"), request.firmId},
         {QStringLiteral(":g"), group},
         {QStringLiteral(":tur"), request.requesterKind},
         {QStringLiteral(":kim"), request.requester.trimmed()},
         {QStringLiteral(":aciklama"), request.description.trimmed()},
         {QStringLiteral(":t"), now()}});
    const qint64 id = insert.lastInsertId().toLongLong();
    transaction.commit();
    return id;
}

// Fills the lists with sample rows, each only while its table has no row at all, so a second run
// adds nothing and existing entries are not mixed with samples. Requests and physicians also need
// the demo firm, and physicians the demo operator, both of which seedDemo makes; without them
// those lists are skipped.
void CentralAdmin::seedDemoLists() {
    CentralDatabase &db = *m_db;
    CentralDatabase::Transaction transaction(db);
    // One row is enough to decide, hence LIMIT 1. A table name cannot be bound as a parameter, so
    // it is put into the text; pass only literals here.
    const auto empty = [&](const QString &table) {
        QSqlQuery query = db.run(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table));
        return !query.next();
    };
    bool demoFirm = false;
    {
        QSqlQuery query = db.run(QStringLiteral("SELECT 1 FROM FIRMALAR WHERE Id = :id"),
                                 {{QStringLiteral(":id"), demoFirmId}});
        demoFirm = query.next();
    }
    // Zero means there is no demo operator: physicians are then left out, while feedback entries
    // are still added with NULL as their user.
    qint64 operatorId = 0;
    {
        QSqlQuery query = db.run(QStringLiteral("SELECT ID FROM KULLANICILAR WHERE GIRISADI = :g"),
                                 {{QStringLiteral(":g"), QLatin1String(demoSignInName)}});
        if (query.next())
            operatorId = query.value(0).toLongLong();
    }

    if (empty(QStringLiteral("DEGISIKLIK_ISTEYENLER"))) {
        for (const QString &name : {QStringLiteral("Mehmet Kaya"), QStringLiteral("Elif Demir"),
                                    QStringLiteral("Selim Arslan"), QStringLiteral("Zehra Çelik")})
            db.run(QStringLiteral("INSERT INTO DEGISIKLIK_ISTEYENLER (ADSOYAD, EKLEME_TARIHI) "
                                  "VALUES (:ad, '2024-03-01 09:00:00')"),
                   {{QStringLiteral(":ad"), name}});
    }

    if (demoFirm && empty(QStringLiteral("SQL_DEGISIKLIK_ISTEKLERI"))) {
        // Plain char pointers keep the table constant and short; the texts are UTF-8 and must be
        // converted with fromUtf8, or the Turkish letters would be garbled.
        struct Request {
            const char *group;
            int kind;
            const char *requester;
            const char *description;
            const char *recorded;
            const char *editedBy;
            const char *edited;
            const char *sql;
        };
        // Only the first request has been edited; the others carry empty texts for editor, date
        // and SQL. Group names are stored as written, without the catalogue check that
        // recordChangeRequest makes.
        const Request requests[] = {
            {"Personel Bilgileri", 1, "Mehmet Kaya",
             "Ayrılmış personel de aktarılıyor; yalnız çalışanlar gelsin.", "2024-03-04 10:15:00",
             "Ayşe Yılmaz", "2024-03-05 16:40:00",
             "SELECT * FROM PERSONEL WHERE AYRILIS_TARIHI IS NULL"},
            {"Hasta Bilgileri", 3, "Selim Arslan",
             "Ölen hastaların kartları pasif olarak aktarılsın.", "2024-04-11 11:02:00", "", "",
             ""},
            {"Muayene Bilgileri", 2, "Elif Demir",
             "Muayene saatleri aktarımda 00:00 oluyor, saat de gelsin.", "2024-05-20 14:30:00", "",
             "", ""},
        };
        for (const Request &r : requests)
            db.run(QStringLiteral("INSERT INTO SQL_DEGISIKLIK_ISTEKLERI (FIRMA_ID, GRUP_ADI, "
                                  "ISTEYEN_TURU, ISTEYEN, ACIKLAMA, ISLEM_TARIHI, "
                                  "DUZENLEME_YAPAN, DUZENLEME_TARIHI, DUZENLENEN_SQL) VALUES (:f, "
                                  ":g, :tur, :kim, :aciklama, :t, :yapan, :dt, :sql)"),
                   {{QStringLiteral(":f"), demoFirmId},
                    {QStringLiteral(":g"), QString::fromUtf8(r.group)},
                    {QStringLiteral(":tur"), r.kind},
                    {QStringLiteral(":kim"), QString::fromUtf8(r.requester)},
                    {QStringLiteral(":aciklama"), QString::fromUtf8(r.description)},
                    {QStringLiteral(":t"), QString::fromUtf8(r.recorded)},
                    {QStringLiteral(":yapan"), QString::fromUtf8(r.editedBy)},
                    {QStringLiteral(":dt"), QString::fromUtf8(r.edited)},
                    {QStringLiteral(":sql"), QString::fromUtf8(r.sql)}});
    }

    if (empty(QStringLiteral("GORUS_ONERILERI"))) {
        struct Feedback {
            const char *subject;
            const char *description;
            const char *created;
            int done;
            int kind;
        };
        const Feedback entries[] = {
            {"Kalan süre", "Toplu aktarımda kalan süre gösterilsin.", "2024-04-02 09:30:00", 0, 1},
            {"Log renkleri", "Hatalı satırlar daha belirgin olsun.", "2024-04-15 13:45:00", 1, 0},
            {"Hekim listesi", "Listede hekimin telefonu da görünsün.", "2024-05-06 10:05:00", 1, 1},
        };
        for (const Feedback &e : entries)
            db.run(QStringLiteral("INSERT INTO GORUS_ONERILERI (BILGI, ACIKLAMA, OLUSTURMA_TARIHI, "
                                  "OLUSTURAN_KULLANICI, TAMAMLANDI, TIP) VALUES (:b, :a, :t, :k, "
                                  ":tamam, :tip)"),
                   {{QStringLiteral(":b"), QString::fromUtf8(e.subject)},
                    {QStringLiteral(":a"), QString::fromUtf8(e.description)},
                    {QStringLiteral(":t"), QString::fromUtf8(e.created)},
                    {QStringLiteral(":k"), operatorId != 0 ? QVariant(operatorId) : QVariant()},
                    {QStringLiteral(":tamam"), e.done},
                    {QStringLiteral(":tip"), e.kind}});
    }

    // A physician is recorded by a transfer of the demo operator's.
    if (demoFirm && operatorId != 0 && empty(QStringLiteral("HEKIM_LISTESI"))) {
        struct Physician {
            const char *name;
            const char *surname;
            const char *tc;
            const char *code;
            const char *transferred;
            const char *phone;
            const char *note;
        };
        const Physician physicians[] = {
            {"Hakan", "Öztürk", "23456789012", "AH10234", "2024-03-12 17:20:41", "0532 555 01 02",
             "Tek hekimli birim."},
            {"Derya", "Şahin", "34567890124", "AH10871", "2024-05-17 14:03:09", "0505 555 03 04",
             ""},
        };
        for (const Physician &p : physicians)
            db.run(QStringLiteral("INSERT INTO HEKIM_LISTESI (ADI, SOYADI, TCKIMLIKNO, HEKIMKODU, "
                                  "AKTARIM_TARIHI, FIRMA_ID, TELEFON_NO, KULLANICIID, ACIKLAMA) "
                                  "VALUES (:ad, :soyad, :tc, :kod, :t, :f, :tel, :k, :not)"),
                   {{QStringLiteral(":ad"), QString::fromUtf8(p.name)},
                    {QStringLiteral(":soyad"), QString::fromUtf8(p.surname)},
                    {QStringLiteral(":tc"), QString::fromUtf8(p.tc)},
                    {QStringLiteral(":kod"), QString::fromUtf8(p.code)},
                    {QStringLiteral(":t"), QString::fromUtf8(p.transferred)},
                    {QStringLiteral(":f"), demoFirmId},
                    {QStringLiteral(":tel"), QString::fromUtf8(p.phone)},
                    {QStringLiteral(":k"), operatorId},
                    {QStringLiteral(":not"), QString::fromUtf8(p.note)}});
    }
    transaction.commit();
}

// Makes or refreshes a demo database and can be run again on the same one. The demo operator's
// password, the installation's credentials and, if a folder is given, the demo firm's catalogue
// are renewed each time; colleagues and firms already there are left alone. Everything after the
// creation of the file shares one transaction.
void CentralAdmin::seedDemo(const QString &centralDatabase, const QString &ahKodu,
                            const QString &password, PasswordCost cost,
                            const QString &catalogueFolder) {
    checkAhKodu(ahKodu);
    checkPassword(password);
    // Read before anything is created, so a faulty folder leaves neither a new file nor a changed
    // database. An empty folder name means no catalogue, and the stored one is then kept.
    const std::optional<FirmCatalogue> catalogue =
        catalogueFolder.isEmpty() ? std::nullopt
                                  : std::optional(CatalogueFolder::read(catalogueFolder));
    // Must be asked before createDatabase, since the file exists afterwards. The answer is kept
    // because it also decides whether a failure may delete the file: one that was there before
    // this call is never removed.
    const bool create = fileMissing(centralDatabase);
    if (create)
        createDatabase(centralDatabase);
    // createDatabase stands outside this block because it commits on its own and clears up after
    // its own failures.
    try {
        CentralAdmin admin(centralDatabase);
        CentralDatabase &db = *admin.m_db;
        CentralDatabase::Transaction transaction(db);
        // An empty database on a server is given the schema, in the demo's own transaction.
        if (db.dialect().existsBeforeItsSchema() && db.database().tables().isEmpty())
            makeSchema(db);
        // Replacing is allowed here so that a repeated run succeeds. The new credentials reach the
        // settings only at the very end, together with the commit.
        const ServiceSettings settings = storeInstallation(db, ahKodu, true);
        admin.setCurrentVersionUnchecked(QStringLiteral(AKTARIM_VERSION),
                                         QStringLiteral("kurulum"));

        qint64 operatorId = 0;
        {
            QSqlQuery query =
                db.run(QStringLiteral("SELECT ID FROM KULLANICILAR WHERE GIRISADI = :g"),
                       {{QStringLiteral(":g"), QLatin1String(demoSignInName)}});
            if (query.next())
                operatorId = query.value(0).toLongLong();
        }
        // An existing demo operator only gets the new password and is made active again; name,
        // duties and contact details stay as they are.
        if (operatorId != 0) {
            db.run(QStringLiteral("UPDATE KULLANICILAR SET SIFRE_OZETI = :ozet, AKTIF = 1 WHERE "
                                  "ID = :id"),
                   {{QStringLiteral(":ozet"), passwordHash(password, cost)},
                    {QStringLiteral(":id"), operatorId}});
        } else {
            // These values go straight to insertOperator and skip checkOperator, so anyone editing
            // them must keep to its lengths and to the 11 digits.
            const OperatorInfo demo{QStringLiteral("10000000146"),
                                    QStringLiteral("Ayşe"),
                                    QStringLiteral("Yılmaz"),
                                    QLatin1String(demoSignInName),
                                    QStringLiteral("Aktarım Uzmanı"),
                                    QStringLiteral("(312)555-0147"),
                                    QStringLiteral("ayse.yilmaz@ornek.com.tr"),
                                    true};
            operatorId = admin.insertOperator(demo, password, cost);
        }
        // Repeated on every run, so rights added to YETKILER since the last one are granted too;
        // those already held are skipped.
        admin.grantRightsUnchecked(operatorId, admin.rightNames());

        // Colleagues with rights of their own, so the users window has more than one to show.
        struct Colleague {
            OperatorInfo info;
            QStringList rights;
        };
        // The third colleague is inactive on purpose of the data: its last OperatorInfo value is
        // false. A right name missing from YETKILER makes grantRightsUnchecked throw, which undoes
        // the whole seeding, so a renamed right must be renamed here as well.
        const Colleague colleagues[] = {
            {{QStringLiteral("10000000228"), QStringLiteral("Mehmet"), QStringLiteral("Kaya"),
              QStringLiteral("mehmet"), QStringLiteral("Destek Uzmanı"),
              QStringLiteral("(312)555-1234"), QStringLiteral("mehmet.kaya@ornek.com.tr"), true},
             {QStringLiteral("ActBaglantiAyarlari"), QStringLiteral("ActAktarim"),
              QStringLiteral("ActAktarimTumu"), QStringLiteral("ActTruncate"),
              QStringLiteral("ActSorguCalistir")}},
            {{QStringLiteral("10000000392"), QStringLiteral("Elif"), QStringLiteral("Demir"),
              QStringLiteral("elif"), QStringLiteral("Stajyer"), QStringLiteral("(232)555-4321"),
              QStringLiteral("elif.demir@ornek.com.tr"), true},
             {QStringLiteral("ActBaglantiAyarlari"), QStringLiteral("ActDegiskenler"),
              QStringLiteral("ActTabloAciklamalari")}},
            {{QStringLiteral("10000000474"), QStringLiteral("Hasan"), QStringLiteral("Çelik"),
              QStringLiteral("hasan"), QStringLiteral("Sql Geliştirici"),
              QStringLiteral("(216)555-9876"), QStringLiteral("hasan.celik@ornek.com.tr"), false},
             {QStringLiteral("ActBaglantiAyarlari"), QStringLiteral("ActSqlDuzenleme"),
              QStringLiteral("ActInsertSql"), QStringLiteral("ActYeniSql"),
              QStringLiteral("ActSqlKaydet"), QStringLiteral("actAyarlar")}},
        };
        for (const Colleague &c : colleagues) {
            QSqlQuery taken =
                db.run(QStringLiteral("SELECT 1 FROM KULLANICILAR WHERE GIRISADI = :g OR "
                                      "TCKIMLIKNO = :t"),
                       {{QStringLiteral(":g"), c.info.girisAdi},
                        {QStringLiteral(":t"), c.info.tcKimlikNo}});
            // A colleague already present by sign-in name or TC number is skipped entirely, so
            // neither the password nor changed rights are reset. Without this, insertOperator
            // would throw on the second run.
            if (taken.next())
                continue;
            // Releases the finished lookup before the same connection writes to the table it has
            // read.
            taken.finish();
            // The inner call runs first and supplies the new ID. All colleagues get the password
            // passed to seedDemo.
            admin.grantRightsUnchecked(admin.insertOperator(c.info, password, cost), c.rights);
        }

        const FirmInfo firms[] = {
            {demoFirmId, QStringLiteral("Anadolu Hekim Yazılım"), QStringLiteral("aktarim"),
             QStringLiteral("ANADOLU_AHBS"), true,
             QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=ANADOLU_AHBS"), true,
             QStringLiteral("anadoluhekim")},
            {2, QStringLiteral("Ege Sağlık Bilişim"), QStringLiteral("aktarim"),
             QStringLiteral("EGE_SAGLIK"), false,
             QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=EGE_SAGLIK"), true,
             QStringLiteral("egesaglik")},
        };
        // addFirm is not used because it opens its own transaction and throws when a firm is
        // taken, whereas a repeated run should pass over it. Number or name alone is enough to
        // count as taken.
        for (const FirmInfo &firm : firms) {
            QSqlQuery taken =
                db.run(QStringLiteral("SELECT 1 FROM FIRMALAR WHERE Id = :id OR "
                                      "FIRMA_ADI = :ad"),
                       {{QStringLiteral(":id"), firm.id}, {QStringLiteral(":ad"), firm.firmaAdi}});
            if (taken.next())
                continue;
            taken.finish();
            db.run(QStringLiteral("INSERT INTO FIRMALAR (Id, FIRMA_ADI, KULLANICI_ADI, "
                                  "DATABASE_YOLU, ANA_FIRMA, CONNECTIONSTRING, AKTIF, ALAN_ISMI) "
                                  "VALUES (:id, :ad, :kul, :yol, :ana, :baglanti, 1, :alan)"),
                   {{QStringLiteral(":id"), firm.id},
                    {QStringLiteral(":ad"), firm.firmaAdi},
                    {QStringLiteral(":kul"), firm.kullaniciAdi},
                    {QStringLiteral(":yol"), firm.databaseYolu},
                    {QStringLiteral(":ana"), firm.anaFirma ? 1 : 0},
                    {QStringLiteral(":baglanti"), firm.connectionString},
                    {QStringLiteral(":alan"), firm.alanIsmi}});
        }
        // Comes after the firms, so the demo firm's row is in place before its catalogue is stored
        // under demoFirmId.
        if (catalogue)
            CentralCatalogue::replace(db, demoFirmId, *catalogue, QStringLiteral("kurulum"));
        // Has to be the last step: it commits, and from then on the settings name the credentials
        // made above. A failure anywhere earlier leaves the settings as they were.
        writeSettingsAndCommit(settings, transaction);
    } catch (const AppError &) {
        // admin and its transaction were destroyed on leaving the try block, so the file is no
        // longer held by them when it is removed.
        if (create)
            removeFile(centralDatabase);
        throw;
    }
}
