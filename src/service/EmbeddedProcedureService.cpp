/*
 * Runs one procedure call against the central database: ExecProc takes a connection from the pool
 * when it holds none, and answer() does the work on it. Credentials are checked before the call
 * text is parsed, so a refused installation gets no word on procedure names or argument counts.
 * The arguments are then converted to their declared forms and bound by position, and the script's
 * statements run in one transaction. The last statement's rows pass the password step, where the
 * procedure has one, and lose their secret columns before they become JSON.
 */
#include "EmbeddedProcedureService.h"

#include "AppError.h"
#include "CallParser.h"
#include "CentralConnectionPool.h"
#include "CentralDatabase.h"
#include "CentralDialect.h"
#include "InstallationCredentials.h"
#include "JsonReply.h"
#include "ProcedureCatalog.h"

#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sodium.h>

namespace {
// A script whose procedure verifies a password must select the hash under this name; without that
// column verifyPassword finds no row.
const QString passwordHashColumn = QStringLiteral("SIFRE_OZETI");

// Returns quietly on success. An installation whose AKTIF is not 1 gives no row, so it is refused
// just like an unknown code.
void checkInstallation(CentralDatabase &db, const QString &ahKodu, const QString &userNameEnc,
                       const QString &passwordEnc) {
    QString userHash;
    QString passwordHash;
    {
        QSqlQuery &query = db.runKept(QStringLiteral("SELECT KULLANICI_OZETI, SIFRE_OZETI FROM "
                                                     "KURULUMLAR WHERE AHKODU = :a AND AKTIF = 1"),
                                      {{QStringLiteral(":a"), ahKodu}});
        if (query.next()) {
            userHash = query.value(0).toString();
            passwordHash = query.value(1).toString();
        }
        // Its read ends before the procedure's transaction begins.
        query.finish();
    }
    // Both texts are compared even when the first differs, and an unknown code is answered like
    // a wrong credential: the reply tells nothing about which part was wrong.
    const bool userOk = InstallationCredentials::matches(userNameEnc, userHash);
    const bool passwordOk = InstallationCredentials::matches(passwordEnc, passwordHash);
    // With no row both hashes are still empty, and the first test refuses that by itself, whatever
    // matches() says of an empty hash.
    if (userHash.isEmpty() || !userOk || !passwordOk)
        throw EmbeddedProcedureService::InstallationRefused();
}

bool passwordMatches(const QString &hash, const QString &password) {
    // sodium_init() returns 1 when the library is already initialised, so repeated calls are fine
    // and only a negative result is a failure.
    if (sodium_init() < 0)
        throw AppError(QStringLiteral("Şifreleme kitaplığı (libsodium) başlatılamadı."));
    const QByteArray storedHash = hash.toLatin1();
    const QByteArray given = password.toUtf8();
    return crypto_pwhash_str_verify(storedHash.constData(), given.constData(),
                                    quint64(given.size())) == 0;
}

// Keeps the first row whose password hash matches, without the hash.
QList<ReplyRow> verifyPassword(const QList<ReplyRow> &rows, const QString &password) {
    // The matching row is returned whole, hash included; dropSecretColumns takes the hash out
    // afterwards.
    for (const ReplyRow &row : rows) {
        for (const auto &[column, value] : row) {
            if (column.compare(passwordHashColumn, Qt::CaseInsensitive) == 0 &&
                passwordMatches(value, password))
                return {row};
        }
    }
    // No match is not an error: the caller gets a success reply with an empty Detay, and the
    // connection is kept.
    return {};
}

// No reply may carry a password or its hash, whatever a procedure's SQL selects.
void dropSecretColumns(QList<ReplyRow> &rows) {
    for (ReplyRow &row : rows) {
        // The match is on the start of the name, so SIFRE, sifre and SIFRE_OZETI all go; a
        // harmless column named this way would vanish too.
        row.removeIf([](const QPair<QString, QString> &member) {
            return member.first.startsWith(QLatin1String("SIFRE"), Qt::CaseInsensitive);
        });
    }
}

// The arguments in the forms the procedure declares (ProcedureInfo::forms).
QList<QVariant> argumentsInForm(const ProcedureInfo &info, const QString &name,
                                const QList<QVariant> &arguments) {
    if (!info.forms)
        return arguments;
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
    QList<QVariant> converted;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QVariant &argument = arguments.at(i);
        const bool isText = argument.typeId() == QMetaType::QString;
        const QString text = argument.toString();
        // Always throws, so the cases below do not go on after calling it. The position in the
        // message counts from 1.
        const auto refuse = [&](const QString &what) {
            throw AppError(QStringLiteral("%1 yordamının %2. değeri %3: %4")
                               .arg(name)
                               .arg(i + 1)
                               .arg(what, isText ? QStringLiteral("'%1'").arg(text) : text));
        };
        // Read by position, so forms needs a letter for each argument; answer() has already held
        // the count against argumentCount.
        switch (info.forms[i]) {
        case 't':
            // A value that arrives as a number is bound as its text: 123 becomes "123".
            converted.append(text);
            break;
        case 'i': {
            // The pattern refuses texts such as "+5" or "1.5". It sets no limit on length, so
            // toLongLong() then refuses what overflows 64 bits, such as twenty nines.
            bool ok = !isText || wholeNumber.match(text).hasMatch();
            const qlonglong value = ok ? text.toLongLong(&ok) : 0;
            if (!ok)
                refuse(QStringLiteral("tam sayı olmalıdır"));
            converted.append(value);
            break;
        }
        case 'b':
            if (text != QLatin1String("0") && text != QLatin1String("1"))
                refuse(QStringLiteral("0 ya da 1 olmalıdır"));
            converted.append(text.toLongLong());
            break;
        default:
            converted.append(argument);
        }
    }
    return converted;
}

