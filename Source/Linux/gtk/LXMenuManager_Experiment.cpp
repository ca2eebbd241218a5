// The Experiment menu's generated entries: connect, disconnect, set-up window, remote set-up, remote
// data, calibrate and change-units entries rebuilt from the data-collection brain, and their handlers.
#include "Linux/gtk/LXMenuManager.h"

#include "Linux/gtk/LXMainWindow.h"

#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "app/GMenuDispatcher.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SChangeUnitsRequest.h"
#include "collect/framework/GKDXSource.h"
#include "collect/gps/GKDXGPSSource.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/temperature/GKDXTervolaSource.h"
#include "collect/usblink/GKDXZandleSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "devices/GFTDISerialDevice.h"

#include <glibmm/main.h>
#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/toggleaction.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr const char* kSourceFile = "LXMenuManager";

// The mini interfaces' remote-data entries; no menu code or other list uses this prefix.
constexpr const char* kRemoteMiniPrefix = "RMin";

GKDXBrain* CurrentBrain() {
    GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr ? app->GetKDXBrainObject() : nullptr;
}

// The menu manager's own diagnostics go to standard output.
void PrintLine(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// The port texts of a family's connect entries, in the order of the brain's list for the family.
template <void (*list)(bool, std::vector<std::wstring>*, std::vector<int32_t>*), bool asMenuText = true>
std::vector<std::wstring> MenuPortTexts() {
    std::vector<std::wstring> names;
    std::vector<int32_t> kinds;
    list(asMenuText, &names, &kinds);
    for (std::wstring& name : names)
        name = GetSerialPortText(name);
    return names;
}

template <bool mini> std::vector<std::wstring> HandheldPortTexts() {
    std::vector<std::wstring> names;
    std::vector<int32_t> kinds;
    GKDXOmbrixBaseSource::GetUnusedPortsOfType(mini, true, &names, &kinds);
    for (std::wstring& name : names)
        name = GetSerialPortText(name);
    return names;
}

// The free ports, then the receivers whose stored data can be retrieved.
std::vector<std::wstring> GPSPortTexts() {
    std::vector<std::wstring> names;
    std::vector<int32_t> kinds;
    std::vector<std::wstring> remote;
    GKDXGPSSource::GetRemoteRetrievalNames(true, &names, &kinds, &remote, nullptr);
    for (std::wstring& name : names)
        name = GetSerialPortText(name);
    names.insert(names.end(), remote.begin(), remote.end());
    return names;
}

std::vector<std::wstring> BalancePortTexts() {
    std::vector<std::wstring> names;
    std::vector<int32_t> kinds;
    GKDXOhausScoutProSource::GetUnusedPorts(&names, &kinds);
    for (std::wstring& name : names)
        name = GetSerialPortText(name);
    return names;
}

// The Experiment menu's entries of each device family, a row for every family of the family table,
// in menu order: its connect list (none: the family has no connect entries here) with the port texts
// it lists, and its list of devices to retrieve stored data from, with the prefix of its entries.
struct SFamilyMenu {
    int32_t family;
    const char* connectCode;
    std::vector<std::wstring> (*portTexts)();
    const char* remoteCode;
    const char* remotePrefix;
};

const SFamilyMenu kFamilyMenus[] = {
    {kTypeSourceKDXZandle, "EZan", MenuPortTexts<GKDXZandleSource::GetUnusedPorts>, nullptr, nullptr},
    {kTypeSourceKDXVantrel, "EVan", MenuPortTexts<GKDXVantrelSource::GetUnusedPorts>, nullptr, nullptr},
    {kTypeSourceKDXTervola, "EZeT", MenuPortTexts<GKDXTervolaSource::GetUnusedPorts>, nullptr, nullptr},
    {kTypeSourceKDXGPSGarmin, "EGPS", GPSPortTexts, nullptr, nullptr},
    {kTypeSourceKDXTessaro, "ETes", MenuPortTexts<GKDXTessaroSource::GetUnusedPorts>, "RTes", "RTez"},
    {kTypeSourceKDXOhausScoutPro, "EOHa", BalancePortTexts, nullptr, nullptr},
    {kTypeSourceKDXWattsUp, "WUCn", MenuPortTexts<GKDXWattsUpSource::GetUnusedPorts, false>, nullptr,
     nullptr},
    // The handheld's remote-data entries are named by the older interface's remote-data code.
    {kTypeSourceKDXOmbrix, "EOXU", HandheldPortTexts<false>, "ROX_", "RTes"},
    {kTypeSourceKDXOmbrixMini, "EOXM", HandheldPortTexts<true>, "ROX0", kRemoteMiniPrefix},
    {kTypeSourceKDXChromix, nullptr, nullptr, nullptr, nullptr},
    {kTypeSourceKDXKorbix, nullptr, nullptr, nullptr, nullptr},
    {kTypeSourceKDXSpectrometer, nullptr, nullptr, nullptr, nullptr},
    {kTypeSourceKDXKGPS, nullptr, nullptr, nullptr, nullptr},
    {kTypeSourceKDXWendrix, nullptr, nullptr, nullptr, nullptr},
};

// The descriptions of the open sources that can be set up for remote collection, with their IDs.
std::vector<uint32_t> RemoteSetupIDs(const GKDXBrain& brain, std::vector<std::wstring>* descriptions) {
    std::vector<uint32_t> ids;
    for (uint32_t id : brain.GetRemoteSetupSourceIDs(0))
        if (const GKDXSource* source = brain.GetSourceByID(id)) {
            ids.push_back(id);
            if (descriptions != nullptr)
                descriptions->push_back(source->GetSourceDescription(false));
        }
    return ids;
}

void TraceGone(const char* function, uint32_t position) {
    Trace(L"The entry's position " + std::to_wstring(position) + L" is no longer in its list", kSourceFile,
          function, __LINE__);
}
} // namespace

