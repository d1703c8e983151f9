#include "SonucDosyasi.h"

#include "AppError.h"
#include "PrivateFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace SonucDosyasi {
void yaz(const QString &aYol, const QJsonObject &aBelge) {
    QSaveFile dosya(aYol);
    // Never written in place: without a rename the old file stays as it was.
    dosya.setDirectWriteFallback(false);
    const QByteArray metin = QJsonDocument(aBelge).toJson(QJsonDocument::Indented);
    // The run's record names the operator, the servers and the server's messages: for its owner
    // alone, as the other files of the program.
    if (!dosya.open(QIODevice::WriteOnly) || !PrivateFile::restrictFile(dosya) ||
        dosya.write(metin) != metin.size() || !dosya.commit())
        throw AppError(
            QStringLiteral("Sonuç dosyası yazılamadı: %1 (%2)").arg(aYol, dosya.errorString()));
}

QJsonObject oku(const QString &aYol) {
    QFile dosya(aYol);
    if (!dosya.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("Sonuç dosyası okunamadı: %1 (%2)").arg(aYol, dosya.errorString()));
    QJsonParseError hata;
    const QJsonDocument belge = QJsonDocument::fromJson(dosya.readAll(), &hata);
    // Valid JSON with an array at the top is refused as well.
    if (hata.error != QJsonParseError::NoError || !belge.isObject())
        throw AppError(QStringLiteral("Sonuç dosyası okunamadı: %1 (JSON değil: %2)")
                           .arg(aYol, hata.errorString()));
    return belge.object();
}
} // namespace SonucDosyasi
