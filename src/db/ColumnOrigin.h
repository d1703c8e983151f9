#pragma once
// Where a column of a result comes from, and the primary keys a connection learnt while it
// described a statement. Plain values; any thread.
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Catalogue (SQLite: the attached database's name; SQL Server and ODBC: the database), schema
// (PostgreSQL, SQL Server, ODBC), table and column; a part the server does not have or does not
// say stays empty, the table and column as well for a computed column.
struct ColumnOrigin {
    QString catalogue;
    QString schema;
    QString table;
    QString column;

    // The table, its parts that are given joined by ".", unquoted (for messages).
    QString tableName() const;
    bool sameTable(const ColumnOrigin &other) const {
        return catalogue == other.catalogue && schema == other.schema && table == other.table;
    }
};

// How a server quotes a name: in double quotes (SQLite, PostgreSQL, ANSI), in brackets (SQL
// Server, whatever its QUOTED_IDENTIFIER setting) or in backticks (MySQL, unless in ANSI mode).
enum class NameQuoting { Ansi, Brackets, Backticks };
// The name quoted, its closing quote doubled inside.
QString quoteName(const QString &name, NameQuoting quoting);
// The table of `origin` as a statement names it: its given parts, each quoted, joined by ".".
QString quotedTable(const ColumnOrigin &origin, NameQuoting quoting);

// Primary keys by table, as a server gave them with a statement's description.
class TableKeys {
public:
    void clear() { m_keys.clear(); }
    void insert(const ColumnOrigin &table, const QStringList &key) {
        m_keys.insert(id(table), key);
    }
    std::optional<QStringList> find(const ColumnOrigin &table) const;

private:
    static QString id(const ColumnOrigin &table);
    QHash<QString, QStringList> m_keys;
};
