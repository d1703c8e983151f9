/*
 * Chooses which service carries a call. Each createProcedureService overload asks the one shared
 * factory slot first and falls back to the network or embedded service only when it is empty, so
 * an installed factory also keeps the settings from being read.
 */
#include "ProcedureService.h"

#include "EmbeddedProcedureService.h"
#include "InstallationSettings.h"
#include "NetworkProcedureService.h"

namespace {
// The slot is built on first use, so it is ready even for a caller that runs during static
// initialisation.
ProcedureServiceFactory &installedFactory() {
    static ProcedureServiceFactory factory;
    return factory;
}
} // namespace

std::unique_ptr<ProcedureService> createProcedureService() {
    if (const ProcedureServiceFactory &factory = installedFactory())
        return factory();
    // Read anew on every call, so a change by the administration command takes effect at once.
    return createProcedureService(InstallationSettings::readService());
}

std::unique_ptr<ProcedureService> createProcedureService(const ServiceSettings &settings) {
    if (const ProcedureServiceFactory &factory = installedFactory())
        return factory();
    // A non-empty address wins even when a central database is set too.
    if (!settings.address.isEmpty())
        return std::make_unique<NetworkProcedureService>(settings);
    return std::make_unique<EmbeddedProcedureService>(settings.centralDatabase);
}

std::unique_ptr<ProcedureService> createProcedureService(const QString &centralDatabase) {
    if (const ProcedureServiceFactory &factory = installedFactory())
        return factory();
    return std::make_unique<EmbeddedProcedureService>(centralDatabase);
}

ProcedureServiceFactory installProcedureServiceFactory(ProcedureServiceFactory factory) {
    ProcedureServiceFactory previous = std::move(installedFactory());
    // A moved-from std::function has an unspecified value, so this assignment is needed even when
    // `factory` is empty.
    installedFactory() = std::move(factory);
    return previous;
}
