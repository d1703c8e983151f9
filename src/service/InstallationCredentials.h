#pragma once
// The two service credential texts of an installation: random tokens made once when the
// installation is registered. The central database keeps only a hash of each; being long random
// tokens, a fast keyless BLAKE2b hash (crypto_generichash) is enough, compared in constant time.
// Any thread.
#include <QString>

namespace InstallationCredentials {
// Base64 of 18 random bytes: 24 characters.
QString newUserName();
// Base64 of 32 random bytes: 44 characters.
QString newPassword();
// Hex text of the hash of `token`, as stored in the central database.
QString hash(const QString &token);
// True when `token` hashes to `storedHash`, compared in constant time.
bool matches(const QString &token, const QString &storedHash);
} // namespace InstallationCredentials
