#pragma once
// Base of the records that are read from a settings file: each says in IniOku which keys it reads.
// A record belongs to whoever made it; user-interface thread.
class IniFile;

class TIniKayitIslemleri {
public:
    TIniKayitIslemleri() = default;
    TIniKayitIslemleri(const TIniKayitIslemleri &) = default;
    TIniKayitIslemleri &operator=(const TIniKayitIslemleri &) = default;
    virtual ~TIniKayitIslemleri();

    // Reads the record's values from `aIniFiles`.
    virtual void IniOku(const IniFile &aIniFiles) = 0;
};
