// The shell's sensor-setup windows, one per window logic.
#include "Linux/gtk/LXInterfaceWindowHost.h"

#include "Linux/gtk/LXInterfaceWindow.h"
#include "Linux/gtk/LXKDXOmbrixInterfaceWindow.h"
#include "Linux/gtk/LXKDXTessaroInterfaceWindow.h"
#include "Linux/gtk/LXShellUtils.h"
#include "Linux/gtk/dialogs/devices/LXKDXGPSGarminInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXOhausScoutProInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXTervolaInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXVantrelInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXWattsUpInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXWendrixInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXZandleInterfaceWindowDlg.h"
#include "app/GKDXInterface.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "dialogs/devices/GKDXGPSGarminInterface.h"
#include "dialogs/devices/GKDXWattsUpInterface.h"

namespace {

LXInterfaceWindowHost::MultiChannelWindowMaker gTessaroMaker = nullptr;
LXInterfaceWindowHost::MultiChannelWindowMaker gOmbrixMaker = nullptr;

// The window of a family whose window binds its own logic class; none, traced, for a logic of
// another class.
template <class TWindow, class TLogic> std::unique_ptr<LXInterfaceWindow> MakeBound(GKDXInterface& logic) {
    if (auto* bound = dynamic_cast<TLogic*>(&logic))
        return std::make_unique<TWindow>(*bound);
    GTRACE(L"LXInterfaceWindowHost: the sensor-setup window logic is not of its family's class");
    return nullptr;
}

// The layout whose size keys choose the family's form.
const wchar_t* NormalLayoutOf(int32_t family) {
    return family == kTypeSourceKDXTessaro ? L"IDD_SENSOR_SETUP_TESSARO" : L"IDD_SENSOR_SETUP_OMBRIX";
}

} // namespace

LXInterfaceWindowHost::LXInterfaceWindowHost() = default;

LXInterfaceWindowHost::~LXInterfaceWindowHost() {
    // Windows still here belong to logics that outlive the host: they lose their controls first.
    for (auto& [logic, window] : fWindows)
        logic->SetPlatformDialog(nullptr);
}

bool LXInterfaceWindowHost::CreateWindow(GKDXInterface& logic, int32_t family) {
    std::unique_ptr<LXInterfaceWindow> window;
    switch (family) {
    case kTypeSourceKDXZandle:
        window = std::make_unique<LXKDXZandleInterfaceWindowDlg>(logic);
        break;
    case kTypeSourceKDXVantrel:
        window = std::make_unique<LXKDXVantrelInterfaceWindowDlg>(logic);
        break;
    case kTypeSourceKDXTervola:
        window = std::make_unique<LXKDXTervolaInterfaceWindowDlg>(logic);
        break;
    case kTypeSourceKDXWendrix:
        window = std::make_unique<LXKDXWendrixInterfaceWindowDlg>(logic);
        break;
    case kTypeSourceKDXOhausScoutPro:
        window = std::make_unique<LXKDXOhausScoutProInterfaceWindowDlg>(logic);
        break;
    case kTypeSourceKDXGPSGarmin:
        window = MakeBound<LXKDXGPSGarminInterfaceWindowDlg, GKDXGPSGarminInterface>(logic);
        if (window == nullptr)
            return false;
        break;
    case kTypeSourceKDXWattsUp:
        window = MakeBound<LXKDXWattsUpInterfaceWindowDlg, GKDXWattsUpInterface>(logic);
        if (window == nullptr)
            return false;
        break;
    case kTypeSourceKDXTessaro:
    case kTypeSourceKDXOmbrix:
    case kTypeSourceKDXOmbrixMini:
        if (MultiChannelWindowMaker maker = family == kTypeSourceKDXTessaro ? gTessaroMaker : gOmbrixMaker)
            window = maker(logic, ChooseSmallForm(NormalLayoutOf(family)));
        if (window == nullptr) {
            GTRACE(L"LXInterfaceWindowHost: no maker of the sensor-setup window of the family " +
                   std::to_wstring(family));
            return false;
        }
        break;
    default:
        GTRACE(L"LXInterfaceWindowHost: no sensor-setup window for the family " + std::to_wstring(family));
        return false;
    }
    logic.SetPlatformDialog(window->GetHandle());
    fWindows[&logic] = std::move(window);
    return true;
}

