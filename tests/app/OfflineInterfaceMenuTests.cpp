// Experiment > Add Without Hardware: every kind the menu offers adds one offline source with its
// built-in sensor or its default ones, marks the document modified and shows the source's setup window; the
// sources are written with the document, read back whole (named, with their setup windows), and
// Disconnect removes them with their sensors and windows. Kinds this program has no source class
// for are greyed and add nothing; nothing is added while collecting.
#include "DocumentOpenSaveTests.h"

#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"

#include <algorithm>

namespace {

struct SOfflineKind {
    const wchar_t* code;
    int32_t type;
    // The sensors the source has once added ("ID name@channel"): a family's built-in sensor, else its
    // default ones (a source without sensors is not written with the document).
    std::vector<std::string> sensors;
};

const SOfflineKind kOfferedKinds[] = {
    {L"AdZa", kTypeSourceKDXZandle, {"TMP@1"}},
    {L"AdVa", kTypeSourceKDXVantrel, {"USB_MD@1"}},
    {L"AdTv", kTypeSourceKDXTervola, {"USB_TMP@1"}},
    {L"AdGP",
     kTypeSourceKDXGPSGarmin,
     {"GPS_LAT@1", "GPS_LONG@2", "GPS_ALT@3", "GPS_SPEED@4", "GPS_DIRECTION@5"}},
    {L"AdTe", kTypeSourceKDXTessaro, {"TMP@1"}},
    {L"AdOh", kTypeSourceKDXOhausScoutPro, {"OHAUS@1"}},
    {L"AdSy", kTypeSourceKDXWendrix, {"FRC@1"}},
    {L"AdOX", kTypeSourceKDXOmbrix, {"TMP@1"}},
    {L"AdOM", kTypeSourceKDXOmbrixMini, {"TMP@1"}},
};

// The spectrometer and the data-acquisition device have no source class here.
const wchar_t* const kKindsWithoutAClass[] = {L"AdOo", L"AdKo"};

std::string Narrow(const std::wstring& text) {
    return WideToUTF8String(text);
}

// The DataSourceServer block of a document's text.
std::string SourceBlock(const std::string& text) {
    const std::string close = "</DataSourceServer>";
    const size_t from = text.find("<DataSourceServer>"), to = text.find(close);
    if (from == std::string::npos || to == std::string::npos || to < from)
        return {};
    return text.substr(from, to + close.size() - from);
}

class OfflineInterfaceMenuTest : public DocumentFilesTest {
protected:
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    GMainWindow& main = *app.application.GetMainWindow();

    std::vector<uint32_t> SourcesOfType(int32_t type) const { return brain.GetKDXSourceIDs(type); }
    size_t SetupWindows() const { return main.GetChildVectorOfType(kTypeKDXInterfaceWindow).size(); }
    // The source's sensors as "ID name@channel", in the brain's order.
    std::vector<std::string> Sensors(uint32_t sourceID) const {
        std::vector<std::string> sensors;
        for (const GKDXSensor* sensor : brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID))
            sensors.push_back(Narrow(sensor->GetSensorIDName()) + "@" +
                              std::to_string(sensor->GetChannelIndex()));
        return sensors;
    }
    // Adds the kind from its menu entry; its new source's ID (0 when none or more than one came).
    uint32_t Add(const SOfflineKind& kind) {
        const std::vector<uint32_t> before = brain.GetKDXSourceIDs(0);
        EXPECT_TRUE(GMenuDispatcher().Dispatch(kind.code));
        DeliverAllPendingMessages();
        std::vector<uint32_t> added;
        for (uint32_t id : brain.GetKDXSourceIDs(0))
            if (std::find(before.begin(), before.end(), id) == before.end())
                added.push_back(id);
        EXPECT_EQ(added.size(), 1u);
        return added.size() == 1 ? added[0] : 0;
    }
};

} // namespace

TEST_F(OfflineInterfaceMenuTest, EveryOfferedKindAddsOneOfflineSourceAndShowsItsSetupWindow) {
    for (const SOfflineKind& kind : kOfferedKinds) {
        SCOPED_TRACE(Narrow(kind.code));
        StRecordAssertions assertions;
        doc.SetModified(false);
        EXPECT_TRUE(IsMenuItemEnabled(kind.code));
        const size_t ofType = SourcesOfType(kind.type).size();
        const uint32_t id = Add(kind);
        ASSERT_NE(id, 0u);
        const GKDXSource* source = brain.GetSourceByID(id);
        EXPECT_EQ(source->GetType(), kind.type);
        EXPECT_EQ(SourcesOfType(kind.type).size(), ofType + 1);
        EXPECT_EQ(source->GetPortType(), GPortRef::kPortOffline);
        EXPECT_TRUE(source->GetPortRef().GetLocation().empty());
        EXPECT_EQ(source->GetPortName(), GetStringByKey(L"IDSX_OFFLINE") + L" 1");
        EXPECT_EQ(Sensors(id), kind.sensors);
        EXPECT_TRUE(doc.IsModified());
        const GKDXInterface* window = main.GetKDXInterface(id);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->OSIsWindowVisible());
        EXPECT_EQ(assertions.Count(), 0u);
    }
    EXPECT_EQ(SetupWindows(), std::size(kOfferedKinds));
}

