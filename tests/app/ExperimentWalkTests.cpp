// Every command of the Experiment menu with no device, one device (a balance) and three devices (a GPS
// receiver, a balance and a power meter on a USB-serial adapter), each answering on a pseudo-terminal:
// a command that is enabled does something a person sees (the document, the interfaces, the run or
// the collection settings change, or a window, a message or a file chooser shows), and one that is
// greyed is listed here with the reason.
#include "BalancePtyPeer.h"
#include "DocumentOpenSaveTests.h"
#include "GPSPtyReceiver.h"
#include "WattsUpPtyPeer.h"

#include "app/GApplicationBrain.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "app/GPreferences.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/framework/GKDXSource.h"
#include "collect/gps/GKDXGPSSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataWorld.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace {

const char* const kGGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const char* const kRMC = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
const char* const kMeterVersion = "#v,-,8,1,64K,1,3,2,10,200812251330,0;";

// The greyed commands of each state and why; every other command of the menu is enabled and acts.
struct SGreyed {
    std::set<int> devices;
    const wchar_t* codes;
    const char* reason;
};
// clang-format off
const SGreyed kGreyed[] = {
    {{0}, L"Coll ExCo EDiA Read", "no device to collect from, extend a run of or disconnect"},
    {{0, 1, 3}, L"SvRn ClRn", "no run was collected"},
    {{0, 1, 3}, L"Keep", "no events-with-entry run is going on"},
    {{0, 1, 3}, L"EADS", "no source here sets itself up"},
    {{0, 1, 3}, L"AdOo AdKo", "no source class for the spectrometer and the data-acquisition device"},
    {{0}, L"ZERO", "no sensor to zero"},
    {{0}, L"ESwi", "the page's document has no temperature column"},
};
// clang-format on

// Commands carried out by the shell's main window (it arranges, shows and hides the set-up windows);
// its own tests give them.
const std::set<std::wstring> kShellCommands = {L"ESIA", L"EHIA"};

// The fixed commands on the Experiment menu that show (hidden ones are left out).
std::vector<std::wstring> ExperimentCodes() {
    const std::string menus = ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml");
    const size_t begin = menus.find("MenuResourceID=\"EXPR\"");
    const size_t end = menus.find("\n        </MENUPOPUP>", begin);
    const std::string block = menus.substr(begin, end - begin);
    std::vector<std::wstring> codes;
    const std::regex item("<MENUITEM [^>]*MenuResourceID=\"([^\"]+)\"[^>]*>");
    for (auto it = std::sregex_iterator(block.begin(), block.end(), item); it != std::sregex_iterator();
         ++it) {
        if (it->str().find("MenuHidden=\"1\"") != std::string::npos)
            continue;
        const SMenuCommand* command = FindMenuCommand(Wide((*it)[1].str()));
        if (command != nullptr && command->action != EMenuAction::kNoHandler &&
            command->action != EMenuAction::kSubMenu && command->action != EMenuAction::kDynamicItem)
            codes.push_back(command->code);
    }
    return codes;
}

struct SExperimentEffects {
    std::wstring markup;
    std::vector<uint32_t> sources;
    size_t sensors = 0;
    bool collecting = false;
    double length = 0;
    bool liveReadouts = false;
    bool runHasData = false;
    size_t dataSets = 0;
    bool operator==(const SExperimentEffects& o) const {
        return markup == o.markup && sources == o.sources && sensors == o.sensors &&
               collecting == o.collecting && length == o.length && liveReadouts == o.liveReadouts &&
               runHasData == o.runHasData && dataSets == o.dataSets;
    }
};

