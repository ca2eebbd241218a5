// The column's options records: applying display and column records (only flagged settings, the
// broadcasts they cause), reading a column's record, column references, and the marker helpers.

#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SColumnDisplayOptions.h"
#include "data/SColumnOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the messages it hears.
class Listener : public GStdObject {
public:
    // Subscribes to columns by its ID and keeps what it hears in order, so tests can compare whole
    // sequences such as 97 before 98.
    Listener() : GStdObject(kTypeTimerMessageObj, nullptr) {}
    int32_t Message(int32_t id, void* data) override {
        // Message 560 is left out, so that the exact comparisons with heard do not depend on it.
        if (id != 560)
            heard.push_back(id);
        return 0;
    }
    std::vector<int32_t> heard;
};

// A display record that applies nothing.
SColumnDisplayOptions NothingUsed() {
    // Clears the use flags and leaves the values at their defaults; a test then sets the flag and
    // value it is about. A use flag added to the record has to be cleared here too, or these tests
    // would apply a setting they don't mean to.
    SColumnDisplayOptions options;
    options.m_bUsePointStyle = options.m_bUsePointSize = options.m_bUsePointInterval = false;
    options.m_bUsePointIntervalAuto = options.m_bUsePointIntervalFromColumn = options.m_bUsePointColumn =
        false;
    options.m_bUseColor = options.m_bUsePrecisionDecimal = options.m_bUsePrecision = false;
    options.m_bUseAutomaticDecimal = options.m_bUseForceScientific = false;
    options.m_bUseErrorCalculationsFlag = options.m_bUseErrorFixed = options.m_bUseErrorConstant = false;
    options.m_bUseErrorValue = options.m_bUseErrorColumn = false;
    return options;
}

// A column record that applies nothing.
SColumnOptions NothingUsedColumn() {
    // The live readout has no use flag among these, so a record from here still carries a value
    // for it. Unchanged fills in the column's own.
    SColumnOptions options;
    options.m_bUseName = options.m_bUseShortName = options.m_bUseUnits = options.m_bUseProtected = false;
    options.m_bUseGenerate = options.m_bUseDataType = options.m_bUseTimeOfDayFormat = false;
    options.m_displayOptions = NothingUsed();
    return options;
}

// Holds a world with one data set, "Run 1", and a listener that tests attach to the columns they
// watch. Columns are handed to the data set and not deleted by the tests.
class ColumnOptionsTest : public ::testing::Test {
protected:
    ColumnOptionsTest()
        : fApp(std::make_unique<GStdObject>(kTypeAppBrain, nullptr)),
          fWorld(std::make_unique<GDataWorld>(fApp.get())) {
        fSet = new GDataSet(fWorld.get());
        fSet->SetName(L"Run 1");
        fWorld->InsertObject(fSet);
    }

    GColumn* AddColumn(const std::wstring& name) {
        auto* column = new GColumn(fSet);
        column->SetName(name, false);
        fSet->InsertObject(column);
        return column;
    }

    // The column's record with its current settings, live readout as the column has it.
    SColumnOptions Unchanged(GColumn* column) {
        // Applying this record to the same column should change nothing and send nothing, so
        // whatever a test hears comes from the setting it adds.
        SColumnOptions options = NothingUsedColumn();
        options.m_bShowLiveReadout = column->GetShowLiveReadout();
        return options;
    }

    // Returns the column it was given, so it can wrap AddColumn. Listening starts after the column
    // is named and inserted, and those steps are not heard.
    GColumn* Heard(GColumn* column) {
        column->AddListener(fListener.GetID());
        return column;
    }

    std::unique_ptr<GStdObject> fApp;
    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet = nullptr;
    Listener fListener;
};

