#include "PasswordProtector.h"

#include "AppError.h"
#include "PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sodium.h>

namespace {
const QString Marker = QStringLiteral("ENC1:");
const QString KeyFileName = QStringLiteral("parola.key");
constexpr qsizetype KeySize = crypto_secretbox_KEYBYTES;
constexpr qsizetype NonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype MacSize = crypto_secretbox_MACBYTES;

// The folder set by setKeyFolder and the key read from it, shared by every caller.
struct State {
    QMutex mutex;
    QString folder;
    QByteArray key;

    void forgetKey() {
        if (!key.isEmpty())
            sodium_memzero(key.data(), size_t(key.size()));
        key.clear();
    }
};

State &state() {
    static State s;
    return s;
}

void initSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw AppError(QStringLiteral("Şifreleme kitaplığı başlatılamadı."));
}

QString defaultFolder() {
    // One folder for every program of the installation (the workspace and the administration
    // command must share the key), so the application's name is not part of it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/aktarim");
}

QByteArray readKey(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("Parola anahtarı okunamadı: %1").arg(QDir::toNativeSeparators(path)));
    QByteArray key = file.read(KeySize + 1);
    if (key.size() != KeySize)
        throw AppError(
            QStringLiteral("Parola anahtarı bozuk: %1").arg(QDir::toNativeSeparators(path)));
    return key;
}

// Writes a new random key beside the final name and moves it there only when no key exists yet,
// so two programs starting at once end up with the same key.
QByteArray createKey(const QString &folder, const QString &path) {
    const QString failure =
        QStringLiteral("Parola anahtarı oluşturulamadı: %1").arg(QDir::toNativeSeparators(path));
    // A folder made here is the key's alone: its owner may enter it, nobody else. One that was
    // there already (given by the installation) is left as it is.
    if (!QFileInfo(folder).isDir() &&
        (!QDir().mkpath(folder) || !PrivateFile::restrictFolder(folder)))
        throw AppError(failure);
    QByteArray key(KeySize, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));

    QTemporaryFile file(folder + QStringLiteral("/parola.key.XXXXXX"));
    if (!file.open() || !PrivateFile::restrictFile(file.fileName()) ||
        file.write(key) != key.size() || !file.flush()) {
        sodium_memzero(key.data(), size_t(key.size()));
        throw AppError(failure);
    }
    file.close();
    // QFile::rename never replaces an existing file.
    file.setAutoRemove(false);
    const QString temporary = file.fileName();
    if (QFile::rename(temporary, path))
        return key;
    QFile::remove(temporary);
    sodium_memzero(key.data(), size_t(key.size()));
    if (QFile::exists(path))
        return readKey(path); // another program was first
    throw AppError(failure);
}

// The current user's key, created on first use. Called with the state locked.
const QByteArray &currentKey(State &s) {
    if (s.key.isEmpty()) {
        const QString folder = s.folder.isEmpty() ? defaultFolder() : s.folder;
        const QString path = folder + u'/' + KeyFileName;
        s.key = QFile::exists(path) ? readKey(path) : createKey(folder, path);
    }
    return s.key;
}
} // namespace

namespace PasswordProtector {
QString protect(const QString &clear) {
    // Nothing to hide in an empty value; left empty so it reads the same under any key.
    if (clear.isEmpty())
        return clear;
    initSodium();
    State &s = state();
    QMutexLocker lock(&s.mutex);
    const QByteArray &key = currentKey(s);

    QByteArray message = clear.toUtf8();
    QByteArray box(NonceSize + MacSize + message.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, NonceSize);
    crypto_secretbox_easy(
        nonce + NonceSize, reinterpret_cast<const unsigned char *>(message.constData()),
        quint64(message.size()), nonce, reinterpret_cast<const unsigned char *>(key.constData()));
    sodium_memzero(message.data(), size_t(message.size()));
    return Marker + QString::fromLatin1(box.toBase64());
}

QString unprotect(const QString &stored) {
    if (!isProtected(stored))
        return stored;
    initSodium();
    const QString damaged = QStringLiteral(
        "Korumalı parola çözülemedi: değer bozuk ya da başka bir kullanıcının anahtarıyla "
        "korunmuş. Parolayı yeniden girip kaydedin.");

    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(Marker.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < NonceSize + MacSize)
        throw AppError(damaged);
    const QByteArray &box = decoded.decoded;

    State &s = state();
    QMutexLocker lock(&s.mutex);
    const QByteArray &key = currentKey(s);
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - NonceSize - MacSize, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + NonceSize, quint64(box.size() - NonceSize), nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData())) != 0)
        throw AppError(damaged);
    QString clear = QString::fromUtf8(message);
    sodium_memzero(message.data(), size_t(message.size()));
    return clear;
}

bool isProtected(const QString &stored) { return stored.startsWith(Marker); }

QString keyFolder() {
    State &s = state();
    QMutexLocker lock(&s.mutex);
    return s.folder.isEmpty() ? defaultFolder() : s.folder;
}

QString defaultKeyFolder() { return defaultFolder(); }

void setKeyFolder(const QString &folder) {
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.folder = folder;
    s.forgetKey();
}
} // namespace PasswordProtector