bool LXMenuManager::HasFamilyMenuRow(int32_t family) {
    return std::any_of(std::begin(kFamilyMenus), std::end(kFamilyMenus),
                       [family](const SFamilyMenu& row) { return row.family == family; });
}

void LXMenuManager::SetActionSensitive(const std::string& name, bool sensitive) {
    if (Glib::RefPtr<Gtk::Action> action = GetAction(name))
        action->set_sensitive(sensitive);
}

void LXMenuManager::SetCommandSensitive(const std::wstring& code, bool sensitive) {
    SetActionSensitive(WideToUTF8String(code), sensitive);
}

void LXMenuManager::DisableCollectCommand() {
    SetCommandSensitive(L"Coll", false);
}

void LXMenuManager::EnableCollectCommand() {
    SetCommandSensitive(L"Coll", true);
}

namespace {
// One rebuild's additions to the UI: entries are appended under the sub-menu's placeholder; a code
// without one (not dynamic in the menu file) gets none of its entries shown.
class ExperimentEntries {
public:
    ExperimentEntries(LXMenuManager& menus, bool enabled) : fMenus(menus), fEnabled(enabled) {}

    std::string PlaceOf(const std::string& code) const {
        const auto place = fMenus.placeholderPaths.find(code);
        return place != fMenus.placeholderPaths.end() ? place->second : std::string();
    }

    // A plain entry per text, named prefix + position; an action made by an earlier rebuild keeps its
    // handler (bound to the same position) and takes the new label.
    void AddList(const std::string& code, const std::string& prefix, const std::vector<std::wstring>& texts,
                 const std::function<sigc::slot<void>(uint32_t)>& handler) {
        const std::string place = PlaceOf(code);
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string name = prefix + std::to_string(i);
            Glib::RefPtr<Gtk::Action> action =
                GetOrCreate(name, LXMenuManager::MenuLabelText(texts[i]), handler(static_cast<uint32_t>(i)));
            action->set_sensitive(fEnabled);
            Add(place, name, Gtk::UI_MANAGER_MENUITEM);
        }
    }