TEST_F(ColumnOptionsTest, OnlyFlaggedSettingsAreApplied) {
    GColumn* column = Heard(AddColumn(L"X"));
    // A copy of the settings taken before the change, against which the unflagged ones are
    // compared below.
    const SColumnDisplayOptions before = column->GetDisplayOptions();

    // Style, size, colour and both error settings get values but no use flag; just the scientific
    // setting has one, and it is inverted so that it is a real change.
    SColumnDisplayOptions options = NothingUsed();
    options.m_pointStyle = 5;
    options.m_pointSize = 4;
    options.m_color = GetStandardColor(3);
    options.m_bUseErrorCalculations = true;
    options.m_errorValue = 9;
    options.m_bForceScientific = !before.m_bForceScientific;
    options.m_bUseForceScientific = true;

    EXPECT_TRUE(column->SetDisplayOptions(options));
    EXPECT_EQ(column->m_bForceScientific, !before.m_bForceScientific);
    EXPECT_EQ(column->m_pointStyle, before.m_pointStyle);
    EXPECT_EQ(column->m_pointSize, before.m_pointSize);
    EXPECT_EQ(column->m_color.standardIndex, before.m_color.standardIndex);
    EXPECT_FALSE(column->m_bUseErrorCalculations);
    EXPECT_EQ(column->m_errorValue, before.m_errorValue);
    EXPECT_TRUE(fListener.heard.empty()) << "neither 97 nor 98";

    // The return value tells whether anything changed: the same record is true the first time and
    // false the second.
    EXPECT_FALSE(column->SetDisplayOptions(options)) << "the same value again changes nothing";
}

TEST_F(ColumnOptionsTest, ErrorBarBroadcasts) {
    struct Case {
        bool switchOn;
        bool newValue;
        std::vector<int32_t> expected;
    };
    // Switching error calculations sends 97 and a new error value sends 98; with both, 97 comes
    // first. In the second case the switch is true in the record but not flagged, so 97 is not
    // sent.
    const Case cases[] = {
        {true, false, {97}},
        {false, true, {98}},
        {true, true, {97, 98}},
    };
    // Columns of earlier cases stay in the data set and keep the same listener, but are not
    // touched again. The list is cleared after the column is put in its starting state, with the
    // switch off and the value 0, so that both settings are real changes.
    for (const Case& c : cases) {
        GColumn* column = Heard(AddColumn(L"E"));
        column->m_bUseErrorCalculations = false;
        column->m_errorValue = 0;
        fListener.heard.clear();

        SColumnDisplayOptions options = NothingUsed();
        options.m_bUseErrorCalculationsFlag = c.switchOn;
        options.m_bUseErrorCalculations = true;
        options.m_bUseErrorValue = c.newValue;
        options.m_errorValue = 0.5;
        EXPECT_TRUE(column->SetDisplayOptions(options));
        EXPECT_EQ(fListener.heard, c.expected);
    }
}

// NaN is not equal to itself, so setting NaN over NaN is reported as a change, unlike setting an
// ordinary value again.
TEST_F(ColumnOptionsTest, NaNErrorValueCountsAsChanged) {
    GColumn* column = AddColumn(L"E");
    column->m_errorValue = std::nan("");
    SColumnDisplayOptions options = NothingUsed();
    options.m_bUseErrorValue = true;
    options.m_errorValue = std::nan("");
    EXPECT_TRUE(column->SetDisplayOptions(options));
}

