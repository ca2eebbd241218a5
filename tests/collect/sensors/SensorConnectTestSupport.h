/*
 * Gives connection tests a brain with one scripted source and a latest data set, and records what
 * the brain asks of its surroundings. A test queues answers on the source, calls Connect, then
 * reads the sensor or its first column back and checks the counters and maps of the host, source
 * and application. The host is installed globally, so SetUp keeps the earlier one and TearDown
 * restores it. Scripts are consumed in order, so answers must be queued in the order in which the
 * questions come.
 */
#pragma once
// What the sensor connection and removal tests share: a host that plays the document (its modified
// flag, its automatic set-up, the current page and the objects made there), a source whose channel
// identifications a test scripts, and a brain with the shipped catalogue and a latest run.

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SAutoIDValue.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ConnectHost : public GCollectHost {
public:
    bool IsAutomaticSetupEnabled() const override { return automaticSetup; }
    bool IsDocumentModified() const override { return modified; }
    void RestoreDocumentModified(bool on) override { modified = on; }
    void SetDocumentModified() override { modified = true; }
    void HideAutomaticZeroButton() override { ++zeroButtonHidden; }
    void ClearUndoAndRedo() override { ++undoClears; }
    uint32_t GetCurrentPageID() const override { return currentPage; }
    // Page 0 means that there is no page, so the list is empty instead of holding a 0.
    std::vector<uint32_t> GetPageIDs() const override {
        return currentPage == 0 ? std::vector<uint32_t>() : std::vector<uint32_t>{currentPage};
    }
    // The command is recorded even when page 0 makes the call return 0. The count is taken after
    // the push, so the first object gets 90001; if the first request had no page, the second gets
    // 90002.
    uint32_t CreatePageObjectOnPage(uint32_t pageID, int32_t insertCommand) override {
        created.push_back(insertCommand);
        return pageID == 0 ? 0 : kNewObjectID + uint32_t(created.size());
    }
    uint32_t CreatePageObject(int32_t insertCommand) override {
        return CreatePageObjectOnPage(currentPage, insertCommand);
    }
    void SetGraphPointProtectors(uint32_t graphID, bool shown) override { pointProtectors[graphID] = shown; }
    void SetGraphTitle(uint32_t graphID, const std::wstring& title) override { titles[graphID] = title; }
    // Only deselections are recorded; a call that selects leaves no trace.
    void SelectAllOnPage(uint32_t pageID, bool selected) override {
        if (!selected)
            deselectedPages.push_back(pageID);
    }
    void SetGraphXColumn(uint32_t graphID, uint32_t columnID) override { graphX[graphID] = columnID; }
    void SetGraphYColumns(uint32_t graphID, const std::vector<uint32_t>& columnIDs) override {
        graphY[graphID] = columnIDs;
    }

    static constexpr uint32_t kNewObjectID = 90000;
    bool automaticSetup = true;
    bool modified = false;
    uint32_t currentPage = 0; // no page: nothing is made on one
    int zeroButtonHidden = 0;
    int undoClears = 0;
    std::vector<int32_t> created;
    std::map<uint32_t, uint32_t> graphX;
    std::map<uint32_t, std::vector<uint32_t>> graphY;
    std::map<uint32_t, bool> pointProtectors;
    std::map<uint32_t, std::wstring> titles;
    std::vector<uint32_t> deselectedPages;
};

// A source whose identifications come from scripts: one auto-ID per question about a channel (-1:
// the channel does not answer), one list per identification of every channel.
class ScriptedChannelSource : public GKDXSource {
public:
    ScriptedChannelSource(int32_t type, GStdObject* parent) : GKDXSource(type, parent) {}
    // The channel is ignored: answers go out in the order of the questions. With {10, -1} the
    // first question returns true with 10, the second uses up the -1 and returns false, and later
    // ones return false on the empty queue. A false return leaves autoID untouched.
    bool QueryChannelForID(int32_t /*channel*/, int32_t* autoID) override {
        ++questions;
        if (autoIDs.empty() || autoIDs.front() < 0) {
            if (!autoIDs.empty())
                autoIDs.pop_front();
            return false;
        }
        *autoID = autoIDs.front();
        autoIDs.pop_front();
        return true;
    }
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override {
        ++identifications;
        // The call is counted before this test. A null target uses up no list, and with no list
        // left the caller's values stay as they were.
        if (values == nullptr || lists.empty())
            return;
        *values = lists.front();
        lists.pop_front();
    }
    void SetupSensor(GKDXSensor* /*sensor*/) override { ++setups; }

