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

// Keeps a table from each window logic to the GTK window made for it and passes the host's calls
// on to that window. CreateWindow finds the family's row, which names either a window class or one
// of these two maker slots; a slot is null until SetMultiChannelWindowMaker fills it, so the
// makers must be installed before such a window is created. The logic gets the window's handle as
// its platform dialog, and loses it before DestroyWindow or the host's end deletes the window. A
// call for a logic without a window does nothing, or returns false or null.
LXInterfaceWindowHost::MultiChannelWindowMaker gTessaroMaker = nullptr;
LXInterfaceWindowHost::MultiChannelWindowMaker gOmbrixMaker = nullptr;

// The window of a family whose window binds its own logic class; none, traced, for a logic of
// another class.
template <class TWindow, class TLogic> std::unique_ptr<LXInterfaceWindow> MakeBound(GKDXInterface& logic) {
    // The window's constructor takes the concrete logic class, so the cast decides whether it can
    // be made at all. On null, CreateWindow returns false without a second trace.
    if (auto* bound = dynamic_cast<TLogic*>(&logic))
        return std::make_unique<TWindow>(*bound);
    GTRACE(L"LXInterfaceWindowHost: the sensor-setup window logic is not of its family's class");
    return nullptr;
}

template <class TWindow> std::unique_ptr<LXInterfaceWindow> MakePlain(GKDXInterface& logic) {
    return std::make_unique<TWindow>(logic);
}

// The window of each device family, a row for every family of the family table.
struct SFamilyWindow {
    int32_t family;
    // Makes the window of a family whose window is a class of its own; null for the others.
    std::unique_ptr<LXInterfaceWindow> (*make)(GKDXInterface& logic);
    // A multi-channel family: the maker installed for it, and the layout whose size keys choose the
    // form of its window.
    LXInterfaceWindowHost::MultiChannelWindowMaker* multiChannel;
    const wchar_t* normalLayout;
};

// A row with both pointers null is a known family without a window: HasFamilyRow is true for it,
// while CreateWindow traces and returns false. The multi-channel rows hold the address of a slot,
// not the maker in it, so a maker installed later is found without changing the table.
const SFamilyWindow kFamilyWindows[] = {
    {kTypeSourceKDXTessaro, nullptr, &gTessaroMaker, L"IDD_SENSOR_SETUP_TESSARO"},
    {kTypeSourceKDXZandle, MakePlain<LXKDXZandleInterfaceWindowDlg>, nullptr, nullptr},
    {kTypeSourceKDXChromix, nullptr, nullptr, nullptr},
    {kTypeSourceKDXTervola, MakePlain<LXKDXTervolaInterfaceWindowDlg>, nullptr, nullptr},
    {kTypeSourceKDXVantrel, MakePlain<LXKDXVantrelInterfaceWindowDlg>, nullptr, nullptr},
    {kTypeSourceKDXOhausScoutPro, MakePlain<LXKDXOhausScoutProInterfaceWindowDlg>, nullptr, nullptr},
    {kTypeSourceKDXGPSGarmin, MakeBound<LXKDXGPSGarminInterfaceWindowDlg, GKDXGPSGarminInterface>, nullptr,
     nullptr},
    // The acquisition device's window has no form here.
    {kTypeSourceKDXKorbix, nullptr, nullptr, nullptr},
    // The handheld's maker serves its small sibling as well.
    {kTypeSourceKDXOmbrix, nullptr, &gOmbrixMaker, L"IDD_SENSOR_SETUP_OMBRIX"},
    {kTypeSourceKDXOmbrixMini, nullptr, &gOmbrixMaker, L"IDD_SENSOR_SETUP_OMBRIX"},
    {kTypeSourceKDXSpectrometer, nullptr, nullptr, nullptr},
    {kTypeSourceKDXKGPS, nullptr, nullptr, nullptr},
    {kTypeSourceKDXWattsUp, MakeBound<LXKDXWattsUpInterfaceWindowDlg, GKDXWattsUpInterface>, nullptr,
     nullptr},
    {kTypeSourceKDXWendrix, MakePlain<LXKDXWendrixInterfaceWindowDlg>, nullptr, nullptr},
};

const SFamilyWindow* FindFamilyWindow(int32_t family) {
    for (const SFamilyWindow& row : kFamilyWindows)
        if (row.family == family)
            return &row;
    return nullptr;
}

} // namespace

LXInterfaceWindowHost::LXInterfaceWindowHost() = default;

// The keys are dereferenced here, so every logic still in the table must be alive. The windows
// themselves are deleted with the map, after this body.
LXInterfaceWindowHost::~LXInterfaceWindowHost() {
    // Windows still here belong to logics that outlive the host: they lose their controls first.
    for (auto& [logic, window] : fWindows)
        logic->SetPlatformDialog(nullptr);
}

