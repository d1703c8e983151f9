// The reply reader on any bytes: no crash, and a reply read where it lies (a buffer with room
// after its end) gives the same table, result and error text as the same reply copied first (no
// room), and as the same reply handed in as text when it is valid UTF-8.
#include "AppError.h"
#include "FuzzInput.h"
#include "MemTable.h"
#include "ReplyReader.h"

#include <QLocale>
#include <QStringDecoder>

namespace {
// What a read leaves behind, as one text to compare.
QString outcome(const MemTable &t, const MemTable *result, const QString &error) {
    QString out = QStringLiteral("result=%1 active=%2 state=%3 rows=%4 current=%5 error=%6\n")
                      .arg(result == &t ? "table"
                           : result     ? "other"
                                        : "null")
                      .arg(t.isActive())
                      .arg(int(t.state()))
                      .arg(t.recordCount())
                      .arg(t.currentRow())
                      .arg(error);
    for (int r = 0; r < t.recordCount(); ++r) {
        for (int c = 0; c < t.fieldCount(); ++c)
            out += t.valueAt(r, c) + u'|';
        out += u'\n';
    }
    return out;
}

template <typename Reply> QString readOnce(const Reply &reply) {
    // The layout of the reader's own tests: widths that cut, an integer field that refuses.
    MemTable t(QStringLiteral("mdFuzz"));
    t.addTextField(QStringLiteral("ID"), 10);
    t.addTextField(QStringLiteral("AD"), 5);
    t.addIntegerField(QStringLiteral("SAYI"));
    t.addTextField(QStringLiteral("NOT"), 40);
    t.open();
    t.append();
    t.setValue(QStringLiteral("ID"), QStringLiteral("old"));
    t.post();
    MemTable *result = nullptr;
    QString error;
    try {
        result = ReplyReader::ReadJsonMemData(reply, QStringLiteral("SonucKodu"),
                                              QStringLiteral("Detay"), t);
    } catch (const AppError &e) {
        error = e.message();
        FuzzInput::check(!error.isEmpty(), "an error carries a text");
    }
    return outcome(t, result, error);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // A decimal comma, as on the operators' machines.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto *chars = reinterpret_cast<const char *>(data);

    QByteArray withRoom(chars, qsizetype(size));
    withRoom.resize(qsizetype(size) + 64, ' ');
    withRoom.resize(qsizetype(size));
    FuzzInput::check(withRoom.data_ptr().freeSpaceAtEnd() >= 64, "room after the reply");

    QByteArray withoutRoom(chars, qsizetype(size));
    withoutRoom.squeeze();

    const QString inPlace = readOnce(withRoom);
    const QString copied = readOnce(withoutRoom);
    FuzzInput::check(inPlace == copied, "read in place equals read from a copy", inPlace, copied);

    // A byte order mark stays in the text, as it stays in the bytes; a character cut short at the
    // end is an error (Stateless), not left out.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(withoutRoom);
    if (!utf8.hasError()) {
        const QString fromText = readOnce(text);
        FuzzInput::check(fromText == copied, "read from text equals read from bytes", fromText,
                         copied);
    }
    return 0;
}
