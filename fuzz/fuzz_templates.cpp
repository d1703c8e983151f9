// The statement templates on any texts: no crash, and text that goes in is never searched again.
// Each value is replaced by a marker (a character the templates do not hold) and the templates
// filled with the markers; putting the real values in place of the markers afterwards must give
// exactly what filling with the real values gives, so no value is ever read as a placeholder
// (a value holding %frm or %s keeps it as written). A catalogue name that is refused raises an
// error exactly when its placeholder is in the template; a template without '%' comes back as it
// is.
//
// Input: a flag byte (bit 0 "Db Birleştir", bit 1 start date missing, bit 2 end date missing),
// then NUL-separated: source catalogue, target catalogue, FIRMASQL, ALAN_ISMI, INSERTSQL,
// TRUNCATE_SQL, a catalogue text, a prepared source query (it takes the rest).
#include "AppError.h"
#include "FuzzInput.h"
#include "SablonYerlestirme.h"

#include <functional>
#include <optional>

namespace {
// Markers from the private use area: valid catalogue names, free of '%', and removed from every
// template beforehand.
constexpr char16_t MarkerFrm = 0xE000, MarkerNrvl = 0xE001, MarkerAlan = 0xE002,
                   MarkerHazir = 0xE003;

QString withoutMarkers(QString s) {
    s.removeIf([](QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xE0FF; });
    return s;
}

// The result of one fill, or the error's text.
struct Outcome {
    std::optional<QString> text;
    QString error;
};

Outcome run(const std::function<QString()> &fill) {
    try {
        return {fill(), QString()};
    } catch (const AppError &e) {
        FuzzInput::check(!e.message().isEmpty(), "an error carries a text");
        return {std::nullopt, e.message()};
    }
}

QString shown(const Outcome &o) { return o.text ? *o.text : QStringLiteral("<error> ") + o.error; }

// Fills with the real values and with the markers and compares as described above. `markers`
// gives each marker character the text it stands for.
void compare(const char *what, const SablonDegerleri &real, const SablonDegerleri &marked,
             const std::function<QString(const SablonDegerleri &)> &fill,
             const QList<QPair<char16_t, QString>> &markers) {
    const Outcome withValues = run([&] { return fill(real); });
    const Outcome withMarkers = run([&] { return fill(marked); });
    if (!withMarkers.text) {
        // Only the dates can fail with markers in place: the real values fail the same way.
        FuzzInput::check(!withValues.text && withValues.error == withMarkers.error, what,
                         shown(withValues), shown(withMarkers));
        return;
    }
    // A refused catalogue name fails exactly when its marker was placed.
    bool refusedPlaced = false;
    for (const auto &[marker, text] : markers)
        if ((marker == MarkerFrm || marker == MarkerNrvl) && withMarkers.text->contains(marker) &&
            !KatalogAdiGecerli(text))
            refusedPlaced = true;
    FuzzInput::check(refusedPlaced == !withValues.text, what, shown(withValues),
                     shown(withMarkers));
    if (!withValues.text)
        return;
    QString expected;
    for (const QChar c : *withMarkers.text) {
        bool replaced = false;
        for (const auto &[marker, text] : markers)
            if (c == QChar(marker)) {
                expected += text;
                replaced = true;
                break;
            }
        if (!replaced)
            expected += c;
    }
    FuzzInput::check(*withValues.text == expected, what, *withValues.text, expected);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const QList<QByteArray> f = FuzzInput::fields(data + 1, size - 1, 8);
    const auto text = [&](int i) { return QString::fromUtf8(f[i]); };

    SablonDegerleri real;
    real.FAktCatolog = text(0);
    real.FTembrixCatolog = text(1);
    real.FIRMASQL = withoutMarkers(text(2));
    real.ALAN_ISMI = withoutMarkers(text(3));
    real.INSERTSQL = withoutMarkers(text(4));
    real.TRUNCATE_SQL = withoutMarkers(text(5));
    const QString catalogueText = withoutMarkers(text(6));
    const QString prepared = text(7);
    real.dbBirlestir = flags & 1;
    real.dtBastarihi = flags & 2 ? QDate() : QDate(2024, 3, 5);
    real.dtBittarihi = flags & 4 ? QDate() : QDate(2024, 12, 31);

    SablonDegerleri marked = real;
    marked.FAktCatolog = QString(QChar(MarkerFrm));
    marked.FTembrixCatolog = QString(QChar(MarkerNrvl));
    marked.ALAN_ISMI = QString(QChar(MarkerAlan));

    const QList<QPair<char16_t, QString>> names{{MarkerFrm, real.FAktCatolog},
                                                {MarkerNrvl, real.FTembrixCatolog}};

    compare(
        "KatalogYerlestir", real, marked,
        [&](const SablonDegerleri &d) { return KatalogYerlestir(d, catalogueText); }, names);

    // The merge fragment goes in with its dates filled and nothing else.
    std::optional<QString> alan;
    try {
        alan = TarihleriYerlestir(real.ALAN_ISMI, real.dtBastarihi, real.dtBittarihi);
    } catch (const AppError &) {
    }
    QList<QPair<char16_t, QString>> firma = names;
    if (alan)
        firma.append({MarkerAlan, *alan});
    compare("FirmaSqlHazirla", real, marked, FirmaSqlHazirla, firma);

    compare(
        "InsertSqlHazirla", real, marked,
        [&](const SablonDegerleri &d) {
            return InsertSqlHazirla(d, &d == &marked ? QString(QChar(MarkerHazir)) : prepared);
        },
        names + QList<QPair<char16_t, QString>>{{MarkerHazir, prepared}});

    compare("TruncateSqlHazirla", real, marked, TruncateSqlHazirla, names);

    // Without a '%' there is nothing to replace.
    if (!catalogueText.contains(u'%')) {
        const Outcome plain = run([&] { return KatalogYerlestir(real, catalogueText); });
        FuzzInput::check(plain.text && *plain.text == catalogueText,
                         "a text without placeholders stays", shown(plain), catalogueText);
    }
    return 0;
}
