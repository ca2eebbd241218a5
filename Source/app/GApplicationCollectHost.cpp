// The application's answers to the collection layer and their installation.
#include "app/GApplicationCollectHost.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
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

bool GApplicationCollectHost::GetDocumentVersionText(std::wstring& version) const {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    if (document == nullptr)
        return false;
    version = document->GetVersionText();
    return true;
}

int GApplicationCollectHost::GetDocumentCreatorApplication() const {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    return document != nullptr ? document->GetCreatorApp() : GCollectHost::GetDocumentCreatorApplication();
}

bool GApplicationCollectHost::IsMDLiveReadoutsEnabled() const {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs != nullptr ? prefs->m_bEnableMDLiveReadouts : GCollectHost::IsMDLiveReadoutsEnabled();
}

void GApplicationCollectHost::ClearUndoAndRedo() {
    if (GApplicationBrain* app = GetApplicationBrain())
        app->ClearUndoAndRedo();
}
