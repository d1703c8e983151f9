#pragma once
// The message of the AppError that `call` raises, empty when it raises none.
#include <QString>
#include <functional>

QString messageOf(const std::function<void()> &call);
