#pragma once
// Protects secrets stored in settings files with a key of the current user's own (libsodium
// secretbox). The key lives in the user's configuration folder, readable by that user alone, and
// is created on first use. A protected value is marked with a prefix, so a value written in the
// clear by an earlier version is recognised and used unchanged. Any thread, one at a time.
#include <QString>

namespace PasswordProtector {
// "ENC1:" followed by Base64 of nonce and cipher text.
QString protect(const QString &clear);
// Clear text of a protected value; an unmarked value is returned unchanged. Raises AppError when a
// marked value cannot be opened (another user's key, a damaged value).
QString unprotect(const QString &stored);
bool isProtected(const QString &stored);
// Folder of the user's key; overridable for tests and portable installs.
QString keyFolder();
// The folder without an override: the user's configuration folder of the programs.
QString defaultKeyFolder();
void setKeyFolder(const QString &folder);
} // namespace PasswordProtector
