#include "CalismaGecmisi.h"

#include "AppError.h"
#include "SqlText.h"
#include "TJsonParsing.h"

#include <QDateTime>
#include <QJsonDocument>

namespace {
QJsonArray satirlar(const QString &aCagri) {
    const QByteArray yanit = TJsonParsing::ApiBaglantisiKur(aCagri);
    const QJsonObject belge = QJsonDocument::fromJson(yanit).object();
    if (belge.value(QStringLiteral("SonucKodu")).toInt() != 1)
        throw AppError(
            QStringLiteral("Çalışma geçmişi okunamadı: servisin yanıtı başarılı değil."));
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

QString kipMetni(const QString &aKip) {
    if (aKip == QLatin1String("AKTARIM"))
        return QStringLiteral("Aktarım");
    if (aKip == QLatin1String("TEMIZLEME"))
        return QStringLiteral("Temizleme");
    if (aKip == QLatin1String("TEK_GRUP"))
        return QStringLiteral("Tek grup");
    if (aKip == QLatin1String("TEK_GRUP_TEMIZLEME"))
        return QStringLiteral("Tek grup temizleme");
    return aKip;
}

QString sonucMetni(const QString &aSonuc, const QString &aBitis) {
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
                    {"IptalEdildi", "İptal edildi"}};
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
    return QString::number(ms / 1000) + QStringLiteral(" Sn.");
}

QString zamanMetni(const QString &aIso) {
    const QDateTime zaman = QDateTime::fromString(aIso, Qt::ISODate);
    return zaman.isValid() ? zaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : aIso;
}
} // namespace CalismaGecmisi
