#include "TJsonParsing.h"

#include "InstallationSettings.h"
#include "MemTable.h"
#include "ProcedureService.h"
#include "ReplyReader.h"

TJsonParsing::TJsonParsing(QObject *owner) : QObject(owner) {
    const ServiceSettings s = InstallationSettings::readService();
    lvUserName = s.userNameEnc;
    lvPassWord = s.passwordEnc;
    lvAhKodu = s.ahKodu;
}

QByteArray TJsonParsing::ApiBaglantisiKur(const QString &aSpExecSql) {
    // One reading of the settings serves the whole call.
    const ServiceSettings s = InstallationSettings::readService();
    std::unique_ptr<ProcedureService> service = createProcedureService(s);
    return service->ExecProc(aSpExecSql, s.ahKodu, s.userNameEnc, s.passwordEnc, QString());
}

bool TJsonParsing::ApiVeriKaydet(const QString &aSpExecSql) {
    return !ApiBaglantisiKur(aSpExecSql).isEmpty();
}

MemTable *TJsonParsing::ReadJsonMemData(const QString &aJsonText, const QString &aBaslik,
                                        const QString &aDetay, MemTable *aMemData) {
    return ReplyReader::ReadJsonMemData(aJsonText, aBaslik, aDetay, *aMemData);
}

MemTable *TJsonParsing::ReadJsonMemData(const QByteArray &aJson, const QString &aBaslik,
                                        const QString &aDetay, MemTable *aMemData) {
    return ReplyReader::ReadJsonMemData(aJson, aBaslik, aDetay, *aMemData);
}

QString TJsonParsing::StripNonJson(const QString &s) { return ReplyReader::StripNonJson(s); }

MemTable *TJsonParsing::ApiVeriOku(const QString &aSpExecSql, MemTable &aMemData) {
    // The reply is in hand before the table is touched: the reader empties it, so a service that
    // cannot be reached leaves the rows of the last read in place.
    const QByteArray reply = ApiBaglantisiKur(aSpExecSql);
    return ReplyReader::ReadJsonMemData(reply, QStringLiteral("SonucKodu"), QStringLiteral("Detay"),
                                        aMemData);
}