TEST_F(ColumnOptionsTest, PrecisionSettings) {
    GColumn* column = AddColumn(L"P");
    // Automatic places are on at first, so the check below shows that going over to significant
    // figures turns them off.
    column->m_bAutomaticDecimal = true;
    SColumnDisplayOptions significant = NothingUsed();
    significant.m_bUsePrecisionDecimal = true;
    significant.m_bPrecisionDecimal = false;
    EXPECT_TRUE(column->SetDisplayOptions(significant));
    EXPECT_FALSE(column->m_bPrecisionDecimal);
    EXPECT_FALSE(column->m_bAutomaticDecimal) << "significant figures are never automatic";

    // Automatic decimal places are rebuilt from the data.
    column->SetDisplayPrecision(1);
    column->AppendValue(0.5);
    column->AppendValue(0.125);
    ASSERT_EQ(column->m_precision, 1);
    SColumnDisplayOptions automatic = NothingUsed();
    automatic.m_bUseAutomaticDecimal = true;
    automatic.m_bAutomaticDecimal = true;
    EXPECT_TRUE(column->SetDisplayOptions(automatic));
    EXPECT_TRUE(column->m_bAutomaticDecimal);
    // Of 0.5 and 0.125 the second needs the most places, three, so the precision goes from 1 to 3.
    EXPECT_EQ(column->m_precision, 3);

    struct Case {
        int32_t places;
        int32_t precision;
        bool automatic;
    };
    // Automatic places given are those the column's numbers ask.
    for (Case c : {Case{4, 4, false}, Case{0, 0, false}, Case{-1, 3, true}}) {
        // Cleared each time round, so the last check shows that SetDisplayPrecision itself goes
        // back to decimal places.
        column->m_bPrecisionDecimal = false;
        column->SetDisplayPrecision(c.places);
        EXPECT_EQ(column->m_precision, c.precision) << c.places;
        EXPECT_EQ(column->m_bAutomaticDecimal, c.automatic) << c.places;
        EXPECT_TRUE(column->m_bPrecisionDecimal) << c.places;
    }
}

TEST_F(ColumnOptionsTest, ColumnReferencesByName) {
    GColumn* time = AddColumn(L"Time");
    GColumn* errors = AddColumn(L"Errors");
    GColumn* column = AddColumn(L"Y");

    SColumnOptions record = column->GetColumnOptions();
    // A reference into record, which is assigned again further down. The names are copied into
    // options before that.
    const std::vector<std::wstring>& names = record.m_displayOptions.m_pointColumnNames;
    // The list holds the full names of the three columns in the data set, this one included, and
    // -1 stands for no column chosen.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], errors->GetFullName());
    EXPECT_EQ(record.m_displayOptions.m_pointColumnIndex, -1);

    SColumnDisplayOptions options = NothingUsed();
    options.m_bUsePointColumn = options.m_bUseErrorColumn = true;
    options.m_pointColumnNames = options.m_errorColumnNames = names;
    // The record refers to a column by its place in the list of names, while the column keeps an
    // ID. Place 0 is Time and place 1 is Errors.
    options.m_pointColumnIndex = 0;
    options.m_errorColumnIndex = 1;
    EXPECT_TRUE(column->SetDisplayOptions(options));
    EXPECT_EQ(column->m_pointColumnID, time->GetID());
    EXPECT_EQ(column->m_errorColumnID, errors->GetID());
    EXPECT_TRUE(time->IsListener(column->GetID())) << "the column hears of its marker column's changes";
    EXPECT_TRUE(errors->IsListener(column->GetID()));

    // The way back: the IDs the column keeps are turned into places in a newly built list.
    record = column->GetColumnOptions();
    EXPECT_EQ(record.m_displayOptions.m_pointColumnIndex, 0);
    EXPECT_EQ(record.m_displayOptions.m_errorColumnIndex, 1);

    // An index outside the list leaves the reference alone.
    for (int32_t index : {-1, 3, 100}) {
        // 3 is the first index past the three names. The call returns false and both IDs stay, so
        // -1 does not clear a reference; ForgetColumnReference does that.
        options.m_pointColumnIndex = index;
        options.m_errorColumnIndex = index;
        EXPECT_FALSE(column->SetDisplayOptions(options)) << index;
        EXPECT_EQ(column->m_pointColumnID, time->GetID()) << index;
        EXPECT_EQ(column->m_errorColumnID, errors->GetID()) << index;
    }

    // Clears the reference that holds this ID, setting it to 0, and leaves the other as it is.
    column->ForgetColumnReference(errors->GetID());
    EXPECT_EQ(column->m_errorColumnID, 0u);
    EXPECT_EQ(column->m_pointColumnID, time->GetID());
    column->ForgetColumnReference(time->GetID());
    EXPECT_EQ(column->m_pointColumnID, 0u);
}