    Glib::RefPtr<Gtk::Action> GetOrCreate(const std::string& name, const std::string& label,
                                          const sigc::slot<void>& handler, bool withHandler = true) {
        Glib::RefPtr<Gtk::Action> action = fMenus.actionGroup->get_action(name);
        if (action) {
            if (action->property_label().get_value() != label)
                action->property_label() = label;
            return action;
        }
        action = Gtk::Action::create(name, label, "");
        LXMenuManager::MarkGeneratedItem(action);
        if (withHandler)
            fMenus.actionGroup->add(action, handler);
        else
            fMenus.actionGroup->add(action);
        return action;
    }

    void Add(const std::string& place, const std::string& name, Gtk::UIManagerItemType kind) {
        if (!place.empty())
            fMenus.uiManager->add_ui(fMenus.experimentMenusMergeId, place, name, name, kind, false);
    }

private:
    LXMenuManager& fMenus;
    const bool fEnabled;
};
} // namespace

bool LXMenuManager::SetupExperimentMenus() {
    if (!uiManager)
        return false;
    GKDXBrain* brain = CurrentBrain();
    if (brain == nullptr) {
        if (experimentMenusMergeId != 0)
            uiManager->remove_ui(experimentMenusMergeId);
        fExperimentShown.clear();
        return false;
    }
    const bool enabled = !brain->IsCollecting() && !brain->IsAnyFirmwareUpdateRunning();
    if (Glib::RefPtr<Gtk::Action> extend = GetAction("ExCo")) {
        const std::string label = WideToUTF8String(GetExtendCollectionMenuText(brain->GetCollectionRecord()));
        if (extend->property_label().get_value() != label)
            extend->property_label() = label;
    }

    // The lists of this moment, in menu order.
    struct SList {
        const char* code;
        std::string prefix;
        int32_t sourceType; // the connect entries'; 0 for the others
        void (LXMenuManager::*handler)(uint32_t);
        std::vector<std::wstring> texts;
    };
    std::vector<SList> lists;
    for (const SFamilyMenu& row : kFamilyMenus)
        if (row.connectCode != nullptr)
            lists.push_back({row.connectCode, row.connectCode, row.family, nullptr, row.portTexts()});
    const std::vector<std::wstring> descriptions = brain->GetSourceDescriptions(0);
    lists.push_back({"DisC", "DisC", 0, &LXMenuManager::DisconnectSensorHandler, descriptions});
    lists.push_back({"KDXs", "KDXs", 0, &LXMenuManager::SetupSensorHandler, descriptions});
    std::vector<std::wstring> remote;
    RemoteSetupIDs(*brain, &remote);
    lists.push_back({"RMst", "RMst", 0, &LXMenuManager::RemoteSetupHandler, remote});
    for (const SFamilyMenu& row : kFamilyMenus)
        if (row.remoteCode != nullptr)
            lists.push_back({row.remoteCode, row.remotePrefix, row.family, nullptr, row.portTexts()});
    lists.push_back({"Calb", "Calb", 0, &LXMenuManager::CalibrateSensorHandler,
                     brain->GetSensorDisplayNames(brain->GetCalibratableSensors())});
    const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(GKDXBrain::kSensorsWithConversions);
    const std::vector<std::wstring> sensorNames = brain->GetSensorNames(GKDXBrain::kSensorsWithConversions);
    const size_t unitMenus = std::min(sensors.size(), sensorNames.size());
    std::vector<std::wstring> sensorUnits;
    std::vector<std::vector<std::wstring>> sensorConversions;
    for (size_t i = 0; i < unitMenus; ++i) {
        sensorUnits.push_back(sensors[i]->GetUnits());
        sensorConversions.push_back(sensors[i]->GetDisplayedConversionNames());
    }

    // The fixed commands on the open sources; the state refresh that ran before set them by its table.
    SetCommandSensitive(L"EDiA", !descriptions.empty());
    for (const wchar_t* code : {L"ESIA", L"EHIA", L"EADS"})
        SetCommandSensitive(code, !descriptions.empty());

    // Unchanged entries stay as they are: rebuilt at every refresh, a sub-menu the user has open
    // (a sensor's units) would be destroyed under the pointer twice a second.
    std::vector<std::wstring> shown = {enabled ? L"enabled" : L"disabled"};
    for (const SList& list : lists) {
        shown.push_back(UTF8ToWideString(list.code));
        shown.insert(shown.end(), list.texts.begin(), list.texts.end());
    }
    for (size_t i = 0; i < unitMenus; ++i) {
        shown.push_back(std::to_wstring(reinterpret_cast<uintptr_t>(sensors[i])));
        shown.push_back(sensorNames[i]);
        shown.push_back(sensorUnits[i]);
        shown.insert(shown.end(), sensorConversions[i].begin(), sensorConversions[i].end());
    }
    if (experimentMenusMergeId != 0 && shown == fExperimentShown)
        return false;
    // Rebuilt while the person is in one of its lists (a probe of a plugged adapter ended, a device
    // was plugged), the list would lose its items under the pointer and close: the change shows
    // once no list is open, at the latest at the menu's next opening.
    if (experimentMenusMergeId != 0 && IsExperimentListOpen()) {
        RebuildExperimentMenusWhenClosed();
        return false;
    }
    fExperimentRebuildWaiting = false;
    fExperimentShown = shown;

    if (experimentMenusMergeId != 0) {
        uiManager->remove_ui(experimentMenusMergeId);
        uiManager->ensure_update(); // the old items let go of their actions
    }
    experimentMenusMergeId = uiManager->new_merge_id();
    ExperimentEntries entries(*this, enabled);
    for (const SList& list : lists) {
        const int32_t sourceType = list.sourceType;
        const auto handler = list.handler;
        entries.AddList(
            list.code, list.prefix, list.texts, [this, sourceType, handler](uint32_t i) -> sigc::slot<void> {
                if (handler == nullptr)
                    return sigc::bind(sigc::mem_fun(*this, &LXMenuManager::ConnectInterfaceHandler),
                                      sourceType, i);
                return sigc::bind(sigc::mem_fun(*this, handler), i);
            });
    }

    // One sub-menu per sensor with unit conversions; its toggles are made anew at every rebuild with
    // the sensor and the check mark of that moment.
    const std::string unitsPlace = entries.PlaceOf("CUni");
    for (size_t i = 0; i < unitMenus; ++i) {
        const std::string name = "CUni" + std::to_string(i);
        entries.GetOrCreate(name, MenuLabelText(sensorNames[i]), sigc::slot<void>(), false)
            ->set_sensitive(true);
        entries.Add(unitsPlace, name, Gtk::UI_MANAGER_MENU);
        const std::string subPlace = unitsPlace.empty() ? std::string() : unitsPlace + "/" + name;
        for (size_t j = 0; j < sensorConversions[i].size(); ++j) {
            const std::wstring& conversion = sensorConversions[i][j];
            const std::string entry = name + "_" + std::to_string(j);
            if (Glib::RefPtr<Gtk::Action> old = actionGroup->get_action(entry))
                actionGroup->remove(old);
            Glib::RefPtr<Gtk::ToggleAction> toggle =
                Gtk::ToggleAction::create(entry, MenuLabelText(conversion), "", conversion == sensorUnits[i]);
            MarkGeneratedItem(toggle);
            actionGroup->add(toggle,
                             sigc::bind(sigc::mem_fun(*this, &LXMenuManager::ChangeSensorUnitsHandler),
                                        sensors[i], static_cast<uint32_t>(j)));
            toggle->set_sensitive(enabled);
            entries.Add(subPlace, entry, Gtk::UI_MANAGER_MENUITEM);
        }
    }
    uiManager->ensure_update();
    return true;
}

