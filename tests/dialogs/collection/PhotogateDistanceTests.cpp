// The photogate's distance constant: a distance written as a number becomes the first free user
// parameter and is found again; the dialog's units rewrite the columns computed from it; the
// catalogue's photogate modes that need a distance give their columns one to set.
#include "dialogs/collection/GPhotogateDistance.h"
#include "dialogs/collection/SPhotogateDistanceRecord.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SMathConstant.h"

#include "support/CatalogueSensor.h"
#include "support/StatefulKDXSource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

namespace {

// An interface of four channels: each may have a distance constant of its own.
class FourChannelSource : public StatefulKDXSource {
public:
    FourChannelSource() : StatefulKDXSource(kTypeSourceKDXTessaro) {}
    int32_t GetFirstChannel() const override { return 1; }
    int32_t GetLastChannel() const override { return 4; }
};

// Each test starts with a run whose Time and Gate columns hold the same four values, plus a world
// and a document that are either found already registered or made and owned here.
class PhotogateDistance : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // The texts are loaded only when this key cannot be found, so a test that follows another
        // in the same process does not load them again.
        if (!FindStringByKey(L"IDSX_PHOTOGATE_CALIB_GATE_ID", text))
            OSInitResourceStrings();
        if (GetObjectByID(kTypeDataWorld) == nullptr)
            fWorld = std::make_unique<GDataWorld>(&fApplication);
        if (GetCurrentDocument() == nullptr)
            fDocument = std::make_unique<GDocument>(true);
        // Looked up again instead of taken from fWorld, which stays null when a world already
        // existed. The same holds for the document.
        world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        document = GetCurrentDocument();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them.
        ASSERT_NE(world, nullptr);
        ASSERT_NE(document, nullptr);
        run = world->CreateDataSet(L"Run 1");
        run->m_bLatest = true;
        for (const wchar_t* name : {L"Time", L"Gate"}) {
            auto* column = new GColumn(run);
            column->SetName(name, false);
            column->SetUnits(L"s");
            // The values are 0.5, 1, 1.5 and 2. None is zero, so an equation that divides by Gate,
            // such as 0.05/"Gate", stays finite: 0.1 for the first row.
            for (int i = 1; i <= 4; ++i)
                column->AppendValue(0.5 * i);
            run->AddColumn(column, false);
        }
        gate = run->GetColumnByName(L"Gate");
        ASSERT_NE(gate, nullptr);
    }
    // TearDown runs before the fixture's members are destroyed, so messages left in the queue are
    // dropped while the world and document still exist.
    void TearDown() override { DeleteAllPendingMessages(); }

    // The photogate in a mode (calibration ID), feeding the Gate column.
    std::unique_ptr<GKDXSensor> Photogate(const wchar_t* modeKey) {
        SSensorRecord record;
        record.m_IDName = L"KPG";
        SCalibrationRecord mode;
        mode.m_IDName = GetStringByKey(modeKey);
        mode.m_UserName = L"Gate Timing";
        mode.m_Units = L"s";
        // Marks the mode as one that has a distance to set. The same mode is both the record's
        // only calibration and the sensor's current one.
        mode.m_SetDistance = true;
        record.m_Calibrations = {mode};
        auto sensor = std::make_unique<GKDXSensor>(record, 0, 1, mode);
        // Ties the sensor to the Gate column by ID; equations that refer to Gate are thereby
        // computed from this sensor's data.
        sensor->SetColumnMatches({{gate->GetID(), L""}});
        return sensor;
    }
    GColumn* Calculated(const wchar_t* name, const wchar_t* units, const wchar_t* equation) {
        GColumn* column = run->NewColumnFromNames(name, name, units, equation);
        // Creating a column may queue messages, so they are delivered before a test reads the
        // column or builds another on it.
        DeliverAllPendingMessages();
        return column;
    }
    // Gives an empty string when the column's source is not a calculated one, so a search in the
    // result fails the expectation instead of crashing.
    static std::wstring Equation(const GColumn* column) {
        auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID));
        return source != nullptr ? source->GetEquationString() : std::wstring();
    }

    // Declared before the world and the document, so it is constructed first and destroyed after
    // both; the world is built with its address.
    GApplicationBrain fApplication{nullptr};
    std::unique_ptr<GDataWorld> fWorld;
    std::unique_ptr<GDocument> fDocument;
    GDataWorld* world = nullptr;
    GDocument* document = nullptr;
    GDataSet* run = nullptr;
    GColumn* gate = nullptr;
    FourChannelSource source;
};

} // namespace

