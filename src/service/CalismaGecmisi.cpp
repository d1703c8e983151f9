/*
 * Builds procedure calls as text, sends them through the gateway and turns the rows that come back
 * into display texts. A read goes from a call builder to satirlar, which checks the reply and
 * hands over its rows unchanged. The text functions then work on one row or one code at a time,
 * without another call. Row fields are read through alan and sayi, so a missing value becomes an
 * empty text or no number instead of an error. Nothing is stored between calls, so the functions
 * can be used in any order.
 */
#include "CalismaGecmisi.h"

#include "AppError.h"
#include "SqlText.h"
#include "TJsonParsing.h"

#include <QDateTime>
#include <QJsonDocument>
#include <optional>

namespace {
QJsonArray satirlar(const QString &aCagri) {
    const QByteArray yanit = TJsonParsing::ApiBaglantisiKur(aCagri);
    const QJsonObject belge = QJsonDocument::fromJson(yanit).object();
    // A reply that is not a JSON object gives an empty one here, so its code reads as 0 and it is
    // refused too. The code has to be a JSON number: toInt() gives 0 for the text "1".
    if (belge.value(QStringLiteral("SonucKodu")).toInt() != 1)
        throw AppError(
            QStringLiteral("Çalışma geçmişi okunamadı: servisin yanıtı başarılı değil."));
    // A successful reply without a Detay array gives an empty list, the same as no rows.
    return belge.value(QStringLiteral("Detay")).toArray();
}
} // namespace

