// Each device family's sensor-setup window: the main window makes the family's class for the
// source's kind once the dialog layer installed its maker, and the families refresh their controls
// and open their help pages as each does.
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "dialogs/devices/GKDXGPSGarminInterface.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"
#include "dialogs/devices/GKDXKorbixInterface.h"
#include "dialogs/devices/GKDXOhausScoutProInterface.h"
#include "dialogs/devices/GKDXOmbrixInterface.h"
#include "dialogs/devices/GKDXTervolaInterface.h"
#include "dialogs/devices/GKDXTessaroInterface.h"
#include "dialogs/devices/GKDXVantrelInterface.h"
#include "dialogs/devices/GKDXWattsUpInterface.h"
#include "dialogs/devices/GKDXWendrixInterface.h"
#include "dialogs/devices/GKDXZandleInterface.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// A family window that counts its control refreshes.
template <class Family> class Counting : public Family {
public:
    using Family::Family;
    // The family's own refresh is replaced, not extended: the count tells that the message
    // handling asked for a refresh, and no platform control is needed.
    void OSUpdateControls() override { ++updates; }
    int updates = 0;
};

// What one device family is expected to do, for both tests: the first uses the kind and the window
// type, the second the help topic, the refresh flags and the maker.
struct SFamilyCase {
    int32_t kind;
    // A reference is enough, since type_info objects last until the program ends.
    const std::type_info& type;
    uint32_t helpTopic; // 0: no help page
    // Whether kMsgSetupLiveDataChanged leads to a call of OSUpdateControls; the next flag says the
    // same for kMsgSetupSensorsChanged.
    bool liveRefreshes;
    bool setupRefreshes;
    // A counting window of the family on the source.
    std::function<std::unique_ptr<GKDXInterface>(GStdObject*, uint32_t, int**)> make;
};

// Gives a row its way to build Counting<Family> without the table naming that type. The window
// comes back as a plain GKDXInterface, which has no counter to read, so the counter's address is
// handed out separately and may be used only while the window lives.
template <class Family> std::function<std::unique_ptr<GKDXInterface>(GStdObject*, uint32_t, int**)> Maker() {
    return [](GStdObject* parent, uint32_t sourceID, int** updates) {
        auto window = std::make_unique<Counting<Family>>(parent, sourceID);
        *updates = &window->updates;
        // Moving the pointer hands over ownership but leaves the window where it is, so the
        // address stored in updates stays good.
        return std::unique_ptr<GKDXInterface>(std::move(window));
    };
}

// One row per kind, not per class: the two Ombrix kinds share a window class and topic 98. Korbix
// has topic 0 and so must open no page, while Wendrix and WattsUp have a page but refresh on
// neither message.
const SFamilyCase kFamilies[] = {
    {kTypeSourceKDXTessaro, typeid(GKDXTessaroInterface), 90, true, true, Maker<GKDXTessaroInterface>()},
    {kTypeSourceKDXZandle, typeid(GKDXZandleInterface), 91, true, true, Maker<GKDXZandleInterface>()},
    {kTypeSourceKDXTervola, typeid(GKDXTervolaInterface), 92, true, true, Maker<GKDXTervolaInterface>()},
    {kTypeSourceKDXVantrel, typeid(GKDXVantrelInterface), 93, true, true, Maker<GKDXVantrelInterface>()},
    {kTypeSourceKDXOhausScoutPro, typeid(GKDXOhausScoutProInterface), 94, true, true,
     Maker<GKDXOhausScoutProInterface>()},
    {kTypeSourceKDXGPSGarmin, typeid(GKDXGPSGarminInterface), 96, true, true,
     Maker<GKDXGPSGarminInterface>()},
    {kTypeSourceKDXWendrix, typeid(GKDXWendrixInterface), 142, false, false, Maker<GKDXWendrixInterface>()},
    {kTypeSourceKDXKorbix, typeid(GKDXKorbixInterface), 0, false, false, Maker<GKDXKorbixInterface>()},
    {kTypeSourceKDXOmbrix, typeid(GKDXOmbrixInterface), 98, true, true, Maker<GKDXOmbrixInterface>()},
    {kTypeSourceKDXOmbrixMini, typeid(GKDXOmbrixInterface), 98, true, true, Maker<GKDXOmbrixInterface>()},
    {kTypeSourceKDXWattsUp, typeid(GKDXWattsUpInterface), 150, false, false, Maker<GKDXWattsUpInterface>()},
};

