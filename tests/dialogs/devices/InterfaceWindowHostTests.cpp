// The sensor-setup window logics of the USB link, the motion detector, the temperature probe, the
// wireless dynamics sensor, the older multi-channel interface, the handheld family, the balance, the
// GPS receiver and the power meter drive their
// native windows through the window host: made when the main window makes the logic, given their
// catalogues, shown, refreshed (and their channel buttons redrawn) only while shown and deleted with
// the logic. The wireless sensor's logic fills its window itself when a collection starts or
// stops, and at no other time.
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/handheld/GKDXOmbrixMiniSource.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"
#include "dialogs/devices/GKDXWendrixInterface.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A host that keeps, per logic, what was asked of its window; the window's controls are an
// in-memory store holding the wireless sensor's controls.
class RecordingHost : public GKDXInterfaceWindowHost {
public:
    struct SWindow {
        int32_t family = 0;
        bool visible = false;
        int refreshes = 0;
        int shows = 0;
        std::vector<bool> sensitivity; // each SetWindowSensitive in turn
        size_t catalogueRows = 0;
        std::wstring catalogueTitle;
        size_t digitalRows = 0;
        std::wstring digitalTitle;
        int siteButtonRedraws = 0;
        SPlatformDialog* store = nullptr;
    };

    RecordingHost() { fPrevious = SetKDXInterfaceWindowHost(this); }
    ~RecordingHost() override {
        SetKDXInterfaceWindowHost(fPrevious);
        for (auto& [logic, window] : windows)
            OSDeleteDialogStore(window.store);
    }

    bool CreateWindow(GKDXInterface& logic, int32_t family) override {
        SWindow& window = windows[&logic];
        window.family = family;
        window.store = OSNewDialogStore();
        for (int32_t id : {2574, 2575, 2576, 2577, 2584})
            OSAddControl(window.store, id, EControlKind::kTriState);
        for (int32_t id : {2578, 2586, 2587})
            OSAddControl(window.store, id, EControlKind::kText);
        for (int32_t id : {2156, 2579, 2580, 2581, 2582, 2583, 2585})
            OSAddControl(window.store, id, EControlKind::kButton);
        logic.SetPlatformDialog(window.store);
        ++made;
        return true;
    }
    bool HasWindow(const GKDXInterface& logic) const override { return windows.count(&logic) != 0; }
    void ShowWindow(GKDXInterface& logic) override {
        SWindow& window = windows.at(&logic);
        ++window.shows;
        ++window.refreshes; // a window refreshes before it is shown
        window.visible = true;
    }
    void HideWindow(GKDXInterface& logic) override { windows.at(&logic).visible = false; }
    bool IsWindowVisible(const GKDXInterface& logic) const override { return windows.at(&logic).visible; }
    void SetWindowSensitive(GKDXInterface& logic, bool sensitive) override {
        windows.at(&logic).sensitivity.push_back(sensitive);
    }
    void UpdateWindowControls(GKDXInterface& logic) override { ++windows.at(&logic).refreshes; }
    void SetupAnalogCatalog(GKDXInterface& logic, const std::vector<SSensorRecord>& records,
                            const std::wstring& title) override {
        windows.at(&logic).catalogueRows = records.size();
        windows.at(&logic).catalogueTitle = title;
    }
    void SetupDigitalCatalog(GKDXInterface& logic, const std::vector<SSensorRecord>& records,
                             const std::wstring& title) override {
        windows.at(&logic).digitalRows = records.size();
        windows.at(&logic).digitalTitle = title;
    }
    void UpdateSiteButtons(GKDXInterface& logic) override { ++windows.at(&logic).siteButtonRedraws; }
    void DestroyWindow(GKDXInterface& logic) override {
        logic.SetPlatformDialog(nullptr);
        OSDeleteDialogStore(windows.at(&logic).store);
        windows.erase(&logic);
        ++destroyed;
    }

    std::map<const GKDXInterface*, SWindow> windows;
    int made = 0;
    int destroyed = 0;

private:
    GKDXInterfaceWindowHost* fPrevious = nullptr;
};

class InterfaceWindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        brain = GetKDXBrain(true);
        InstallSensorSetupWindows();
    }
    void TearDown() override {
        SetKDXInterfaceCreator(nullptr);
        DeleteAllPendingMessages();
    }
    // A source of the kind, online, announced to the main window; its window logic.
    GKDXInterface* Connect(std::unique_ptr<GKDXSource> made) {
        GKDXSource* source = brain->AddSource(std::move(made));
        source->SetPortType(0);
        uint32_t id = source->GetID();
        app.GetMainWindow()->Message(kMsgMainSourceCreated, &id);
        DeliverAllPendingMessages();
        return app.GetMainWindow()->GetKDXInterface(id);
    }
    GKDXInterface* Connect(int32_t kind) {
        switch (kind) {
        case kTypeSourceKDXWendrix:
            return Connect(std::make_unique<GKDXWendrixSource>(brain));
        case kTypeSourceKDXTessaro:
            return Connect(std::make_unique<GKDXTessaroSource>(brain));
        case kTypeSourceKDXOmbrix:
            return Connect(std::make_unique<GKDXOmbrixSource>(brain));
        case kTypeSourceKDXOmbrixMini:
            return Connect(std::make_unique<GKDXOmbrixMiniSource>(brain));
        default:
            return Connect(std::make_unique<GKDXSource>(kind, brain));
        }
    }
    void Send(GKDXInterface* logic, int32_t message) { logic->Message(message, nullptr); }

    RecordingHost host;
    GApplicationBrain app;
    GKDXBrain* brain = nullptr;
};

} // namespace

