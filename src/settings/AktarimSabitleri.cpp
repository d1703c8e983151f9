/*
 * Holds the current record in one function-local static; a read replaces the pointer instead of
 * refilling the record, so holders of an earlier one keep its values.
 */
#include "AktarimSabitleri.h"

#include "IniFile.h"
#include "InstallationSettings.h"

namespace {
std::shared_ptr<TAktarimSabitlerBilgi> &current() {
    static std::shared_ptr<TAktarimSabitlerBilgi> record;
    return record;
}
} // namespace

std::shared_ptr<TAktarimSabitlerBilgi> AktarimSabitleri() { return current(); }

void SetAktarimSabitleri(std::shared_ptr<TAktarimSabitlerBilgi> aKayit) {
    current() = std::move(aKayit);
}

std::shared_ptr<TAktarimSabitlerBilgi> AktarimSabitleriniOku() {
    auto record = std::make_shared<TAktarimSabitlerBilgi>();
    SetAktarimSabitleri(record);
    // No secret keys are set here, since only writes use them.
    const IniFile ini(InstallationSettings::filePath());
    record->SetAlanlariDoldur(ini);
    return record;
}
