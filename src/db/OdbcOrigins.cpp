/*
 * Reads column origins, diagnostic records and primary keys straight through the ODBC API.
 * odbcOrigins() and odbcDiagnosticCodes() look at a statement the caller owns and leave it open,
 * while odbcPrimaryKey() allocates its own and frees it on every way out. Texts pass through fixed
 * UTF-16 buffers, and each reported length is cut to what the buffer can hold.
 */
#include "OdbcOrigins.h"

#include "AppError.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <memory>
#include <utility>
#include <vector>

namespace {
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQLWCHAR holds UTF-16");

QString fromOdbc(const SQLWCHAR *text, qsizetype length) {
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), length);
}

// The extra zero unit ends the text, as SQL_NTS requires.
std::vector<SQLWCHAR> toOdbc(const QString &text) {
    std::vector<SQLWCHAR> buffer(size_t(text.size()) + 1, 0);
    std::copy(text.utf16(), text.utf16() + text.size(), buffer.begin());
    return buffer;
}

// The driver's text of the handle's last error.
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    QStringList texts;
    // Records count from 1; the first number without a record ends the loop.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN r = SQLGetDiagRecW(type, handle, record, state, &native, message,
                                           SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(r))
            break;
        // The driver reports the full length even when it cut the message, so at most 1023 units
        // are read from the buffer of 1024.
        texts.append(fromOdbc(message, std::min<qsizetype>(length, std::size(message) - 1)));
    }
    return texts.isEmpty() ? QStringLiteral("ODBC sürücüsü birincil anahtarı vermedi.")
                           : texts.join(QLatin1Char(' '));
}

} // namespace

QStringList odbcDiagnosticCodes(void *hstmt) {
    QStringList codes;
    if (!hstmt)
        return codes;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // No message buffer is passed, since only the state and the number are wanted.
        const SQLRETURN r =
            SQLGetDiagRecW(SQL_HANDLE_STMT, hstmt, record, state, &native, nullptr, 0, &length);
        if (!SQL_SUCCEEDED(r))
            break;
        // Two entries per record: the state at an even index, its number right after it.
        codes << fromOdbc(state, 5) << QString::number(native);
    }
    return codes;
}

namespace {
// A field the driver refuses gives an empty text, the same as one it leaves blank.
QString attribute(SQLHSTMT statement, SQLUSMALLINT column, SQLUSMALLINT field) {
    SQLWCHAR text[512] = {};
    SQLSMALLINT bytes = 0;
    SQLLEN number = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(statement, column, field, text, SQLSMALLINT(sizeof(text)),
                                        &bytes, &number)))
        return {};
    // The length comes in bytes: 10 bytes are 5 units. The limit of 511 guards against a name
    // longer than the buffer.
    const qsizetype length =
        std::min<qsizetype>(bytes / qsizetype(sizeof(SQLWCHAR)), std::size(text) - 1);
    return fromOdbc(text, length);
}

struct StatementFree {
    void operator()(SQLHSTMT statement) const { SQLFreeHandle(SQL_HANDLE_STMT, statement); }
};
} // namespace

QList<ColumnOrigin> odbcOrigins(void *hstmt, int columns) {
    QList<ColumnOrigin> origins;
    if (!hstmt)
        return origins;
    // Tells a result with at least one known table from one without any; the latter gives an empty
    // list instead of a list of empty origins.
    bool named = false;
    for (int i = 1; i <= columns; ++i) {
        ColumnOrigin origin{attribute(hstmt, SQLUSMALLINT(i), SQL_DESC_CATALOG_NAME),
                            attribute(hstmt, SQLUSMALLINT(i), SQL_DESC_SCHEMA_NAME),
                            attribute(hstmt, SQLUSMALLINT(i), SQL_DESC_BASE_TABLE_NAME),
                            attribute(hstmt, SQLUSMALLINT(i), SQL_DESC_BASE_COLUMN_NAME)};
        // A computed column may still carry the name it is given: without a table it has none.
        if (origin.table.isEmpty() || origin.column.isEmpty())
            origin = {};
        named = named || !origin.table.isEmpty();
        origins.append(origin);
    }
    if (!named)
        origins.clear();
    return origins;
}

QStringList odbcPrimaryKey(void *hdbc, const ColumnOrigin &table) {
    SQLHSTMT raw = SQL_NULL_HSTMT;
    // A failed allocation leaves its diagnostics on the connection, as there is no statement to
    // ask. A null connection is caught before the call.
    if (!hdbc || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &raw)))
        throw AppError(hdbc ? diagnostics(SQL_HANDLE_DBC, hdbc)
                            : QStringLiteral("ODBC bağlantısı açık değil."));
    // Owns the statement from here on, so the throws below free it too; `raw` stays usable for the
    // calls.
    const std::unique_ptr<void, StatementFree> statement(raw);
    // The buffers are named variables because the call takes pointers into them.
    auto catalogue = toOdbc(table.catalogue);
    auto schema = toOdbc(table.schema);
    auto name = toOdbc(table.table);
    // An empty catalogue or schema is "none" (a null argument), not the empty name.
    const SQLRETURN r = SQLPrimaryKeysW(raw, table.catalogue.isEmpty() ? nullptr : catalogue.data(),
                                        table.catalogue.isEmpty() ? 0 : SQL_NTS,
                                        table.schema.isEmpty() ? nullptr : schema.data(),
                                        table.schema.isEmpty() ? 0 : SQL_NTS, name.data(), SQL_NTS);
    if (!SQL_SUCCEEDED(r))
        throw AppError(diagnostics(SQL_HANDLE_STMT, raw));
    // Rows come ordered by KEY_SEQ within the table.
    QStringList key;
    for (;;) {
        const SQLRETURN f = SQLFetch(raw);
        if (f == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(f))
            throw AppError(diagnostics(SQL_HANDLE_STMT, raw));
        SQLWCHAR column[512] = {};
        SQLLEN bytes = 0;
        // Column 4 of the SQLPrimaryKeys result is COLUMN_NAME. A negative length means null or
        // unknown, neither of which can be read as a name.
        if (!SQL_SUCCEEDED(SQLGetData(raw, 4, SQL_C_WCHAR, column, sizeof(column), &bytes)) ||
            bytes < 0)
            throw AppError(diagnostics(SQL_HANDLE_STMT, raw));
        key.append(fromOdbc(column, std::min<qsizetype>(bytes / qsizetype(sizeof(SQLWCHAR)),
                                                        std::size(column) - 1)));
    }
    // A table without a primary key yields no rows and so an empty list, not an error.
    return key;
}
