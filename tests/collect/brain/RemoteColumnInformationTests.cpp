// The column description a source sends with a remote setup: which columns of the latest run are
// described and in what order, and what each record carries (names, conversion or equation, the
// calibration when the family sends it, display settings, roles, zeroing and the trigger value).
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SRemoteColumnInfo.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GFFTSource.h"
#include "data/SUnitConversion.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include "CatalogueSensor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A three-channel interface that may send calibrations with its runs.
class LoggingSource : public GKDXSource {
public:
    // The source type is fixed, so the differences between the tests come from the sensors, the
    // columns and the calibration flag.
    explicit LoggingSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {}
    int32_t GetFirstChannel() const override { return 1; }
    int32_t GetLastChannel() const override { return 3; }
    bool RemoteColumnsCarryCalibration() const override { return carryCalibration; }
    // The flag is off unless a test raises it, and it is consulted again with each request, so one
    // source can be tested both ways.
    bool carryCalibration = false;
};

// Tests set up sensors and columns in the latest run, ask the source for its records and compare
// them. Records are addressed by position, so most checks rest on the order that Names confirms
// first.
class RemoteColumnInformation : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // One key serves as a probe for the loaded string table, so tests that share a process do
        // not load it twice.
        if (!FindStringByKey(L"IDSX_FREQUENCY", text))
            OSInitResourceStrings();
        TraceCapture traces;
        ASSERT_TRUE(InitMap());
        // The brain takes over the source, and the fixture keeps a borrowed pointer to it. The
        // cast is sound because the object returned is the one just created.
        fSource = static_cast<LoggingSource*>(fBrain.AddSource(std::make_unique<LoggingSource>(&fBrain)));
        fTime = Latest()->AddNewColumn(L"Time", L"t", L"s", false, true);
        fTime->m_matchTag = L"Time";
    }
    void TearDown() override {
        // The sources go first and the pending messages after them, so nothing that still waits
        // can reach the next test.
        fCalcSources.clear();
        DeleteAllPendingMessages();
    }
    GDataSet* Latest() { return fBrain.FindOrCreateLatestDataSet(); }
    // A sensor on the channel with a column of its own (remote-capable unless told otherwise).
    GKDXSensor* Sensor(int32_t channel, const std::wstring& columnName, bool remote = true) {
        GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(L"TMP", fSource->GetID(), channel));
        // The record is a copy. Changing it has no effect on the sensor until SetSensorRecord puts
        // it back.
        SSensorRecord record = sensor->GetSensorRecord();
        record.m_UserRemoteSupported = remote;
        sensor->SetSensorRecord(record);
        GColumn* column = Latest()->AddNewColumn(columnName, columnName.substr(0, 1), L"°C", false, true);
        // This ties the sensor to its column. Without it the source reports the sensor and leaves
        // it out, as the last test of this group shows.
        SetColumnIDs(*sensor, {column->GetID()});
        return sensor;
    }
    GColumn* Calculated(const std::wstring& name, const std::wstring& equation) {
        GColumn* column = Latest()->AddNewColumn(name, name.substr(0, 1), L"", false, true);
        // The vector keeps the source alive for the length of the test, because the column refers
        // to it only by ID.
        fCalcSources.push_back(std::make_unique<GCalcColumnSource>(Latest()));
        fCalcSources.back()->SetEquationString(equation);
        fCalcSources.back()->m_outputColumnID = column->GetID();
        // The link runs both ways: the source names its output column and the column names its
        // source.
        column->m_dataSourceID = fCalcSources.back()->GetID();
        // This comes last, when the equation and the output column are both in place.
        fCalcSources.back()->PrepareFilter();
        return column;
    }
    static std::vector<std::wstring> Names(const std::vector<SRemoteColumnInfo>& records) {
        std::vector<std::wstring> names;
        for (const SRemoteColumnInfo& record : records)
            names.push_back(record.m_name);
        return names;
    }

    TestApplication fApp;
    // The brain is built with the address of the application, so the application must be declared
    // before it and outlive it.
    GKDXBrain fBrain{&fApp};
    LoggingSource* fSource = nullptr;
    GColumn* fTime = nullptr;
    std::vector<std::unique_ptr<GCalcColumnSource>> fCalcSources;
};

} // namespace

