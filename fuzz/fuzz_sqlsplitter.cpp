// The statement splitter on any text: no crash, and what it promises. With comments kept every
// statement is a slice of the text, trimmed and never empty, and the statements follow one
// another in the text with nothing but separators, blanks and comments between them: for each
// statement there is a place in the text where it starts such that the text before splits into
// the statements before it and the text from there into it and those after. With comments
// dropped the statements are the same ones, each with its comments turned into blanks.
#include "FuzzInput.h"
#include "SqlSplitter.h"

namespace {
using SqlSplitter::Comments;

QString shown(const QStringList &statements) {
    return QStringLiteral("[") + statements.join(QStringLiteral("] [")) + QStringLiteral("]");
}

// Where statement `k` starts in `sql`, searched from `from`; -1 when nowhere fits.
qsizetype start(const QString &sql, const QStringList &statements, qsizetype k, qsizetype from) {
    const QString &statement = statements[k];
    const QStringList before = statements.mid(0, k);
    const QStringList rest = statements.mid(k);
    for (qsizetype at = sql.indexOf(statement, from); at >= 0;
         at = sql.indexOf(statement, at + 1)) {
        if (SqlSplitter::split(QStringView(sql).first(at)) == before &&
            SqlSplitter::split(QStringView(sql).sliced(at)) == rest)
            return at;
    }
    return -1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList kept = SqlSplitter::split(sql, Comments::Keep);
    const QStringList dropped = SqlSplitter::split(sql, Comments::Drop);

    qsizetype from = 0;
    for (qsizetype k = 0; k < kept.size(); ++k) {
        const QString &s = kept[k];
        FuzzInput::check(!s.isEmpty() && s == s.trimmed(), "a statement is trimmed, not empty", s);
        const qsizetype at = start(sql, kept, k, from);
        if (at < 0)
            FuzzInput::fail("the statements lie in the text in order", shown(kept), sql);
        from = at + s.size();
    }

    FuzzInput::check(dropped.size() == kept.size(), "dropping comments keeps the statements",
                     shown(dropped), shown(kept));
    for (qsizetype k = 0; k < kept.size(); ++k) {
        const QString &s = dropped[k];
        FuzzInput::check(!s.isEmpty() && s == s.trimmed() && s.size() <= kept[k].size(),
                         "a statement without its comments is trimmed and no longer", s, kept[k]);
        if (!kept[k].contains(QStringLiteral("--")) && !kept[k].contains(QStringLiteral("/*")))
            FuzzInput::check(s == kept[k], "a statement without comments is unchanged", s, kept[k]);
    }
    return 0;
}
