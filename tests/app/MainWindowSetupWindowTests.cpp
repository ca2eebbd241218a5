// The main window's sensor-setup windows: made as sources come, each 50 pixels further than the
// last, shown, hidden and deleted by source, and arranged in rows over the client frame, or a step
// apart where the rows do not fit; a new motion detector shows the graph-matching button. Also the
// main window's tool-bar records and the refresh of the screen conversion.
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GIntPoint.h"
#include "core/GObjectTypes.h"
#include "page/GPage.h"
#include "page/draw/GDrawing.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

// A sensor of that catalogue ID name and display name, on no source, without calibration.
std::unique_ptr<GKDXSensor> SensorNamed(const std::wstring& idName, const std::wstring& displayName = {}) {
    SSensorRecord record;
    record.m_IDName = idName;
    record.m_LocalName = displayName;
    return std::make_unique<GKDXSensor>(record, 0, -1, SCalibrationRecord());
}

struct SetupWorld {
    SetupWorld() : brain(GetKDXBrain(true)), main(app.GetMainWindow()) {}
    // A new source of the kind, announced to the main window; its setup window or null.
    GKDXInterface* Connect(int32_t kind) {
        GKDXSource* source = brain->AddSource(std::make_unique<GKDXSource>(kind, brain));
        uint32_t id = source->GetID();
        main->Message(kMsgMainSourceCreated, &id);
        GKDXInterface* window = main->GetKDXInterface(id);
        if (window != nullptr)
            EXPECT_EQ(source->GetSetupWindowID(), window->GetID());
        return window;
    }
    GApplicationBrain app;
    GKDXBrain* brain;
    GMainWindow* main;
};

} // namespace

TEST(MainWindowSetupTest, NewSetupWindowsCascadeAndStartAgainNearTheFrameEdges) {
    struct SCase {
        const char* name;
        GIntRect client;
        std::vector<int32_t> lefts; // of the windows, made one after another
    };
    const SCase cases[] = {
        {"bottom - 300 is 150", GIntRect(0, 0, 1000, 450), {0, 50, 100, 150, 50, 100}},
        {"right - 200 is 100", GIntRect(0, 0, 300, 1000), {0, 50, 100, 50, 100}},
    };
    for (const SCase& k : cases) {
        SCOPED_TRACE(k.name);
        SetupWorld w;
        w.main->SetClientFrameWithoutWindow(k.client);
        std::vector<int32_t> lefts;
        for (size_t i = 0; i < k.lefts.size(); ++i) {
            GKDXInterface* window = w.Connect(kTypeSourceKDXZandle);
            ASSERT_NE(window, nullptr);
            const GIntRect r = window->GetWindowPosition();
            EXPECT_EQ(r.top, r.left); // right and down by the same amount
            lefts.push_back(r.left);
        }
        EXPECT_EQ(lefts, k.lefts);
    }
}

