#include "TIniKayitIslemleri.h"

TIniKayitIslemleri::~TIniKayitIslemleri() = default;