TEST_F(InterfaceWindowHostTest, EachFamilysWindowIsMadeHiddenRefreshedOnlyWhileShownAndDeletedWithItsLogic) {
    struct SCase {
        int32_t family;
        int32_t windowFamily; // the family the host is asked for
        bool catalogue;
        bool digitalCatalogue; // of the catalogue's source type
        int32_t catalogueType;
        // Refreshes of a shown window on 280, 337, 308 and 309 (308 and 309 each twice for the
        // single-channel families: the refresh, then the enabling, which is a refresh too).
        int refreshesWhileShown;
        // What the window is told of its sensitivity on 308 and 309.
        std::vector<bool> sensitivity = {};
    };
    const SCase cases[] = {
        {kTypeSourceKDXZandle, kTypeSourceKDXZandle, true, false, kTypeSourceKDXZandle, 6},
        {kTypeSourceKDXVantrel, kTypeSourceKDXVantrel, false, false, 0, 6},
        {kTypeSourceKDXTervola, kTypeSourceKDXTervola, false, false, 0, 6},
        {kTypeSourceKDXWendrix, kTypeSourceKDXWendrix, false, false, 0, 0},
        {kTypeSourceKDXTessaro, kTypeSourceKDXTessaro, true, true, kTypeSourceKDXTessaro, 6},
        {kTypeSourceKDXOmbrix, kTypeSourceKDXOmbrix, true, true, kTypeSourceKDXOmbrix, 6},
        // The mini sibling has the handheld's window and catalogues.
        {kTypeSourceKDXOmbrixMini, kTypeSourceKDXOmbrix, true, true, kTypeSourceKDXOmbrix, 6},
        {kTypeSourceKDXOhausScoutPro, kTypeSourceKDXOhausScoutPro, false, false, 0, 6},
        {kTypeSourceKDXGPSGarmin, kTypeSourceKDXGPSGarmin, false, false, 0, 6},
        // The meter's logic writes its description and boxes itself; its window is refreshed on 308
        // and 309 only, and its settings fields follow the window's sensitivity.
        {kTypeSourceKDXWattsUp, kTypeSourceKDXWattsUp, false, false, 0, 2, {false, true}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.family);
        const int madeBefore = host.made;
        GKDXInterface* logic = Connect(c.family);
        ASSERT_NE(logic, nullptr);
        ASSERT_EQ(host.made, madeBefore + 1);
        const RecordingHost::SWindow& window = host.windows.at(logic);
        EXPECT_EQ(window.family, c.windowFamily);
        EXPECT_FALSE(window.visible);
        // The refresh the main window posts after making the logic finds the window hidden.
        EXPECT_EQ(window.refreshes, 0);
        if (c.catalogue) {
            EXPECT_GT(window.catalogueRows, 0u);
            EXPECT_EQ(window.catalogueRows, GetSupportedSensorRecords(c.catalogueType).size());
            EXPECT_EQ(window.catalogueTitle, L"Analog Sensors");
        } else {
            EXPECT_EQ(window.catalogueRows, 0u);
        }
        if (c.digitalCatalogue) {
            EXPECT_GT(window.digitalRows, 0u);
            EXPECT_EQ(window.digitalRows, GetSupportedDigitalSensorRecords(c.catalogueType, true).size());
            EXPECT_EQ(window.digitalTitle, L"Digital Sensors");
        } else {
            EXPECT_EQ(window.digitalRows, 0u);
        }

        // Hidden: nothing refreshes it.
        for (int32_t message : {int32_t(kMsgSetupLiveDataChanged), int32_t(kMsgSetupSensorsChanged),
                                int32_t(kMsgUtilityUpdate)})
            Send(logic, message);
        EXPECT_EQ(window.refreshes, 0);
        EXPECT_EQ(window.siteButtonRedraws, 0);

        Send(logic, kMsgSetupToggle);
        EXPECT_TRUE(window.visible);
        EXPECT_EQ(window.shows, 1);
        const int afterShow = window.refreshes;
        for (int32_t message : {kMsgSetupLiveDataChanged, kMsgSetupSensorsChanged, kMsgSetupCollectionStarts,
                                kMsgSetupCollectionStops})
            Send(logic, message);
        EXPECT_EQ(window.refreshes - afterShow, c.refreshesWhileShown);
        // The multi-channel windows redraw their channel buttons on the sensor change.
        EXPECT_EQ(window.siteButtonRedraws, c.digitalCatalogue ? 1 : 0);
        // The sensitivity of the others comes from their refresh alone.
        EXPECT_EQ(window.sensitivity, c.sensitivity);

        Send(logic, kMsgSetupToggle);
        EXPECT_FALSE(window.visible);

        const int destroyedBefore = host.destroyed;
        uint32_t sourceID = logic->GetSourceID();
        app.GetMainWindow()->Message(kMsgMainSourceDestroyed, &sourceID);
        EXPECT_EQ(host.destroyed, destroyedBefore + 1);
        EXPECT_EQ(app.GetMainWindow()->GetKDXInterface(sourceID), nullptr);
    }
}

