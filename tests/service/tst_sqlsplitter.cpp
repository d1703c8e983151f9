// Splitting a text of SQL statements at its semicolons: literals, quoted names, comments and
// trigger bodies keep theirs; comments stay or go as the caller asks.
#include "SqlSplitter.h"

#include <QtTest>

class TestSqlSplitter : public QObject {
    Q_OBJECT
private slots:
    void split_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("kept");    // the statements with comments kept
        QTest::addColumn<QStringList>("dropped"); // and with comments dropped
        const auto same = [](const char *name, const QString &sql, const QStringList &statements) {
            QTest::newRow(name) << sql << statements << statements;
        };

        same("one without semicolon", "SELECT 1", {"SELECT 1"});
        same("closing semicolons and blanks", "  SELECT 1;\n\tSELECT 2 ;  \n",
             {"SELECT 1", "SELECT 2"});
        same("empty pieces", ";; SELECT 1;;\n;SELECT 2;;", {"SELECT 1", "SELECT 2"});
        same("empty text", "", {});
        same("only blanks", " \r\n\t ", {});
        QTest::newRow("pieces of comments only")
            << " ; -- x\n ; /* y */ ; -- son" << QStringList{} << QStringList{};
        same("semicolon in a literal", "SELECT 'a;b'; SELECT 2", {"SELECT 'a;b'", "SELECT 2"});
        same("doubled apostrophes", "SELECT 'it''s; so', ''';'; SELECT ''''",
             {"SELECT 'it''s; so', ''';'", "SELECT ''''"});
        same("double-quoted names", "SELECT \"a;b\", \"x\"\"y;z\" FROM t; SELECT 2",
             {"SELECT \"a;b\", \"x\"\"y;z\" FROM t", "SELECT 2"});
        same("bracketed names", "SELECT [a;b] FROM [t;'u]; SELECT 2",
             {"SELECT [a;b] FROM [t;'u]", "SELECT 2"});
        same("backquoted names", "SELECT `a;b`, `x``y;` FROM t; SELECT 2",
             {"SELECT `a;b`, `x``y;` FROM t", "SELECT 2"});
        same("quotes of one kind inside another", "SELECT '\";[`', \"';\", `'\";`; SELECT 2",
             {"SELECT '\";[`', \"';\", `'\";`", "SELECT 2"});
        same("comment marks inside literals", "SELECT '--;', \"/*;\", '*/'; SELECT 2",
             {"SELECT '--;', \"/*;\", '*/'", "SELECT 2"});
        same("dollar-quoted body",
             "CREATE FUNCTION f() RETURNS int AS $$ BEGIN; RETURN 1; END $$ LANGUAGE plpgsql; "
             "SELECT 2",
             {"CREATE FUNCTION f() RETURNS int AS $$ BEGIN; RETURN 1; END $$ LANGUAGE plpgsql",
              "SELECT 2"});
        same("tagged dollar quote holding $$", "SELECT $g$ a;$$;b $g$; SELECT 2",
             {"SELECT $g$ a;$$;b $g$", "SELECT 2"});
        same("dollars that open no quote", "SELECT $1, a$b$, x; SELECT $p",
             {"SELECT $1, a$b$, x", "SELECT $p"});
        same("minus and slash alone", "SELECT 4-2/1; SELECT -1", {"SELECT 4-2/1", "SELECT -1"});
        QTest::newRow("semicolon in a line comment")
            << "SELECT 1 -- a;b\n; SELECT 2" << QStringList{"SELECT 1 -- a;b", "SELECT 2"}
            << QStringList{"SELECT 1", "SELECT 2"};
        QTest::newRow("semicolon in block comments")
            << "SELECT /* a;b */ 1; /* c;d */ SELECT 2"
            << QStringList{"SELECT /* a;b */ 1", "/* c;d */ SELECT 2"}
            << QStringList{"SELECT   1", "SELECT 2"};
        QTest::newRow("apostrophes in comments")
            << "SELECT 1 -- it's\n; SELECT 2 /* don't */"
            << QStringList{"SELECT 1 -- it's", "SELECT 2 /* don't */"}
            << QStringList{"SELECT 1", "SELECT 2"};
        QTest::newRow("comment between lines of a statement")
            << "SELECT a, -- first\n  b\nFROM t" << QStringList{"SELECT a, -- first\n  b\nFROM t"}
            << QStringList{"SELECT a,  \n  b\nFROM t"};
        same("unclosed literal at the end", "SELECT 1; SELECT 'a;b  ", {"SELECT 1", "SELECT 'a;b"});
        same("unclosed name at the end", "SELECT 1; SELECT [a;b", {"SELECT 1", "SELECT [a;b"});
        QTest::newRow("unclosed block comment at the end")
            << "SELECT 1; SELECT 2 /* a; b" << QStringList{"SELECT 1", "SELECT 2 /* a; b"}
            << QStringList{"SELECT 1", "SELECT 2"};
        QTest::newRow("unclosed block comment alone at the end")
            << "SELECT 1; /* a; b" << QStringList{"SELECT 1"} << QStringList{"SELECT 1"};
        same("no-break spaces and Turkish letters", QString("SELECT 'İş;ğ'\u00a0;\u00a0SELECT ş"),
             {"SELECT 'İş;ğ'", "SELECT ş"});
        same("trigger body",
             "CREATE TEMP TRIGGER t AFTER INSERT ON k BEGIN UPDATE s SET n = CASE "
             "WHEN 1 THEN 2 END; DELETE FROM u; end; SELECT 3",
             {"CREATE TEMP TRIGGER t AFTER INSERT ON k BEGIN UPDATE s SET n = CASE WHEN 1 THEN 2 "
              "END; DELETE FROM u; end",
              "SELECT 3"});
        QTest::newRow("trigger body with comments")
            << "create /* c */ trigger t before delete on k begin\n  select 1; -- one;\n"
               "  select 'END;';\nEND /* x; */ ;\nSELECT 2"
            << QStringList{"create /* c */ trigger t before delete on k begin\n  select 1; -- "
                           "one;\n  select 'END;';\nEND /* x; */",
                           "SELECT 2"}
            << QStringList{"create   trigger t before delete on k begin\n  select 1;  \n"
                           "  select 'END;';\nEND",
                           "SELECT 2"};
        same("a trigger without BEGIN ends at its semicolon",
             "CREATE TRIGGER t AFTER INSERT ON k FOR EACH ROW EXECUTE FUNCTION f(); SELECT 2",
             {"CREATE TRIGGER t AFTER INSERT ON k FOR EACH ROW EXECUTE FUNCTION f()", "SELECT 2"});
        same("BEGIN and END of a transaction",
             "CREATE TABLE t (a); BEGIN; INSERT INTO t VALUES (1); END;",
             {"CREATE TABLE t (a)", "BEGIN", "INSERT INTO t VALUES (1)", "END"});
        same("a trigger's name is no keyword",
             "CREATE TRIGGER \"begin\" AFTER INSERT ON k FOR EACH ROW "
             "EXECUTE FUNCTION f(); SELECT 2",
             {"CREATE TRIGGER \"begin\" AFTER INSERT ON k FOR EACH ROW EXECUTE FUNCTION f()",
              "SELECT 2"});
    }
    void split() {
        QFETCH(QString, sql);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, dropped);
        QCOMPARE(SqlSplitter::split(sql, SqlSplitter::Comments::Keep), kept);
        QCOMPARE(SqlSplitter::split(sql, SqlSplitter::Comments::Drop), dropped);
    }
};

QTEST_GUILESS_MAIN(TestSqlSplitter)
#include "tst_sqlsplitter.moc"