std::vector<Gtk::Menu*> LXMenuManager::ExperimentListMenus() {
    std::vector<Gtk::Menu*> lists;
    const auto path = menuPaths.find("EXPR");
    if (!uiManager || path == menuPaths.end())
        return lists;
    for (const auto& [code, place] : placeholderPaths) {
        if (place.compare(0, path->second.size() + 1, path->second + "/") != 0)
            continue;
        auto* item = dynamic_cast<Gtk::MenuItem*>(uiManager->get_widget(place.substr(0, place.rfind('/'))));
        if (Gtk::Menu* menu = item != nullptr ? item->get_submenu() : nullptr)
            lists.push_back(menu);
    }
    return lists;
}

bool LXMenuManager::IsExperimentListOpen() {
    for (Gtk::Menu* menu : ExperimentListMenus())
        if (gtk_widget_get_mapped(GTK_WIDGET(menu->gobj())))
            return true;
    return false;
}

void LXMenuManager::RebuildExperimentMenusWhenClosed() {
    fExperimentRebuildWaiting = true;
    if (fExperimentClosed.connected())
        return;
    auto* item = dynamic_cast<Gtk::MenuItem*>(uiManager->get_widget(menuPaths["EXPR"]));
    Gtk::Menu* menu = item != nullptr ? item->get_submenu() : nullptr;
    if (menu == nullptr)
        return;
    // The refresh runs once the menu has gone from the screen, not inside its closing.
    fExperimentClosed = menu->signal_hide().connect([] {
        if (gMenuManager == nullptr || !gMenuManager->fExperimentRebuildWaiting)
            return;
        Glib::signal_idle().connect_once([] {
            const LXMainWindow* window = LXMainWindow::Get();
            if (gMenuManager != nullptr && gMenuManager->fExperimentRebuildWaiting &&
                (window == nullptr || window->GetModalDialogCount() <= 0))
                gMenuManager->UpdateMenu("EXPR");
        });
    });
}