TEST_F(OfflineInterfaceMenuTest, KindsWithoutASourceClassAndThePowerMeterEntryAddNothing) {
    StRecordAssertions assertions;
    for (const wchar_t* code : kKindsWithoutAClass) {
        EXPECT_FALSE(IsMenuItemEnabled(code)) << Narrow(code);
        GMenuDispatcher().Dispatch(code);
    }
    // The power meter's entry is hidden and gives no command.
    EXPECT_FALSE(GMenuDispatcher().Dispatch(L"AdWU"));
    DeliverAllPendingMessages();
    EXPECT_TRUE(brain.GetKDXSourceIDs(0).empty());
    EXPECT_EQ(SetupWindows(), 0u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(OfflineInterfaceMenuTest, NothingIsAddedWhileCollecting) {
    brain.SetCollecting(true);
    for (const SOfflineKind& kind : kOfferedKinds) {
        EXPECT_FALSE(IsMenuItemEnabled(kind.code)) << Narrow(kind.code);
        GMenuDispatcher().Dispatch(kind.code);
    }
    brain.SetCollecting(false);
    DeliverAllPendingMessages();
    EXPECT_TRUE(brain.GetKDXSourceIDs(0).empty());
    EXPECT_FALSE(doc.IsModified());
}

// Before the fix the temperature probe and the motion detector were written without their element
// (the document's source block lost them and took their IDs for its own), and sources read back had
// no name, no collect handler and no setup window. Then the kinds without a built-in sensor came
// without any and were left out of the saved document without a word: only three of nine came back.
TEST_F(OfflineInterfaceMenuTest, AddedSourcesAreSavedReadBackWholeAndDisconnected) {
    for (const SOfflineKind& kind : kOfferedKinds)
        ASSERT_NE(Add(kind), 0u) << Narrow(kind.code);
    ASSERT_TRUE(SaveTo(PathOf("offline.ckdx")));
    const std::string written = SourceBlock(ReadTestFile(folder + "/offline.ckdx"));
    ASSERT_FALSE(written.empty());

    StRecordAssertions assertions;
    ASSERT_TRUE(Open(PathOf("offline.ckdx")));
    DeliverAllPendingMessages();
    ASSERT_EQ(brain.GetKDXSourceIDs(0).size(), std::size(kOfferedKinds));
    for (const SOfflineKind& kind : kOfferedKinds) {
        SCOPED_TRACE(Narrow(kind.code));
        const std::vector<uint32_t> ids = SourcesOfType(kind.type);
        ASSERT_EQ(ids.size(), 1u);
        const GKDXSource* source = brain.GetSourceByID(ids[0]);
        EXPECT_EQ(source->GetPortType(), GPortRef::kPortOffline);
        EXPECT_EQ(source->GetPortName(), GetStringByKey(L"IDSX_OFFLINE") + L" 1");
        EXPECT_NE(source->GetCollectHandler(0), nullptr);
        EXPECT_EQ(Sensors(ids[0]), kind.sensors);
        const GKDXInterface* window = main.GetKDXInterface(ids[0]);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(source->GetSetupWindowID(), window->GetID());
    }
    EXPECT_EQ(SetupWindows(), std::size(kOfferedKinds));
    // Written again, the block is as it was.
    doc.SetModified(true);
    ASSERT_TRUE(SaveTo(PathOf("again.ckdx")));
    EXPECT_EQ(SourceBlock(ReadTestFile(folder + "/again.ckdx")), written);

    // Experiment > Disconnect, one kind after the other.
    size_t left = std::size(kOfferedKinds);
    for (const SOfflineKind& kind : kOfferedKinds) {
        SCOPED_TRACE(Narrow(kind.code));
        const uint32_t id = SourcesOfType(kind.type).at(0);
        brain.RemoveInterface(id);
        DeliverAllPendingMessages();
        --left;
        EXPECT_EQ(brain.GetSourceByID(id), nullptr);
        EXPECT_EQ(brain.GetKDXSourceIDs(0).size(), left);
        EXPECT_TRUE(Sensors(id).empty());
        EXPECT_EQ(main.GetKDXInterface(id), nullptr);
        EXPECT_EQ(SetupWindows(), left);
    }
    EXPECT_TRUE(brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}).empty());
    EXPECT_EQ(assertions.Count(), 0u);
}