class ExperimentWalk : public DocumentFilesTest {
protected:
    void SetUp() override {
        DocumentFilesTest::SetUp();
        fPorts = MakeTestFolder("experiment-ports");
        fSysfs = MakeTestFolder("experiment-sysfs");
        fPreviousPortFolder = OSSetSerialPortFolder(fPorts);
        fPreviousSysfs = SetUSBSerialSysfsRoot(fSysfs);
        fPreviousResponder = SetPortNamesResponder(nullptr);
        fRememberedPorts = GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames;
        fGPS.SetSentences({kGGA, kRMC});
        fMeter.SetReply("#V,R,0;", kMeterVersion);
        Link("ttyACM37", fGPS.GetSlavePath());
        Link("ttyS4", WideToUTF8String(fBalance.GetSlavePathWide()));
        RememberUSBSerialDevice(Link("ttyUSB39", WideToUTF8String(fMeter.GetSlavePathWide())),
                                kUSBSerialPowerMeter);
    }
    void TearDown() override {
        Brain().DestroyAllSources();
        DeliverAllPendingMessages();
        for (const std::wstring& name : fLinks)
            RememberUSBSerialDevice(name, kUSBSerialUnknown);
        GPreferences* prefs = GApplicationBrain::GetAppPrefs();
        prefs->m_lastGoodAutoOpenPortNames = fRememberedPorts;
        prefs->WriteAllPreferences();
        SetPortNamesResponder(fPreviousResponder);
        SetUSBSerialSysfsRoot(fPreviousSysfs);
        OSSetSerialPortFolder(fPreviousPortFolder);
    }
    GKDXBrain& Brain() { return *app.application.GetKDXBrainObject(); }
    std::wstring Link(const std::string& name, const std::string& target) {
        const std::string path = fPorts + "/" + name;
        EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
        fLinks.push_back(Wide(path));
        return fLinks.back();
    }
    // Connects the device of the family on the port, as its connect menu does.
    void Connect(int32_t type, const std::string& port) {
        std::vector<std::wstring> names;
        std::vector<int32_t> kinds;
        std::vector<std::wstring> remote;
        if (type == kTypeSourceKDXGPSGarmin)
            GKDXGPSSource::GetRemoteRetrievalNames(true, &names, &kinds, &remote, nullptr);
        else if (type == kTypeSourceKDXOhausScoutPro)
            GKDXOhausScoutProSource::GetUnusedPorts(&names, &kinds);
        else
            GKDXWattsUpSource::GetUnusedPorts(false, &names, &kinds);
        const auto at = std::find(names.begin(), names.end(), Wide(fPorts + "/" + port));
        ASSERT_NE(at, names.end()) << port;
        // The document has no sensors set up: it is set up for the connected ones.
        StScriptMessageBoxes boxes({1, 1, 1});
        Brain().AddOnlineSourceOrCheckForRemoteData(int32_t(at - names.begin()), type);
        DeliverAllPendingMessages();
        for (const auto& box : boxes.Requests())
            if (box.message != GetStringByKey(L"IDSX_EMPTY_FILE_CONFLICT"))
                ADD_FAILURE() << port << ": " << WideToUTF8String(box.message);
    }
    // No device, then the state's devices, each connected and set up.
    // A fresh copy of a graph page (a run of the walk is gone), live readouts on and a 10 s run.
    void Prepare(int devices) {
        Brain().DestroyAllSources();
        DeliverAllPendingMessages();
        const std::string copy = folder + "/walked.ckdx";
        std::filesystem::copy_file(FixturePath("documents/shell/graph_page.ckdx"), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        doc.SetModified(false);
        ASSERT_TRUE(Open(Wide(copy)));
        DeliverAllPendingMessages();
        Brain().DestroyAllSources();
        DeliverAllPendingMessages();
        if (!LiveReadoutsEnabled())
            Brain().Message(kMsgKDXToggleLiveReadouts, nullptr);
        Brain().GetCollectionRecord().SetMaxDuration(10.0);
        if (devices == 3)
            Connect(kTypeSourceKDXGPSGarmin, "ttyACM37");
        if (devices >= 1)
            Connect(kTypeSourceKDXOhausScoutPro, "ttyS4");
        if (devices == 3)
            Connect(kTypeSourceKDXWattsUp, "ttyUSB39");
        ASSERT_EQ(Brain().GetLiveSourceIDs(0).size(), static_cast<size_t>(devices));
        doc.SetModified(false);
        app.application.ClearUndoAndRedo();
    }
    bool LiveReadoutsEnabled() {
        bool enabled = false;
        Brain().Message(kMsgKDXAreLiveReadoutsEnabled, &enabled);
        return enabled;
    }
    SExperimentEffects Now() {
        SExperimentEffects e;
        e.markup = WriteDocumentText(doc);
        e.sources = Brain().GetKDXSourceIDs(0);
        e.sensors = Brain().GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}).size();
        e.collecting = Brain().IsCollecting();
        e.length = Brain().GetCollectionRecord().m_maxDuration;
        e.liveReadouts = LiveReadoutsEnabled();
        e.runHasData = Brain().LatestRunHasData(false);
        e.dataSets = app.world->GetChildIDVector().size();
        return e;
    }

    // Takes back a source added without hardware, a new length and the live-readout switch; true
    // when the walk's state is then as it was before the command.
    bool Undo(const SExperimentEffects& before) {
        const SExperimentEffects now = Now();
        for (uint32_t id : before.sources)
            if (std::find(now.sources.begin(), now.sources.end(), id) == now.sources.end())
                return false;
        for (uint32_t id : now.sources)
            if (std::find(before.sources.begin(), before.sources.end(), id) == before.sources.end())
                Brain().DestroyKDXSource(id, true);
        Brain().GetCollectionRecord().SetMaxDuration(before.length);
        if (LiveReadoutsEnabled() != before.liveReadouts)
            Brain().Message(kMsgKDXToggleLiveReadouts, nullptr);
        DeliverAllPendingMessages();
        SExperimentEffects after = Now();
        after.markup = before.markup;
        return after == before;
    }

    BalancePtyPeer fBalance{BalanceAnswer};
    GPSPtyReceiver fGPS{GPSPtyReceiver::EKind::kNMEA, 50};
    WattsUpPtyPeer fMeter;
    std::string fPorts;
    std::string fSysfs;
    std::string fPreviousPortFolder;
    std::string fPreviousSysfs;
    PortNamesResponder fPreviousResponder;
    std::wstring fRememberedPorts;
    std::vector<std::wstring> fLinks;
};