TEST_F(PhotogateDistance, ALiteralBecomesTheFirstFreeParameterAndIsFoundAgain) {
    const std::wstring d1 = GetStringByKey(L"IDSX_D_USER_PARAMETER_NAME1");
    // The parameter names stand next to each other in the string list, so the second one is
    // reached by adding one to the index of the first.
    const std::wstring d2 = GetStringByIndex(GetStringIndexByKey(L"IDSX_D_USER_PARAMETER_NAME1") + 1);
    document->AddMathConstant(d1, 7.0, 1.0, L""); // the first name is taken
    // The literal 0.05 divided by the gate time is the distance that the call has to find in the
    // equation.
    GColumn* speed = Calculated(L"Speed", L"m/s", L"0.05/\"Gate\"");
    auto sensor = Photogate(L"IDSX_PHOTOGATE_CALIB_GATE_ID");
    // Counted after the first name was taken, so the expected growth of one is the new constant
    // alone.
    const size_t before = document->GetMathConstants().size();

    SPhotogateDistanceRecord seen;
    int runs = 0;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        ++runs;
        auto* distance = std::any_cast<SPhotogateDistanceRecord*>(record);
        // Copied before the record is changed, so seen holds what the dialog was offered and not
        // the answer given to it.
        seen = *distance;
        distance->m_distance = 0.1;
        return name == "OSSetDistanceLengthDialog";
    });
    SetPhotogateDistance(sensor.get(), &source);
    ASSERT_EQ(document->GetMathConstants().size(), before + 1);
    EXPECT_EQ(document->GetMathConstants().back().name, d2);
    // The distance offered is the literal from the equation, and the metres come from the units
    // m/s of Speed.
    EXPECT_EQ(seen.m_distance, 0.05);
    EXPECT_EQ(seen.m_units, L"m");
    EXPECT_EQ(seen.m_calibrationKind, GetStringByKey(L"IDSX_PHOTOGATE_CALIB_GATE_ID"));
    EXPECT_EQ(seen.m_choices, std::vector<std::wstring>{GetStringByKey(L"IDSX_KPG_MENU_LENGTH")});
    // The equation now refers to the constant by name, so a later change of the constant reaches
    // the column without rewriting its text.
    EXPECT_NE(Equation(speed).find(d2), std::wstring::npos)
        << std::string(Equation(speed).begin(), Equation(speed).end());
    SMathConstant constant;
    ASSERT_TRUE(document->GetMathConstant(d2, &constant));
    // The constant ends with the 0.1 answered in the dialog, not with the 0.05 it was found with.
    EXPECT_EQ(constant.value, 0.1);

    // A second use finds the same constant and makes none.
    SetPhotogateDistance(sensor.get(), &source);
    EXPECT_EQ(document->GetMathConstants().size(), before + 1);
    EXPECT_EQ(runs, 2);
    // The second showing offers 0.1, which is now the value of the constant, and proves that the
    // distance was read through the parameter's name.
    EXPECT_EQ(seen.m_distance, 0.1);
}

TEST_F(PhotogateDistance, NewUnitsRewriteVelocitiesAndEveryColumnComputedFromThem) {
    // In turn from the same columns: gate timing to feet and back, then motion timing to centimetres.
    struct Case {
        const wchar_t* modeKey;
        const wchar_t* newUnits;
        std::wstring speed;
        std::wstring acceleration;
    } cases[] = {{L"IDSX_PHOTOGATE_CALIB_GATE_ID", L"ft", L"ft/s", L"ft/s/s"},
                 {L"IDSX_PHOTOGATE_CALIB_GATE_ID", L"m", L"m/s", L"m/s/s"},
                 {L"IDSX_PHOTOGATE_CALIB_MOTION_ID", L"cm", L"cm/s", L"cm/s/s"}};
    // Speed must exist before Acceleration, whose equation names it. Only Speed contains the
    // distance, so Acceleration can be reached only through its dependence on Speed.
    GColumn* speed = Calculated(L"Speed", L"m/s", L"0.05/\"Gate\"");
    GColumn* acceleration = Calculated(L"Acceleration", L"m/s/s", L"derivative(\"Speed\")");
    // The columns are shared by the cases, so each starts from the units that the one before left:
    // the second goes from ft/s back to m/s.
    for (const Case& c : cases) {
        auto sensor = Photogate(c.modeKey);
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            // Only the units are answered; the distance stays as offered.
            std::any_cast<SPhotogateDistanceRecord*>(record)->m_units = c.newUnits;
            return true;
        });
        SetPhotogateDistance(sensor.get(), &source);
        EXPECT_EQ(speed->GetUnits(), c.speed);
        EXPECT_EQ(acceleration->GetUnits(), c.acceleration);
        EXPECT_EQ(gate->GetUnits(), L"s") << "the sensor's own column keeps its units";
    }
    // The same units again change no column.
    auto sensor = Photogate(L"IDSX_PHOTOGATE_CALIB_MOTION_ID");
    // Accepts the dialog with its record untouched, so the units going in are the centimetres left
    // by the last case.
    StScriptDialogs same([&](const std::string&, std::any) { return true; });
    SetPhotogateDistance(sensor.get(), &source);
    EXPECT_EQ(speed->GetUnits(), L"cm/s");
    EXPECT_EQ(acceleration->GetUnits(), L"cm/s/s");
}