TEST(MainWindowSetupTest, ArrangingFillsRowsInTheOrderOfTheInterfaceKinds) {
    SetupWorld w;
    w.main->SetClientFrameWithoutWindow(GIntRect(0, 0, 800, 600));
    // Made in this order; arranged older interface first, then the wireless sensor, then the rest.
    const int32_t kinds[] = {kTypeSourceKDXZandle, kTypeSourceKDXTessaro, kTypeSourceKDXWendrix,
                             kTypeSourceKDXZandle};
    std::vector<GKDXInterface*> windows;
    for (int32_t kind : kinds) {
        windows.push_back(w.Connect(kind));
        ASSERT_NE(windows.back(), nullptr);
        windows.back()->SetWindowPosition(GIntRect(10, 10, 310, 210));
    }
    w.main->Message(kMsgMainArrangeSensorSetups, nullptr);
    const GIntRect expected[] = {GIntRect(0, 200, 300, 400), GIntRect(0, 0, 300, 200),
                                 GIntRect(300, 0, 600, 200), GIntRect(300, 200, 600, 400)};
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        const GIntRect r = windows[i]->GetWindowPosition();
        EXPECT_EQ(r.left, expected[i].left);
        EXPECT_EQ(r.top, expected[i].top);
        EXPECT_EQ(r.right, expected[i].right);
        EXPECT_EQ(r.bottom, expected[i].bottom);
        EXPECT_TRUE(windows[i]->OSIsWindowVisible());
    }

    // Where the rows do not fit, each window from the first that does not stands 50 right of and
    // below the one before, kept within the frame's width: no window lies on another's place and
    // none covers the top of one arranged before it.
    struct SCase {
        const char* name;
        GIntRect client;
        GIntPoint places[4]; // top-left corners, in the order the windows were made
    };
    const SCase cases[] = {
        {"one row, then no room below", GIntRect(0, 0, 700, 300), {{350, 50}, {0, 0}, {300, 0}, {400, 100}}},
        {"no room beside or below", GIntRect(0, 0, 400, 250), {{100, 100}, {0, 0}, {50, 50}, {100, 150}}},
        {"under the bars", GIntRect(20, 80, 420, 330), {{120, 180}, {20, 80}, {70, 130}, {120, 230}}},
    };
    const size_t arranged[] = {1, 2, 0, 3};
    for (const SCase& k : cases) {
        SCOPED_TRACE(k.name);
        w.main->SetClientFrameWithoutWindow(k.client);
        w.main->Message(kMsgMainArrangeSensorSetups, nullptr);
        for (size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE(i);
            const GIntRect r = windows[i]->GetWindowPosition();
            EXPECT_EQ(r.left, k.places[i].x);
            EXPECT_EQ(r.top, k.places[i].y);
            EXPECT_EQ(r.right - r.left, 300);
            EXPECT_EQ(r.bottom - r.top, 200);
        }
        for (size_t later = 1; later < 4; ++later)
            for (size_t earlier = 0; earlier < later; ++earlier) {
                const GIntRect a = windows[arranged[earlier]]->GetWindowPosition();
                const GIntRect b = windows[arranged[later]]->GetWindowPosition();
                const bool acrossTop =
                    b.left < a.right && a.left < b.right && b.top <= a.top && a.top < b.bottom;
                EXPECT_FALSE(acrossTop)
                    << "window " << arranged[later] << " over the top of " << arranged[earlier];
            }
    }
}

// Every family with a setup window has a place of its own among the arranged windows, and the
// windows stand in the order of their places whatever order they were made in.
TEST(MainWindowSetupTest, EveryFamilysWindowsAreArrangedAtItsOwnPlace) {
    std::vector<const SDeviceFamily*> families;
    std::set<int32_t> places;
    for (const SDeviceFamily& family : DeviceFamilies()) {
        SCOPED_TRACE(family.name);
        if (!family.sensorSetupWindow) {
            EXPECT_EQ(family.setupWindowPlace, 0) << "a place for windows it never has";
            continue;
        }
        EXPECT_GT(family.setupWindowPlace, 0) << "a family with a setup window lacks its place";
        EXPECT_TRUE(places.insert(family.setupWindowPlace).second) << "a place two families share";
        families.push_back(&family);
    }
    std::sort(families.begin(), families.end(), [](const SDeviceFamily* a, const SDeviceFamily* b) {
        return a->setupWindowPlace > b->setupWindowPlace;
    });
    SetupWorld w;
    constexpr int32_t kSide = 60;
    w.main->SetClientFrameWithoutWindow(GIntRect(0, 0, kSide * int32_t(families.size()), 400));
    std::vector<GKDXInterface*> windows;
    for (const SDeviceFamily* family : families) {
        windows.push_back(w.Connect(family->type));
        ASSERT_NE(windows.back(), nullptr) << family->name;
        windows.back()->SetWindowPosition(GIntRect(10, 10, 10 + kSide, 10 + kSide));
    }
    w.main->Message(kMsgMainArrangeSensorSetups, nullptr);
    // Made from the last place to the first: one row, from the right to the left.
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(families[i]->name);
        EXPECT_EQ(windows[i]->GetWindowPosition().left, kSide * int32_t(windows.size() - 1 - i));
        EXPECT_EQ(windows[i]->GetWindowPosition().top, 0);
    }
}

