/*
 * Turns a location text into the one dialect object that handles it, refusing blank text before
 * either subclass sees it.
 */
#include "CentralDialect.h"

#include "AppError.h"
#include "PostgresCentralDialect.h"
#include "SecretFreeText.h"
#include "SqliteCentralDialect.h"

std::unique_ptr<CentralDialect> CentralDialect::fromLocation(const QString &location) {
    const QString trimmed = location.trimmed();
    if (trimmed.isEmpty())
        throw AppError(QStringLiteral("Merkezi veritabanının yeri ayarlanmamış."));
    if (trimmed.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive))
        return std::make_unique<PostgresCentralDialect>(trimmed);
    return std::make_unique<SqliteCentralDialect>(trimmed);
}

CentralDialect::CentralDialect(QString location) : m_location(std::move(location)) {}

CentralDialect::~CentralDialect() = default;

QString CentralDialect::shownLocation() const { return SecretFreeText::of(m_location); }