TEST_F(ColumnOptionsTest, ColumnRecordBroadcasts) {
    GColumn* column = Heard(AddColumn(L"Y"));
    column->AppendValue(7);
    // Cleared after the number is added, so that messages from adding it are not counted below.
    fListener.heard.clear();

    SColumnOptions shortName = Unchanged(column);
    shortName.m_bUseShortName = true;
    shortName.m_shortName = L"y2";
    column->SetColumnOptions(shortName);
    EXPECT_EQ(column->m_shortName, L"y2");
    // A new short name sends 84 once, and a new data type sends 94 once.
    EXPECT_EQ(fListener.heard, (std::vector<int32_t>{84}));

    fListener.heard.clear();
    SColumnOptions text = Unchanged(column);
    text.m_bUseDataType = true;
    text.m_dataType = kColumnText;
    column->SetColumnOptions(text);
    EXPECT_EQ(column->m_dataType, kColumnText);
    EXPECT_EQ(fListener.heard, (std::vector<int32_t>{94}));

    fListener.heard.clear();
    // A record with nothing flagged and the column's own live readout is silent.
    column->SetColumnOptions(Unchanged(column));
    EXPECT_TRUE(fListener.heard.empty());
}

TEST_F(ColumnOptionsTest, GenerateRequestFillsOnlyEditableColumns) {
    // The same request goes to an editable column and to one that is not, both starting with the
    // single value 42.
    for (bool editable : {true, false}) {
        GColumn* column = Heard(AddColumn(L"N"));
        column->AppendValue(42);
        column->m_bUserEditable = editable;
        fListener.heard.clear();

        SColumnOptions options = Unchanged(column);
        // Both are set: the use flag and the request itself. From 1 to 10 in steps of 3 gives 1,
        // 4, 7, 10, with the end value included.
        options.m_bUseGenerate = true;
        options.m_bGenerateValues = true;
        options.m_generateStart = 1;
        options.m_generateEnd = 10;
        options.m_generateIncrement = 3;
        column->SetColumnOptions(options);

        // The generated numbers replace the 42 and send a single 94, not one for each row. The
        // column that is not editable keeps its 42 and sends nothing.
        std::vector<double> expected = editable ? std::vector<double>{1, 4, 7, 10} : std::vector<double>{42};
        EXPECT_EQ(column->GetValidValues(), expected) << editable;
        EXPECT_EQ(fListener.heard, editable ? std::vector<int32_t>{94} : std::vector<int32_t>{}) << editable;
    }
}

TEST_F(ColumnOptionsTest, ProtectionChangesOnlyOnEditableColumns) {
    GColumn* column = AddColumn(L"Locked");
    column->m_bUserEditable = false;
    SColumnOptions options = Unchanged(column);
    options.m_bUseProtected = true;
    options.m_bProtected = true;
    column->SetColumnOptions(options);
    // The record asks for protection, but a column that is not editable ignores it.
    EXPECT_FALSE(column->m_bProtected);

    // A locked column offers its time-of-day format for change only when it is the time column.
    column->m_bProtected = true;
    EXPECT_FALSE(column->GetColumnOptions().m_bUseTimeOfDayFormat);
    column->m_matchTag = L"Time";
    EXPECT_TRUE(column->GetColumnOptions().m_bUseTimeOfDayFormat);
    column->m_bUserEditable = true;
    column->m_matchTag.clear();
    EXPECT_TRUE(column->GetColumnOptions().m_bUseTimeOfDayFormat);
}

TEST_F(ColumnOptionsTest, RecordRoundTripsBetweenColumns) {
    GColumn* source = AddColumn(L"Source");
    source->SetShowLiveReadout(true);
    source->m_bForceScientific = true;
    source->m_pointSize = 4;
    source->m_color = GetStandardColor(5);
    // Fixing the places also turns automatic places off, and the target must take over both.
    source->SetDisplayPrecision(2);
    GColumn* target = AddColumn(L"Target");
    SColumnOptions record = source->GetColumnOptions();
    // A record read from a column is marked as an edit, while a newly made one is not.
    EXPECT_TRUE(record.m_bEdit);
    target->SetColumnOptions(record);
    // The name goes across as well, so the data set now has two columns called "Source"; the
    // second is not numbered.
    EXPECT_EQ(target->GetName(), L"Source");
    EXPECT_TRUE(target->GetShowLiveReadout());
    EXPECT_TRUE(target->m_bForceScientific);
    EXPECT_EQ(target->m_pointSize, 4);
    EXPECT_EQ(target->m_color.standardIndex, 5);
    EXPECT_EQ(target->m_precision, 2);
    EXPECT_FALSE(target->m_bAutomaticDecimal);
}

