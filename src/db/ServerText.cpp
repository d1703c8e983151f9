/*
 * Sorts a server text into one of four forms by testing prefixes and folder shapes first; whatever
 * is left is taken apart as a SQL Server address. It works on the string alone and never checks
 * that a folder or host exists. The order of tests matters, because a Windows path also contains
 * the colon and backslash that separate port and instance.
 */
#include "ServerText.h"

#include "AppError.h"

#include <QDir>
#include <QRegularExpression>

namespace {
// `server` is the full text, used only in the message. An empty port, as in "host,", fails the
// conversion and raises.
int portOf(const QString &text, const QString &server) {
    bool ok = false;
    const int port = text.toInt(&ok);
    // toInt() accepts a leading plus sign, so "+1433" has to be refused separately.
    if (!ok || port < 1 || port > 65535 || text.startsWith(QLatin1Char('+')))
        throw AppError(QStringLiteral("Sunucu adı geçersiz: \"%1\" (port 1 ile 65535 arasında "
                                      "bir sayı olmalı).")
                           .arg(server));
    return port;
}
} // namespace

bool ServerText::namesFolder(const QString &server) {
    const QString text = server.trimmed();
    if (text.isEmpty())
        return false;
    if (text.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return true;
    // A SQL Server name ("host", "host\instance", "host,port") is never one of these: a path of
    // this system, a Windows drive or share, or a path from the current folder.
    static const QRegularExpression folder(
        QStringLiteral("^([A-Za-z]:[/\\\\]|\\\\\\\\|\\.\\.?([/\\\\]|$))"));
    // isAbsolutePath() follows the running system; the pattern adds the Windows forms everywhere,
    // so "C:\veri" is a folder on Linux too. The drive colon needs a slash after it, which leaves
    // "c:1433" a host with a port.
    return QDir::isAbsolutePath(text) || folder.match(text).hasMatch();
}

ServerText ServerText::parse(const QString &server) {
    const QString text = server.trimmed();
    if (text.isEmpty())
        throw AppError(QStringLiteral("Bağlantı yolu (sunucu) boş."));
    ServerText s;
    if (text.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        s.form = Form::SqliteFolder;
        // 7 is the length of "sqlite:". What remains may be empty and is not checked here.
        s.folder = text.mid(7).trimmed();
        return s;
    }
    // Must come before the address is split: "C:\veri" has a single colon, so "\veri" would be
    // read as a port and raise.
    if (namesFolder(text)) {
        s.form = Form::SqliteFolder;
        s.folder = text;
        return s;
    }
    if (text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)) {
        s.form = Form::PostgreSql;
        s.text = text;
        return s;
    }
    if (text.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) {
        s.form = Form::Odbc;
        s.text = text.mid(5).trimmed();
        return s;
    }

    s.form = Form::SqlServer;
    // `rest` is cut down as parts are taken off, while `text` stays whole for the messages.
    QString rest = text;
    if (rest.startsWith(QLatin1Char('['))) {
        // "[v6address]", "[v6address]:port" or "[v6address],port".
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        if (close < 0)
            throw AppError(QStringLiteral("Sunucu adı geçersiz: \"%1\" (\"]\" eksik).").arg(text));
        // For "[::1]:1433" the bracket closes at 4, so the three characters from 1 give "::1" and
        // the remainder ":1433" gives the port.
        s.host = rest.mid(1, close - 1);
        const QString after = rest.mid(close + 1);
        if (!after.isEmpty()) {
            if (after.front() != QLatin1Char(':') && after.front() != QLatin1Char(','))
                throw AppError(QStringLiteral("Sunucu adı geçersiz: \"%1\".").arg(text));
            s.port = portOf(after.mid(1).trimmed(), text);
        }
    } else if (rest.count(QLatin1Char(':')) > 1 && !rest.contains(QLatin1Char(','))) {
        // A bare IPv6 address: its colons are no port.
        s.host = rest;
    } else {
        // A comma wins over a colon, so "fe80::1,1433" splits into host "fe80::1" and port 1433. A
        // colon separates only when it is the sole one.
        qsizetype separator = rest.lastIndexOf(QLatin1Char(','));
        if (separator < 0 && rest.count(QLatin1Char(':')) == 1)
            separator = rest.indexOf(QLatin1Char(':'));
        if (separator >= 0) {
            s.port = portOf(rest.mid(separator + 1).trimmed(), text);
            rest = rest.left(separator).trimmed();
        }
        // The port is already off by now: "pc\SQL,1433" ends as host "pc", port 1433 and no
        // instance, while "pc\SQL" keeps instance "SQL" and port 0.
        const qsizetype backslash = rest.indexOf(QLatin1Char('\\'));
        if (backslash >= 0) {
            s.instance = rest.mid(backslash + 1).trimmed();
            rest = rest.left(backslash).trimmed();
            // With a port the port finds the instance.
            if (s.port > 0)
                s.instance.clear();
        }
        s.host = rest;
        if (s.host.startsWith(QLatin1Char('[')) && s.host.endsWith(QLatin1Char(']')))
            s.host = s.host.mid(1, s.host.size() - 2);
    }
    s.host = s.host.trimmed();
    // Catches texts whose parts leave no host, such as ",1433" or "[]".
    if (s.host.isEmpty())
        throw AppError(QStringLiteral("Sunucu adı geçersiz: \"%1\" (sunucu adı yok).").arg(text));
    return s;
}