LXInterfaceWindow* LXInterfaceWindowHost::WindowOf(const GKDXInterface& logic) const {
    const auto found = fWindows.find(&logic);
    return found == fWindows.end() ? nullptr : found->second.get();
}

bool LXInterfaceWindowHost::HasWindow(const GKDXInterface& logic) const {
    return WindowOf(logic) != nullptr;
}

void LXInterfaceWindowHost::ShowWindow(GKDXInterface& logic) {
    if (LXInterfaceWindow* window = WindowOf(logic))
        window->Show();
}

void LXInterfaceWindowHost::HideWindow(GKDXInterface& logic) {
    if (LXInterfaceWindow* window = WindowOf(logic))
        window->hide();
}

bool LXInterfaceWindowHost::IsWindowVisible(const GKDXInterface& logic) const {
    const LXInterfaceWindow* window = WindowOf(logic);
    return window != nullptr && window->is_visible();
}

void LXInterfaceWindowHost::SetWindowSensitive(GKDXInterface& logic, bool sensitive) {
    if (LXInterfaceWindow* window = WindowOf(logic))
        window->EnableControls(sensitive);
}

void LXInterfaceWindowHost::UpdateWindowControls(GKDXInterface& logic) {
    if (LXInterfaceWindow* window = WindowOf(logic))
        window->UpdateControls();
}

void LXInterfaceWindowHost::SetupAnalogCatalog(GKDXInterface& logic,
                                               const std::vector<SSensorRecord>& records,
                                               const std::wstring& title) {
    LXInterfaceWindow* window = WindowOf(logic);
    if (auto* link = dynamic_cast<LXKDXZandleInterfaceWindowDlg*>(window))
        link->SetupSensorCatalog(records, title);
    else if (auto* tessaro = dynamic_cast<LXKDXTessaroInterfaceWindow*>(window))
        tessaro->SetupAnalogSensorCatalog(records, title);
    else if (auto* ombrix = dynamic_cast<LXKDXOmbrixInterfaceWindow*>(window))
        ombrix->SetupAnalogSensorCatalog(records, title);
}

void LXInterfaceWindowHost::SetupDigitalCatalog(GKDXInterface& logic,
                                                const std::vector<SSensorRecord>& records,
                                                const std::wstring& title) {
    LXInterfaceWindow* window = WindowOf(logic);
    if (auto* tessaro = dynamic_cast<LXKDXTessaroInterfaceWindow*>(window))
        tessaro->SetupDigitalSensorCatalog(records, title);
    else if (auto* ombrix = dynamic_cast<LXKDXOmbrixInterfaceWindow*>(window))
        ombrix->SetupDigitalSensorCatalog(records, title);
}

void LXInterfaceWindowHost::UpdateSiteButtons(GKDXInterface& logic) {
    if (auto* window = dynamic_cast<LXKDXMultiChannelInterfaceWindow*>(WindowOf(logic)))
        window->UpdateSiteButtons();
}

bool LXInterfaceWindowHost::ChooseSmallForm(const std::wstring& layout) {
    LXDialog::LoadResources(layout);
    const int32_t width = LXDialog::LayoutDrawnNumber(L"LINUXSX_" + layout + L"_W");
    const int32_t height = LXDialog::LayoutDrawnNumber(L"LINUXSX_" + layout + L"_H");
    return UseSmallScreenLayout(width, height);
}

LXInterfaceWindowHost::MultiChannelWindowMaker
LXInterfaceWindowHost::SetMultiChannelWindowMaker(int32_t family, MultiChannelWindowMaker maker) {
    MultiChannelWindowMaker& slot = family == kTypeSourceKDXTessaro ? gTessaroMaker : gOmbrixMaker;
    MultiChannelWindowMaker previous = slot;
    slot = maker;
    return previous;
}

void LXInterfaceWindowHost::DestroyWindow(GKDXInterface& logic) {
    const auto found = fWindows.find(&logic);
    if (found == fWindows.end())
        return;
    logic.SetPlatformDialog(nullptr);
    // Out of the table first: the window's teardown may ask the host about the logic.
    std::unique_ptr<LXInterfaceWindow> window = std::move(found->second);
    fWindows.erase(found);
}

void InstallInterfaceWindowHost() {
    static LXInterfaceWindowHost host;
    InstallMultiChannelWindowMakers();
    SetKDXInterfaceWindowHost(&host);
}
