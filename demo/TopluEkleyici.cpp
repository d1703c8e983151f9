/*
 * Gathers the rows of one table in memory and sends them in batches, in a form fixed at
 * construction: bound values, one JSON array or a text of literals. ekle adds a row to the buffer
 * of its dialect and sends the batch once m_paket rows wait; bitir sends the shorter rest, and
 * without that last call those rows could stay unwritten. m_bekleyen ties the steps together: zero
 * means the next row opens a new batch, and it returns to zero only after the statement has
 * succeeded, when the row total grows too.
 */
#include "TopluEkleyici.h"

#include "AppError.h"

#include <QLocale>
#include <QSqlError>

namespace {
// SQLite: about this many bound values per statement, far below its limit and large enough that
// the per-statement cost no longer shows. PostgreSQL: rows per JSON batch.
constexpr int DegerPaketi = 960;
constexpr int JsonPaketi = 5000;

void jsonMetni(QByteArray &hedef, const QString &metin) {
    hedef += '"';
    const QByteArray utf8 = metin.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"':
            hedef += "\\\"";
            break;
        case '\\':
            hedef += "\\\\";
            break;
        default:
            if (uchar(c) < 0x20) {
                static const char onaltilik[] = "0123456789abcdef";
                hedef += "\\u00";
                hedef += onaltilik[uchar(c) >> 4];
                hedef += onaltilik[uchar(c) & 15];
            } else {
                hedef += c;
            }
        }
    }
    hedef += '"';
}
} // namespace

// Leaves the statement runner and the table prefix empty, so SqlServer is refused here; that
// dialect needs the constructor taking a Hedef.
TopluEkleyici::TopluEkleyici(const QSqlDatabase &db, Lehce lehce, const QString &tablo,
                             const QStringList &sutunlar)
    : TopluEkleyici(Hedef{db, lehce, {}, {}}, tablo, sutunlar) {}

TopluEkleyici::TopluEkleyici(const Hedef &hedef, const QString &tablo, const QStringList &sutunlar)
    : m_db(hedef.db), m_lehce(hedef.lehce), m_tablo(tablo), m_sutunlar(sutunlar),
      m_komut(hedef.komut), m_tamAd(hedef.tabloOneki + tablo) {
    // The division by the column count below and the first placeholder in valuesInsert both rely
    // on at least one column.
    if (sutunlar.isEmpty())
        throw AppError(tablo + QStringLiteral(": sütun listesi boş."));
    if (m_lehce == Lehce::SqlServer) {
        if (!m_komut)
            throw AppError(tablo + QStringLiteral(": SQL Server komutlarını çalıştıran yok."));
        m_paket = SqlServerPaketi;
        return;
    }
    if (m_lehce == Lehce::Sqlite) {
        // With 7 columns a batch is 960 / 7 = 137 rows, or 959 values. Above 960 columns the
        // division gives 0, and qMax keeps one row per statement.
        m_paket = qMax(1, DegerPaketi / int(sutunlar.size()));
        m_degerler.reserve(m_paket * sutunlar.size());
    } else {
        m_paket = JsonPaketi;
        // Unquoted names are folded to lower case, so the members are too.
        for (const QString &sutun : sutunlar)
            m_anahtarlar.append('"' + sutun.toLower().toUtf8() + "\":");
        m_json.reserve(1024 * 1024);
    }
}

// Prepares on the first call and hands back the same query afterwards, ignoring metin. One slot
// must therefore always be used with one text.
QSqlQuery &TopluEkleyici::hazirla(std::unique_ptr<QSqlQuery> &sorgu, const QString &metin) {
    if (!sorgu) {
        sorgu = std::make_unique<QSqlQuery>(m_db);
        if (!sorgu->prepare(metin))
            throw AppError(m_tablo + QStringLiteral(": ") + sorgu->lastError().text());
    }
    return *sorgu;
}

void TopluEkleyici::ekle(std::initializer_list<QVariant> satir) {
    // Checked before anything is buffered, so a refused row leaves the waiting batch as it was.
    // The flat value list of SQLite has no row marks and would shift with a row of another length.
    if (satir.size() != size_t(m_sutunlar.size()))
        throw AppError(QStringLiteral("%1: %2 sütuna %3 değer verildi.")
                           .arg(m_tablo)
                           .arg(m_sutunlar.size())
                           .arg(satir.size()));
    if (m_lehce == Lehce::Sqlite) {
        for (const QVariant &deger : satir)
            m_degerler.append(deger);
        if (++m_bekleyen == m_paket)
            valuesGonder(hazirla(m_sorgu, valuesInsert(m_paket)), m_paket);
        return;
    }
    if (m_lehce == Lehce::SqlServer) {
        if (m_bekleyen == 0) {
            m_literaller = QStringLiteral("INSERT INTO ") + m_tamAd + QStringLiteral(" (") +
                           m_sutunlar.join(QStringLiteral(", ")) + QStringLiteral(") VALUES\n(");
        } else {
            m_literaller += QStringLiteral(",\n(");
        }
        bool ilk = true;
        for (const QVariant &deger : satir) {
            if (!ilk)
                m_literaller += QStringLiteral(", ");
            ilk = false;
            m_literaller += sqlServerDegeri(deger);
        }
        m_literaller += QLatin1Char(')');
        if (++m_bekleyen == m_paket)
            bekleyenleriGonder();
        return;
    }
    // Only the opening bracket is written here; jsonGonder closes the array when the batch goes
    // out.
    m_json += m_bekleyen == 0 ? '[' : ',';
    m_json += '{';
    int i = 0;
    for (const QVariant &deger : satir) {
        if (i > 0)
            m_json += ',';
        m_json += m_anahtarlar.at(i++);
        jsonDegerYaz(deger);
    }
    m_json += '}';
    if (++m_bekleyen == m_paket)
        bekleyenleriGonder();
}