    std::deque<int32_t> autoIDs;
    std::deque<std::vector<SAutoIDValue>> lists;
    int questions = 0;
    int identifications = 0;
    int setups = 0;
};

// The application: records the ids it receives and the length notices (360).
class ConnectApplication : public TestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        ids.push_back(messageID);
        // The data is cast only after the id has matched, since its type depends on the message.
        // The notice is stored as a copy, so a test can read it after the call has ended.
        if (messageID == kMsgKDXCollectionExtended && data != nullptr)
            extensions.push_back(*static_cast<SCollectionExtension*>(data));
        return TestApplication::Message(messageID, data);
    }
    std::vector<int32_t> ids;
    std::vector<SCollectionExtension> extensions;
};

class SensorConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_SENSOR_RANGE_CONFLICT", text))
            OSInitResourceStrings();
        TraceCapture traces;
        // A failed load is fatal here, so the test body does not run without a catalogue.
        ASSERT_TRUE(InitMap());
        fPreviousHost = SetCollectHost(&fHost);
        // The old value has to be read before the next line overwrites it, as TearDown puts it
        // back.
        fPrefsBefore = AppPrefsExist();
        SetAppPrefsExist(true); // the sensor menus sort by upper-case names
        fSource = AddScripted(kTypeSourceKDXTessaro);
        fBrain.FindOrCreateLatestDataSet();
    }
    // This runs before the members are destroyed. fHost goes before fBrain, so the global host
    // must already point elsewhere when the brain is torn down.
    void TearDown() override {
        SetCollectHost(fPreviousHost);
        SetAppPrefsExist(fPrefsBefore);
        DeleteAllPendingMessages();
    }
    ScriptedChannelSource* AddScripted(int32_t type) {
        // The brain takes ownership, so the returned pointer is for use only. The cast relies on
        // AddSource handing back the object just passed in.
        return static_cast<ScriptedChannelSource*>(
            fBrain.AddSource(std::make_unique<ScriptedChannelSource>(type, &fBrain)));
    }
    bool Connect(const wchar_t* idName, int32_t channel, int32_t autoID, bool keepColumns = false,
                 GKDXSource* source = nullptr) {
        TraceCapture traces;
        return fBrain.ConnectSensorToChannel((source != nullptr ? source : fSource)->GetID(), channel, idName,
                                             autoID, keepColumns);
    }
    GKDXSensor* On(int32_t channel, GKDXSource* source = nullptr) {
        return fBrain.GetSensorForChannelIndex((source != nullptr ? source : fSource)->GetID(), channel);
    }
    GDataSet* Latest() { return GetLatestDataSetPtr(); }
    GColumn* FirstColumn(int32_t channel) {
        GKDXSensor* sensor = On(channel);
        // A null result can mean no sensor on the channel, a sensor without columns, or no latest
        // data set. The empty check must come before front(), which is undefined on an empty list.
        if (sensor == nullptr || sensor->GetColumnIDs().empty() || Latest() == nullptr)
            return nullptr;
        return Latest()->GetColumn(sensor->GetColumnIDs().front());
    }
    // Returned by reference, so a test's changes act on the brain's own record.
    GCollectionRecord& Settings() { return fBrain.GetCollectionRecord(); }

    // Declared before fBrain, which is given its address and is destroyed first.
    ConnectApplication fApp;
    GKDXBrain fBrain{&fApp};
    ConnectHost fHost;
    GCollectHost* fPreviousHost = nullptr;
    bool fPrefsBefore = false;
    ScriptedChannelSource* fSource = nullptr;
};
