#pragma once
// Administration of the central database: creating it from the schema, registering an
// installation, operators and their rights, the current program version, firms, their transfer
// catalogues (imported from and exported to a catalogue folder, see CatalogueFolder), and the
// demo seed. Every operation checks its input first and runs in one transaction, so a refusal
// raises AppError and changes nothing. The thread that made it.
#include "FirmCatalogue.h"
#include "InstallationSettings.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class CentralDatabase;

// Cost of an operator password's Argon2id hash; tests use the minimum to stay fast.
struct PasswordCost {
    unsigned long long opslimit;
    size_t memlimit;
    static PasswordCost interactive();
    static PasswordCost minimum();
};

struct OperatorInfo {
    QString tcKimlikNo; // 11 digits, or empty
    QString adi;
    QString soyadi;
    QString girisAdi; // sign-in name
    QString gorevi;
    QString telefonNo;
    QString email;
    bool aktif = true;
};

struct FirmInfo {
    qint64 id = 0; // 0: the next free id
    QString firmaAdi;
    QString kullaniciAdi;
    QString databaseYolu;
    bool anaFirma = false;
    QString connectionString;
    bool aktif = true;
    QString alanIsmi;
};

// A request to change the SQL of one group of a firm's current catalogue.
struct ChangeRequest {
    qint64 firmId = 0;
    // The group's order number (AKTARIM_SIRA); the request keeps the group's name.
    qint64 groupOrder = 0;
    // 1 firm staff, 2 firm staff by telephone, 3 the practice's physician, 4 its nurse, 5 its
    // midwife.
    int requesterKind = 1;
    QString requester;   // who asked, at most 50 characters
    QString description; // what for, at most 500 characters
};

// What a right is shown with in the users window: its group, caption and risk level. A member
// left empty keeps what the right has.
struct RightDefinition {
    QString name; // YETKIADI: a letter, then letters, digits or "_"
    std::optional<QString> group;
    std::optional<QString> caption;
    std::optional<int> risk; // 1 (lowest) to 5 (highest)
};

class CentralAdmin {
public:
    // Opens an existing central database (SQLite path or postgresql:// address).
    explicit CentralAdmin(const QString &centralDatabase);
    ~CentralAdmin();

    // Creates a new central database from the schema; refuses one that exists already.
    static void createDatabase(const QString &centralDatabase);
    // createDatabase and registerInstallation together: on failure no database is left behind.
    static ServiceSettings createWithInstallation(const QString &centralDatabase,
                                                  const QString &ahKodu);

    // Registers installation `ahKodu` with fresh service credentials, stores their hashes and
    // writes code, credentials (protected) and the central database's location to the
    // installation settings (InstallationSettings::writeService). An existing code is refused
    // unless `replaceExisting`, which gives it new credentials. Returns what was written.
    ServiceSettings registerInstallation(const QString &ahKodu, bool replaceExisting = false);
    // The same for another computer's installation (one that reaches the central database through
    // the network service): the hashes are stored, the settings file is left alone, and the
    // credentials are returned once, in clear, for that computer's settings.
    ServiceSettings addInstallation(const QString &ahKodu, bool replaceExisting = false);

    // Adds an operator; returns the new ID.
    qint64 addOperator(const OperatorInfo &info, const QString &password,
                       PasswordCost cost = PasswordCost::interactive());
    // Makes the operator (sign-in name or national id number) active or inactive (an inactive one
    // cannot sign in); an unknown operator is refused. Returns false when it was so already.
    bool setOperatorActive(const QString &operatorKey, bool active);
    // Gives the operator a new password (at least 8 characters), stored as its Argon2id hash.
    void resetPassword(const QString &operatorKey, const QString &password,
                       PasswordCost cost = PasswordCost::interactive());
    // Voids installation `ahKodu`'s service credentials: every later call with them is refused,
    // until addInstallation with `replaceExisting` issues new ones. An unknown code is refused.
    // Returns false when it was void already.
    bool revokeInstallation(const QString &ahKodu);

    // Gives the operator (sign-in name or national id number) the named rights; names are
    // matched without regard to case, rights already held stay.
    void grantRights(const QString &operatorKey, const QStringList &rightNames);
    // All right names, in the order they were defined.
    QStringList rightNames();
    // Gives a right its group, caption and risk level. A right not yet defined is refused unless
    // `addNew`, which adds it and then needs all three; an empty text, a risk outside 1 to 5 or
    // nothing to change is refused. Returns true when the right was added.
    bool defineRight(const RightDefinition &definition, bool addNew = false);

    // Marks feedback entry `id` done, or pending again; an unknown id is refused.
    void setFeedbackDone(qint64 id, bool done = true);

    // Makes `version` the current program version (added when new).
    void setCurrentVersion(const QString &version, const QString &addedBy);

    // Adds a firm; returns its id.
    qint64 addFirm(const FirmInfo &firm);

    // Replaces the whole catalogue of firm `firmId` with the one in `folder`. The folder is read
    // and checked completely first; any fault (or an unknown firm) raises and changes nothing.
    // Returns what was imported.
    FirmCatalogue importCatalogue(qint64 firmId, const QString &folder,
                                  const QString &addedBy = QString());
    // Writes the whole catalogue of firm `firmId` into `folder`, which must be empty or missing.
    // Importing that folder gives the same catalogue back. Returns what was written.
    FirmCatalogue exportCatalogue(qint64 firmId, const QString &folder);

    // Adds a person who may ask for a change of the transfer SQL (at most 100 characters);
    // returns the new ID.
    qint64 addChangeRequester(const QString &adSoyad);
    // Records a change request; an unknown firm or group, a kind outside 1 to 5 or an empty or
    // too long text is refused. Returns the request's ID.
    qint64 recordChangeRequest(const ChangeRequest &request);

    // The demo: the central database (created when an SQLite file is missing or a PostgreSQL
    // database is empty), installation `ahKodu` (given new
    // credentials when it exists), this build's version as current, the demo operator "demo"
    // holding every right, with `password`, three more operators with some rights each (one of
    // them inactive; added with `password` when their sign-in names are free), and the demo
    // firms. With `catalogueFolder`, that
    // folder becomes the whole catalogue of the demo practice's firm (demoFirmId); it is checked
    // before anything is made.
    static void seedDemo(const QString &centralDatabase, const QString &ahKodu,
                         const QString &password, PasswordCost cost = PasswordCost::interactive(),
                         const QString &catalogueFolder = QString());

    // The demo's lists, in an existing central database that seedDemo has prepared: a few
    // persons who may ask for SQL changes, change requests for groups of the demo practice's
    // firm (by group name, so they hold for a catalogue imported later too), feedback entries
    // and transferred physicians. A list that holds rows already is left as it is.
    void seedDemoLists();

    static constexpr const char *demoSignInName = "demo";
    static constexpr qint64 demoFirmId = 1;

private:
    qint64 operatorId(const QString &operatorKey);
    qint64 insertOperator(const OperatorInfo &info, const QString &password, PasswordCost cost);
    void grantRightsUnchecked(qint64 operatorId, const QStringList &rightNames);
    void setCurrentVersionUnchecked(const QString &version, const QString &addedBy);
    void checkFirmExists(qint64 firmId);

    std::unique_ptr<CentralDatabase> m_db;
};
