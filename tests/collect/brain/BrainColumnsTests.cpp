// The brain's columns in the latest run: the primary columns of each collection mode (made, reused
// across modes, deleted), the time column's places, the numbering of same-named sensor columns, the
// filling of equation templates and a sensor's own and derived columns.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include "CatalogueSensor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the column lists the brain sends the application.
class RecordingApplication : public TestApplication {
public:
    // Copies each column list as it arrives, so a later change to the sender's vector can't alter
    // what a test compares. A list message with null data is not recorded. Every message is still
    // passed to the base class, so recording changes nothing in how the application answers.
    int32_t Message(int32_t messageID, void* data) override {
        if ((messageID == 85 || messageID == 560 || messageID == 604) && data != nullptr)
            lists[messageID].push_back(*static_cast<std::vector<uint32_t>*>(data));
        else if (messageID == 440 || messageID == 441)
            ++counts[messageID];
        return TestApplication::Message(messageID, data);
    }
    // Keyed by message ID, one entry per message in the order sent. Reading a missing key makes an
    // empty entry, so size() gives 0 for a message never sent, but back() needs at least one
    // recorded list.
    std::map<int32_t, std::vector<std::vector<uint32_t>>> lists;
    // A message never sent reads as 0, because the map's index operator makes the missing entry.
    std::map<int32_t, int32_t> counts;
};

// Stands in as the collect host for its own lifetime: the constructor installs it and keeps the
// host it displaced, and the destructor puts that one back. Declare it as a local, so that hosts
// are restored in reverse order of their installation.
class ConstantHost : public GCollectHost {
public:
    ConstantHost() : fPrevious(SetCollectHost(this)) {}
    ~ConstantHost() override { SetCollectHost(fPrevious); }
    std::wstring AddPhotogateDistanceConstant(double value, double increment,
                                              const std::wstring& units) override {
        // Values pile up so a test can count the calls, while the units hold only those of the
        // last call.
        constants.push_back({value, increment});
        constantUnits = units;
        // The name is fixed whatever the value, so a test can look for d1 in the filled equation.
        return L"d1";
    }
    std::vector<std::pair<double, double>> constants;
    std::wstring constantUnits;

private:
    GCollectHost* fPrevious;
};

// Has the same source type as the plain source and differs in one answer, that all its channels
// are digital. A difference in a result between the two therefore comes from that answer.
class DigitalSource : public GKDXSource {
public:
    explicit DigitalSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {}
    bool IsDigitalChannel(int32_t /*channel*/) const override { return true; }
};

class BrainColumns : public ::testing::Test {
protected:
    // The resource strings are loaded only when a probe key can't be found, so later tests in the
    // same process skip the load. If InitMap fails, the assertion ends the set-up and the test
    // body does not run, so no test meets a null fSource.
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH", text))
            OSInitResourceStrings();
        TraceCapture traces;
        ASSERT_TRUE(InitMap());
        // The brain takes ownership of the source; fSource is only a borrowed pointer to it.
        fSource = fBrain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &fBrain));
    }
    // Puts the sensor on fSource. It makes no columns for it; a test that wants them calls
    // AddColumnsForSensor itself. Sensors for another source are added through the brain directly.
    GKDXSensor* Add(const wchar_t* idName, int32_t channel) {
        return fBrain.AddSensor(CatalogueSensor(idName, fSource->GetID(), channel));
    }
    GDataSet* Latest() { return fBrain.FindOrCreateLatestDataSet(); }
    // Gives the match tags in the order of the run's column list, so comparing the whole vector
    // checks the order and also catches a column that should have gone.
    std::vector<std::wstring> Tags() {
        std::vector<std::wstring> tags;
        for (uint32_t id : Latest()->GetColumnIDs(true))
            tags.push_back(Latest()->GetColumn(id)->m_matchTag);
        return tags;
    }
    // Searches by match tag and not by name, because names change with the header, the numbering
    // and the user's renaming. The pointer must be checked where the column may be absent.
    GColumn* Tagged(const wchar_t* tag) {
        return Latest()->GetColumn(Latest()->GetColumnIDFromMatchTag(tag));
    }
    GCollectionRecord& Record() { return fBrain.GetCollectionRecord(); }

    // The order of these members matters: the world reference and the brain are both initialised
    // from the application, so it must be constructed first, and it is then destroyed after the
    // brain.
    RecordingApplication fApp;
    GDataWorld& fWorld = *fApp.GetDataWorld();
    GKDXBrain fBrain{&fApp};
    GKDXSource* fSource = nullptr;
};

} // namespace

