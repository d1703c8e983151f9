#pragma once
// Debian's entry for the PostgreSQL ODBC driver turns its log on (CommLog=1), which the driver
// writes to a file per process in /tmp, outside a test's own folder: a test that reaches the
// driver has the driver manager read a copy of the driver list with the log off, kept in a
// folder of the test program's own beside it in the build tree (the driver reads the list again
// when the last connection closes at exit, so the folder stays). Call before the first ODBC
// connection.
namespace OdbcGunlugu {
void kapat();
}
