/*
 * Keeps one workspace window alive for the length of its modal run and turns exceptions into
 * messages, so the caller receives no result.
 */
#include "UIslemler.h"

#include "AppError.h"
#include "Dialogs.h"

#include <memory>

void AktarimIslemleriAc(int kullaniciId) {
    // Declared outside the try block so that a window whose showing failed is destroyed only after
    // the message has been displayed.
    std::unique_ptr<TFrmAktarimIslemleri> frm;
    try {
        frm = std::make_unique<TFrmAktarimIslemleri>();
        frm->lvKullaniciId = kullaniciId;
        frm->ShowModal();
    } catch (const AppError &e) {
        Dialogs::current().message(e.message());
    } catch (const std::exception &e) {
        Dialogs::current().message(QString::fromUtf8(e.what()));
    }
}
