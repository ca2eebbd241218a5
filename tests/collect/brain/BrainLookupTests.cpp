// The brain's lookups over fixture sensors of the shipped catalogue on two sources: the sorted order,
// the selection codes 0 to 12, lookups by name, type, family, channel and column, and whether a
// collection may start (never while the replay window replays).
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include "CatalogueSensor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Installs itself as the collect host for its own lifetime, so a test can switch replaying on and
// off through fReplaying. SetCollectHost returns the host it replaces, and the destructor puts
// that one back. Instances must therefore end in the reverse order of their creation, or a
// destroyed host would be installed again.
class ReplayHost : public GCollectHost {
public:
    ReplayHost() : fPrevious(SetCollectHost(this)) {}
    ~ReplayHost() override { SetCollectHost(fPrevious); }
    bool IsReplaying() const override { return fReplaying; }
    bool fReplaying = false;

private:
    GCollectHost* fPrevious;
};

// A source whose fast rate, firmware version, required version and update the test sets.
class RateAndFirmwareSource : public GKDXSource {
public:
    explicit RateAndFirmwareSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXZandle, parent) {}
    // The comparison is strict: with the default of 0.001 a time of 0.0005 counts as fast, while
    // 0.001 itself does not.
    bool IsHighSpeedDeltaT(double deltaT) const override { return deltaT < fastBelow; }
    double GetRequiredFirmwareVersion() const override { return required; }
    // Writes the inherited flag directly, so a test can present an update under way without
    // running one.
    void SetUpdating(bool on) { m_firmwareUpdating = on; }

    double fastBelow = 0.001;
    double required = 0.0;
};

// Source A (the lower ID) and B; the sensors inserted out of order.
class BrainLookups : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
        // Holds the trace output until SetUp returns, so what loading the sensor map traces stays
        // out of the test log.
        TraceCapture traces;
        ASSERT_TRUE(InitMap());
        fA = fBrain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &fBrain));
        fB = fBrain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &fBrain));
        // The expected lists below put A's sensors before B's, which only holds while A has the
        // lower ID.
        ASSERT_LT(fA->GetID(), fB->GetID());
        // The child order becomes TMP MD FRC KPG RMS KDC HP, while the sorted order is FRC MD RMS
        // HP KPG TMP KDC. A lookup that walked the children unsorted would therefore give a
        // visibly different list.
        Add(fB, 1, L"TMP");
        Add(fA, 2, L"MD");
        Add(fA, 1, L"FRC");
        Add(fB, 0, L"KPG");
        Add(fA, 3, L"RMS");
        Add(fB, 2, L"KDC");
        Add(fA, 4, L"HP");
    }

    // The catalogue search serves as a check only: a name the map lacks fails the test and is
    // printed, yet the sensor is still added. Sensors meant to be unknown have to go to the brain
    // directly.
    GKDXSensor* Add(GKDXSource* source, int32_t channel, const wchar_t* idName) {
        SSensorRecord record;
        EXPECT_TRUE(FindSensorRecordByIDName(idName, &record)) << WideToUTF8String(idName);
        return fBrain.AddSensor(CatalogueSensor(idName, source->GetID(), channel));
    }
    // Joins the ID names in list order with single spaces, so one string comparison checks both
    // which sensors were picked and their order. An empty list gives an empty string.
    static std::wstring Names(const std::vector<GKDXSensor*>& sensors) {
        std::wstring names;
        for (const GKDXSensor* sensor : sensors)
            names += (names.empty() ? L"" : L" ") + sensor->GetSensorIDName();
        return names;
    }
    // Throws through at(0) when no sensor has the name, so a wrong name ends the test instead of
    // passing on a bad pointer.
    GKDXSensor* Named(const wchar_t* idName) { return fBrain.GetSensorPtrVector(std::wstring(idName)).at(0); }

    // The order of these members matters: fWorld is taken from fApp and fBrain is built on it, so
    // fApp must be constructed first and destroyed last.
    TestApplication fApp;
    GDataWorld& fWorld = *fApp.GetDataWorld(); // the unit equations parse against it
    GKDXBrain fBrain{&fApp};
    GKDXSource* fA = nullptr;
    GKDXSource* fB = nullptr;
};

} // namespace