TEST_F(PhotogateDistance, NothingToWorkWithSaysSoAndChangesNothing) {
    // Here the number multiplies Gate instead of being divided by it, so 2 must not be mistaken
    // for a distance.
    Calculated(L"Double", L"s", L"2*\"Gate\""); // no distance operand where one is looked for
    auto sensor = Photogate(L"IDSX_PHOTOGATE_CALIB_GATE_ID");
    const size_t before = document->GetMathConstants().size();
    StScriptMessageBoxes boxes;
    // No responder is needed, since the list of names has to stay empty: the message box must come
    // in place of the dialog, not after it.
    StScriptDialogs dialogs;
    SetPhotogateDistance(sensor.get(), &source);
    EXPECT_EQ(document->GetMathConstants().size(), before);
    EXPECT_TRUE(dialogs.Names().empty());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_COULD_NOT_SET_DISTANCE_LENGTH"));
}

TEST_F(PhotogateDistance, TheCataloguesDistanceModesOpenTheDialogWithTheirDistance) {
    ASSERT_TRUE(LoadTextsAndCatalogue());
    GKDXBrain* brain = GetKDXBrain(false);
    ASSERT_NE(brain, nullptr);
    run->m_bLatest = false; // the brain makes a latest run of its own, with its time column
    AddTimeColumn(*brain);
    // The multi-channel interface added without hardware; the photogate on its first digital channel.
    GKDXSource* interface = brain->AddSource(std::make_unique<GKDXTessaroSource>(brain));
    SSensorRecord record;
    ASSERT_TRUE(FindSensorRecordByIDName(L"KPG", &record));
    for (const wchar_t* modeKey : {L"IDSX_PHOTOGATE_CALIB_MOTION_ID", L"IDSX_PHOTOGATE_CALIB_GATE_ID"}) {
        const std::wstring mode = GetStringByKey(modeKey);
        SCOPED_TRACE(std::string(mode.begin(), mode.end()));
        SCalibrationRecord calibration;
        ASSERT_TRUE(record.FindCalibrationByIDName(&calibration, mode));
        GKDXSensor* sensor =
            brain->AddSensor(std::make_unique<GKDXSensor>(record, interface->GetID(), 5, calibration));
        brain->AddColumnsForSensor(sensor, false, false, true);
        // The columns are looked at only after the messages queued by adding them have been
        // delivered.
        DeliverAllPendingMessages();
        const std::vector<uint32_t> columns = sensor->GetColumnIDs();
        // Checked fatally because both columns are indexed below: the first holds the gate's
        // states and the second the velocity computed from them.
        ASSERT_EQ(columns.size(), 2u);
        GColumn* velocity = dynamic_cast<GColumn*>(GetObjectByID(columns[1]));
        ASSERT_NE(velocity, nullptr);
        EXPECT_TRUE(velocity->DependsOnColumn(columns[0])) << "computed from the gate's states";

        SPhotogateDistanceRecord seen;
        StScriptMessageBoxes boxes;
        StScriptDialogs dialogs([&](const std::string&, std::any shown) {
            seen = *std::any_cast<SPhotogateDistanceRecord*>(shown);
            // Answers as a cancelled dialog, since the test needs only what was offered.
            return false;
        });
        SetPhotogateDistance(sensor, interface);
        EXPECT_TRUE(boxes.Requests().empty());
        ASSERT_EQ(dialogs.Names(), std::vector<std::string>{"OSSetDistanceLengthDialog"});
        EXPECT_EQ(seen.m_calibrationKind, mode);
        // The expected distance is read from the texts, with 0.05 as the fallback when the key
        // gives no number.
        EXPECT_EQ(seen.m_distance, GetStringNumberByKey(L"IDSX_KPG_DEFAULT_DISTANCE", 0.05));
        EXPECT_EQ(seen.m_units, L"m");
        // Both modes use channel 5 of the same interface, so the sensor is removed before the next
        // pass adds its own. The pointers to it and its columns are not used after this.
        brain->DeleteAllSensors();
    }
    // The brain is not owned by the fixture, so the source added here is taken out again by its
    // ID.
    brain->RemoveSource(interface->GetID());
}