// Parent tables go first, and through the recursion their own parents before them, so that
// referenced rows exist when this batch is checked. The links must not form a cycle: a table's
// count drops only after its parents are done, so the calls would not end. The pointers are not
// owned and must stay valid until the last batch.
void TopluEkleyici::bekleyenleriGonder() {
    for (TopluEkleyici *ust : std::as_const(m_ustler))
        if (ust->m_bekleyen > 0)
            ust->bekleyenleriGonder();
    if (m_lehce == Lehce::SqlServer)
        literalBekleyenleriGonder();
    else
        jsonGonder();
}

void TopluEkleyici::literalBekleyenleriGonder() {
    try {
        m_komut(m_literaller);
    } catch (const AppError &e) {
        throw AppError(m_tablo + QStringLiteral(": ") + e.message());
    }
    m_satirSayisi += m_bekleyen;
    m_bekleyen = 0;
    m_literaller.clear();
}

QString TopluEkleyici::sqlServerDegeri(const QVariant &deger) {
    // The second test is needed because a QVariant holding a null QString does not count as null
    // itself in Qt 6. An empty string that is not null goes on and becomes N''.
    if (deger.isNull() || (deger.typeId() == QMetaType::QString &&
                           static_cast<const QString *>(deger.constData())->isNull()))
        return QStringLiteral("NULL");
    switch (deger.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(deger.toLongLong());
    case QMetaType::Double:
        // The shortest digits that read back as the same double, with a point as decimal sign
        // whatever the locale: 0.1 stays 0.1.
        return QString::number(deger.toDouble(), 'g', QLocale::FloatingPointShortest);
    default: {
        QString metin = deger.toString();
        metin.replace(QLatin1Char('\''), QLatin1String("''"));
        return QStringLiteral("N'") + metin + QLatin1Char('\'');
    }
    }
}

void TopluEkleyici::bitir() {
    if (m_bekleyen > 0) {
        if (m_lehce == Lehce::Sqlite) {
            // The statement in m_sorgu has placeholders for exactly m_paket rows, so the rest
            // needs one of its own. With 137 rows per batch, 300 rows make two full batches and a
            // rest of 26.
            std::unique_ptr<QSqlQuery> kalan;
            valuesGonder(hazirla(kalan, valuesInsert(m_bekleyen)), m_bekleyen);
        } else {
            bekleyenleriGonder();
        }
    }
    m_sorgu.reset();
}

QString TopluEkleyici::valuesInsert(int satirAdedi) const {
    QString satir = QStringLiteral("(?");
    for (qsizetype i = 1; i < m_sutunlar.size(); ++i)
        satir += QStringLiteral(",?");
    satir += QLatin1Char(')');
    QString metin = QStringLiteral("INSERT INTO ") + m_tablo + QStringLiteral(" (") +
                    m_sutunlar.join(QLatin1Char(',')) + QStringLiteral(") VALUES ");
    metin.reserve(metin.size() + satirAdedi * (satir.size() + 1));
    for (int i = 0; i < satirAdedi; ++i) {
        if (i > 0)
            metin += QLatin1Char(',');
        metin += satir;
    }
    return metin;
}

// Placeholders are numbered straight through the rows, so m_degerler must hold exactly satirAdedi
// times the column count. With 3 columns, the second row starts at index 3.
void TopluEkleyici::valuesGonder(QSqlQuery &sorgu, int satirAdedi) {
    for (qsizetype i = 0; i < m_degerler.size(); ++i)
        sorgu.bindValue(int(i), m_degerler.at(i));
    if (!sorgu.exec())
        throw AppError(m_tablo + QStringLiteral(": ") + sorgu.lastError().text());
    m_satirSayisi += satirAdedi;
    m_bekleyen = 0;
    m_degerler.resize(0);
}

void TopluEkleyici::jsonDegerYaz(const QVariant &deger) {
    if (deger.isNull()) {
        m_json += "null";
        return;
    }
    switch (deger.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        m_json += QByteArray::number(deger.toLongLong());
        break;
    case QMetaType::Double:
        m_json += QByteArray::number(deger.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::QString:
        jsonMetni(m_json, *static_cast<const QString *>(deger.constData()));
        break;
    default:
        jsonMetni(m_json, deger.toString());
    }
}

// The statement text does not depend on the number of rows, which sits inside the bound array. A
// short last batch can therefore reuse the prepared query, unlike on SQLite.
void TopluEkleyici::jsonGonder() {
    // The row type of the table converts every member to its column's type.
    const QString metin = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM "
                                         "json_populate_recordset(NULL::%1, CAST(? AS json))")
                              .arg(m_tablo, m_sutunlar.join(QLatin1Char(',')));
    QSqlQuery &sorgu = hazirla(m_sorgu, metin);
    m_json += ']';
    sorgu.bindValue(0, QString::fromUtf8(m_json));
    if (!sorgu.exec())
        throw AppError(m_tablo + QStringLiteral(": ") + sorgu.lastError().text());
    m_satirSayisi += m_bekleyen;
    m_bekleyen = 0;
    // Unlike clear(), resize(0) keeps the allocated buffer for the next batch.
    m_json.resize(0);
}
