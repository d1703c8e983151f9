/*
 * Makes random credential texts and checks a presented one against its stored hash. The hash
 * covers the Base64 text itself, not the random bytes behind it, so a token must be presented
 * exactly as it was issued.
 */
#include "InstallationCredentials.h"

#include "AppError.h"

#include <QByteArray>
#include <sodium.h>

namespace {
void ensureSodium() {
    // sodium_init returns 1 when the library is already set up, so repeated calls pass; only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw AppError(QStringLiteral("Şifreleme kitaplığı (libsodium) başlatılamadı."));
}

QString randomToken(int bytes) {
    ensureSodium();
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), size_t(raw.size()));
    return QString::fromLatin1(raw.toBase64());
}

QByteArray rawHash(const QString &token) {
    ensureSodium();
    const QByteArray data = token.toUtf8();
    QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char *>(data.constData()),
                       size_t(data.size()), nullptr, 0);
    return out;
}
} // namespace

namespace InstallationCredentials {
QString newUserName() { return randomToken(18); }

QString newPassword() { return randomToken(32); }

QString hash(const QString &token) { return QString::fromLatin1(rawHash(token).toHex()); }

bool matches(const QString &token, const QString &storedHash) {
    const QByteArray stored = QByteArray::fromHex(storedHash.toLatin1());
    const QByteArray given = rawHash(token);
    // The sizes are compared first because sodium_memcmp reads given.size() bytes from both sides:
    // an empty or shortened stored hash gives false here without being read past its end.
    return stored.size() == given.size() &&
           sodium_memcmp(stored.constData(), given.constData(), size_t(given.size())) == 0;
}
} // namespace InstallationCredentials