// All cases share one brain and one run, so each starts with the primary columns the case before
// it left. The order of the table is part of the test.
TEST_F(BrainColumns, PrimaryColumnsFollowTheMode) {
    const struct {
        const char* name;
        // 0 is time based, 1 events with entries, 2 selected events, 3 drop counting and 4 full
        // spectrum.
        int32_t mode;
        // Matters in mode 2, where true replaces the RowIndex column with Time.
        bool recordTime;
        // Takes effect in mode 1: a count of 3 gives EWE1 to EWE3. The other modes leave it at 1
        // and still expect no entry column.
        uint32_t entryColumns;
        std::vector<const wchar_t*> sensors;
        // The exact tags expected, in order. An empty list means that the mode leaves no primary
        // column at all, as with a drop counter that has no second sensor or a full spectrum
        // without a spectrometer.
        std::vector<std::wstring> tags;
    } cases[] = {
        {"time based", 0, false, 1, {L"TMP"}, {L"Time"}},
        {"selected events", 2, false, 1, {L"TMP"}, {L"RowIndex"}},
        {"selected events with time", 2, true, 1, {L"TMP"}, {L"Time"}},
        {"events with three entries", 1, false, 3, {L"TMP"}, {L"EWE1", L"EWE2", L"EWE3"}},
        {"drop counter alone", 3, false, 1, {L"KDC"}, {}},
        {"drop counter and photogate", 3, false, 1, {L"KDC", L"KPG"}, {L"Time"}},
        {"full spectrum", 4, false, 1, {L"OO_FULL"}, {L"Wavelength"}},
        {"full spectrum without spectrometer", 4, false, 1, {L"TMP"}, {}},
    };
    Latest();
    for (const auto& c : cases) {
        fBrain.DeleteAllSensors();
        // Channels are given out from 1 in table order, so KDC gets channel 1 and KPG channel 2.
        int32_t channel = 1;
        for (const wchar_t* idName : c.sensors)
            Add(idName, channel++);
        // The settings go into the record before the pass, since HandlePrimaryColumns is told the
        // mode in no other way.
        Record().m_collectionMode = c.mode;
        Record().m_bSelectedEventUseTime = c.recordTime;
        Record().m_numEWEColumns = c.entryColumns;
        // Every case starts from a time column the previous kinds must reuse or delete.
        fBrain.SetCollectionLength(10.0, 1);
        fBrain.HandlePrimaryColumns(true, false);
        EXPECT_EQ(Tags(), c.tags) << c.name;
        for (const std::wstring& tag : c.tags) {
            GColumn* column = Tagged(tag.c_str());
            ASSERT_NE(column, nullptr) << c.name;
            EXPECT_TRUE(column->m_bThickLines) << c.name;
            EXPECT_FALSE(column->m_bUserCreated) << c.name;
            EXPECT_FALSE(column->m_bAllowUserDelete) << c.name;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: entry columns can be edited by the user, and Time, RowIndex and Wavelength
            // can't.
            EXPECT_EQ(column->m_bUserEditable, tag.rfind(L"EWE", 0) == 0) << c.name;
        }
    }
    // The last case left no primary column, so the RowIndex column checked below is newly made.
    fBrain.DeleteAllSensors();
    Add(L"TMP", 1);
    Record().m_collectionMode = 2;
    Record().m_bSelectedEventUseTime = false;
    fBrain.HandlePrimaryColumns(true, false);
    GColumn* row = Tagged(L"RowIndex");
    // The row column takes its name from the settings' header and shows whole numbers, with
    // automatic decimals off so that the precision of 0 holds.
    EXPECT_EQ(row->m_name, Record().m_selectedEventHeader.m_name);
    EXPECT_EQ(row->m_precision, 0);
    EXPECT_FALSE(row->m_bAutomaticDecimal);
}

