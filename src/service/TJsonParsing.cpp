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
    std::unique_ptr<ProcedureService> service = createProcedureService(s.centralDatabase);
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
    // The table is emptied before the call, so a failing call leaves it empty too.
    aMemData.close();
    aMemData.open();
    return ReplyReader::ReadJsonMemData(ApiBaglantisiKur(aSpExecSql), QStringLiteral("SonucKodu"),
                                        QStringLiteral("Detay"), aMemData);
}