class SensorSetupFamilyInterface : public ::testing::Test {
protected:
    // The help opener is swapped for one that does nothing, so ShowHelp opens no page during a
    // test. The previous one is kept for TearDown.
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        brain = GetKDXBrain(true);
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    void TearDown() override {
        // The maker and the opener are set through free functions and would outlast the fixture.
        // Without this reset a later test would start with the family windows installed, and the
        // plain-window check would depend on the order of the tests.
        SetKDXInterfaceCreator(nullptr);
        SetHelpPageOpener(previousOpener);
        DeleteAllPendingMessages();
    }
    // Adds a source of the kind and gives it port type 0. The brain takes ownership, so the
    // returned pointer is only borrowed.
    GKDXSource* Add(int32_t kind) {
        GKDXSource* source = brain->AddSource(std::make_unique<GKDXSource>(kind, brain));
        source->SetPortType(0);
        return source;
    }

    GApplicationBrain app;
    GKDXBrain* brain = nullptr;
    HelpPageOpener previousOpener;
};

} // namespace

// Goes through the main window's own message, first without and then with the installed maker. The
// order matters: once InstallSensorSetupWindows has run, the plain window can no longer be seen
// for a family that has its own.
TEST_F(SensorSetupFamilyInterface, TheMainWindowMakesEachFamilysWindow) {
    // Without the dialog layer's maker every kind gets the plain window.
    uint32_t plainID = Add(kTypeSourceKDXZandle)->GetID();
    // The message carries the address of the source's ID, not the source, so the ID has to sit in
    // a variable.
    app.GetMainWindow()->Message(kMsgMainSourceCreated, &plainID);
    const GKDXInterface* plain = app.GetMainWindow()->GetKDXInterface(plainID);
    ASSERT_NE(plain, nullptr);
    // typeid on the object gives its actual class, so a window of a derived family would not pass
    // as the plain one.
    EXPECT_TRUE(typeid(*plain) == typeid(GKDXInterface));

    // Every family of the family table has its row here, and gets the window it says it has: a
    // family added to the table without a row, or with a window and no maker, fails.
    InstallSensorSetupWindows();
    for (const SDeviceFamily& family : DeviceFamilies()) {
        SCOPED_TRACE(family.name);
        const SSensorSetupWindowRow* row = FindSensorSetupWindowRow(family.type);
        ASSERT_NE(row, nullptr) << "a family without its row of window logic";
        // The table's flag and the row's maker must agree both ways: a maker for a family said to
        // have no window fails just as a missing one does.
        EXPECT_EQ(row->make != nullptr, family.sensorSetupWindow);
        uint32_t sourceID = Add(family.type)->GetID();
        TraceCapture traces;
        // Sent for families without a window too, so that the null found below is the main
        // window's answer to the message and not the lack of one.
        app.GetMainWindow()->Message(kMsgMainSourceCreated, &sourceID);
        GKDXInterface* window = app.GetMainWindow()->GetKDXInterface(sourceID);
        if (!family.sensorSetupWindow) {
            EXPECT_EQ(window, nullptr) << "kinds without a setup window get none";
            continue;
        }
        // Looked up by kind because the order of DeviceFamilies need not match that of the cases.
        const auto c = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                    [&](const SFamilyCase& each) { return each.kind == family.type; });
        ASSERT_NE(c, std::end(kFamilies)) << "a family with a window and no case here";
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(typeid(*window) == c->type) << typeid(*window).name();
        EXPECT_EQ(window->GetSourceID(), sourceID);
    }
    // The opposite direction of the loop above: that one finds families without a row, this one
    // rows whose family is not in the table.
    for (const SSensorSetupWindowRow& row : SensorSetupWindowRows())
        EXPECT_NE(FindDeviceFamily(row.family), nullptr) << row.family << ": a row of no family";
}

TEST_F(SensorSetupFamilyInterface, FamiliesRefreshAndOpenHelpAsEachDoes) {
    for (const SFamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.kind);
        const uint32_t sourceID = Add(c.kind)->GetID();
        int* updates = nullptr;
        // Built directly by the case, not by the main window, so the count starts at 0 and the
        // maker plays no part in this test.
        std::unique_ptr<GKDXInterface> window = c.make(app.GetMainWindow(), sourceID, &updates);
        window->Message(kMsgSetupLiveDataChanged, nullptr);
        EXPECT_EQ(*updates, c.liveRefreshes ? 1 : 0);
        window->Message(kMsgSetupSensorsChanged, nullptr);
        // The count runs on from the first message: a Tessaro window goes from 1 to 2, a Wendrix
        // window stays at 0.
        EXPECT_EQ(*updates, (c.liveRefreshes ? 1 : 0) + (c.setupRefreshes ? 1 : 0));

        // Topic 28 first, so that a family without a help page is seen to open none.
        OSDisplayHTMLHelpPage(kHelpTopicHideButton);
        window->ShowHelp();
        // The last topic is kept from one case to the next. Ombrix and Ombrix Mini both expect 98,
        // so without the page opened just before, a Mini window that opened nothing would still
        // pass on the topic left by its neighbour.
        EXPECT_EQ(OSLastHelpTopic(), c.helpTopic != 0 ? c.helpTopic : kHelpTopicHideButton);
    }
}
