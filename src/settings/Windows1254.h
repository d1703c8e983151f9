#pragma once
// The Turkish Windows code page (windows-1254), in which settings files written on Turkish
// Windows systems are stored. Kept here as a small table so that reading such a file does not
// depend on the code pages the platform happens to provide. Any thread.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace Windows1254 {
// Every byte has a character: the five bytes the code page leaves unassigned become the control
// characters of the same value, as the Windows conversion functions do.
QString decode(QByteArrayView bytes);
// The bytes of `text`, or nothing when a character has no place in the code page.
std::optional<QByteArray> encode(QStringView text);
} // namespace Windows1254
