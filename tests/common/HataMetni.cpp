/*
 * Turns a raised AppError into its text; other exceptions pass through.
 */
#include "HataMetni.h"

#include "AppError.h"

QString messageOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const AppError &e) {
        return e.message();
    }
    return {};
}
