#include "CatalogueFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace CatalogueFiles {
// Each line ends in a newline, the last included: {"A=1", "B=2"} becomes "[Grup]\nA=1\nB=2\n",
// encoded as UTF-8 so that Turkish letters survive.
QByteArray groupIni(const QStringList &lines) {
    return (QStringLiteral("[Grup]\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n'))
        .toUtf8();
}

Files sample() {
    return {
        {"gruplar/001-personel/grup.ini",
         groupIni({"GRUP_ADI=Personel Bilgileri", "AKTARIM_SIRA=1", "AKTIF=1", "LISTEDE_GOSTER=1",
                   "IS_PLANI=1", "DBBIRLESTIR=0", "ALAN_ISMI="})},
        {"gruplar/001-personel/FIRMASQL.sql", "SELECT TC, ADI FROM PERSONEL"},
        {"gruplar/001-personel/INSERTSQL.sql", "INSERT INTO %nrvl.S_PERSONEL (TC, ADI) %s"},
        {"gruplar/001-personel/TRUNCATE_SQL.sql", "DELETE FROM %s.S_PERSONEL"},
        {"gruplar/001-personel/kontrol/01.sql",
         "-- TABLO_ISMI: S_PERSONEL\n-- ACIKLAMA: Personel var mı?\nSELECT 1 FROM "
         "%nrvl.S_PERSONEL"},
        {"gruplar/001-personel/kontrol/02.sql",
         "-- TABLO_ISMI: S_GOREV\n-- ACIKLAMA: Görevler\nSELECT 1 FROM %nrvl.S_GOREV"},
        {"gruplar/001-personel/update/01.sql",
         "-- UPDATEBILGISI: Görev kodları\nUPDATE %nrvl.S_PERSONEL SET GOREVI = 'DR'"},
        {"gruplar/001-personel/update/02.sql",
         "-- UPDATEBILGISI: Adlar\nUPDATE %nrvl.S_PERSONEL SET ADI = upper(ADI)"},
        {"gruplar/002-pasif/grup.ini",
         groupIni({"GRUP_ADI=Pasif Grup", "AKTARIM_SIRA=2", "AKTIF=0"})},
        {"gruplar/003-gizli/grup.ini",
         groupIni({"GRUP_ADI=Gizli Grup", "AKTARIM_SIRA=3", "LISTEDE_GOSTER=0"})},
        // Name order puts 1000 before 200; the transfer order is by number.
        // Depends on none; Personel declares nothing.
        {"gruplar/1000-son/grup.ini",
         groupIni({"GRUP_ADI=Son Grup", "AKTARIM_SIRA=1000", "BAGIMLILIK=-"})},
        {"gruplar/200-hasta/grup.ini",
         groupIni({"GRUP_ADI=Hasta Bilgileri (Şahıs)", "AKTARIM_SIRA=200", "DBBIRLESTIR=1",
                   "ALAN_ISMI=H.KURUM_ID", "IS_PLANI=0", "BAGIMLILIK=1,3"})},
        {"gruplar/200-hasta/DOGRULAMASQL.sql",
         "SELECT H.ID FROM %frm.HASTA H\r\nWHERE NOT EXISTS (SELECT 1 FROM %nrvl.HASTA T "
         "WHERE T.ESKI_ID = H.ID) %dbBirlestir\r\n"},
        {"gruplar/200-hasta/aciklama.txt", "Hastalar; TC'si olmayanlar da.\n"},
        {"gruplar/200-hasta/FIRMASQL.sql",
         "SELECT *\r\nFROM HASTA\r\nWHERE 1 = 1 %dbBirlestir\r\n"},
        {"gruplar/200-hasta/NORVALESQL.sql", "SELECT COUNT(*) FROM HASTA"},
        {"gruplar/200-hasta/UPDATESQL.sql", "UPDATE HASTA SET X = 1"},
        {"gruplar/200-hasta/update/01.sql",
         "-- UPDATEBILGISI: Yaş\nUPDATE %nrvl.HASTA SET YAS = 1"},
        // Numbers, not names, give the order: 9 runs before 10.
        {"kurulum/01.sql", "-- UPDATEBILGISI: Birinci\nCREATE INDEX A ON T (X)"},
        {"kurulum/10.sql", "-- UPDATEBILGISI: Üçüncü\nCREATE INDEX C ON T (Z)"},
        {"kurulum/9.sql", "-- UPDATEBILGISI: İkinci\nCREATE INDEX B ON T (Y)"},
        {"tamamlama/01.sql", "-- UPDATEBILGISI: Vefat\nUPDATE %nrvl.HASTA SET D = 'V'"},
        {"tamamlama/02.sql", "-- UPDATEBILGISI: Aile\nUPDATE %nrvl.S_AILE SET N = 0"},
    };
}

bool write(const QString &root, const Files &files) {
    // The root is made even for an empty list; mkpath also succeeds when the folder already
    // exists.
    if (!QDir().mkpath(root))
        return false;
    for (const auto &[path, bytes] : files) {
        const QString full = QDir(root).filePath(path);
        // Opening a file for writing does not create its parent folders, so they must exist first.
        if (!QDir().mkpath(QFileInfo(full).path()))
            return false;
        QFile file(full);
        // WriteOnly truncates a file that is already there. The first failure ends the call,
        // leaving the files written before it on disk.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

void set(Files &files, const QString &path, const QByteArray &bytes) {
    for (auto &file : files) {
        // The match is on the exact path text, and a replaced file keeps its place in the list.
        if (file.first == path) {
            file.second = bytes;
            return;
        }
    }
    files.append({path, bytes});
}

void remove(Files &files, const QString &path) {
    files.removeIf([&](const QPair<QString, QByteArray> &file) {
        // The added slash keeps the match to whole folder names: removing "gruplar/200" leaves
        // "gruplar/200-hasta/grup.ini" alone.
        return file.first == path || file.first.startsWith(path + QLatin1Char('/'));
    });
}

Files read(const QString &root, const QStringList &except) {
    Files files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QDir::match(except, it.fileName()))
            continue;
        QFile file(path);
        files.append({QDir(root).relativeFilePath(path),
                      file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?")});
    }
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace CatalogueFiles
