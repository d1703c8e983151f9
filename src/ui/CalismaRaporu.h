#pragma once
// The report of one recorded run as an A4 PDF a practice can keep: a first page with the firm,
// operator, computer, program version, times, duration, result and a bar chart of the rows each
// group moved, then the groups' table on as many pages as it needs, its header on each. Drawn
// with Qt Gui alone (QPdfWriter and QPainter), so that the administration command shares it
// with the window; it needs a QGuiApplication for its fonts. Any thread with that application.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace CalismaRaporu {
// The PDF of run `aCalisma` (a row of CalismaGecmisi::calismalar) and its groups `aGruplar`
// (CalismaGecmisi::gruplar); `aSayfaSayisi` (when given) receives the number of pages.
QByteArray pdf(const QJsonObject &aCalisma, const QJsonArray &aGruplar,
               int *aSayfaSayisi = nullptr);
// Writes that PDF to `aDosya`, whole or not at all, and returns the number of pages; raises
// AppError when the file cannot be written.
int yaz(const QJsonObject &aCalisma, const QJsonArray &aGruplar, const QString &aDosya);
// The file name offered for run `aCalisma`'s report.
QString dosyaAdi(const QJsonObject &aCalisma);
} // namespace CalismaRaporu
