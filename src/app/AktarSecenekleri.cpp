/*
 * Turns the arguments of the command "aktar" into an AktarSecenekleri or throws an AppError with a
 * Turkish message. One option table serves the test whether the command is named, the search for a
 * help request, the parsing itself and the option part of the help text. istendi looks at the raw
 * arguments without checking them; oku answers a help request, refuses passwords, parses, and then
 * checks the options against one another. No state lives between calls, since the functions that
 * need the table build it anew.
 */
#include "AktarSecenekleri.h"

#include "AktarimAyarlari.h"
#include "AppError.h"
#include "KomutSatiri.h"

namespace {
// The single source for the options. The second field names the value; an empty one marks a plain
// switch, and istendi relies on that to know whether the next argument belongs to the option. The
// texts go into the help as they stand.
KomutSatiri komutSatiri() {
    using S = KomutSatiri::Secenek;
    return KomutSatiri({
        S{{QStringLiteral("ayarlar")},
          QStringLiteral("DOSYA"),
          QStringLiteral("Ayarlar dosyası (varsayılan: programın yanındaki Ayarlar.INI; orası "
                         "yazılamıyorsa kullanıcının ayar klasöründeki).")},
        S{{QStringLiteral("kullanici")},
          QStringLiteral("AD"),
          QStringLiteral("Oturum açan kullanıcının giriş adı (zorunlu).")},
        S{{QStringLiteral("sifre-dosyasi")},
          QStringLiteral("DOSYA"),
          QStringLiteral("Şifreyi standart girdi yerine bu dosyanın ilk satırından okur.")},
        S{{QStringLiteral("firma")},
          QStringLiteral("NO"),
          QStringLiteral("Aktarılacak firmanın numarası (varsayılan: ayarlar dosyasındaki "
                         "firma; o da yoksa firma listesinin ilki).")},
        S{{QStringLiteral("grup")},
          QStringLiteral("NO[,NO...]"),
          QStringLiteral("Yalnız bu numaralı grupları, katalogdaki sıralarıyla çalıştırır; "
                         "birden çok kez verilebilir.")},
        S{{QStringLiteral("temizle")},
          QString(),
          QStringLiteral("Aktarım yerine temizleme: her grubun temizleme komutunu çalıştırır.")},
        S{{QStringLiteral("db-birlestir")},
          QString(),
          QStringLiteral("Db Birleştir: birleştirilen gruplar yalnız --baslangic ile --bitis "
                         "arasındaki kayıtları aktarır.")},
        S{{QStringLiteral("baslangic")},
          QStringLiteral("TARİH"),
          QStringLiteral("Birleştirmenin başlangıç tarihi (yyyy-AA-gg).")},
        S{{QStringLiteral("bitis")},
          QStringLiteral("TARİH"),
          QStringLiteral("Birleştirmenin bitiş tarihi (yyyy-AA-gg).")},
        S{{QStringLiteral("sonuc")},
          QStringLiteral("DOSYA"),
          QStringLiteral("Sonucu JSON olarak bu dosyaya yazar ve her gruptan sonra yeniler; "
                         "yarıda kalan bir çalışma --devam ile sürdürülür.")},
        S{{QStringLiteral("devam")},
          QStringLiteral("DOSYA"),
          QStringLiteral("Bu sonuç dosyasındaki çalışmayı aynı firma ve seçeneklerle sürdürür: "
                         "yalnız başarısız olan ve sırası gelmemiş gruplar çalışır. Sonuç, "
                         "--sonuc verilmezse aynı dosyaya yazılır.")},
        S{{QStringLiteral("katalog-degisti-olsa-da")},
          QString(),
          QStringLiteral("--devam ile: katalog, sürdürülen çalışma başladığından beri "
                         "değişmiş olsa da sürdürür.")},
        S{{QStringLiteral("paralel")},
          QStringLiteral("N"),
          QStringLiteral("Bir aktarımda aynı anda en çok N grup çalışır, bağımlılıkların "
                         "izin verdiği sırayla (varsayılan: ayarlar dosyasındaki [Aktarim] "
                         "Paralel, o da yoksa 1). Klasör sunucusunda her zaman 1.")},
        S{{QStringLiteral("kuru")},
          QString(),
          QStringLiteral("Hiçbir şeyi çalıştırmaz: gönderilecek komutları sırasıyla ve nereye "
                         "gideceğiyle (hedef, kaynak, servis) yazar.")},
        S{{QStringLiteral("json")},
          QString(),
          QStringLiteral("Sonucu tablo yerine JSON olarak yazar.")},
        S{{QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("?")},
          QString(),
          QStringLiteral("Bu yardımı gösterir.")},
    });
}

// The whole text has to fit yyyy-MM-dd and be a real day: "2024-02-30" and "1.2.2024" both give an
// invalid QDate and are refused. `secenek` serves the message alone.
QDate tarihOku(const QString &metin, const QString &secenek) {
    const QDate tarih = QDate::fromString(metin, AktarKomutu::TarihBicimi);
    if (!tarih.isValid())
        throw AppError(QStringLiteral("%1 için geçersiz tarih: \"%2\" (yyyy-AA-gg bekleniyor)")
                           .arg(secenek, metin));
    return tarih;
}

// Takes a positive decimal number, with blanks around it allowed. An empty text, "12a", "0", "-3"
// and a number too large for 64 bits are all refused, so callers need no range check of their own.
qint64 numaraOku(const QString &metin, const QString &ne) {
    bool ok = false;
    const qint64 no = metin.trimmed().toLongLong(&ok);
    if (!ok || no <= 0)
        throw AppError(QStringLiteral("Geçersiz %1 numarası: \"%2\"").arg(ne, metin));
    return no;
}

// Searches the raw arguments instead of parsing them, so help is still given when another argument
// is wrong or --kullanici is absent.
bool yardimIstendi(const QStringList &argumanlar) {
    const KomutSatiri k = komutSatiri();
    for (const QString &a : argumanlar.mid(1)) {
        // What follows "--" is an operand, even if it looks like --help.
        if (a == QLatin1String("--"))
            return false;
        const KomutSatiri::Secenek *s = k.bul(a);
        // All spellings of an option share one table entry, so comparing its first name covers "h"
        // and "?" as well. "help" must therefore stay first in that entry.
        if (s && s->adlar.first() == QLatin1String("help"))
            return true;
    }
    return false;
}
} // namespace

