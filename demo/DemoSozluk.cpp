/*
 * Serves the fixed tables that demo data is drawn from: names, places, phone prefixes, drugs,
 * diagnoses, laboratory tests and vaccines. Each table sits in a function-local static, so the
 * first call builds it while other threads wait, and later calls return the same reference. Word
 * lists go through one UTF-8 helper; the record tables start as raw C strings that a lambda turns
 * into Qt structs. The tables hang together by position: diagnoses name drugs by index, weights
 * match blood groups by index, and vaccine ids follow the row order.
 */
#include "DemoSozluk.h"

namespace DemoSozluk {

namespace {
// Decodes each literal as UTF-8, so this source must be compiled with a UTF-8 execution character
// set; in another one, letters such as "ş" or "İ" would come out as wrong characters. The callers
// store the result in a static, so each list is decoded once.
QStringList liste(std::initializer_list<const char *> ogeler) {
    QStringList sonuc;
    sonuc.reserve(qsizetype(ogeler.size()));
    for (const char *oge : ogeler)
        sonuc.append(QString::fromUtf8(oge));
    return sonuc;
}

// EAN-13 with the Turkish prefix 869: twelve digits and the check digit.
QString barkod(int sira) {
    // Seven fixed digits and a five-digit serial padded with zeros make the twelve digits summed
    // below: sira 0 gives 00101 and so the body 869952000101. The padding sets a minimum width and
    // cuts nothing, so sira must not exceed 99898; beyond that the serial has six digits and the
    // code grows to fourteen.
    const QString govde = QStringLiteral("8699520%1").arg(sira + 101, 5, 10, QLatin1Char('0'));
    int toplam = 0;
    // The weights run 1, 3, 1, 3 from the left. In 869952000101 the digits at even i add up to 22
    // and those at odd i to 19, so toplam is 22 + 3 * 19 = 79.
    for (int i = 0; i < 12; ++i)
        toplam += govde.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The check digit lifts the sum to the next multiple of ten: 79 leaves 9, so 1 is appended and
    // the barcode is 8699520001011. The outer remainder serves a sum that is already a multiple of
    // ten, where 10 - 0 would otherwise append two digits instead of a 0.
    return govde + QString::number((10 - toplam % 10) % 10);
}
} // namespace

// The reference stays valid until static destruction at program exit, so callers need no copy. An
// entry is a whole given name, not one word: "Ömer Faruk" and "Ali Rıza" hold a space and must not
// be split on it. "Mes'ut" and "Sa'dettin" hold an apostrophe, so SQL has to bind these names;
// pasted between single quotes they would end the literal early.
const QStringList &erkekAdlari() {
    static const QStringList adlar = liste({
        "Ahmet",    "Mehmet",   "Mustafa", "Ali",    "Hüseyin",    "Hasan",         "İbrahim",
        "İsmail",   "Osman",    "Yusuf",   "Murat",  "Ömer",       "Ramazan",       "Halil",
        "Süleyman", "Abdullah", "Mahmut",  "Salih",  "Kemal",      "Recep",         "Fatih",
        "Emre",     "Burak",    "Serkan",  "Onur",   "Oğuz",       "Cengiz",        "Erkan",
        "Gökhan",   "Tolga",    "Uğur",    "Çağrı",  "Barış",      "Kaan",          "Eren",
        "Yiğit",    "Emir",     "Berat",   "Mert",   "Efe",        "Göktuğ",        "Alp",
        "Doruk",    "Arda",     "Kerem",   "Ege",    "Ömer Faruk", "Muhammed Emin", "Ali Rıza",
        "Şükrü",    "Nurettin", "Necati",  "İlhan",  "Ertuğrul",   "Sadık",         "Tuncay",
        "Erdoğan",  "Şahin",    "Yavuz",   "Mes'ut", "Sa'dettin",  "Cem",           "Levent",
        "Metin",    "Zeki",     "Ferhat",  "Görkem", "Çetin",      "Hakan",         "Sinan",
        "Taner",    "Volkan",
    });
    return adlar;
}

// "İrem" and "Irmak" begin with different letters, the dotted and the dotless I. QString's own
// case conversion does not follow the Turkish rules: "Irmak" lowers to "irmak" and "Elif" rises to
// "ELIF" instead of "ELİF". Code that changes the case of these names has to go through a Turkish
// QLocale.
const QStringList &kadinAdlari() {
    static const QStringList adlar = liste({
        "Fatma",   "Ayşe",   "Emine",   "Hatice",  "Zeynep",     "Elif",     "Meryem",    "Şerife",
        "Zehra",   "Sultan", "Hanife",  "Merve",   "Özlem",      "Esra",     "Yasemin",   "Hülya",
        "Gülşen",  "Songül", "Derya",   "Sevgi",   "Şule",       "Büşra",    "Kübra",     "Tuğba",
        "Ebru",    "Dilek",  "Gül",     "Nurcan",  "Aynur",      "Sibel",    "Çiğdem",    "Gönül",
        "Nazlı",   "İlknur", "Öykü",    "Ecrin",   "Eylül",      "Defne",    "Asya",      "Azra",
        "Nisa",    "Irmak",  "Ela",     "Duru",    "Zeynep Nur", "Ayşe Gül", "Fatma Nur", "Hacer",
        "Naciye",  "Saadet", "Mes'ude", "Sa'adet", "Münevver",   "Şükran",   "Nermin",    "Güler",
        "Perihan", "Türkan", "Nilüfer", "Ceren",   "Pınar",      "Gizem",    "Melike",    "Rabia",
        "İrem",    "Selin",  "Beyza",   "Şeyma",
    });
    return adlar;
}

// Some surnames are also given names in the lists above, such as "Yavuz", "Şahin" and "Gül", so a
// word alone does not tell which list it came from. "Arslan" and "Aslan" are two separate
// surnames, not a duplicate to remove.
const QStringList &soyadlari() {
    static const QStringList adlar = liste({
        "Yılmaz",   "Kaya",      "Demir",     "Şahin",    "Çelik",    "Yıldız",     "Yıldırım",
        "Öztürk",   "Aydın",     "Özdemir",   "Arslan",   "Doğan",    "Kılıç",      "Aslan",
        "Çetin",    "Kara",      "Koç",       "Kurt",     "Özkan",    "Şimşek",     "Polat",
        "Özcan",    "Korkmaz",   "Çakır",     "Erdoğan",  "Yavuz",    "Can",        "Acar",
        "Şen",      "Aktaş",     "Güler",     "Yalçın",   "Güneş",    "Bozkurt",    "Bulut",
        "Keskin",   "Ünal",      "Turan",     "Gül",      "Özer",     "Işık",       "Kaplan",
        "Avcı",     "Sarı",      "Tekin",     "Taş",      "Köse",     "Yüksel",     "Ateş",
        "Aksoy",    "Karataş",   "Çiftçi",    "Uçar",     "Türkmen",  "Ağaoğlu",    "Karakuş",
        "Tunç",     "Ekinci",    "Başaran",   "Erdem",    "Uysal",    "Bayram",     "Akbulut",
        "Gündoğdu", "Çağlayan",  "Öğüt",      "Işıkçı",   "Küçük",    "Büyükşahin", "Dağdelen",
        "Sa'doğlu", "Gümüşoğlu", "Çobanoğlu", "Karaağaç", "İnce",     "Özgür",      "Şentürk",
        "Ilgaz",    "Ünlü",      "Soylu",     "Akgül",    "Kahraman", "Toprak",     "Akın",
        "Demirci",  "Erol",      "Sönmez",    "Uzun",     "Kalkan",
    });
    return adlar;
}

// "Ankara" fills four of the 28 entries. In an even draw by index the repetition works as a
// weight: 4 in 28, or one in seven, against 1 in 28 for each other place. Removing the duplicates
// would level that share.
const QStringList &dogumYerleri() {
    static const QStringList yerler = liste({
        "Ankara",    "Ankara",     "Ankara",  "Ankara",    "İstanbul", "İzmir",     "Konya",
        "Kırşehir",  "Çorum",      "Yozgat",  "Kastamonu", "Sivas",    "Erzurum",   "Kırıkkale",
        "Çankırı",   "Eskişehir",  "Kayseri", "Samsun",    "Trabzon",  "Malatya",   "Bolu",
        "Şanlıurfa", "Diyarbakır", "Muğla",   "Ağrı",      "Iğdır",    "Gümüşhane", "Niğde",
    });
    return yerler;
}

const QStringList &mahalleler() {
    static const QStringList yerler = liste({
        "Ayrancı Mah.",
        "Bahçelievler Mah.",
        "Çukurambar Mah.",
        "Dikmen Mah.",
        "Emek Mah.",
        "Kavaklıdere Mah.",
        "Öveçler Mah.",
        "Balgat Mah.",
        "Harbiye Mah.",
        "İlkadım Mah.",
        "Mustafa Kemal Mah.",
        "Sağlık Mah.",
        "Cevizlidere Mah.",
        "Keklikpınarı Mah.",
        "Ehlibeyt Mah.",
        "Aşağı Öveçler Mah.",
    });
    return yerler;
}

// The kind of street is part of the entry because it varies: "Bulvarı", "Cad." or "Sok.". Entries
// may hold digits and inner full stops, as "1071. Sok." and "Öveçler 4. Cad." do, so neither marks
// where the street ends and a house number begins.
const QStringList &sokaklar() {
    static const QStringList yerler = liste({
        "Atatürk Bulvarı",
        "Gazi Mustafa Kemal Bulvarı",
        "Şehit Cevdet Özdemir Cad.",
        "Cinnah Cad.",
        "Hoşdere Cad.",
        "Turan Güneş Bulvarı",
        "Dikmen Cad.",
        "1071. Sok.",
        "Gökkuşağı Sok.",
        "Çiçek Sok.",
        "Ilgaz Sok.",
        "Karanfil Sok.",
        "Şehit Öğretmen Ali'nin Sok.",
        "Gül Sok.",
        "Menekşe Sok.",
        "Kızılırmak Cad.",
        "Ahmet Haşim Cad.",
        "Mevlana Bulvarı",
        "Öveçler 4. Cad.",
        "Ümit Sok.",
    });
    return yerler;
}

const QStringList &apartmanlar() {
    static const QStringList yerler = liste({
        "",
        "",
        "",
        "Gül Apt.",
        "Yıldız Apt.",
        "Başkent'in Yıldızı Sitesi",
        "Huzur Apt.",
        "Kardeşler Apt.",
        "Öğretmenler Sitesi",
        "Çamlık Konutları",
        "Şafak Apt.",
        "Ilıca Apt.",
    });
    return yerler;
}

// The position is the key: kanGrubuAgirliklari() holds the weight of the entry with the same
// index, so both lists need the same length and order. The 0 groups are spelled with the digit,
// not the letter O, which matters when comparing with text from elsewhere.
const QStringList &kanGruplari() {
    static const QStringList gruplar =
        liste({"A Rh+", "A Rh-", "B Rh+", "B Rh-", "AB Rh+", "AB Rh-", "0 Rh+", "0 Rh-"});
    return gruplar;
}

// The weights add up to 100 and so read as percentages, though DemoRastgele::agirlikli() takes any
// relative weights. It scales a number in [0, 1) by the sum and takes off one weight after
// another: a draw of 0.5 gives 50, less 37 is 13, less 6 is 7, and 7 is below 15, so index 2 comes
// back, "B Rh+" in kanGruplari().
const QList<double> &kanGrubuAgirliklari() {
    static const QList<double> agirliklar = {37, 6, 15, 2.5, 7, 1, 29, 2.5};
    return agirliklar;
}

// The prefixes are text because the leading zero counts: as a number, 0532 would become 532. Each
// has four characters, which leaves seven digits to complete an eleven-digit Turkish mobile
// number.
const QStringList &gsmOnekleri() {
    static const QStringList onekler =
        liste({"0530", "0532", "0533", "0535", "0536", "0538", "0539", "0541", "0542", "0543",
               "0544", "0545", "0505", "0506", "0507", "0551", "0552", "0553", "0554", "0555"});
    return onekler;
}

// A drug's position is its identity for tanilar(), whose rows list drugs by index. New drugs
// therefore belong at the end: a row put in earlier would make the diagnoses point at the
// neighbours of their drugs, and would also move barcodes, since barkod() is fed the same
// position. The 42 rows have the indexes 0 to 41.
const QList<Ilac> &ilaclar() {
    struct Ham {
        const char *ad, *madde, *atc, *doz, *sekil, *tur;
    };
    // Some names hold a percent sign and a digit, such as "Fusidik Asit %2 Krem 15 g".
    // QString::arg() takes %1 and %2 for place markers, so text that already contains such a name
    // must not go through a further arg() call. The prescription type is NORMAL in all but the
    // last two rows.
    static const Ham ham[] = {
        {"Parasetamol 500 mg 20 Tablet", "Parasetamol", "N02BE01", "3x1", "Ağızdan", "NORMAL"},
        {"İbuprofen 400 mg 20 Film Tablet", "İbuprofen", "M01AE01", "2x1", "Ağızdan", "NORMAL"},
        {"Amoksisilin+Klavulanik Asit 1000 mg 14 Tablet", "Amoksisilin, klavulanik asit", "J01CR02",
         "2x1", "Ağızdan", "NORMAL"},
        {"Azitromisin 500 mg 3 Tablet", "Azitromisin", "J01FA10", "1x1", "Ağızdan", "NORMAL"},
        {"Sefuroksim Aksetil 500 mg 10 Tablet", "Sefuroksim", "J01DC02", "2x1", "Ağızdan",
         "NORMAL"},
        {"Desloratadin 5 mg 20 Tablet", "Desloratadin", "R06AX27", "1x1", "Ağızdan", "NORMAL"},
        {"Amlodipin 5 mg 30 Tablet", "Amlodipin", "C08CA01", "1x1", "Ağızdan", "NORMAL"},
        {"Ramipril 5 mg 28 Tablet", "Ramipril", "C09AA05", "1x1", "Ağızdan", "NORMAL"},
        {"Losartan Potasyum 50 mg 28 Tablet", "Losartan", "C09CA01", "1x1", "Ağızdan", "NORMAL"},
        {"Valsartan+Hidroklorotiyazid 160/12,5 mg 28 Tablet", "Valsartan, hidroklorotiyazid",
         "C09DA03", "1x1", "Ağızdan", "NORMAL"},
        {"Metformin HCl 1000 mg 100 Film Tablet", "Metformin", "A10BA02", "2x1", "Ağızdan",
         "NORMAL"},
        {"Gliklazid 60 mg 30 Tablet", "Gliklazid", "A10BB09", "1x1", "Ağızdan", "NORMAL"},
        {"Atorvastatin 20 mg 30 Tablet", "Atorvastatin", "C10AA05", "1x1", "Ağızdan", "NORMAL"},
        {"Pantoprazol 40 mg 28 Tablet", "Pantoprazol", "A02BC02", "1x1", "Ağızdan", "NORMAL"},
        {"Omeprazol 20 mg 28 Kapsül", "Omeprazol", "A02BC01", "1x1", "Ağızdan", "NORMAL"},
        {"Salbutamol 100 mcg İnhaler", "Salbutamol", "R03AC02", "2x2 puf", "Solunum yoluyla",
         "NORMAL"},
        {"Budesonid+Formoterol 160/4,5 mcg İnhaler", "Budesonid, formoterol", "R03AK07", "2x1 puf",
         "Solunum yoluyla", "NORMAL"},
        {"Levotiroksin Sodyum 50 mcg 50 Tablet", "Levotiroksin", "H03AA01", "1x1", "Ağızdan",
         "NORMAL"},
        {"Demir(II) Sülfat 80 mg 30 Tablet", "Demir(II) sülfat", "B03AA07", "1x1", "Ağızdan",
         "NORMAL"},
        {"Folik Asit 5 mg 20 Tablet", "Folik asit", "B03BB01", "1x1", "Ağızdan", "NORMAL"},
        {"Kolekalsiferol 50.000 IU Oral Solüsyon", "Kolekalsiferol", "A11CC05", "Haftada 1",
         "Ağızdan", "NORMAL"},
        {"Naproksen Sodyum 550 mg 20 Tablet", "Naproksen", "M01AE02", "2x1", "Ağızdan", "NORMAL"},
        {"Tiyokolşikosid 4 mg 20 Kapsül", "Tiyokolşikosid", "M03BX05", "2x1", "Ağızdan", "NORMAL"},
        {"Sertralin 50 mg 28 Tablet", "Sertralin", "N06AB06", "1x1", "Ağızdan", "NORMAL"},
        {"Essitalopram 10 mg 28 Tablet", "Essitalopram", "N06AB10", "1x1", "Ağızdan", "NORMAL"},
        {"Asetilsalisilik Asit 100 mg 30 Tablet", "Asetilsalisilik asit", "B01AC06", "1x1",
         "Ağızdan", "NORMAL"},
        {"Klopidogrel 75 mg 28 Tablet", "Klopidogrel", "B01AC04", "1x1", "Ağızdan", "NORMAL"},
        {"Metoprolol Süksinat 50 mg 20 Tablet", "Metoprolol", "C07AB02", "1x1", "Ağızdan",
         "NORMAL"},
        {"Flurbiprofen 8,75 mg 16 Pastil", "Flurbiprofen", "R02AX01", "3x1", "Ağız içi", "NORMAL"},
        {"Mometazon Furoat 50 mcg Nazal Sprey", "Mometazon", "R01AD09", "1x2 sıkım", "Burun içi",
         "NORMAL"},
        {"Siprofloksasin 500 mg 14 Tablet", "Siprofloksasin", "J01MA02", "2x1", "Ağızdan",
         "NORMAL"},
        {"Fosfomisin Trometamol 3 g Granül", "Fosfomisin", "J01XX01", "Tek doz", "Ağızdan",
         "NORMAL"},
        {"Parasetamol 120 mg/5 ml Şurup 150 ml", "Parasetamol", "N02BE01", "4x5 ml", "Ağızdan",
         "NORMAL"},
        {"İbuprofen 100 mg/5 ml Süspansiyon 100 ml", "İbuprofen", "M01AE01", "3x5 ml", "Ağızdan",
         "NORMAL"},
        {"Amoksisilin 250 mg/5 ml Süspansiyon 100 ml", "Amoksisilin", "J01CA04", "3x5 ml",
         "Ağızdan", "NORMAL"},
        {"Oral Rehidrasyon Tuzu Toz 10 Poşet", "Elektrolitler", "A07CA", "Her ishalden sonra",
         "Ağızdan", "NORMAL"},
        {"Fusidik Asit %2 Krem 15 g", "Fusidik asit", "D06AX01", "2x1", "Cilt üzerine", "NORMAL"},
        {"Hidrokortizon Asetat %1 Krem 20 g", "Hidrokortizon", "D07AA02", "2x1", "Cilt üzerine",
         "NORMAL"},
        {"Tobramisin %0,3 Göz Damlası 5 ml", "Tobramisin", "S01AA12", "4x1 damla", "Göze",
         "NORMAL"},
        {"İnsülin Glarjin 100 IU/ml Kalem", "İnsülin glarjin", "A10AE04", "1x20 IU", "Deri altına",
         "NORMAL"},
        {"Alprazolam 0,5 mg 50 Tablet", "Alprazolam", "N05BA12", "2x1", "Ağızdan", "YESIL"},
        {"Metilfenidat 10 mg 30 Tablet", "Metilfenidat", "N06BA04", "1x1", "Ağızdan", "KIRMIZI"},
    };
    static const QList<Ilac> liste = [] {
        QList<Ilac> sonuc;
        int sira = 0;
        // sira rises with each row, so index 0 gets the serial 00101 and index 41 gets 00142. The
        // braces fill Ilac by position, and as its fields are all strings, two swapped columns
        // would still compile and show up only as wrong data.
        for (const Ham &h : ham)
            sonuc.append({barkod(sira++), QString::fromUtf8(h.ad), QString::fromUtf8(h.madde),
                          QString::fromUtf8(h.atc), QString::fromUtf8(h.doz),
                          QString::fromUtf8(h.sekil), QString::fromUtf8(h.tur)});
        return sonuc;
    }();
    return liste;
}

// The rows form three groups: acute diagnoses with a positive weight, then seven chronic ones with
// weight 0, then three for follow-up visits, also with weight 0 but not chronic. A draw weighted
// by agirlik gives a share to the first group alone, so a new acute row needs a positive weight.
// The weights add up to 115.5, not 100: with every row eligible, J06.9 with its 14 would come up
// in about 12 of 100 draws.
const QList<Tani> &tanilar() {
    struct Ham {
        const char *kod, *ad;
        bool sozlukte, kronik;
        int yasEnAz, yasEnCok;
        char cinsiyet;
        double agirlik;
        int yilBas, yilSon;
        const char *sikayet, *bulgu;
        QList<int> ilaclar;
    };
    // Both age limits are in years; F90.0, for one, spans 6 to 17. U07.1 is the only row with a
    // span of years, 2020 to 2022, and the only one with sozlukte false. The drug indexes are not
    // checked against ilaclar() here: {0, 33} means the paracetamol tablet and the ibuprofen
    // suspension, and an index above 41 would fail only where it is used. An empty list means no
    // usual drug, so callers must test for it before picking one.
    static const Ham ham[] = {
        {"J06.9",
         "Akut üst solunum yolu enfeksiyonu",
         true,
         false,
         0,
         120,
         ' ',
         14,
         0,
         0,
         "Boğaz ağrısı, burun akıntısı, halsizlik",
         "Farenks hiperemik, akciğer sesleri doğal",
         {0, 1, 28, 5}},
        {"J02.9",
         "Akut farenjit",
         true,
         false,
         3,
         120,
         ' ',
         9,
         0,
         0,
         "Boğaz ağrısı, yutkunma güçlüğü, ateş",
         "Tonsiller hipertrofik ve hiperemik",
         {2, 0, 28}},
        {"J03.9",
         "Akut tonsillit",
         true,
         false,
         3,
         60,
         ' ',
         4,
         0,
         0,
         "Ateş, boğaz ağrısı",
         "Tonsillerde eksuda",
         {2, 3, 0}},
        {"J00",
         "Akut nazofarenjit (soğuk algınlığı)",
         true,
         false,
         0,
         12,
         ' ',
         8,
         0,
         0,
         "Burun akıntısı, öksürük",
         "Burun mukozası ödemli",
         {32, 33}},
        {"H66.9",
         "Otitis media",
         true,
         false,
         0,
         12,
         ' ',
         3,
         0,
         0,
         "Kulak ağrısı, huzursuzluk",
         "Timpan zar hiperemik, bombe",
         {34, 32}},
        {"J20.9",
         "Akut bronşit",
         true,
         false,
         0,
         120,
         ' ',
         5,
         0,
         0,
         "Öksürük, balgam",
         "Dinlemekle yaygın ronküs",
         {3, 15, 0}},
        {"J18.9",
         "Pnömoni",
         true,
         false,
         0,
         120,
         ' ',
         1,
         0,
         0,
         "Ateş, öksürük, nefes darlığı",
         "Sağ akciğer bazalinde ral",
         {4, 3, 0}},
        {"J30.4",
         "Alerjik rinit",
         true,
         false,
         5,
         70,
         ' ',
         4,
         0,
         0,
         "Hapşırık, burun kaşıntısı, burun tıkanıklığı",
         "Burun mukozası soluk, ödemli",
         {5, 29}},
        {"K21.9",
         "Gastro-özofageal reflü hastalığı",
         true,
         false,
         18,
         120,
         ' ',
         4,
         0,
         0,
         "Mide yanması, ekşime",
         "Epigastrik hassasiyet",
         {13, 14}},
        {"K29.7",
         "Gastrit",
         true,
         false,
         16,
         120,
         ' ',
         4,
         0,
         0,
         "Karın ağrısı, hazımsızlık",
         "Epigastrik hassasiyet",
         {14, 13}},
        {"A09",
         "Gastroenterit ve kolit",
         true,
         false,
         0,
         120,
         ' ',
         5,
         0,
         0,
         "İshal, bulantı, kusma",
         "Barsak sesleri artmış",
         {35, 0}},
        {"N39.0",
         "İdrar yolu enfeksiyonu",
         true,
         false,
         2,
         120,
         'K',
         5,
         0,
         0,
         "İdrarda yanma, sık idrara çıkma",
         "Suprapubik hassasiyet",
         {30, 31}},
        {"M54.5",
         "Bel ağrısı",
         true,
         false,
         18,
         120,
         ' ',
         6,
         0,
         0,
         "Bel ağrısı",
         "Lomber paravertebral kaslarda hassasiyet",
         {21, 22, 1}},
        {"M17.9",
         "Gonartroz",
         true,
         false,
         50,
         120,
         ' ',
         3,
         0,
         0,
         "Diz ağrısı, merdivende zorlanma",
         "Dizde krepitasyon",
         {21, 0}},
        {"M79.1", "Miyalji", true, false, 16, 120, ' ', 3, 0, 0, "Kas ağrısı", nullptr, {1, 22}},
        {"R51",
         "Baş ağrısı",
         true,
         false,
         8,
         120,
         ' ',
         4,
         0,
         0,
         "Baş ağrısı",
         "Nörolojik muayene doğal",
         {0, 1}},
        {"R10.4", "Karın ağrısı", true, false, 3, 120, ' ', 2, 0, 0, "Karın ağrısı", nullptr, {14}},
        {"B34.9",
         "Viral enfeksiyon",
         true,
         false,
         0,
         120,
         ' ',
         4,
         0,
         0,
         "Ateş, halsizlik",
         nullptr,
         {0, 33}},
        {"H10.9",
         "Konjonktivit",
         true,
         false,
         0,
         120,
         ' ',
         2,
         0,
         0,
         "Gözde kızarıklık, çapaklanma",
         "Konjonktivalar hiperemik",
         {38}},
        {"L30.9",
         "Dermatit",
         true,
         false,
         0,
         120,
         ' ',
         2,
         0,
         0,
         "Kaşıntı, kızarıklık",
         "Eritemli, skuamlı lezyonlar",
         {37, 5}},
        {"L08.9",
         "Deri enfeksiyonu",
         true,
         false,
         0,
         120,
         ' ',
         1,
         0,
         0,
         "Yara, kızarıklık",
         "Lokal ısı artışı",
         {36}},
        {"F41.9",
         "Anksiyete bozukluğu",
         true,
         false,
         18,
         120,
         ' ',
         2,
         0,
         0,
         "Sıkıntı, uykusuzluk, çarpıntı",
         nullptr,
         {24, 40}},
        {"F32.9",
         "Depresif epizod",
         true,
         false,
         18,
         120,
         ' ',
         2,
         0,
         0,
         "İsteksizlik, mutsuzluk",
         nullptr,
         {23, 24}},
        {"D50.9",
         "Demir eksikliği anemisi",
         true,
         false,
         1,
         120,
         'K',
         3,
         0,
         0,
         "Halsizlik, çabuk yorulma",
         "Konjonktivalar soluk",
         {18, 19}},
        {"E55.9",
         "D vitamini eksikliği",
         true,
         false,
         1,
         120,
         ' ',
         3,
         0,
         0,
         "Yaygın vücut ağrısı, halsizlik",
         nullptr,
         {20}},
        {"Z00.0",
         "Genel tıbbi muayene",
         true,
         false,
         18,
         120,
         ' ',
         5,
         0,
         0,
         "Periyodik sağlık muayenesi",
         "Sistem muayeneleri doğal",
         {}},
        {"Z71.3",
         "Diyet danışmanlığı ve gözetimi",
         true,
         false,
         10,
         120,
         ' ',
         1,
         0,
         0,
         "Kilo verme isteği",
         nullptr,
         {}},
        {"U07.1",
         "COVID-19, virüs tanımlanmış",
         false,
         false,
         0,
         120,
         ' ',
         6,
         2020,
         2022,
         "Ateş, öksürük, tat ve koku kaybı",
         "Dinlemekle doğal",
         {0}},
        {"F90.0",
         "Dikkat eksikliği ve hiperaktivite bozukluğu",
         true,
         false,
         6,
         17,
         ' ',
         0.5,
         0,
         0,
         "Okulda dikkat dağınıklığı",
         nullptr,
         {41}},
        // Chronic conditions: the weight is unused; patients carry them (see the generator).
        {"I10",
         "Esansiyel (primer) hipertansiyon",
         true,
         true,
         30,
         120,
         ' ',
         0,
         0,
         0,
         "Tansiyon kontrolü",
         "TA yüksek seyrediyor",
         {6, 7, 8, 9, 25}},
        {"E11.9",
         "Tip 2 diabetes mellitus, komplikasyonsuz",
         true,
         true,
         30,
         120,
         ' ',
         0,
         0,
         0,
         "Şeker kontrolü, ağız kuruluğu",
         nullptr,
         {10, 11, 39}},
        {"E78.5",
         "Hiperlipidemi",
         true,
         true,
         30,
         120,
         ' ',
         0,
         0,
         0,
         "Kolesterol kontrolü",
         nullptr,
         {12}},
        {"J45.9",
         "Astım",
         true,
         true,
         5,
         120,
         ' ',
         0,
         0,
         0,
         "Nefes darlığı, hışıltı",
         "Ekspiryum uzamış, sibilan ronküs",
         {15, 16}},
        {"E03.9",
         "Hipotiroidi",
         true,
         true,
         20,
         120,
         'K',
         0,
         0,
         0,
         "Halsizlik, kilo alma",
         nullptr,
         {17}},
        {"I25.9",
         "Kronik iskemik kalp hastalığı",
         true,
         true,
         50,
         120,
         ' ',
         0,
         0,
         0,
         "Göğüs ağrısı kontrolü",
         nullptr,
         {25, 26, 27, 12}},
        {"E66.9", "Obezite", true, true, 18, 120, ' ', 0, 0, 0, "Kilo kontrolü", nullptr, {}},
        // Visits of the follow-up programmes.
        {"Z00.1",
         "Çocuk sağlığı rutin muayenesi",
         true,
         false,
         0,
         6,
         ' ',
         0,
         0,
         0,
         "Rutin çocuk izlemi",
         "Büyüme ve gelişme yaşına uygun",
         {20}},
        {"Z34.9",
         "Normal gebeliğin gözetimi",
         true,
         false,
         15,
         50,
         'K',
         0,
         0,
         0,
         "Gebelik izlemi",
         "Gebelik haftasıyla uyumlu",
         {19, 18}},
        {"Z23", "Aşılama gereksinimi", true, false, 0, 120, ' ', 0, 0, 0, "Aşı", nullptr, {}},
    };
    static const QList<Tani> liste = [] {
        QList<Tani> sonuc;
        // A null complaint or finding becomes a null QString, so isNull() tells a missing text
        // from a present one; M79.1 has no finding. The sex goes through QLatin1Char because Qt's
        // build macros can switch off the conversion of a bare char to QChar.
        for (const Ham &h : ham)
            sonuc.append({QString::fromUtf8(h.kod), QString::fromUtf8(h.ad), h.sozlukte, h.kronik,
                          h.yasEnAz, h.yasEnCok, QChar(QLatin1Char(h.cinsiyet)), h.agirlik,
                          h.yilBas, h.yilSon, h.sikayet ? QString::fromUtf8(h.sikayet) : QString(),
                          h.bulgu ? QString::fromUtf8(h.bulgu) : QString(), h.ilaclar});
        return sonuc;
    }();
    return liste;
}

// The comparison is exact and respects case: "I10" gives 29, while "i10" or a bare "J20" gives -1.
// The first match wins, so a code entered twice would hide its later row. With 39 rows a linear
// scan is enough. An index holds for the whole run, but inserting a row changes those after it, so
// the code is the better thing to store.
int taniSirasi(const QString &kod) {
    const QList<Tani> &liste = tanilar();
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (liste.at(i).kod == kod)
            return int(i);
    return -1;
}

// ortalama and sapma fit the parameters of DemoRastgele::normal(). The deviation can be larger
// than the mean: one deviation below the mean CRP is 4 - 5 = -1, so a drawn value needs a lower
// bound before it can pass for a result. A mean may also lie outside the reference, as VITD does
// with 19 against 30-100.
const QList<Tetkik> &tetkikler() {
    struct Ham {
        const char *kod, *ad, *birim, *referans;
        double ortalama, sapma;
        int basamak;
    };
    static const Ham ham[] = {
        {"HGB", "Hemoglobin", "g/dL", "12-16", 13.6, 1.4, 1},
        {"GLU", "Açlık kan şekeri", "mg/dL", "70-100", 96, 14, 0},
        {"HBA1C", "HbA1c", "%", "4-5,6", 5.5, 0.4, 1},
        {"TKOL", "Total kolesterol", "mg/dL", "<200", 196, 34, 0},
        {"LDL", "LDL kolesterol", "mg/dL", "<130", 121, 30, 0},
        {"HDL", "HDL kolesterol", "mg/dL", ">40", 49, 11, 0},
        {"TG", "Trigliserid", "mg/dL", "<150", 138, 55, 0},
        {"KRE", "Kreatinin", "mg/dL", "0,6-1,2", 0.88, 0.18, 2},
        {"ALT", "Alanin aminotransferaz", "U/L", "0-40", 24, 10, 0},
        {"TSH", "TSH", "mIU/L", "0,4-4", 2.1, 1.1, 2},
        {"FERR", "Ferritin", "ng/mL", "15-150", 58, 38, 0},
        {"B12", "Vitamin B12", "pg/mL", "200-900", 352, 120, 0},
        {"VITD", "25-OH Vitamin D", "ng/mL", "30-100", 19, 9, 1},
        {"CRP", "C-reaktif protein", "mg/L", "0-5", 4, 5, 1},
        {"TIT", "Tam idrar tetkiki", nullptr, nullptr, 0, 0, -1},
    };
    static const QList<Tetkik> liste = [] {
        QList<Tetkik> sonuc;
        for (const Ham &h : ham)
            sonuc.append({QString::fromUtf8(h.kod), QString::fromUtf8(h.ad),
                          h.birim ? QString::fromUtf8(h.birim) : QString(),
                          h.referans ? QString::fromUtf8(h.referans) : QString(), h.ortalama,
                          h.sapma, h.basamak});
        return sonuc;
    }();
    return liste;
}

// Works like taniSirasi(): "TSH" gives 9 and "tsh" gives -1. The -1 has to be tested before it
// reaches QList::at(), which checks its index only by an assertion that release builds leave out.
int tetkikSirasi(const QString &kod) {
    const QList<Tetkik> &liste = tetkikler();
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (liste.at(i).kod == kod)
            return int(i);
    return -1;
}

const QList<Asi> &asilar() {
    static const QList<Asi> liste = [] {
        const struct {
            const char *kod, *ad;
        } ham[] = {
            {"HEPB", "Hepatit B Aşısı"},
            {"BCG", "BCG (Verem) Aşısı"},
            {"KARMA5", "DaBT-İPA-Hib (Beşli Karma) Aşısı"},
            {"KPA", "Konjuge Pnömokok Aşısı"},
            {"OPA", "Oral Polio Aşısı"},
            {"KKK", "Kızamık-Kızamıkçık-Kabakulak Aşısı"},
            {"SUCICEGI", "Suçiçeği Aşısı"},
            {"HEPA", "Hepatit A Aşısı"},
            {"KARMA4", "DaBT-İPA (Dörtlü Karma) Aşısı"},
            {"TD", "Tetanoz-Difteri Aşısı"},
            {"GRIP", "İnfluenza (Grip) Aşısı"},
            {"KUDUZ", "Kuduz Aşısı"},
        };
        QList<Asi> sonuc;
        // Ids start at 1 and follow the rows, so HEPB is 1, KARMA5 is 3 and KUDUZ is 12, and
        // asilar().at(id - 1) finds the vaccine of an id. New vaccines belong at the end; a row
        // put in between would renumber those after it.
        int id = 1;
        for (const auto &h : ham)
            sonuc.append({id++, QString::fromUtf8(h.kod), QString::fromUtf8(h.ad)});
        return sonuc;
    }();
    return liste;
}

} // namespace DemoSozluk
