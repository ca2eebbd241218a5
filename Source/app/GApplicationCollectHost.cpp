// The application's answers to the collection layer and their installation.
#include "app/GApplicationCollectHost.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"

namespace {

GApplicationCollectHost gHost;

} // namespace

void GApplicationCollectHost::Install() {
    SetCollectHost(&gHost);
}

void GApplicationCollectHost::Remove() {
    SetCollectHost(nullptr);
}

double GApplicationCollectHost::GetTemperatureInCelsius() const {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs != nullptr ? prefs->GetTemperatureInCelsius() : GCollectHost::GetTemperatureInCelsius();
}