// Goes from time to wavelength and back. The ID must survive both changes, which shows that the
// column is converted and not deleted and made again.
TEST_F(BrainColumns, OneColumnServesAsTimeAndWavelength) {
    Latest();
    Add(L"OO_FULL", 1);
    Record().m_collectionMode = 0;
    fBrain.HandlePrimaryColumns(true, false);
    GColumn* time = Tagged(L"Time");
    ASSERT_NE(time, nullptr);
    const uint32_t id = time->GetID();
    EXPECT_EQ(time->GetUnits(), GetStringByKey(L"IDSX_SECONDS_ABBREVIATION"));
    EXPECT_TRUE(time->m_bProtected);
    EXPECT_TRUE(time->m_bSensorInputColumn);

    Record().m_collectionMode = 4;
    fBrain.HandlePrimaryColumns(true, false);
    // The exact list shows that no Time column is left beside the wavelength.
    EXPECT_EQ(Tags(), std::vector<std::wstring>{L"Wavelength"});
    GColumn* wave = Tagged(L"Wavelength");
    EXPECT_EQ(wave->GetID(), id);
    EXPECT_EQ(wave->m_name, GetStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH"));
    EXPECT_EQ(wave->GetUnits(), GetStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH_UNITS"));
    EXPECT_EQ(wave->m_precision, 1);
    EXPECT_FALSE(wave->m_bAutomaticDecimal);
    // Message 560 names the converted column, while the list sent with message 85, which carries
    // newly made columns, is empty.
    EXPECT_EQ(fApp.lists[560].back(), std::vector<uint32_t>{id});
    EXPECT_TRUE(fApp.lists[85].back().empty());

    Record().m_collectionMode = 0;
    // Unit 2 is minutes, so the way back must also replace the wavelength's units and not just
    // restore seconds.
    Record().m_timeUnit = 2;
    fBrain.HandlePrimaryColumns(true, false);
    EXPECT_EQ(Tagged(L"Time")->GetID(), id);
    EXPECT_EQ(Tagged(L"Time")->GetUnits(), GetStringByKey(L"IDSX_MINUTES_ABBREVIATION"));
    EXPECT_EQ(Tagged(L"Time")->m_collectionTimeUnit, 2);
}

TEST_F(BrainColumns, AnEntryColumnIsReusedAndTheNextMade) {
    Add(L"TMP", 1);
    // Made by hand and then tagged as the first entry column. The tag alone lets the pass adopt
    // it, although its name is Mass.
    GColumn* first = Latest()->AddNewColumn(L"Mass", L"m", L"g", false, true);
    first->m_matchTag = L"EWE1";
    Record().m_collectionMode = 1;
    Record().m_numEWEColumns = 2;
    fBrain.HandlePrimaryColumns(false, false);

    EXPECT_EQ(Tags(), (std::vector<std::wstring>{L"EWE1", L"EWE2"}));
    GColumn* second = Tagged(L"EWE2");
    EXPECT_EQ(fBrain.GetEWEColumnIDs()[0], first->GetID());
    EXPECT_EQ(fBrain.GetEWEColumnIDs()[1], second->GetID());
    // Only the column the pass made is listed as new; the adopted one is left out.
    EXPECT_EQ(fApp.lists[85].back(), std::vector<uint32_t>{second->GetID()});
    const GXColor standard = GetStandardColor(46);
    EXPECT_TRUE(second->m_color.red == standard.red && second->m_color.green == standard.green &&
                second->m_color.blue == standard.blue);
    EXPECT_EQ(first->m_name, Record().GetEWEColumnHeader(0).m_name) << "the settings' header names it";
    EXPECT_TRUE(second->m_bAutomaticDecimal);
    // With false as the first argument message 440 is not sent, while 441 goes out once for each
    // pass. The later pass with true brings 440 to 1.
    EXPECT_EQ(fApp.counts[440], 0);
    EXPECT_EQ(fApp.counts[441], 1);

    // Renamed by the user, an entry column is its own header from then on.
    first->SetName(L"Mass", true);
    fBrain.HandlePrimaryColumns(false, false);
    EXPECT_EQ(first->m_name, L"Mass");
    EXPECT_EQ(Tags(), (std::vector<std::wstring>{L"EWE1", L"EWE2"}));
    EXPECT_EQ(fApp.counts[441], 2);

    // Without an input sensor nothing changes, but automatic texts still go.
    fBrain.DeleteAllSensors();
    // A count of 1 disagrees with the two columns present, so the check below shows that the pass
    // really leaves the columns alone when there is no sensor.
    Record().m_numEWEColumns = 1;
    fBrain.HandlePrimaryColumns(true, false);
    EXPECT_EQ(Tags(), (std::vector<std::wstring>{L"EWE1", L"EWE2"}));
    EXPECT_EQ(fApp.counts[441], 3);
    EXPECT_EQ(fApp.counts[440], 1);
}

// In mode 0 the places come from the interval unless the sensor forces them: 0.001 needs 3, a
// forced 4 wins over that, and 1e-9 would need 9 but stops at 6. In mode 2 the column's units
// decide, with 1 place for units that aren't known. In mode 1 an interval of 0.001 still gives 1
// place.
TEST_F(BrainColumns, TimePlacesFollowTheSettings) {
    GKDXSensor* sensor = Add(L"TMP", 1);
    GColumn* time = Latest()->AddNewColumn(L"Time", L"t", L"s", false, true);
    time->m_matchTag = L"Time";
    const struct {
        int32_t mode;
        double deltaT;
        int32_t forced;
        std::wstring units;
        int32_t places;
    } cases[] = {
        {0, 0.001, 0, L"s", 3},
        {0, 0.001, 4, L"s", 4},
        {0, 1e-9, 0, L"s", 6},
        {0, 0.5, -3, L"s", 1}, // forced places below 0 force nothing
        {2, 1.0, 0, GetStringByKey(L"IDSX_HOURS_ABBREVIATION"), 7},
        {2, 1.0, 0, GetStringByKey(L"IDSX_MINUTES_ABBREVIATION"), 3},
        {2, 1.0, 0, GetStringByKey(L"IDSX_MILLISECONDS_ABBREVIATION"), 0},
        {2, 1.0, 0, L"fortnights", 1},
        {1, 0.001, 0, L"s", 1},
    };
    for (const auto& c : cases) {
        // The record is a copy, so the forced places reach the sensor only when it is set back.
        SSensorRecord record = sensor->GetSensorRecord();
        record.m_ForceTimePlaces = c.forced;
        sensor->SetSensorRecord(record);
        Record().m_collectionMode = c.mode;
        Record().m_deltaT = c.deltaT;
        // The time unit stays at 1 in every case while the column's units text changes, so the
        // differing results in mode 2 come from that text.
        Record().m_timeUnit = 1;
        time->SetUnits(c.units);
        fBrain.SetNumPlacesForTime();
        EXPECT_EQ(time->m_precision, c.places) << c.mode << " " << c.deltaT << " " << c.forced;
        // Automatic decimals must be off, or the precision just set would not govern the display.
        EXPECT_FALSE(time->m_bAutomaticDecimal);
    }
}

// Numbers follow the sensors' order, not the order of the columns or the numbers already in their
// names.
TEST_F(BrainColumns, SameNamedSensorColumnsAreNumberedBySensorOrder) {
    GKDXSensor* first = Add(L"TMP", 1);
    GKDXSensor* second = Add(L"TMP", 2);
    GColumn* a = Latest()->AddNewColumn(L"Temperature", L"T", L"°C", false, true);
    GColumn* b = Latest()->AddNewColumn(L"Temperature 2", L"T 2", L"°C", false, true);
    // Two near misses: one begins with the name but goes on with a word, the other ends with the
    // name and a number but has a word in front. Neither may be renumbered.
    GColumn* probe = Latest()->AddNewColumn(L"Temperature Probe", L"P", L"°C", false, true);
    GColumn* surface = Latest()->AddNewColumn(L"Surface Temperature 2", L"S", L"°C", false, true);
    // The columns are given out crosswise: the second sensor holds Temperature and the first holds
    // Temperature 2. Numbering by sensor must therefore swap them, so b becomes 1 and a becomes 2.
    SetColumnIDs(*second, {a->GetID()});
    SetColumnIDs(*first, {b->GetID()});
    ASSERT_EQ(fBrain.GetSensorIndex(b->GetID()), 0u);
    ASSERT_EQ(fBrain.GetSensorIndex(a->GetID()), 1u);
    // A column that no sensor lists gets the special index, not 0, which is the first sensor's.
    EXPECT_EQ(fBrain.GetSensorIndex(probe->GetID()), GKDXBrain::kNoSensorIndex);

    fBrain.AdjustColumnNames(L"Temperature", L"Temp");
    EXPECT_EQ(a->m_name, L"Temperature 2");
    EXPECT_EQ(b->m_name, L"Temperature 1");
    EXPECT_EQ(b->m_shortName, L"Temp 1");
    EXPECT_EQ(probe->m_name, L"Temperature Probe");
    EXPECT_EQ(surface->m_name, L"Surface Temperature 2");

    // One column of the name stays as it is.
    fBrain.AdjustColumnNames(L"Surface Temperature", L"S");
    EXPECT_EQ(surface->m_name, L"Surface Temperature 2");
}

TEST_F(BrainColumns, EquationTemplatesAreFilled) {
    // Must be in place before a distance is filled on a digital channel, since the new constant is
    // asked of the current host.
    ConstantHost host;
    GKDXSource* digital = fBrain.AddSource(std::make_unique<DigitalSource>(&fBrain));
    // The quote and the placeholders are read from the resources, so the expected text is built
    // from the same strings as the template and doesn't depend on their wording.
    const std::wstring q = GetStringByKey(L"IDSX_QUOTE");
    std::wstring names[11];
    std::wstring equation = GetStringByKey(L"IDSX_COLUMNID_SUB") + L"+" + GetStringByKey(L"IDSX_T_SUB");
    std::vector<std::wstring> others;
    // Going up to 10 checks the two-digit placeholder: it must become the quoted C10, not the
    // quoted C1 followed by a stray 0.
    for (int k = 0; k <= 10; ++k) {
        others.push_back(L"C" + std::to_wstring(k));
        equation += L"+" + GetStringByKey(L"IDSX_CC_SUB") + std::to_wstring(k);
    }
    std::wstring expected = q + L"Angle" + q + L"+" + q + L"Time" + q;
    for (const std::wstring& name : others)
        expected += L"+" + q + name + q;
    EXPECT_EQ(fBrain.BuildCalcColumnEquation(equation, L"Angle", L"m", L"Time", others, fSource->GetID(), 1),
              expected);

    // A distance on an analog channel stays; on a digital one it becomes a new constant.
    const std::wstring speed = GetStringByKey(L"IDSX_D_SUB") + L"/" + GetStringByKey(L"IDSX_T_SUB");
    EXPECT_EQ(fBrain.BuildCalcColumnEquation(speed, L"Gate", L"m", L"Time", {}, fSource->GetID(), 1),
              GetStringByKey(L"IDSX_D_SUB") + L"/" + q + L"Time" + q);
    EXPECT_TRUE(host.constants.empty());
    EXPECT_EQ(fBrain.BuildCalcColumnEquation(speed, L"Gate", L"cm", L"Time", {}, digital->GetID(), 1),
              L"d1/" + q + L"Time" + q);
    // Exactly one constant is made, and only by the digital call. Its value and increment go to
    // the host, while the equation holds just the name the host returned.
    ASSERT_EQ(host.constants.size(), 1u);
    EXPECT_EQ(host.constants[0], std::make_pair(0.05, 0.001));
    EXPECT_EQ(host.constantUnits, L"cm");
}

// Makes the columns of one sensor three times over, to show what is created, what is reused and
// what a user's change keeps.
TEST_F(BrainColumns, ASensorGetsItsOwnAndDerivedColumnsOnce) {
    Record().m_collectionMode = 0;
    GKDXSensor* md = Add(L"MD", 1);
    // Added before the sensor's columns, so finding it last in the tags below shows that the
    // columns were reordered and not merely appended.
    GColumn* notes = Latest()->AddNewColumn(L"Notes", L"n", L"", false, true); // typed by the user
    notes->m_matchTag = L"Notes";
    TraceCapture traces;
    fBrain.AddColumnsForSensor(md, true, false, true);
    std::vector<uint32_t> ids = md->GetColumnIDs();
    // The sensor's own column comes first, then the two calculated from it: Position, Velocity,
    // Acceleration. The checks below rely on that order.
    ASSERT_EQ(ids.size(), 3u);
    GColumn* position = Latest()->GetColumn(ids[0]);
    GColumn* velocity = Latest()->GetColumn(ids[1]);
    EXPECT_EQ(position->m_name, L"Position");
    EXPECT_EQ(position->GetUnits(), L"m");
    EXPECT_TRUE(position->m_bProtected);
    EXPECT_TRUE(position->m_bSensorInputColumn);
    EXPECT_EQ(position->m_dataSourceID, fSource->GetID());
    EXPECT_EQ(velocity->m_name, L"Velocity");
    EXPECT_TRUE(IsFromCalcColumnSource(velocity));
    EXPECT_TRUE(velocity->DependsOnColumn(position->GetID()));
    // The brain's columns first, then the sensor's, then the user's.
    EXPECT_EQ(Tags(),
              (std::vector<std::wstring>{L"Time", L"Position", L"Velocity", L"Acceleration", L"Notes"}));
    // Message 604 carries the full column order, so its last list must equal the run's present
    // one.
    EXPECT_EQ(fApp.lists[604].back(), Latest()->GetColumnIDs(true));
    EXPECT_NE(traces.Text().find(L"Brain-AddColumnsForSensor-end"), std::wstring::npos);
    const size_t columns = Latest()->GetColumnIDs(true).size();

    // Made again (a calibration change): the same columns, nothing doubled.
    fBrain.AddColumnsForSensor(md, true, false, true);
    // Equal IDs show that the existing columns were taken up again; the unchanged count shows that
    // no strays were made beside them.
    EXPECT_EQ(md->GetColumnIDs(), ids);
    EXPECT_EQ(Latest()->GetColumnIDs(true).size(), columns);

    // Connected again with keepExisting: only its own column is listed, as the user left it.
    position->SetName(L"Where", true);
    fBrain.AddColumnsForSensor(md, true, true, false);
    EXPECT_EQ(md->GetColumnIDs(), std::vector<uint32_t>{ids[0]});
    EXPECT_EQ(position->m_name, L"Where");
    // Velocity is no longer in the sensor's list, but its column stays in the run.
    EXPECT_NE(Latest()->GetColumn(ids[1]), nullptr);
}

TEST_F(BrainColumns, ALookupOfChannelsAndRanges) {
    GKDXSensor* tmp = Add(L"TMP", 1);
    fBrain.AddColumnsForSensor(tmp, false, false, true);
    const uint32_t column = tmp->GetColumnIDs().at(0);
    EXPECT_EQ(fBrain.GetFirstColumnIDForChannel(fSource->GetID(), 1), column);
    // A channel with no sensor gives 0, so callers can use 0 as no column.
    EXPECT_EQ(fBrain.GetFirstColumnIDForChannel(fSource->GetID(), 2), 0u);
    double minimum = 0.0;
    double maximum = 0.0;
    // A sensor's column takes its range from the sensor's own limits, the time column from the
    // collection length, here 30, and an ID of 0 falls back to a maximum of 100.
    fBrain.GetDefaultColumnRange(column, &minimum, &maximum);
    EXPECT_EQ(minimum, tmp->GetYMin());
    EXPECT_EQ(maximum, tmp->GetYMax());
    fBrain.SetCollectionLength(30.0, 1);
    fBrain.GetDefaultColumnRange(Latest()->GetTimeColumnID(), &minimum, &maximum);
    EXPECT_EQ(maximum, 30.0);
    fBrain.GetDefaultColumnRange(0, &minimum, &maximum);
    EXPECT_EQ(maximum, 100.0);
    const std::vector<GColumn*> inputs = fBrain.GetInputColumnPtrs(fSource->GetID(), false);
    // Time is counted among the inputs and comes before the sensor's column.
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0]->m_matchTag, L"Time");
    EXPECT_EQ(inputs[1]->GetID(), column);
}

