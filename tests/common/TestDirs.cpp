/*
 * Reads the variable at each call; the result is empty when it is unset.
 */
#include "TestDirs.h"

#include <QtGlobal>

namespace TestDirs {
QString sourceDir() { return qEnvironmentVariable("AKTARIM_SOURCE_DIR"); }
} // namespace TestDirs
