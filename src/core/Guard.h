#pragma once
// Runs the body of an entry point from the event loop (a slot or event handler) and shows any
// error that escapes it on the general error display, so that no exception leaves a slot.
#include "AppError.h"
#include "Dialogs.h"

#include <exception>
#include <utility>

template <typename F> bool guarded(F &&body) noexcept {
    try {
        std::forward<F>(body)();
        return true;
    } catch (const AppError &e) {
        Dialogs::current().generalError(e.message());
    } catch (const std::exception &e) {
        Dialogs::current().generalError(QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs::current().generalError(QStringLiteral("Beklenmeyen hata"));
    }
    return false;
}