void LXMenuManager::RefreshExperimentMenuOnOpening() {
    const auto path = menuPaths.find("EXPR");
    auto* item = uiManager && path != menuPaths.end()
                     ? dynamic_cast<Gtk::MenuItem*>(uiManager->get_widget(path->second))
                     : nullptr;
    Gtk::Menu* menu = item != nullptr ? item->get_submenu() : nullptr;
    if (menu == nullptr)
        return;
    // The pop-up shows the menu before it sizes, places and maps it: a rebuild here is still in time.
    // The item's "select" is not: its own handler, which runs before any connected one, has popped
    // the menu up already, and the refresh would find it open and leave it as it was. A list's
    // sub-menu shows once the one the person left has gone from the screen.
    std::vector<Gtk::Menu*> menus = ExperimentListMenus();
    menus.push_back(menu);
    for (Gtk::Menu* shown : menus)
        shown->signal_show().connect([this] {
            const LXMainWindow* window = LXMainWindow::Get();
            if (window == nullptr || window->GetModalDialogCount() <= 0)
                UpdateMenu("EXPR");
        });
}

void LXMenuManager::ConnectInterfaceHandler(int32_t sourceType, uint32_t position) {
    GKDXBrain* brain = CurrentBrain();
    if (brain == nullptr)
        return;
    // The brain looks the family's list up again; a position past it opens nothing.
    brain->AddOnlineSourceOrCheckForRemoteData(static_cast<int32_t>(position), sourceType);
}