namespace AktarKomutu {
// Walks to the first operand and compares it with the command's name. With "--ayarlar x.ini aktar"
// the option at 1 takes the value at 2, and the operand found at 3 gives true; "x.ini" is never
// mistaken for the command.
bool istendi(const QStringList &aArgumanlar) {
    const KomutSatiri k = komutSatiri();
    for (qsizetype i = 1; i < aArgumanlar.size(); ++i) {
        const QString &a = aArgumanlar.at(i);
        // The argument after "--" is the operand even if it begins with a dash. When "--" comes
        // last, value() yields an empty string and the answer is false.
        if (a == QLatin1String("--"))
            return aArgumanlar.value(i + 1) == Adi;
        // A lone "-" is not an option and counts as the first operand.
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            const KomutSatiri::Secenek *s = k.bul(a);
            // The value stands in the next argument unless it is attached with "=", as in
            // "--ayarlar=x.ini", where nothing more may be skipped. An option the table does not
            // know is passed over alone.
            if (s && !s->degerAdi.isEmpty() && !a.contains(QLatin1Char('=')))
                ++i;
            continue;
        }
        return a == Adi;
    }
    return false;
}

// The order matters: help comes before any check, the password refusal before the parser, and the
// rules between options after the single values they compare. Any breach throws, so a caller never
// receives a half-checked result.
AktarSecenekleri oku(const QStringList &aArgumanlar) {
    AktarSecenekleri s;
    if (yardimIstendi(aArgumanlar)) {
        s.yardim = true;
        return s;
    }
    // The password is read from standard input or a file only: a command line is seen by every
    // user of the machine and kept in shell histories.
    for (const QString &a : aArgumanlar.mid(1)) {
        // Done before k.oku so that a password option is answered with this advice. The message
        // leaves out the argument, so the password is not repeated in the output.
        if (a == QLatin1String("--sifre") || a.startsWith(QLatin1String("--sifre=")) ||
            a == QLatin1String("--password") || a.startsWith(QLatin1String("--password=")))
            throw AppError(QStringLiteral("Şifre komut satırında verilemez: standart girdiden "
                                          "bir satır olarak ya da --sifre-dosyasi ile verin."));
    }

    KomutSatiri k = komutSatiri();
    // Fills k from the arguments; the var, deger, degerler and konumsal calls below read what it
    // found.
    k.oku(aArgumanlar);
    // The command's name must be the one and only operand. For "aktar foo bar" the message names
    // "foo bar", the operands after the first.
    if (k.konumsal() != QStringList{Adi})
        throw AppError(QStringLiteral("Beklenmeyen bağımsız değişken: %1")
                           .arg(k.konumsal().mid(1).join(QLatin1Char(' '))));

    s.ayarlar = k.deger(QStringLiteral("ayarlar"));
    s.kullanici = k.deger(QStringLiteral("kullanici"));
    s.sifreDosyasi = k.deger(QStringLiteral("sifre-dosyasi"));
    s.temizle = k.var(QStringLiteral("temizle"));
    s.json = k.var(QStringLiteral("json"));
    s.kuru = k.var(QStringLiteral("kuru"));
    s.sonucDosyasi = k.deger(QStringLiteral("sonuc"));
    s.devamDosyasi = k.deger(QStringLiteral("devam"));
    s.katalogDegistiOlsaDa = k.var(QStringLiteral("katalog-degisti-olsa-da"));
    if (k.var(QStringLiteral("paralel")))
        s.paralel = ParalelSayisi(k.deger(QStringLiteral("paralel")), QStringLiteral("--paralel"));
    if (s.katalogDegistiOlsaDa && s.devamDosyasi.isEmpty())
        throw AppError(QStringLiteral("--katalog-degisti-olsa-da yalnız --devam ile verilir."));
    if (!k.var(QStringLiteral("kullanici")))
        throw AppError(QStringLiteral("--kullanici verilmedi."));
    // The number is read and written back, so "007" is kept as "7" and a non-empty firma is always
    // plain decimal digits. Without the option it stays empty.
    if (k.var(QStringLiteral("firma")))
        s.firma =
            QString::number(numaraOku(k.deger(QStringLiteral("firma")), QStringLiteral("firma")));
    // Repeated options and comma lists add up: "--grup 5,3 --grup 3,8" gives 5, 3, 8. An empty
    // part, as in "5,,3" or after a trailing comma, is refused by numaraOku instead of being
    // ignored.
    for (const QString &deger : k.degerler(QStringLiteral("grup"))) {
        for (const QString &parca : deger.split(QLatin1Char(','))) {
            const qint64 no = numaraOku(parca, QStringLiteral("grup"));
            if (!s.gruplar.contains(no))
                s.gruplar.append(no);
        }
    }
    s.dbBirlestir = k.var(QStringLiteral("db-birlestir"));
    const bool baslangic = k.var(QStringLiteral("baslangic"));
    const bool bitis = k.var(QStringLiteral("bitis"));
    // Both ends of the range are required, and equal dates pass, which gives a range of one day.
    // The dates are read only in this branch, so they stay invalid in a run without merging.
    if (s.dbBirlestir) {
        if (!baslangic || !bitis)
            throw AppError(QStringLiteral("--db-birlestir için --baslangic ve --bitis gerekli."));
        s.baslangic = tarihOku(k.deger(QStringLiteral("baslangic")), QStringLiteral("--baslangic"));
        s.bitis = tarihOku(k.deger(QStringLiteral("bitis")), QStringLiteral("--bitis"));
        if (s.bitis < s.baslangic)
            throw AppError(QStringLiteral("Bitiş tarihi başlangıç tarihinden önce."));
    } else if (baslangic || bitis) {
        // Dates without --db-birlestir are refused, not dropped; otherwise a full transfer could
        // be taken for one limited to the range.
        throw AppError(QStringLiteral("--baslangic ve --bitis yalnız --db-birlestir ile verilir."));
    }
    if (!s.devamDosyasi.isEmpty() && !s.gruplar.isEmpty())
        throw AppError(QStringLiteral("--grup ile --devam birlikte verilemez: sürdürülen çalışma "
                                      "kendi gruplarını çalıştırır."));
    // Asks whether the option was given, apart from the default taken from --devam below. A dry
    // run may still name --devam; sonucDosyasi then stays empty, so the resumed file is not set as
    // the output.
    if (s.kuru && k.var(QStringLiteral("sonuc")))
        throw AppError(QStringLiteral("--kuru ile --sonuc birlikte verilemez: kuru çalışmanın "
                                      "sürdürülecek bir sonucu yoktur."));
    // A resumed run goes on writing the file it resumes.
    if (s.sonucDosyasi.isEmpty() && !s.kuru)
        s.sonucDosyasi = s.devamDosyasi;
    return s;
}