TEST_F(BrainLookups, SelectionCodesPickInSortedOrder) {
    // A live-readout column in the latest run for the force sensor only.
    GDataSet* latest = fWorld.CreateDataSet(L"Latest");
    latest->m_bLatest = true;
    GColumn* force = latest->AddNewColumn(L"Force", L"F", L"N", false, true);
    force->SetShowLiveReadout(true);
    SetColumnIDs(*Named(L"FRC"), {force->GetID()});
    GColumn* distance = latest->AddNewColumn(L"Distance", L"D", L"m", false, true);
    // Gives MD a column with the readout off, so code 9 must look at the column's setting and not
    // merely at whether the sensor has a column.
    distance->SetShowLiveReadout(false);
    SetColumnIDs(*Named(L"MD"), {distance->GetID()});

    // Sorting goes by source first and channel second: HP on channel 4 of A comes before KPG on
    // channel 0 of B. Code 13 lies past the last selection and must give an empty list, not every
    // sensor.
    const struct {
        int32_t code;
        const wchar_t* names;
    } cases[] = {
        {0, L"FRC MD RMS HP KPG TMP KDC"},
        {1, L"FRC MD RMS KPG TMP KDC"},
        {2, L"FRC TMP"},
        {3, L"FRC MD TMP"},
        {4, L"FRC MD RMS TMP KDC"},
        {5, L"MD RMS KPG KDC"},
        {6, L"RMS KPG KDC"},
        {7, L"KPG"},
        {8, L"FRC MD TMP"},
        {9, L"FRC"},
        {10, L"FRC MD RMS TMP KDC"},
        {11, L"FRC MD RMS"},
        {12, L"MD RMS TMP"},
        {13, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(fBrain.GetSensorPtrVector(c.code)), c.names) << c.code;
    // The optional source ID narrows a selection without changing its order: code 1 gives six
    // sensors over both sources, and the three on B remain.
    EXPECT_EQ(Names(fBrain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsInput}, fB->GetID())),
              L"KPG TMP KDC");
    EXPECT_TRUE(fBrain.HasLiveReadoutColumn(fA->GetID(), 1));
    EXPECT_FALSE(fBrain.HasLiveReadoutColumn(fA->GetID(), 2));
}

TEST_F(BrainLookups, ListsByNameTypeAndFamilyAndTheSortedOrder) {
    // An empty name means no filter, and the same goes for an empty family name further down.
    EXPECT_EQ(Names(fBrain.GetSensorPtrVector(std::wstring())), L"FRC MD RMS HP KPG TMP KDC");
    EXPECT_EQ(Names(fBrain.GetSensorPtrVector(std::wstring(L"MD"))), L"MD");
    EXPECT_EQ(Names(fBrain.GetSensorPtrVector(std::wstring(), fB->GetID())), L"KPG TMP KDC");
    EXPECT_EQ(Names(fBrain.GetSensorPtrVectorOfType(kSensorTypeAnalog5V)), L"FRC TMP");
    EXPECT_EQ(Names(fBrain.GetSensorFamilyPtrVector(L"Temperature")), L"TMP");
    EXPECT_EQ(Names(fBrain.GetSensorFamilyPtrVector(L"")), L"FRC MD RMS HP KPG TMP KDC");

    // A sensor whose source is gone stays where the exchanges around it leave it.
    std::vector<GKDXSensor*> list = {Named(L"TMP"), Named(L"MD"), Named(L"FRC")};
    // No source has the ID 99999, so MD cannot be ranked against the others. TMP and FRC trade the
    // outer places and MD remains second.
    list[1]->AttachToSource(99999);
    fBrain.SortSensorPtrs(&list);
    EXPECT_EQ(Names(list), L"FRC MD TMP");

    // The first sensor of a channel in child order.
    EXPECT_EQ(fBrain.GetSensorForChannelIndex(fB->GetID(), 2), Named(L"KDC"));
    EXPECT_EQ(fBrain.GetSensorForChannelIndex(fB->GetID(), 7), nullptr);
}

TEST_F(BrainLookups, ColumnLookupsTakeTheSortedOrder) {
    // Column 500 fed by two sensors: the later one in sorted order, whatever the child order.
    SetColumnIDs(*Named(L"TMP"), {501, 500});
    // TMP was added before FRC but sorts after it, so taking the last match in child order would
    // answer FRC here.
    SetColumnIDs(*Named(L"FRC"), {500});
    EXPECT_EQ(fBrain.GetSensorForColumnID(500), Named(L"TMP"));
    EXPECT_EQ(fBrain.GetSensorForColumnID(502), nullptr);
    // Only the first entry of a sensor's column list counts here. TMP holds 501 and then 500, so
    // FRC alone matches 500 and TMP answers to 501.
    EXPECT_EQ(fBrain.GetSensorForFirstColumn(500), Named(L"FRC"));
    EXPECT_EQ(fBrain.GetSensorForFirstColumn(501), Named(L"TMP"));
    // FRC sorts first but has a column by now, which leaves MD as the first sensor with an empty
    // list.
    EXPECT_EQ(fBrain.GetSensorForFirstColumn(0), Named(L"MD")) << "a sensor without columns matches 0";
}