bool LXInterfaceWindowHost::HasFamilyRow(int32_t family) {
    return FindFamilyWindow(family) != nullptr;
}

// The window goes into the table only once it has been made, so a failure adds no entry. For
// kTypeSourceKDXOmbrixMini, make is null and multiChannel is the address of gOmbrixMaker, so that
// maker is called with the form chosen for IDD_SENSOR_SETUP_OMBRIX.
bool LXInterfaceWindowHost::CreateWindow(GKDXInterface& logic, int32_t family) {
    const SFamilyWindow* row = FindFamilyWindow(family);
    std::unique_ptr<LXInterfaceWindow> window;
    if (row != nullptr && row->make != nullptr) {
        window = row->make(logic);
        if (window == nullptr)
            return false;
    } else if (row != nullptr && row->multiChannel != nullptr) {
        // The layout is read only when a maker is installed. An empty slot and a maker that
        // returns null both end in the trace below.
        if (MultiChannelWindowMaker maker = *row->multiChannel)
            window = maker(logic, ChooseSmallForm(row->normalLayout));
        if (window == nullptr) {
            GTRACE(L"LXInterfaceWindowHost: no maker of the sensor-setup window of the family " +
                   std::to_wstring(family));
            return false;
        }
    } else {
        GTRACE(L"LXInterfaceWindowHost: no sensor-setup window for the family " + std::to_wstring(family));
        return false;
    }
    logic.SetPlatformDialog(window->GetHandle());
    // A second window for the same logic replaces the first, which is deleted here, after the
    // logic already has the new handle. The multi-channel window's destructor clears the handle
    // only if it is its own, so the new one stays.
    fWindows[&logic] = std::move(window);
    return true;
}

// The map's keys are pointers to non-const logics; its std::less<> comparator lets find take the
// const pointer without a cast.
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

// The window stays in the table, so the next ShowWindow brings the same one back, with its
// controls refreshed first.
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

// The window's class decides which catalogue method gets the records. A dynamic_cast of null is
// null, so a logic without a window passes through all three tests just as a window of another
// class does.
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

// The Zandle window has no branch here, so digital records given for it are ignored.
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

// The frame is written only when the logic has a window; on false the caller's rectangle is left
// as it was.
bool LXInterfaceWindowHost::GetWindowFrame(const GKDXInterface& logic, GIntRect& frame) const {
    LXInterfaceWindow* window = WindowOf(logic);
    if (window == nullptr)
        return false;
    frame = window->GetFrameRect();
    return true;
}

void LXInterfaceWindowHost::SetWindowFrame(GKDXInterface& logic, const GIntRect& frame) {
    if (LXInterfaceWindow* window = WindowOf(logic))
        window->SetFrameRect(frame);
}

bool LXInterfaceWindowHost::ChooseSmallForm(const std::wstring& layout) {
    // The layout has to be loaded before its numbers are asked for. For IDD_SENSOR_SETUP_TESSARO
    // the keys read are LINUXSX_IDD_SENSOR_SETUP_TESSARO_W and LINUXSX_IDD_SENSOR_SETUP_TESSARO_H.
    LXDialog::LoadResources(layout);
    const int32_t width = LXDialog::LayoutDrawnNumber(L"LINUXSX_" + layout + L"_W");
    const int32_t height = LXDialog::LayoutDrawnNumber(L"LINUXSX_" + layout + L"_H");
    return UseSmallScreenLayout(width, height);
}

// Returns the maker it replaces, so that a caller can put it back afterwards; null means an empty
// slot or a refused family. The two Ombrix families share one slot, so a maker set for either
// serves both. Windows already made are not touched.
LXInterfaceWindowHost::MultiChannelWindowMaker
LXInterfaceWindowHost::SetMultiChannelWindowMaker(int32_t family, MultiChannelWindowMaker maker) {
    const SFamilyWindow* row = FindFamilyWindow(family);
    if (row == nullptr || row->multiChannel == nullptr) {
        GTRACE(L"LXInterfaceWindowHost: the family " + std::to_wstring(family) +
               L" is no multi-channel family");
        return nullptr;
    }
    MultiChannelWindowMaker& slot = *row->multiChannel;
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
    // The entry is null after the move, so erasing it deletes no window. The window goes when the
    // local pointer leaves scope, and by then WindowOf gives null for the logic.
    fWindows.erase(found);
}

// The host is made at the first call and lives until the program's end. The makers go in before
// the host is handed over, so that the first window asked of it can already be a multi-channel
// one.
void InstallInterfaceWindowHost() {
    static LXInterfaceWindowHost host;
    InstallMultiChannelWindowMakers();
    SetKDXInterfaceWindowHost(&host);
}