// The option list comes from the table, so a new entry shows up here by itself. The usage line and
// the exit statuses are fixed text and have to be changed by hand together with the code that
// returns them.
QString yardimMetni() {
    return QStringLiteral(
               "Kullanım: aktarim [--ayarlar DOSYA] aktar --kullanici AD [seçenekler]\n"
               "\n"
               "Firmanın aktarım gruplarını pencere açmadan çalıştırır: kurulum komutları,\n"
               "gruplar (katalog sırasıyla), tamamlama komutları, hekim kaydı. Şifre standart\n"
               "girdiden bir satır olarak ya da --sifre-dosyasi ile okunur. Günlük standart\n"
               "çıktıya, iletiler ve ilerleme standart hataya yazılır.\n"
               "\n"
               "Seçenekler:\n") +
           komutSatiri().secenekYardimi() +
           QStringLiteral("\n"
                          "Çıkış durumları:\n"
                          "  0    her grup ve her komut başarılı\n"
                          "  1    çalışma bitti ama bir grup ya da komut başarısız, ya da bir "
                          "hata\n"
                          "       çalışmayı kesti\n"
                          "  2    çalışma başlamadı (seçenek, şifre, oturum, yetki, firma, grup,\n"
                          "       bağlantı ya da hekim)\n"
                          "  130  Ctrl+C (SIGINT) ile iptal edildi\n"
                          "  143  SIGTERM ile iptal edildi\n"
                          "\n"
                          "Ortam değişkenleri:\n") +
           ortamDegiskenleri();
}

// yardimMetni appends this list as its last part. Descriptions begin after 28 characters and
// continuation lines are padded to the same width, so a new variable has to keep that spacing.
QString ortamDegiskenleri() {
    return QStringLiteral(
        "  AKTARIM_ODBC_DRIVER       SQL Server için FreeTDS yerine kullanılacak ODBC\n"
        "                            sürücüsü (adı ya da kitaplığının yolu)\n"
        "  TDSVER                    FreeTDS'in TDS sürümü (7.4 ya da sonrası)\n"
        "  PGPASSFILE                PostgreSQL şifre dosyası (varsayılan ~/.pgpass)\n"
        "  XDG_CONFIG_HOME           ayarların ve şifre koruma anahtarının klasörü\n"
        "                            (varsayılan ~/.config; Windows'ta APPDATA)\n");
}
} // namespace AktarKomutu
