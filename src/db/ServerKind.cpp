/*
 * Holds what the server kinds share: choosing the subclass from the parsed server text, default
 * ways to run and count a query, and helpers that read errors and SQL text. startRows() and
 * countRows() execute through the virtual execCancellable(), so a kind that overrides it makes
 * both cancellable. Failures there are raised as AppError with errorText(). The SQL helpers look
 * only at the first piece SqlSplitter returns, with comments dropped.
 */
#include "ServerKind.h"

#include "AppError.h"
#include "OdbcServer.h"
#include "PostgresServer.h"
#include "ServerText.h"
#include "SqlServerOdbc.h"
#include "SqlSplitter.h"
#include "SqliteServer.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>

#include <algorithm>

ServerKind::~ServerKind() = default;

// The text is parsed first, so a malformed one raises before any kind is made. SqlServerOdbc takes
// the whole ServerText because it is reached from two forms: an ODBC string, which fills only
// `text`, and a host with its instance or port.
std::unique_ptr<ServerKind> ServerKind::forServer(const QString &server) {
    ServerText text = ServerText::parse(server);
    switch (text.form) {
    case ServerText::Form::SqliteFolder:
        return std::make_unique<SqliteServer>(text.folder);
    case ServerText::Form::PostgreSql:
        return std::make_unique<PostgresServer>(text.text);
    case ServerText::Form::Odbc:
        // A connection string for a SQL Server driver gets SQL Server's ways.
        if (SqlServerOdbc::isSqlServerDriver(OdbcServer::driverOf(text.text)))
            return std::make_unique<SqlServerOdbc>(text);
        return std::make_unique<OdbcServer>(text.text);
    case ServerText::Form::SqlServer:
        break;
    }
    return std::make_unique<SqlServerOdbc>(text);
}

void ServerKind::attachCancel(ConnectionSession &s) { (void)s; }

qint64 ServerKind::startRows(ConnectionSession &s, QSqlQuery &query, const QString &sql) {
    // Has to be set before the statement executes; the driver then need not keep rows already
    // passed.
    query.setForwardOnly(true);
    if (!execCancellable(s, query, sql))
        throw AppError(errorText(query.lastError()));
    // Read before moving on, since nextResult() replaces it. For an UPDATE of 5 rows followed by a
    // SELECT, 5 is returned and the query stands on the SELECT's rows.
    const qint64 affected = query.numRowsAffected();
    // A server that answers a batch with several results: on to the first with columns.
    while (!query.isSelect() && query.nextResult()) {
    }
    // nextResult() returns false both when results run out and when a later statement fails; only
    // the error tells them apart.
    if (query.lastError().isValid())
        throw AppError(errorText(query.lastError()));
    return affected;
}

bool ServerKind::execCancellable(ConnectionSession &s, QSqlQuery &query, const QString &sql) {
    (void)s;
    return query.exec(sql);
}

QList<ColumnOrigin> ServerKind::origins(ConnectionSession &s, QSqlQuery &query) {
    (void)s, (void)query;
    return {};
}

// Tries the counting statement first and falls back to reading every row. The fallback runs the
// full query, so it can cost far more, and the trace then shows both statements.
qint64 ServerKind::countRows(ConnectionSession &s, const QString &sql) {
    const QString counting = VeritabaniBaglantisi::countStatement(sql);
    {
        // The block ends this query before the fallback starts, as a connection may refuse a
        // second statement while a result is open.
        QSqlQuery query(s.db);
        query.setForwardOnly(true);
        s.traced(counting);
        if (execCancellable(s, query, counting) && query.next())
            return query.value(0).toLongLong();
        // A cancelled count also lands here. Without this check the cancel would be taken for a
        // query that can't be wrapped, and the full query would start.
        if (s.cancel->stopRequested())
            throw AppError(query.lastError().isValid() ? errorText(query.lastError())
                                                       : StatementCancel::cancelledText());
    }
    QSqlQuery query(s.db);
    s.traced(sql);
    startRows(s, query, sql);
    qint64 rows = 0;
    while (query.next())
        ++rows;
    // next() also returns false on an error; without this a broken read would pass for a smaller
    // count.
    if (query.lastError().isValid())
        throw AppError(errorText(query.lastError()));
    return rows;
}

QString ServerKind::onThisComputer(const QString &identity) {
    // The host name is lowered so that its letter case can't split one target into two identities.
    return identity + QLatin1Char('@') + QSysInfo::machineHostName().toLower();
}

QString ServerKind::failureText(const std::exception &e) {
    const QString text = AppError::messageOf(e);
    return text.isEmpty() ? QStringLiteral("bilinmeyen veritabanı hatası") : text;
}

QString ServerKind::errorText(const QSqlError &error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.isEmpty() ? QStringLiteral("bilinmeyen veritabanı hatası") : text;
}