TEST_F(InterfaceWindowHostTest, FamiliesWithoutAWindowHereAskTheHostForNone) {
    for (int32_t kind : {kTypeSourceKDXKorbix}) {
        SCOPED_TRACE(kind);
        TraceCapture traces;
        StRecordAssertions assertions;
        const int madeBefore = host.made;
        GKDXInterface* logic = Connect(kind);
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(host.made, madeBefore);
        EXPECT_FALSE(logic->HasNativeWindow());
        EXPECT_NE(traces.Text().find(L"no native window"), std::wstring::npos) << traces.Text();
        EXPECT_EQ(assertions.Count(), 0u);
        // The start and end of a collection and a sensor change reach no window.
        for (int32_t message : {kMsgSetupCollectionStarts, kMsgSetupCollectionStops, kMsgSetupSensorsChanged})
            EXPECT_EQ(logic->Message(message, nullptr), 0);
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST_F(InterfaceWindowHostTest, TheWirelessSensorsWindowIsFilledWhenACollectionStartsOrStops) {
    auto made = std::make_unique<GKDXWendrixSource>(brain);
    GKDXWendrixSource* source = made.get();
    GKDXInterface* logic = Connect(std::move(made));
    ASSERT_NE(logic, nullptr);
    source->SetPortName(L"WDSS 0A1B");
    source->SetVersion(1.5, L"1.500");
    // Force and, twice, acceleration along Z.
    for (const wchar_t* idName : {L"WNX-FS", L"WNX-3DZ", L"WNX-3DZ"})
        brain->AddSensor(CatalogueSensor(idName, source->GetID()));
    SPlatformDialog* controls = logic->GetPlatformDialog();
    ASSERT_NE(controls, nullptr);
    auto Enabled = [&](int32_t id) {
        bool enabled = false;
        OSIsControlEnabled(controls, id, &enabled);
        return enabled;
    };
    auto Text = [&](int32_t id) {
        std::wstring text;
        OSGetControlText(controls, id, text);
        return text;
    };

    // Neither live readings, a sensor change nor showing fills it.
    Send(logic, kMsgSetupToggle);
    Send(logic, kMsgSetupLiveDataChanged);
    Send(logic, kMsgSetupSensorsChanged);
    EXPECT_EQ(Text(GKDXWendrixInterface::kIDName), L"");
    EXPECT_FALSE(OSGetCheckState(controls, GKDXWendrixInterface::kIDForce));

    struct SSensorRow {
        int32_t check;
        int32_t configure;
        bool present;
    };
    const SSensorRow rows[] = {
        {GKDXWendrixInterface::kIDForce, GKDXWendrixInterface::kIDConfigureForce, true},
        {GKDXWendrixInterface::kIDAccelerationX, GKDXWendrixInterface::kIDConfigureAccelerationX, false},
        {GKDXWendrixInterface::kIDAccelerationY, GKDXWendrixInterface::kIDConfigureAccelerationY, false},
        {GKDXWendrixInterface::kIDAccelerationZ, GKDXWendrixInterface::kIDConfigureAccelerationZ, true},
        {GKDXWendrixInterface::kIDAltimeter, GKDXWendrixInterface::kIDConfigureAltimeter, false},
    };
    struct SStep {
        const char* name;
        bool collecting;
        int32_t portType;
        int32_t message;
    };
    const SStep steps[] = {
        {"a collection starts", true, 0, kMsgSetupCollectionStarts},
        {"it stops", false, 0, kMsgSetupCollectionStops},
        {"it stops with the device bound to no port", false, -1, kMsgSetupCollectionStops},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.name);
        brain->SetCollecting(step.collecting);
        source->SetPortType(step.portType);
        Send(logic, step.message);
        EXPECT_EQ(Text(GKDXWendrixInterface::kIDName), L"WDSS 0A1B");
        EXPECT_EQ(Text(GKDXWendrixInterface::kIDSystemVersion), L"System version: 1.500");
        EXPECT_EQ(Text(GKDXWendrixInterface::kIDBattery), source->GetBatteryStatusText());
        for (const SSensorRow& row : rows) {
            SCOPED_TRACE(row.check);
            EXPECT_EQ(OSGetCheckState(controls, row.check), row.present);
            EXPECT_EQ(Enabled(row.check), !step.collecting);
            EXPECT_EQ(Enabled(row.configure), row.present && !step.collecting);
        }
        const bool open = step.portType != -1;
        EXPECT_EQ(Enabled(GKDXWendrixInterface::kIDMemory), open && !step.collecting);
        EXPECT_EQ(Enabled(GKDXInterface::kIDIdentify), open && !step.collecting);
    }
    brain->SetCollecting(false);
}