// The sensors' columns go source by source where the run has each source's columns, whatever the
// sources' IDs: a document's sources come back under new IDs, and the run keeps the order it was
// saved with (nothing reordered, the tables not told); a sensor new on a source joins that source's
// columns in channel order, a new source's columns come after the others, the user's columns last; a
// column a removed sensor left (its device disconnected by hand) keeps its place until it is taken
// back, and so it does in the document opened again.
TEST_F(BrainColumns, SensorColumnsStaySourceBySourceWhereTheRunHasThem) {
    Record().m_collectionMode = 0;
    GKDXSource* second = fBrain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &fBrain));
    // The run is later arranged with the second source's columns first, against the order of the
    // IDs. This check makes sure that a sort by source ID would give a different result and fail.
    ASSERT_LT(fSource->GetID(), second->GetID());
    // Channel 2 leaves channel 1 free for a later step. The sensor added there comes in front and
    // becomes Temperature 1, and this column is renamed Temperature 2.
    fBrain.AddColumnsForSensor(Add(L"TMP", 2), false, false, true);
    fBrain.AddColumnsForSensor(fBrain.AddSensor(CatalogueSensor(L"MD", second->GetID(), 1)), false, false,
                               true);
    Latest()->AddNewColumn(L"Notes", L"n", L"", false, true);
    auto names = [this] {
        std::vector<std::wstring> shown;
        for (uint32_t id : Latest()->GetColumnIDs(true))
            shown.push_back(Latest()->GetColumn(id)->m_name);
        return shown;
    };
    // Turns names into IDs for ReorderChildList. Every name must exist in the run at the moment of
    // the call, because the column found is used without a check.
    auto byName = [this](const std::vector<std::wstring>& order) {
        std::vector<uint32_t> ids;
        for (const std::wstring& name : order)
            ids.push_back(Latest()->GetColumnByName(name)->GetID());
        return ids;
    };
    // As a document opened again leaves it: the second source's columns first.
    Latest()->ReorderChildList(
        byName({L"Time", L"Position", L"Velocity", L"Acceleration", L"Temperature", L"Notes"}));

    // Declared outside the table because a step's lambda captures it by reference and fills it
    // when the step runs.
    GKDXSource* third = nullptr;
    const struct {
        const char* what;
        // Nothing happens while the table is built; the changes run one by one in the loop. Each
        // step works on the run the earlier ones left, so steps can't be moved or dropped without
        // changing the later orders.
        std::function<void()> change;
        std::vector<std::wstring> order;
        bool told; // the tables were sent the new order
    } steps[] = {
        {"reordered with nothing new",
         [&] { fBrain.ReorderColumnsInTables(); },
         {L"Time", L"Position", L"Velocity", L"Acceleration", L"Temperature", L"Notes"},
         false},
        {"a sensor before the first source's",
         [&] { fBrain.AddColumnsForSensor(Add(L"TMP", 1), false, false, true); },
         {L"Time", L"Position", L"Velocity", L"Acceleration", L"Temperature 1", L"Temperature 2", L"Notes"},
         true},
        {"a new source's sensor",
         [&] {
             // This sensor is on channel 1, like one on the first source, yet it comes after both
             // of that source's and is numbered 3: the source's place counts before the channel.
             third = fBrain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &fBrain));
             fBrain.AddColumnsForSensor(fBrain.AddSensor(CatalogueSensor(L"TMP", third->GetID(), 1)), false,
                                        false, true);
         },
         {L"Time", L"Position", L"Velocity", L"Acceleration", L"Temperature 1", L"Temperature 2",
          L"Temperature 3", L"Notes"},
         true},
        {"a column a removed sensor left, waiting for its device among the sensors' columns",
         [&] {
             // The mark sets this column apart from a user's column such as Notes, which would
             // have to go last. It is put among the sensors' columns by hand, so the pass that
             // follows must find nothing to move and send nothing.
             Latest()->AddNewColumn(L"Mass", L"m", L"g", false, true)->m_bFormerSensorColumn = true;
             Latest()->ReorderChildList(
                 byName({L"Time", L"Position", L"Velocity", L"Acceleration", L"Mass", L"Temperature 1",
                         L"Temperature 2", L"Temperature 3", L"Notes"}));
         },
         {L"Time", L"Position", L"Velocity", L"Acceleration", L"Mass", L"Temperature 1", L"Temperature 2",
          L"Temperature 3", L"Notes"},
         false},
        {"a column a removed sensor left, as the document opened again gives it back: the brain's, the "
         "user's to delete, with no mark of its wait",
         [&] {
             GColumn* left = Latest()->AddNewColumn(L"Pressure", L"P", L"kPa", false, true);
             // Without the mark, these two flags tell the column from a user's: not created by the
             // user, yet the user may delete it. That is enough for it to keep its place ahead of
             // Notes.
             left->m_bUserCreated = false;
             left->m_bAllowUserDelete = true;
             Latest()->ReorderChildList(
                 byName({L"Time", L"Position", L"Velocity", L"Acceleration", L"Mass", L"Temperature 1",
                         L"Temperature 2", L"Temperature 3", L"Pressure", L"Notes"}));
         },
         {L"Time", L"Position", L"Velocity", L"Acceleration", L"Mass", L"Temperature 1", L"Temperature 2",
          L"Temperature 3", L"Pressure", L"Notes"},
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Counted before the change, so an order sent during the change itself counts as well as
        // one sent by the pass after it.
        const size_t told = fApp.lists[604].size();
        step.change();
        // As the set-up's last pass does.
        fBrain.ReorderColumnsInTables();
        EXPECT_EQ(names(), step.order);
        EXPECT_EQ(fApp.lists[604].size() > told, step.told);
        // The size is tested again because the check above doesn't stop the test, and back() on an
        // empty list would be undefined.
        if (step.told && fApp.lists[604].size() > told)
            EXPECT_EQ(fApp.lists[604].back(), Latest()->GetColumnIDs(true));
    }
}