TEST_F(BrainLookups, SourcesAndWhetherACollectionMayStart) {
    ReplayHost replay;
    EXPECT_EQ(fBrain.GetSourceByID(fA->GetID()), fA);
    // The ID exists but belongs to a sensor, so the lookup has to check what kind of object it
    // found.
    EXPECT_EQ(fBrain.GetSourceByID(Named(L"TMP")->GetID()), nullptr) << "a sensor is no source";
    {
        // Both failing lookups are expected to assert, the first because its second argument asks
        // for it. Recording the assertions lets the test count them: two sources have the indexes
        // 0 and 1, so index 2 yields ID 0 and the second assertion.
        StRecordAssertions assertions;
        EXPECT_EQ(fBrain.GetSourceByID(99999, true), nullptr);
        EXPECT_EQ(fBrain.GetSourceIDByIndex(2), 0u);
        EXPECT_EQ(assertions.Count(), 2u);
    }
    EXPECT_EQ(fBrain.GetSourceIDByIndex(1), fB->GetID());

    const struct {
        const char* name;
        int32_t portA, portB;
        bool replaying;
        bool ok;
    } cases[] = {
        {"no live source", -1, -1, false, false},
        {"a live source with input sensors", 0, -1, false, true},
        {"while the replay window replays", 0, 2, true, false},
        {"the other source live", -1, 2, false, true},
    };
    for (const auto& c : cases) {
        // A port type of -1 means the source is not live; 0 and 2 both count as live.
        fA->SetPortType(c.portA);
        fB->SetPortType(c.portB);
        replay.fReplaying = c.replaying;
        EXPECT_EQ(fBrain.IsDoCollectOK(), c.ok) << c.name;
        // Replaying blocks a collection but does not make a source less live: in the third case
        // IsDoCollectOK is false while HasLiveSource stays true.
        EXPECT_EQ(fBrain.HasLiveSource(), c.portA != -1 || c.portB != -1) << c.name;
    }
    fA->SetPortType(0);
    fB->SetPortType(-1);
    EXPECT_EQ(fBrain.GetLiveSourceIDs(0), std::vector<uint32_t>{fA->GetID()});

    // A live source whose only sensor is an output cannot collect.
    for (GKDXSensor* sensor : fBrain.GetSensorPtrVector(std::wstring()))
        if (sensor->GetSensorIDName() != L"HP")
            sensor->AttachToSource(fB->GetID());
    // With replaying off and A live, the refusal can only come from the sensors: HP is all that A
    // has left, and the input sensors now sit on B, which is off its port.
    replay.fReplaying = false;
    EXPECT_FALSE(fBrain.IsDoCollectOK());
}