TEST_F(RemoteColumnInformation, TheTimeColumnAndASensorColumnTakeTheirRoles) {
    Sensor(1, L"Temperature");
    // The display settings are given recognisable values, so a record that was merely
    // default-constructed would not pass for a copied one.
    fTime->m_precision = 2;
    fTime->m_bForceScientific = true;
    fTime->m_pointInterval = 5;
    fTime->m_bPointIntervalAuto = true;
    fBrain.GetCollectionRecord().m_bSampleAtZero = false;
    const std::vector<SRemoteColumnInfo> records = fSource->GetRemoteColumnInformation();
    // Assert, not expect: the references below index the vector and would be invalid with fewer
    // records.
    ASSERT_EQ(Names(records), (std::vector<std::wstring>{L"Time", L"Temperature"}));

    const SRemoteColumnInfo& time = records[0];
    EXPECT_EQ(time.m_shortName, L"t");
    EXPECT_EQ(time.m_units, L"s");
    EXPECT_TRUE(time.m_bTimeColumn);
    EXPECT_TRUE(time.m_bIndependentColumn);
    EXPECT_FALSE(time.m_bDependentColumn);
    EXPECT_EQ(time.m_places, 2);
    EXPECT_TRUE(time.m_bForceScientific);
    EXPECT_EQ(time.m_pointInterval, 5);
    EXPECT_TRUE(time.m_bPointIntervalAuto);
    EXPECT_FALSE(time.m_bComputed);

    const SRemoteColumnInfo& temperature = records[1];
    EXPECT_EQ(temperature.m_units, L"°C");
    EXPECT_FALSE(temperature.m_bTimeColumn);
    EXPECT_FALSE(temperature.m_bIndependentColumn);
    EXPECT_TRUE(temperature.m_bDependentColumn);
    EXPECT_TRUE(temperature.m_equation.empty()) << "no unit conversion chosen";
    // The setting belongs to the collection and not to a column, yet every record carries it.
    for (const SRemoteColumnInfo& record : records)
        EXPECT_FALSE(record.m_bSampleAtZero) << "taken from the collection settings";
}

TEST_F(RemoteColumnInformation, ChannelsInOrderAndOnlyRemoteCapableSensors) {
    // Channel 2 is empty; the sensor on channel 3 comes first in the brain's list.
    Sensor(3, L"Third");
    // Sensors are added as 3, then 1, so a description that followed the brain's list would put
    // Third before First.
    Sensor(1, L"First");
    // Channel 2 lies within this source's range of 1 to 3, so only the differing source ID can
    // keep this sensor out.
    fBrain.AddSensor(CatalogueSensor(L"TMP", fSource->GetID() + 1000, 2)); // another source's
    EXPECT_EQ(Names(fSource->GetRemoteColumnInformation()),
              (std::vector<std::wstring>{L"Time", L"First", L"Third"}));

    // Deleting the sensors leaves their columns in the run. A sensor's column without its sensor
    // is no longer described, so only Time remains.
    fBrain.DeleteAllSensors();
    Sensor(1, L"Kept on the computer", false);
    EXPECT_EQ(Names(fSource->GetRemoteColumnInformation()), (std::vector<std::wstring>{L"Time"}));
}

TEST_F(RemoteColumnInformation, DerivedColumnsComeWhenTheirInputsAreListed) {
    Sensor(1, L"Temperature");
    // This column has neither a sensor nor an equation. It is not described, and what is computed
    // from it cannot be either.
    Latest()->AddNewColumn(L"Notes", L"n", L"", false, true); // typed by the user
    Calculated(L"Product", L"\"Time\"*\"Temperature\"");
    // Temperature is listed but Notes is not, and one unlisted input is enough to leave the column
    // out.
    Calculated(L"Marked", L"\"Notes\"+\"Temperature\"");
    // Its only input is Product, itself derived, so Product has to be accepted before this column
    // is judged.
    Calculated(L"Twice", L"\"Product\"*2"); // reads a derived column
    const std::vector<SRemoteColumnInfo> records = fSource->GetRemoteColumnInformation();
    ASSERT_EQ(Names(records), (std::vector<std::wstring>{L"Time", L"Temperature", L"Product", L"Twice"}));
    EXPECT_TRUE(records[2].m_bComputed);
    // The equation travels as typed, with the column names in quotation marks.
    EXPECT_EQ(records[2].m_equation, L"\"Time\"*\"Temperature\"");
    EXPECT_TRUE(records[2].m_bDependentColumn);
    EXPECT_EQ(records[3].m_equation, L"\"Product\"*2");
    EXPECT_FALSE(records[1].m_bComputed);
}

TEST_F(RemoteColumnInformation, AnFFTColumnOfListedColumnsCarriesNoEquation) {
    Sensor(1, L"Temperature");
    GFFTSource fft(nullptr);
    // Both inputs are listed columns, so the spectrum meets the same condition as a calculated
    // column and is described as computed.
    fft.AddDataObjectInputs({fTime->GetID(), Latest()->GetColumnByName(L"Temperature")->GetID()});
    // A spectrum column kept in the run itself, computed from the run's own columns.
    GColumn* spectrum = Latest()->AddNewColumn(L"Spectrum", L"S", L"", false, true);
    spectrum->m_dataSourceID = fft.GetID();
    const std::vector<SRemoteColumnInfo> records = fSource->GetRemoteColumnInformation();
    ASSERT_EQ(Names(records), (std::vector<std::wstring>{L"Time", L"Temperature", L"Spectrum"}));
    EXPECT_TRUE(records[2].m_bComputed);
    EXPECT_TRUE(records[2].m_equation.empty());
    // The FFT source is a local object and is destroyed when the test body ends, before the
    // fixture. The column must stop naming it by then.
    spectrum->m_dataSourceID = 0;
    DeleteAllPendingMessages();
}