std::set<std::wstring> Codes(const wchar_t* text) {
    std::wistringstream in(text);
    std::set<std::wstring> codes;
    for (std::wstring code; in >> code;)
        codes.insert(code);
    return codes;
}

TEST_F(ExperimentWalk, EveryCommandActsOrIsGreyedForItsReasonWithZeroOneAndThreeDevices) {
    ASSERT_TRUE(fBalance.IsReady() && fGPS.IsReady() && fMeter.IsReady());
    const std::vector<std::wstring> codes = ExperimentCodes();
    ASSERT_GT(codes.size(), 20u);
    for (const int devices : {0, 1, 3}) {
        SCOPED_TRACE(std::to_string(devices) + " devices");
        std::map<std::wstring, std::string> greyed;
        for (const SGreyed& row : kGreyed)
            if (row.devices.count(devices) != 0)
                for (const std::wstring& code : Codes(row.codes))
                    greyed[code] = row.reason;
        ASSERT_NO_FATAL_FAILURE(Prepare(devices));
        for (const std::wstring& code : codes) {
            const std::string name = WideToUTF8String(code);
            if (greyed.count(code) != 0) {
                EXPECT_FALSE(IsMenuItemEnabled(code)) << name << " is enabled, though " << greyed[code];
                continue;
            }
            EXPECT_TRUE(IsMenuItemEnabled(code)) << name << " is greyed with no reason given";
            if (!IsMenuItemEnabled(code) || kShellCommands.count(code) != 0)
                continue;
            bool shown = false;
            bool changed = false;
            {
                StScriptMessageBoxes boxes;
                StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
                StScriptFileChoosers choosers({L"", L"", L""});
                StRecordAssertions assertions;
                const SExperimentEffects before = Now();
                GMenuDispatcher().Dispatch(code);
                DeliverAllPendingMessages();
                shown = !boxes.Requests().empty() || !dialogs.Names().empty() || !choosers.Requests().empty();
                changed = !(Now() == before);
                EXPECT_TRUE(shown || changed) << "nothing shows after " << name;
                EXPECT_EQ(assertions.Count(), 0u) << name;
                if (Brain().IsCollecting()) {
                    GMenuDispatcher().Dispatch(L"Coll");
                    DeliverAllPendingMessages();
                }
                // Connecting the devices again takes seconds: what is simply undone is undone.
                changed = changed && !Undo(before);
            }
            if (changed)
                ASSERT_NO_FATAL_FAILURE(Prepare(devices));
        }
    }
}

} // namespace