// Fast sampling asks the live sources that have sensors about the settings' time between samples;
// the firmware is current when no live source updates it or runs a version below what it requires.
TEST_F(BrainLookups, FastSamplingAndFirmwareOfTheLiveSources) {
    // Takes the two fixture sources out of the answer, so only the pair added next decides it.
    fA->SetPortType(-1);
    fB->SetPortType(-1);
    // The brain owns both sources; these pointers merely give access to the settings of the
    // derived class.
    auto* withSensor = static_cast<RateAndFirmwareSource*>(
        fBrain.AddSource(std::make_unique<RateAndFirmwareSource>(&fBrain)));
    auto* without = static_cast<RateAndFirmwareSource*>(
        fBrain.AddSource(std::make_unique<RateAndFirmwareSource>(&fBrain)));
    Add(withSensor, 1, L"TMP");
    without->fastBelow = 1.0; // fast at every rate, but no sensor

    // In the third case the sensorless source is live and would call 0.0005 fast, as it would 0.01
    // in the last. Both expect false, so a source without sensors has no say.
    const struct {
        const char* name;
        double deltaT;
        int32_t portWith, portWithout;
        bool fast;
    } rates[] = {
        {"a live source with a sensor at its fast rate", 0.0005, 0, 0, true},
        {"the same source at a slow rate", 0.01, 0, 0, false},
        {"the source off its port", 0.0005, -1, 0, false},
        {"only a fast source without sensors live", 0.01, -1, 0, false},
    };
    for (const auto& c : rates) {
        fBrain.GetCollectionRecord().m_deltaT = c.deltaT;
        withSensor->SetPortType(c.portWith);
        without->SetPortType(c.portWithout);
        EXPECT_EQ(fBrain.IsFastSamplingNeeded(), c.fast) << c.name;
    }

    const double nan = std::nan("");
    // A version that is not a number fails every ordered comparison, so testing only for version <
    // required would let it pass as current. The value -1.0 is below even a requirement of 0.0.
    const struct {
        const char* name;
        double version, required;
        bool updating;
        int32_t port;
        bool current;
    } firmware[] = {
        {"a version above the required one", 1.5, 1.25, false, 0, true},
        {"the required version itself", 1.25, 1.25, false, 0, true},
        {"a version below the required one", 1.0, 1.25, false, 0, false},
        {"a version never reported", -1.0, 0.0, false, 0, false},
        {"a version that is no number", nan, 0.0, false, 0, false},
        {"an update under way", 1.5, 1.25, true, 0, false},
        {"an old version off its port", 1.0, 1.25, true, -1, true},
    };
    // This source stays live and current through the whole table, so each result depends on the
    // other one. In the last row it is the only live source, and the old version and running
    // update beside it are ignored.
    without->SetVersion(2.0, L"2.0");
    without->SetPortType(0);
    for (const auto& c : firmware) {
        withSensor->SetVersion(c.version, L"");
        withSensor->required = c.required;
        withSensor->SetUpdating(c.updating);
        withSensor->SetPortType(c.port);
        EXPECT_EQ(fBrain.AreLiveSourcesFirmwareCurrent(), c.current) << c.name;
    }
    withSensor->SetUpdating(false);
    without->SetPortType(-1);
    EXPECT_TRUE(fBrain.AreLiveSourcesFirmwareCurrent()) << "no live source";
}

// The sensor's first column in the latest run: made from its calibration, taken over the next time
// (left alone with keepExisting), and its earlier columns that are not taken over deleted.
TEST_F(BrainLookups, ColumnsForASensorAreMadeOrTakenOver) {
    GKDXSensor* sensor = Named(L"TMP");
    fBrain.AddColumnsForSensor(sensor, true, false, true);
    // Neither SetUp nor this test creates a latest run, so the call above has to leave one behind.
    GDataSet* latest = GetLatestDataSetPtr();
    ASSERT_NE(latest, nullptr);
    ASSERT_EQ(sensor->GetColumnIDs().size(), 1u);
    GColumn* column = latest->GetColumn(sensor->GetColumnIDs()[0]);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->m_name, L"Temperature");
    EXPECT_EQ(column->m_shortName, L"Temp");
    EXPECT_EQ(column->GetUnits(), L"°C");
    EXPECT_EQ(column->m_matchTag, L"Temperature");
    EXPECT_TRUE(column->m_bSensorColumn && column->m_bSensorInputColumn && column->m_bProtected);
    EXPECT_FALSE(column->m_bUserCreated || column->m_bUserEditable || column->m_bAllowUserDelete);
    EXPECT_EQ(column->m_dataSourceID, fB->GetID());

    const uint32_t id = column->GetID();
    // The new name acts as a marker: it survives a call that keeps existing columns and is
    // overwritten with Temperature by one that takes the column over. The unchanged ID shows that
    // the column was reused, not replaced.
    column->SetName(L"Renamed", false);
    fBrain.AddColumnsForSensor(sensor, true, true, true);
    EXPECT_EQ(sensor->GetColumnIDs(), std::vector<uint32_t>{id});
    EXPECT_EQ(column->m_name, L"Renamed") << "kept as it is";

    GColumn* earlier = latest->AddNewColumn(L"Earlier", L"E", L"", false, true);
    // The ID is saved first because the call below deletes the column, after which the pointer
    // must not be used.
    const uint32_t earlierID = earlier->GetID();
    SetColumnIDs(*sensor, {id, earlierID});
    fBrain.AddColumnsForSensor(sensor, true, false, true);
    EXPECT_EQ(sensor->GetColumnIDs(), std::vector<uint32_t>{id});
    EXPECT_EQ(column->m_name, L"Temperature");
    EXPECT_EQ(latest->GetColumn(earlierID), nullptr) << "not taken over: deleted";

    // A sensor the catalogue does not know gets no column.
    GKDXSensor* unknown = fBrain.AddSensor(CatalogueSensor(L"NOSUCH"));
    fBrain.AddColumnsForSensor(unknown, true, false, true);
    EXPECT_TRUE(unknown->GetColumnIDs().empty());
}
