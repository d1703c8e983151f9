#pragma once
// Writes a catalogue folder of the demo firm with as many groups as asked, for benchmarks of the
// all-groups transfer. The base is the demo firm's own catalogue folder (demo/katalog/<dialect>/,
// read from disk when the folder is written); the result has the same format, set-up and
// completion statements and dialect. The groups whose source query carries `%dbBirlestir`
// (examinations, diagnoses, prescriptions and their drugs, vaccinations, lab results) are split
// into date slices of the records' own date (calendar months, or runs of months when fewer
// slices are asked) that fill the same target table; their whole-table group is left out, so
// every source row is moved by exactly one group. The first slice has no lower bound and the last
// no upper bound, so rows outside the practice's years are moved too. Each slice carries the
// group's check queries narrowed to its own months, so a second run passes over exactly the slices
// whose rows the target holds.
// Holds only the base folder's path; any thread.
#include <QString>

class DemoKatalogUretici {
public:
    // The months the demo practice's records span (2013-01 to 2024-12).
    static constexpr int IlkYil = 2013;
    static constexpr int AySayisi = 144;
    // Folder names carry AKTARIM_SIRA in three digits.
    static constexpr int EnCokGrup = 999;

    // `ornekKlasor`: a catalogue folder of the demo firm (demo/katalog/sqlite or .../postgresql).
    explicit DemoKatalogUretici(const QString &ornekKlasor);

    // The number of groups of the base catalogue (nothing split) and the most a folder can hold
    // (every splittable group per month, capped by EnCokGrup). Raise AppError when the base
    // folder cannot be read, lacks a splittable group or has one without a check query that can
    // be narrowed to a slice (demo/katalog/README.md).
    int enAzGrup() const;
    int enCokGrupSayisi() const;

    // Writes a catalogue of exactly `grupSayisi` groups into `klasor`, which must be missing or
    // empty. Raises AppError (and writes nothing) when the number is out of range or the folder
    // is not empty; a failing write raises AppError naming the file.
    void yaz(const QString &klasor, int grupSayisi) const;

private:
    QString m_ornekKlasor;
};