// The driver may report several codes in one string. "1205; 3621" splits into "1205" and "3621",
// and whole codes are compared, so "11205" is no match.
bool ServerKind::isDeadlock(const QSqlError &error) {
    static const QRegularExpression separator(QStringLiteral("[;,\\s]+"));
    const QStringList codes = error.nativeErrorCode().split(separator, Qt::SkipEmptyParts);
    return codes.contains(QLatin1String("40P01")) || codes.contains(QLatin1String("1205"));
}

// The variant stores the pointer itself, so constData() is the address of a pointer and is
// dereferenced once. The type name must match exactly before that read, so `types` may list
// pointer types only. Ownership stays with the driver.
void *ServerKind::nativeHandle(const QVariant &handle, std::initializer_list<const char *> types) {
    if (!handle.isValid())
        return nullptr;
    for (const char *type : types)
        if (qstrcmp(handle.typeName(), type) == 0)
            return *static_cast<void *const *>(handle.constData());
    return nullptr;
}

namespace {
// The words of a statement's start, upper case, comments left out.
QStringList leadingWords(const QString &statement, int count) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z_]+"));
    QStringList words;
    const QStringList plain = SqlSplitter::split(statement, SqlSplitter::Comments::Drop);
    if (plain.isEmpty())
        return words;
    const QString text = plain.first();
    qsizetype at = 0;
    while (words.size() < count) {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        // Anchored at `at`, so the first character that is neither space, letter nor underscore
        // ends the list instead of being skipped: "COMMIT;" gives COMMIT, and "(SELECT 1)" gives
        // nothing.
        const QRegularExpressionMatch m = word.match(text, at, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            break;
        words.append(m.captured().toUpper());
        at = m.capturedEnd();
    }
    return words;
}
} // namespace

// The words are compared in upper case, so `outside` must be upper case with single spaces. BEGIN
// counts whatever follows it, a block as well as a transaction.
bool ServerKind::managesOwnTransaction(const QStringList &statements, const QStringList &outside) {
    static const QStringList transactionWords{QStringLiteral("BEGIN"),
                                              QStringLiteral("COMMIT"),
                                              QStringLiteral("ROLLBACK"),
                                              QStringLiteral("END"),
                                              QStringLiteral("SAVEPOINT"),
                                              QStringLiteral("SAVE TRAN"),
                                              QStringLiteral("SAVE TRANSACTION"),
                                              QStringLiteral("RELEASE")};
    for (const QString &statement : statements) {
        // Three words bound what can match: an entry of `outside` with four would never be found.
        // "begin transaction t1" becomes "BEGIN TRANSACTION T".
        const QString start = leadingWords(statement, 3).join(QLatin1Char(' '));
        const auto begins = [&](const QString &words) {
            // The added space keeps matches to whole words: ENDPOINT is not END, and SAVE
            // TRANSACTION is not SAVE TRAN, which is why both are listed.
            return start == words || start.startsWith(words + QLatin1Char(' '));
        };
        if (std::any_of(transactionWords.begin(), transactionWords.end(), begins) ||
            std::any_of(outside.begin(), outside.end(), begins))
            return true;
    }
    return false;
}

// Scans once, tracking bracket depth. In "WITH a AS (SELECT 1) UPDATE t SET x = 1" the SELECT
// stands at depth 1 and is passed over, so UPDATE is returned.
QString ServerKind::verbOf(const QString &statement) {
    const QStringList plain = SqlSplitter::split(statement, SqlSplitter::Comments::Drop);
    if (plain.isEmpty())
        return {};
    const QString text = plain.first();
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z_0-9]*"));
    // Past a WITH clause the statement's own verb is the first of these outside brackets.
    static const QStringList verbs{QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),
                                   QStringLiteral("DELETE"),  QStringLiteral("MERGE"),
                                   QStringLiteral("REPLACE"), QStringLiteral("SELECT"),
                                   QStringLiteral("VALUES")};
    int depth = 0;
    bool first = true;
    bool inWith = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // Quoted text is jumped over so that words and brackets inside it don't count. A doubled
        // quote, as in 'it''s', reads as two adjacent strings, with the same effect. An unclosed
        // quote ends the scan.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') ||
            c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = text.indexOf(close, i + 1);
            i = end < 0 ? text.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            --depth;
            ++i;
            continue;
        }
        const QRegularExpressionMatch m = word.match(text, i, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) {
            ++i;
            continue;
        }
        const QString w = m.captured().toUpper();
        i = m.capturedEnd();
        // The first word is returned whatever it is, so "EXEC p" gives EXEC. Depth isn't checked
        // here, so "(SELECT 1)" gives SELECT.
        if (first) {
            first = false;
            if (w != QLatin1String("WITH"))
                return w;
            inWith = true;
            continue;
        }
        if (inWith && depth == 0 && verbs.contains(w))
            return w;
    }
    return {};
}