// The statements of a procedure's script. The scripts are resources of the program and never
// change, so each is read and split once per thread.
const QStringList &procedureStatements(const CentralDatabase &db, const QString &name) {
    thread_local QHash<QString, QStringList> statements;
    // The folder is part of the key because the same procedure has a separate script for each kind
    // of database.
    const QString key = db.dialect().scriptFolder() + QLatin1Char('/') + name;
    auto it = statements.find(key);
    if (it == statements.end())
        it = statements.insert(key, CentralDatabase::splitStatements(db.script(name)));
    // The reference points into the hash, where a later insertion may move entries; answer()
    // finishes with it before this thread looks up another script.
    return *it;
}

QList<ReplyRow> readRows(QSqlQuery &query) {
    QList<ReplyRow> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        ReplyRow row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i) {
            const QVariant value = record.value(i);
            // NULL and an empty text both become "" in the reply, so a reader cannot tell them
            // apart.
            row.append({record.fieldName(i), value.isNull() ? QString() : value.toString()});
        }
        rows.append(std::move(row));
    }
    return rows;
}
} // namespace

EmbeddedProcedureService::InstallationRefused::InstallationRefused()
    : AppError(QStringLiteral("Kurulum bilgileri doğrulanamadı: kurulum kodu, servis kullanıcı adı "
                              "ya da şifresi hatalı.")) {}

EmbeddedProcedureService::EmbeddedProcedureService(QString centralDatabase)
    : m_location(std::move(centralDatabase)) {}

EmbeddedProcedureService::~EmbeddedProcedureService() = default;

QByteArray EmbeddedProcedureService::ExecProc(const QString &sqlProc, const QString &ahKodu,
                                              const QString &userNameEnc,
                                              const QString &passwordEnc,
                                              const QString &application) {
    Q_UNUSED(application);
    // Empty at the first call and after any failed one, refused credentials included. Should
    // acquire() throw, it stays empty and the next call tries again.
    if (!m_db)
        m_db = CentralConnectionPool::acquire(m_location);
    try {
        return answer(sqlProc, ahKodu, userNameEnc, passwordEnc);
    } catch (...) {
        // Whatever went wrong, the next call starts on a fresh connection.
        CentralConnectionPool::discard(m_db);
        m_db.reset();
        throw;
    }
}

QByteArray EmbeddedProcedureService::answer(const QString &sqlProc, const QString &ahKodu,
                                            const QString &userNameEnc,
                                            const QString &passwordEnc) {
    m_db->open();
    // A kept statement that was stepped holds its read open: none is left so between calls.
    const auto reset = qScopeGuard([this] { m_db->resetKept(); });
    checkInstallation(*m_db, ahKodu, userNameEnc, passwordEnc);

    const ProcedureCall call = CallParser::parse(sqlProc);
    const ProcedureInfo *info = ProcedureCatalog::find(call.procedure);
    if (!info)
        throw AppError(QStringLiteral("Bilinmeyen yordam: %1").arg(call.procedure));
    const QString name = QString::fromLatin1(info->name);
    if (call.arguments.size() != info->argumentCount)
        throw AppError(QStringLiteral("%1 yordamı %2 değer alır, çağrıda %3 değer var.")
                           .arg(name)
                           .arg(info->argumentCount)
                           .arg(call.arguments.size()));

    const QList<QVariant> arguments = argumentsInForm(*info, name, call.arguments);
    QVariantMap params;
    // Placeholders count from 1: arguments ("A", 5) give :p1 = "A" and :p2 = 5. Every statement of
    // the script receives this same map.
    for (qsizetype i = 0; i < arguments.size(); ++i)
        params.insert(QStringLiteral(":p%1").arg(i + 1), arguments.at(i));

    QList<ReplyRow> rows;
    try {
        // Fetched before the transaction begins, so reading a script for the first time does not
        // lengthen it.
        const QStringList &statements = procedureStatements(*m_db, name);
        CentralDatabase::Transaction transaction(*m_db);
        for (qsizetype i = 0; i < statements.size(); ++i) {
            QSqlQuery &query = m_db->runKept(statements.at(i), params);
            // The last statement's rows are the reply; a write answers with none.
            if (i == statements.size() - 1 && query.isSelect())
                rows = readRows(query);
        }
        // Reached only when every statement has run; a throw above leaves the transaction
        // uncommitted.
        transaction.commit();
    } catch (const AppError &e) {
        throw AppError(QStringLiteral("%1 yordamı çalıştırılamadı: %2").arg(name, e.message()));
    }

    // Password hashing is slow by design, so it runs after the commit. The password is the call's
    // last argument as parsed, before conversion, so such a procedure must take at least one.
    if (info->step == ProcedureInfo::Step::VerifyPassword)
        rows = verifyPassword(rows, call.arguments.last().toString());
    // Must come after verifyPassword, which needs the hash column.
    dropSecretColumns(rows);
    return JsonReply::success(rows);
}