TEST(ColumnOptionsRecord, NewRecordDefaults) {
    // Nearly the reverse of NothingUsedColumn: a new record applies its settings unless a caller
    // clears the flags. The time-of-day format is the exception, off until asked for.
    SColumnOptions options;
    EXPECT_FALSE(options.m_bEdit);
    EXPECT_FALSE(options.m_bUseTimeOfDayFormat);
    EXPECT_TRUE(options.m_bUseName && options.m_bUseShortName && options.m_bUseUnits &&
                options.m_bUseProtected && options.m_bUseGenerate && options.m_bUseDataType);
    EXPECT_EQ(options.m_number, 1);
    EXPECT_EQ(options.m_generateEnd, 100.0);
    const SColumnDisplayOptions& display = options.m_displayOptions;
    EXPECT_EQ(display.m_pointStyle, 9);
    // -1 means that no marker or error column is chosen, as in a record read from a column without
    // them.
    EXPECT_EQ(display.m_pointColumnIndex, -1);
    EXPECT_EQ(display.m_errorColumnIndex, -1);
    EXPECT_EQ(display.m_color.standardIndex, 46);
    EXPECT_TRUE(display.m_bAutomaticDecimal && display.m_bPrecisionDecimal);
}

TEST(ColumnOptionsRecord, NearestPointInterval) {
    // The choices come from the string table: the texts 1, 3, 5 and 10 are the intervals the cases
    // below are measured against.
    const std::string path = WriteTestFile(MakeTestFolder("intervals") + "/intervals.txt",
                                           "IDSX_PP_INTERVAL_AUTOMATIC \"Automatic\"\n"
                                           "IDSX_PP_INTERVAL_A \"1\"\n"
                                           "IDSX_PP_INTERVAL_B \"3\"\n"
                                           "IDSX_PP_INTERVAL_C \"5\"\n"
                                           "IDSX_PP_INTERVAL_D \"10\"\n"
                                           "IDSX_PP_INTERVAL_LAST \"\"\n");
    GetStringByKey(L"IDSX_BLANK"); // the table is loaded before the run is added
    ASSERT_TRUE(ReadStringsFromFile(std::wstring(path.begin(), path.end())));
    // 7 lies 2 from 5 and 3 from 10, so it gives 5, while 8 gives 10. Values below the list, 0 and
    // -3, give its first entry, and 1000 gives its last.
    struct Case {
        int32_t interval;
        int32_t expected;
    };
    // Halfway between two entries (2, 4) the later entry wins.
    for (Case c : {Case{5, 5}, Case{1, 1}, Case{2, 3}, Case{4, 5}, Case{7, 5}, Case{8, 10}, Case{-3, 1},
                   Case{1000, 10}, Case{0, 1}})
        EXPECT_EQ(NearestPointInterval(c.interval), c.expected) << c.interval;
}

TEST(ColumnOptionsRecord, LineThroughMarkerStyles) {
    // The styles stand on both sides of the limits: 7 is not a line-through style but 8 is, 15 is
    // but 16 is not. 0 is one on its own, with -1 and 1 beside it not.
    for (int32_t style : {0, 8, 11, 14, 15})
        EXPECT_TRUE(IsLineThroughMarkerStyle(style)) << style;
    for (int32_t style : {-1, 1, 4, 7, 16, 17})
        EXPECT_FALSE(IsLineThroughMarkerStyle(style)) << style;
}

} // namespace