namespace CalismaGecmisi {
QString listeCagrisi(qint64 aFirmaId, qint64 aCalismaId) {
    return SqlText::call(QStringLiteral("sp_AKTARIM_CALISMA_LISTE")) + QLatin1Char(' ') +
           QString::number(aFirmaId) + QStringLiteral(", ") + QString::number(aCalismaId);
}

QString gruplarCagrisi(qint64 aCalismaId) {
    return SqlText::call(QStringLiteral("sp_AKTARIM_CALISMA_GRUPLAR")) + QLatin1Char(' ') +
           QString::number(aCalismaId);
}

QJsonArray calismalar(qint64 aFirmaId, qint64 aCalismaId) {
    return satirlar(listeCagrisi(aFirmaId, aCalismaId));
}

QJsonArray gruplar(qint64 aCalismaId) { return satirlar(gruplarCagrisi(aCalismaId)); }

QString kontrollerCagrisi(qint64 aCalismaId) {
    return SqlText::call(QStringLiteral("sp_AKTARIM_CALISMA_KONTROLLERI")) + QLatin1Char(' ') +
           QString::number(aCalismaId);
}

QJsonArray kontroller(qint64 aCalismaId) { return satirlar(kontrollerCagrisi(aCalismaId)); }

namespace {
// Empty for a missing field, a JSON null and any value that is not text: a count sent as the
// number 5 reads as empty, not "5".
QString alan(const QJsonObject &aSatir, const char *aAd) {
    return aSatir.value(QLatin1String(aAd)).toString();
}

// Keeps "not recorded" apart from 0, which the validation texts depend on: "0" gives 0, an empty
// or unreadable text gives no value.
std::optional<qint64> sayi(const QJsonObject &aSatir, const char *aAd) {
    bool tamam = false;
    const qint64 n = alan(aSatir, aAd).toLongLong(&tamam);
    return tamam ? std::optional<qint64>(n) : std::nullopt;
}

bool aktarildi(const QJsonObject &aGrup) {
    const QString d = alan(aGrup, "DURUM");
    return d == QLatin1String("Aktarildi") || d == QLatin1String("AktarildiSayilamadi");
}
} // namespace

bool dogrulanamadi(const QJsonObject &g) {
    if (!aktarildi(g))
        return false;
    const auto kaynak = sayi(g, "KAYNAK_SAYISI");
    const auto yazilan = sayi(g, "ETKILENEN_SATIR");
    // Counts are compared when both were recorded: 100 read and 98 written is unproven, 100 and no
    // written count is not.
    return (kaynak && yazilan && *kaynak != *yazilan) ||
           sayi(g, "DOGRULAMA_SATIRI").value_or(0) > 0 || !alan(g, "DOGRULAMA_HATASI").isEmpty();
}

QString dogrulamaMetni(const QJsonObject &g) {
    const auto kaynak = sayi(g, "KAYNAK_SAYISI");
    const auto yazilan = sayi(g, "ETKILENEN_SATIR");
    const auto bulunan = sayi(g, "DOGRULAMA_SATIRI");
    if (!aktarildi(g))
        return QStringLiteral("–");
    // Zero rows found by the validation query is a proof, so it is the presence of bulunan that
    // counts here, not its value.
    if (!dogrulanamadi(g))
        return (kaynak && yazilan) || bulunan ? QStringLiteral("Doğrulandı") : QStringLiteral("–");
    // These three tests mirror those in dogrulanamadi; a condition added there alone would leave
    // the text without a reason.
    QStringList nedenler;
    if (kaynak && yazilan && *kaynak != *yazilan)
        nedenler << QStringLiteral("kaynak %1, yazılan %2").arg(*kaynak).arg(*yazilan);
    if (bulunan.value_or(0) > 0)
        nedenler << QStringLiteral("%1 hatalı kayıt").arg(*bulunan);
    if (!alan(g, "DOGRULAMA_HATASI").isEmpty())
        nedenler << QStringLiteral("doğrulama sorgusu çalışmadı: ") + alan(g, "DOGRULAMA_HATASI");
    return QStringLiteral("Doğrulanamadı: ") + nedenler.join(QStringLiteral("; "));
}

QString kontrolOzeti(const QJsonObject &aCalisma) {
    // A run that has not ended gets no summary, whatever its counts.
    if (alan(aCalisma, "KIP") != QLatin1String("AKTARIM") || alan(aCalisma, "BITIS").isEmpty())
        return {};
    return QStringLiteral("%1 / %2 işaretli")
        .arg(alan(aCalisma, "KONTROL_ISARETLI").toLongLong())
        .arg(alan(aCalisma, "GRUP_SAYISI").toLongLong());
}

QString kipMetni(const QString &aKip) {
    if (aKip == QLatin1String("AKTARIM"))
        return QStringLiteral("Aktarım");
    if (aKip == QLatin1String("TEMIZLEME"))
        return QStringLiteral("Temizleme");
    if (aKip == QLatin1String("TEK_GRUP"))
        return QStringLiteral("Tek grup");
    if (aKip == QLatin1String("TEK_GRUP_TEMIZLEME"))
        return QStringLiteral("Tek grup temizleme");
    // An unknown code is shown as it is, so a new mode stays visible.
    return aKip;
}

QString sonucMetni(const QString &aSonuc, const QString &aBitis) {
    // Tested before the result code, so a run without an end reads "Bitmedi" even if a result is
    // recorded.
    if (aBitis.isEmpty())
        return QStringLiteral("Bitmedi");
    const struct {
        const char *kod;
        const char *metin;
    } metinler[] = {{"Tamamlandi", "Tamamlandı"},
                    {"Temizlendi", "Temizlendi"},
                    {"AktarimBasarisiz", "Aktarım başarısız"},
                    {"TemizlemeBasarisiz", "Temizleme başarısız"},
                    {"Kesildi", "Kesildi"},
                    {"IptalEdildi", "İptal edildi"},
                    {"YaridaKaldi", "Yarıda kaldı"}};
    // Codes are compared as Latin-1 and must stay plain ASCII; the texts hold Turkish letters and
    // are decoded as UTF-8.
    for (const auto &m : metinler)
        if (aSonuc == QLatin1String(m.kod))
            return QString::fromUtf8(m.metin);
    return aSonuc;
}

QString durumMetni(const QString &aDurum) {
    const struct {
        const char *kod;
        const char *metin;
    } metinler[] = {{"Aktarildi", "Başarılı"},
                    {"AktarildiSayilamadi", "Başarılı (sayılamadı)"},
                    {"Basarisiz", "Başarısız"},
                    {"KontrolleAtlandi", "Atlandı (kontrol)"},
                    {"TemizlemeKomutuYok", "Atlandı (temizleme komutu yok)"},
                    {"BagimlilikBekliyor", "Çalışmadı (bağımlı olduğu grup aktarılmadı)"},
                    {"IptalEdildi", "İptal edildi"}};
    for (const auto &m : metinler)
        if (aDurum == QLatin1String(m.kod))
            return QString::fromUtf8(m.metin);
    return aDurum;
}

QString sureMetni(const QString &aMilisaniye) {
    bool tamam = false;
    const qint64 ms = aMilisaniye.toLongLong(&tamam);
    if (!tamam)
        return {};
    // Whole seconds, with the rest cut off: 1999 gives "1 Sn." and 999 gives "0 Sn.".
    return QString::number(ms / 1000) + QStringLiteral(" Sn.");
}

QString zamanMetni(const QString &aIso) {
    const QDateTime zaman = QDateTime::fromString(aIso, Qt::ISODate);
    // Formatted without converting the zone: "2024-05-01T10:20:30+03:00" gives "2024-05-01
    // 10:20:30".
    return zaman.isValid() ? zaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : aIso;
}
} // namespace CalismaGecmisi