TEST(MainWindowSetupTest, SetupWindowsFollowTheirSources) {
    SetupWorld w;
    GKDXInterface* window = w.Connect(kTypeSourceKDXVantrel);
    ASSERT_NE(window, nullptr);
    const uint32_t windowID = window->GetID();
    uint32_t sourceID = window->GetSourceID();
    struct SStep {
        int32_t message;
        bool visible;
    };
    for (const SStep& step :
         {SStep{kMsgMainShowSensorSetup, true}, SStep{kMsgMainToggleSensorSetup, false},
          SStep{kMsgMainToggleSensorSetup, true}, SStep{kMsgMainHideOneSensorSetup, false},
          SStep{kMsgMainShowSensorSetup, true}, SStep{kMsgMainHideSensorSetup, false}}) {
        w.main->Message(step.message, step.message == kMsgMainHideSensorSetup ? nullptr : &sourceID);
        EXPECT_EQ(window->OSIsWindowVisible(), step.visible) << step.message;
    }

    // Kinds without a setup window get none, and asking to show one changes nothing.
    EXPECT_EQ(w.Connect(kTypeSourceKDXSpectrometer), nullptr);
    uint32_t spectrometer = w.brain->GetKDXSourceIDs(kTypeSourceKDXSpectrometer).front();
    w.main->Message(kMsgMainShowSensorSetup, &spectrometer);
    // A source the brain does not know gets nothing either.
    uint32_t unknown = 999999;
    w.main->Message(kMsgMainSourceCreated, &unknown);
    EXPECT_EQ(w.main->GetKDXInterface(unknown), nullptr);

    w.main->Message(kMsgMainSourceDestroyed, &sourceID);
    EXPECT_EQ(w.main->GetKDXInterface(sourceID), nullptr);
    EXPECT_EQ(w.main->FindChildByID(windowID), nullptr);
    EXPECT_NE(w.main->GetDataBrowser(), nullptr);
}

TEST(MainWindowSetupTest, AMotionDetectorMoreShowsTheGraphMatchButton) {
    SetupWorld w;
    GDocument* document = w.app.GetDocument();
    ASSERT_NE(document, nullptr);
    // Each step adds sensors of the names (or none), clears the flag when asked, sends the message;
    // the flag then shows whether a motion detector came.
    struct SStep {
        std::vector<const wchar_t*> sensors;
        bool clearFirst;
        int32_t message;
        bool shown;
    };
    const SStep steps[] = {
        {{}, false, kMsgMainRefreshDisplay, false},
        {{L"TMP"}, false, kMsgMainUpdateDevices, false},
        {{L"MD"}, false, kMsgMainRefreshDisplay, true},
        {{}, true, kMsgMainUpdateDevices, false},        // the user hid it; no new detector
        {{L"md"}, false, kMsgMainRefreshDisplay, false}, // names match exactly
        {{L"USB_MD"}, false, kMsgMainUpdateDevices, true},
        {{L"USB_MD", L"MD"}, true, kMsgMainRefreshDisplay, true},
    };
    int index = 0;
    for (const SStep& step : steps) {
        for (const wchar_t* name : step.sensors)
            w.brain->AddSensor(SensorNamed(name, L"Sensor"));
        if (step.clearFirst)
            document->SetShowGraphMatchOnToolbar(false);
        w.main->Message(step.message, nullptr);
        EXPECT_EQ(document->GetShowGraphMatchOnToolbar(), step.shown) << "step " << index;
        ++index;
    }
}

TEST(MainWindowTest, RefreshingTheScreenConversionGivesEveryPageTheWindowBounds) {
    GApplicationBrain app;
    GDocument* document = app.GetDocument();
    ASSERT_NE(document, nullptr);
    GPage* second = document->NewPage();
    document->InsertObject(second);
    const GRect odd(0.0, 0.0, 3.0, 2.0);
    for (uint32_t i = 0; i < document->GetPageCount(); ++i)
        document->GetPage(i)->ChangePageBounds(odd);
    ASSERT_TRUE(second->GetPageBounds().IsEqual(odd));
    app.GetMainWindow()->RefreshClientConversion();
    ASSERT_EQ(document->GetPageCount(), 2u);
    for (uint32_t i = 0; i < document->GetPageCount(); ++i)
        EXPECT_TRUE(document->GetPage(i)->GetPageBounds().IsEqual(GetDefaultPageBounds())) << i;
}

TEST(MainWindowTest, OnlyTheFirstTwoToolbarRecordsCanBeRead) {
    GApplicationBrain app;
    const GMainWindow& main = *app.GetMainWindow();
    for (size_t index : {0u, 1u}) {
        const SToolbarStruct record = main.GetToolbarStruct(index);
        EXPECT_EQ(record.m_number, -1);
        EXPECT_TRUE(record.m_ids.empty());
        EXPECT_FALSE(record.m_flag);
    }
    StRecordAssertions assertions;
    EXPECT_EQ(main.GetToolbarStruct(2).m_number, -1);
    EXPECT_EQ(main.GetToolbarStruct(7).m_number, -1);
    EXPECT_EQ(assertions.Count(), 2u);
}