void LXMenuManager::DisconnectSensorHandler(uint32_t position) {
    GKDXBrain* brain = CurrentBrain();
    if (!Assert(brain != nullptr, kSourceFile, "DisconnectSensorHandler", __LINE__, L""))
        return;
    // A run may have started since the entry was built (from the device or a trigger).
    if (brain->IsCollecting()) {
        Trace(L"No interface is disconnected while collecting", kSourceFile, "DisconnectSensorHandler",
              __LINE__);
        return;
    }
    const std::vector<uint32_t> ids = brain->GetKDXSourceIDs(0);
    if (position >= ids.size()) {
        TraceGone("DisconnectSensorHandler", position);
        return;
    }
    brain->RemoveInterface(ids[position]);
}

void LXMenuManager::SetupSensorHandler(uint32_t position) {
    PrintLine("SetupSensorHandler " + std::to_string(position));
    GKDXBrain* brain = CurrentBrain();
    if (!Assert(brain != nullptr, kSourceFile, "SetupSensorHandler", __LINE__, L""))
        return;
    const std::vector<uint32_t> ids = brain->GetKDXSourceIDs(0);
    if (position >= ids.size()) {
        TraceGone("SetupSensorHandler", position);
        return;
    }
    const GApplicationBrain* app = GetApplicationBrain();
    GMainWindow* mainWindow = app != nullptr ? app->GetMainWindow() : nullptr;
    GKDXInterface* setupWindow = mainWindow != nullptr ? mainWindow->GetKDXInterface(ids[position]) : nullptr;
    if (setupWindow == nullptr)
        return;
    if (setupWindow->OSIsWindowVisible())
        setupWindow->HideWindow();
    else
        setupWindow->ShowWindow();
}

void LXMenuManager::RemoteSetupHandler(uint32_t position) {
    GKDXBrain* brain = CurrentBrain();
    if (brain == nullptr)
        return;
    // The sources may have changed since the entry was built: a position past the list sends nothing.
    std::vector<uint32_t> ids = RemoteSetupIDs(*brain, nullptr);
    if (position >= ids.size()) {
        TraceGone("RemoteSetupHandler", position);
        return;
    }
    uint32_t sourceID = ids[position];
    SendApp(GKDXBrain::kMsgKDXUserRemoteSetup, &sourceID);
}

void LXMenuManager::CalibrateSensorHandler(uint32_t position) {
    GKDXBrain* brain = CurrentBrain();
    if (brain == nullptr)
        return;
    // The list the entries were built from, looked up again.
    const std::vector<GKDXSensor*> sensors = brain->GetCalibratableSensors();
    if (position >= sensors.size()) {
        TraceGone("CalibrateSensorHandler", position);
        return;
    }
    SourceChannel channel(sensors[position]->GetSourceID(), sensors[position]->GetChannelIndex());
    fDispatcher->SendToObject(kTypeKDXBrain, kMsgKDXCalibrateSensor, &channel);
}

void LXMenuManager::ChangeSensorUnitsHandler(GKDXSensor* sensor, uint32_t position) {
    PrintLine("ChangeSensorUnitsHandler " + std::to_string(position));
    GKDXBrain* brain = CurrentBrain();
    if (brain == nullptr)
        return;
    // The entry holds the sensor of its rebuild: one unplugged since is no longer the brain's and is
    // not touched.
    const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(GKDXBrain::kSensorsWithConversions);
    if (std::find(sensors.begin(), sensors.end(), sensor) == sensors.end()) {
        TraceGone("ChangeSensorUnitsHandler", position);
        return;
    }
    const std::vector<std::wstring> conversions = sensor->GetConversionNames();
    if (position >= conversions.size()) {
        TraceGone("ChangeSensorUnitsHandler", position);
        return;
    }
    SChangeUnitsRequest request;
    request.sensor = sensor;
    request.currentUnits = sensor->GetUnits();
    request.newUnits = conversions[position];
    fDispatcher->SendToObject(kTypeKDXBrain, kMsgKDXChangeUnits, &request);
    PostAsyncMessageNoData(kTypeAppBrain, kMsgKDXRefreshWindows, kSourceFile, "ChangeSensorUnitsHandler",
                           __LINE__);
}
