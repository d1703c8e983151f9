#pragma once
// Helpers for tests: the source tree's root and fresh temporary folders.
#include <QString>

namespace TestDirs {
// Root of the source tree (AKTARIM_SOURCE_DIR, set by CTest).
QString sourceDir();
} // namespace TestDirs
