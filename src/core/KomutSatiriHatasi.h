#pragma once
// The Turkish words of a command-line refusal for the programs that read their options with
// QCommandLineParser (aktarim-yonet, aktarim-servis), the same words as the program's own reader
// (src/app/KomutSatiri) uses: QCommandLineParser's own texts are English. Any thread.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

namespace KomutSatiriHatasi {
// Why `parser` refused `arguments` (program name first), given the options it was given:
// "Bilinmeyen seçenek: --x", "--x seçeneğinin değeri (DOSYA) verilmedi.", "--x seçeneği değer
// almaz."; otherwise "Komut satırı okunamadı: " and the parser's text.
QString metin(const QCommandLineParser &parser, const QList<QCommandLineOption> &options,
              const QStringList &arguments);

// An option's names as written: "-h, --help".
QString yazilis(const QCommandLineOption &option);
// A value's name in help and messages, in capitals the Turkish way ("dosya" -> "DOSYA",
// "tarih" -> "TARİH").
QString degerAdi(const QString &name);
} // namespace KomutSatiriHatasi
