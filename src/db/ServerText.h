#pragma once
// What the server text of a connection ("Bağlantı Yolu") names, read once when a connection
// opens. The forms are recognised in this order:
//  - "sqlite:PATH", or a folder: an absolute path (a Windows one such as "C:\veri" or
//    "\\sunucu\paylasim" on every system), "./..." or "../...": the embedded SQLite server;
//  - "postgresql://host[:port]/database": PostgreSQL;
//  - "odbc:<connection string>": any ODBC driver, the string used as written;
//  - anything else names a SQL Server: "host", "host,port", "host:port", "[v6address]:port" or
//    "[v6address],port" (host and port apart), "host\INSTANCE" (the instance, no port), or a bare
//    IPv6 address.
// Pure, any thread.
#include <QString>

struct ServerText {
    enum class Form { SqliteFolder, PostgreSql, Odbc, SqlServer };

    Form form = Form::SqlServer;
    // SqliteFolder: the folder as written (without "sqlite:").
    QString folder;
    // PostgreSql: the address; Odbc: the connection string after "odbc:".
    QString text;
    // SqlServer: the host (an IPv6 address without brackets), its instance and port (0: none).
    QString host;
    QString instance;
    int port = 0;

    // Raises AppError for an empty text and for a SQL Server form that names no host or a port
    // that is not a number from 1 to 65535.
    static ServerText parse(const QString &server);
    // True for the forms that name a folder (no other check).
    static bool namesFolder(const QString &server);
};