TEST_F(RemoteColumnInformation, CalibrationOnlyWhenTheFamilySendsIt) {
    GKDXSensor* sensor = Sensor(1, L"Temperature");
    ASSERT_NE(sensor->GetCalibrationObject(), nullptr);
    const int32_t type = sensor->GetCalibrationEquationType();
    // A type of 0 would make the two passes of the loop look alike, because 0 is also what a
    // record holds when no calibration is sent.
    ASSERT_NE(type, 0);
    std::vector<double> k = sensor->GetCalibrationCoefficients();
    // The first three coefficients are overwritten by index, so they have to exist.
    ASSERT_GE(k.size(), 3u);
    // Three different values, one of them negative, show a swapped or shifted coefficient.
    k[0] = 1.5;
    k[1] = -2.25;
    k[2] = 4e-3;
    k.push_back(99.0); // a fourth coefficient is not sent
    sensor->SetCalibrationCoefficients(k);

    for (bool carry : {false, true}) {
        SCOPED_TRACE(carry ? "sent" : "not sent");
        fSource->carryCalibration = carry;
        const std::vector<SRemoteColumnInfo> records = fSource->GetRemoteColumnInformation();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].m_calibrationType, 0) << "the time column has no sensor";
        const SRemoteColumnInfo& record = records[1];
        EXPECT_EQ(record.m_calibrationType, carry ? type : 0);
        EXPECT_EQ(record.m_k0, carry ? 1.5 : 0.0);
        EXPECT_EQ(record.m_k1, carry ? -2.25 : 0.0);
        EXPECT_EQ(record.m_k2, carry ? 4e-3 : 0.0);
        // The extra value stays 0 in both passes, so the fourth coefficient of 99 does not end up
        // there either.
        EXPECT_EQ(record.m_extraCalibrationValue, 0.0);
    }
}

TEST_F(RemoteColumnInformation, TheZeroingTriggerSensorCarriesTheTriggerValue) {
    struct Case {
        const char* name;
        bool zeroes;
        bool trigger;
        bool triggerZero;
    };
    // Both conditions are needed: only a sensor that is the trigger and also zeroes at collection
    // gets the trigger mark and its value.
    const Case cases[] = {
        {"zeroing trigger sensor", true, true, true},
        {"trigger sensor that does not zero", false, true, false},
        {"zeroing sensor that is no trigger", true, false, false},
    };
    // A value other than 0 is needed, since 0 is what records without the trigger mark hold.
    fBrain.GetTriggerPtr()->m_triggerValue = 12.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sensors of the previous case would otherwise occupy channels 1 and 2. Their columns
        // stay in the run but are not described, so each case still gives three records.
        fBrain.DeleteAllSensors();
        GKDXSensor* sensor = Sensor(1, L"Force");
        SSensorRecord record = sensor->GetSensorRecord();
        record.m_ZeroAtCollection = c.zeroes;
        sensor->SetSensorRecord(record);
        sensor->SetTriggerFlag(c.trigger);
        Sensor(2, L"Acceleration");
        const std::vector<SRemoteColumnInfo> records = fSource->GetRemoteColumnInformation();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[1].m_bZeroAtCollection, c.zeroes);
        EXPECT_EQ(records[1].m_bTriggerZero, c.triggerZero);
        EXPECT_EQ(records[1].m_triggerValue, c.triggerZero ? 12.5 : 0.0);
        // The time column and the second sensor must stay free of the trigger value in every case.
        for (size_t i : {size_t{0}, size_t{2}}) {
            EXPECT_FALSE(records[i].m_bTriggerZero);
            EXPECT_EQ(records[i].m_triggerValue, 0.0);
        }
    }
}

TEST_F(RemoteColumnInformation, AChosenUnitConversionGivesItsEquation) {
    GKDXSensor* sensor = Sensor(1, L"Temperature");
    const std::vector<std::wstring> conversions = sensor->GetConversionNames();
    if (conversions.empty())
        GTEST_SKIP() << "the catalogue's temperature sensor has no unit conversions";
    sensor->SetSelectedUnitConversion(0);
    SUnitConversion chosen;
    // The expected equation is taken from the sensor itself, so the test does not depend on which
    // conversion the catalogue lists first.
    ASSERT_TRUE(sensor->GetCurrentConversion(&chosen));
    ASSERT_FALSE(chosen.m_equation.empty());
    const std::vector<SRemoteColumnInfo> records = fSource->GetRemoteColumnInformation();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].m_equation, chosen.m_equation) << "retrieval parses it as an expression in x";
    EXPECT_TRUE(records[0].m_equation.empty());
}

TEST_F(RemoteColumnInformation, ASensorWithoutAColumnIsReportedAndLeftOut) {
    StRecordAssertions assertions;
    GKDXSensor* sensor = Sensor(1, L"Temperature");
    // The empty list undoes the link made by the helper. The column itself stays in the run, but
    // without the link it is not described.
    SetColumnIDs(*sensor, {});
    const std::vector<SRemoteColumnInfo> records = fSource->GetRemoteColumnInformation();
    EXPECT_EQ(Names(records), (std::vector<std::wstring>{L"Time"}));
    // One sensor without a column gives one assertion, and the request still returns the remaining
    // records.
    EXPECT_EQ(assertions.Count(), 1u);
}
