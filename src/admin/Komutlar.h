#pragma once
// The subcommands of aktarim-yonet, one function each, grouped in one source file per kind of
// record they change; run() chooses one from the command line. Each returns the exit status and
// raises AppError for bad input. Main thread.
#include <QStringList>
#include <memory>

class QCoreApplication;

namespace Yonet {
// The application object for the command line `argv`: a console application, but a GUI one on
// the offscreen platform (unless another is named) for a subcommand that draws (rapor), whose
// fonts need it.
std::unique_ptr<QCoreApplication> application(int &argc, char **argv);
// The whole command line (the program's name first); prints and returns the exit status.
int run(const QStringList &arguments);

// Operators and rights (KullaniciKomutlari.cpp).
int kullaniciEkle(const QStringList &arguments);
int yetkiVer(const QStringList &arguments);
int yetkiTanimla(const QStringList &arguments);
int gorusTamamla(const QStringList &arguments);
int kullaniciPasif(const QStringList &arguments);
int kullaniciAktif(const QStringList &arguments);
int sifreSifirla(const QStringList &arguments);
// Firms and catalogues (FirmaKomutlari.cpp).
int firmaEkle(const QStringList &arguments);
int katalogAl(const QStringList &arguments);
int katalogVer(const QStringList &arguments);
int degisiklikIsteyenEkle(const QStringList &arguments);
int degisiklikIstegi(const QStringList &arguments);
// The central database, its installations and the service (KurulumKomutlari.cpp).
int olustur(const QStringList &arguments);
int surum(const QStringList &arguments);
int hedefSifre(const QStringList &arguments);
int kurulumEkle(const QStringList &arguments);
int servisAyarla(const QStringList &arguments);
int kurulumIptal(const QStringList &arguments);
// The lists of operators, firms, rights and installations (ListeKomutlari.cpp).
int kullaniciListele(const QStringList &arguments);
int firmaListele(const QStringList &arguments);
int yetkiListele(const QStringList &arguments);
int kurulumListele(const QStringList &arguments);
// The demo (DemoKomutu.cpp), the move (TasiKomutu.cpp), one call (CagirKomutu.cpp).
int demo(const QStringList &arguments);
int tasi(const QStringList &arguments);
int cagir(const QStringList &arguments);
// The run history (GecmisKomutu.cpp) and a run's report as a PDF (RaporKomutu.cpp).
int gecmis(const QStringList &arguments);
int rapor(const QStringList &arguments);
} // namespace Yonet
