#pragma once
// Where the columns of an ODBC result come from, as the driver tells them through
// SQLColAttribute (SQL_DESC_BASE_TABLE_NAME and the like), and a table's primary key through
// SQLPrimaryKeys. Not every driver fills them (FreeTDS does not for an ordinary query). The
// thread that owns the connection.
#include "ColumnOrigin.h"

#include <QList>

// The origin of each of the `columns` columns of the executed statement `hstmt` (an SQLHSTMT);
// empty when the driver names no table for any of them.
QList<ColumnOrigin> odbcOrigins(void *hstmt, int columns);
// The SQLSTATE and the native error number of each diagnostic record the last call on the
// statement `hstmt` (an SQLHSTMT) left, in order ("40P01", "7", ...): Qt's error keeps the
// driver's number only, which some drivers give as one number for every error.
QStringList odbcDiagnosticCodes(void *hstmt);
// The primary key columns of the table, in key order, asked on a statement of its own on the
// connection `hdbc` (an SQLHDBC). Raises AppError with the driver's text.
QStringList odbcPrimaryKey(void *hdbc, const ColumnOrigin &table);
