// The meter base and the digital meter: column links and the data messages, the default column, drops,
// the examine cursor, the alarm with its bell, the text and fill colours, unit changes of the limit,
// the audio chooser.
#include "meters/MeterTestSupport.h"

#include "TestSupport.h"

#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/GCalcColumnSource.h"
#include "data/SColumnDisplayOptions.h"
#include "data/SSelectNamesDlgOptions.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Drives a digital meter, joined in places by a gauge and a thermometer, and checks the value,
// text, colours, alarm and column link that result. Values come in through SetValue, through live
// and examine messages, or from the linked column when its cells change. A value that alters the
// shown text leads on to the alarm check and a redraw. Tests of redrawing therefore draw the meter
// once first, so that its picture is up to date before the change under test.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The meter is built from the world, so the world has to be declared first. The meter starts
// without a column, and tests that need one link it themselves.
struct MeterTest : ::testing::Test {
    MeterWorld world;
    GUIDigitalMeter* meter = world.AddMeter<GUIDigitalMeter>();

    // Sends one live reading. The record lives on this function's stack, so the meter has to use
    // it before Message returns. The column ID lets the meter pass over readings meant for another
    // column.
    void Live(GUIMeter* target, uint32_t columnID, double value) {
        SLiveValueInfo reading;
        reading.m_columnID = columnID;
        reading.m_value = value;
        target->Message(kMsgMeterLiveReading, &reading);
    }
    // Edits a copy of the current options, so that colours and other settings made earlier
    // survive. The limit itself counts as alarm in both directions.
    void EnableAlarm(double limit, bool above, bool sound) {
        SGUIDigitalMeterDlgOptions options = meter->GetSGUIDigitalMeterDlgOptions();
        options.m_AlarmEnabled = true;
        options.m_AlarmLimit = limit;
        options.m_AlarmAbove = above;
        options.m_AlertSound = sound;
        meter->SetSGUIDigitalMeterDlgOptions(options);
    }
};

// NaN compares unequal even to itself, so a plain comparison would report a new value at every
// empty reading. NaN and either infinity are treated as one state instead, and only a step between
// that state and a finite number, or between two different numbers, is new.
TEST_F(MeterTest, IsNewValueTreatsAllNonFiniteValuesAsOne) {
    struct {
        double current, value;
        bool isNew;
    } const cases[] = {
        {kNaN, kNaN, false}, {kNaN, kInf, false}, {kInf, kNaN, false}, {kNaN, 1.0, true},
        {1.0, kNaN, true},   {1.0, 1.0, false},   {1.0, 2.0, true},    {-kInf, 0.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " -> " + std::to_string(c.value));
        meter->SetValue(c.current); // a digital meter always stores the value
        EXPECT_EQ(meter->IsNewValue(c.value), c.isNew);
    }
}

// The choice runs backwards from the last column and stops short of the first. Time is therefore
// not picked even for the third meter, when Pressure and Temperature are both taken.
TEST_F(MeterTest, DefaultColumnSkipsTheFirstAndThoseOtherMetersShow) {
    // Three meters in turn: the last column, then the one before, then (all shown) the last again.
    meter->Message(kMsgMeterChooseColumn, nullptr);
    EXPECT_EQ(meter->GetColumnID(), world.fPressure->GetID());
    auto* second = world.AddMeter<GUIDigitalMeter>();
    second->Message(kMsgMeterChooseColumn, nullptr);
    EXPECT_EQ(second->GetColumnID(), world.fTemperature->GetID());
    auto* third = world.AddMeter<GUIDigitalMeter>();
    third->Message(kMsgMeterChooseColumn, nullptr);
    EXPECT_EQ(third->GetColumnID(), world.fPressure->GetID());
    // A gauge is of another type: the others' columns do not count.
    auto* gauge = world.AddMeter<GUIGauge>();
    gauge->Message(kMsgMeterChooseColumn, nullptr);
    EXPECT_EQ(gauge->GetColumnID(), world.fPressure->GetID());

    // A data set of one column links that column.
    MeterWorld lone;
    // Run 1 gives up its latest mark so that the choice falls on Run 2. Its only column is also
    // its first, and there the rule of skipping the first column has to give way.
    lone.fSet->m_bLatest = false;
    GDataSet* set = lone.AddDataSet(L"Run 2", true);
    GColumn* time = lone.AddColumn(set, L"Time", L"s", {0});
    auto* alone = lone.AddMeter<GUIDigitalMeter>();
    alone->Message(kMsgMeterChooseColumn, nullptr);
    EXPECT_EQ(alone->GetColumnID(), time->GetID());
}

TEST_F(MeterTest, NewSensorColumnsLinkOnlyAMeterWithoutColumn) {
    world.fTime->m_bSensorInputColumn = true;
    // Time comes first in the data set and is a sensor column too, so only its match tag keeps it
    // from being linked.
    world.fTime->m_matchTag = L"Time";
    world.fPressure->m_bSensorInputColumn = true;
    // The list may name a whole data set, as here, or a column itself, as in the second message
    // below.
    std::vector<uint32_t> created = {world.fSet->GetID()};
    meter->Message(kMsgGraphNewDataObjects, &created);
    EXPECT_EQ(meter->GetColumnID(), world.fPressure->GetID()) << "time columns are passed over";
    EXPECT_TRUE(world.fPressure->IsListener(meter->GetID()));

    world.fTemperature->m_bSensorInputColumn = true;
    std::vector<uint32_t> later = {world.fTemperature->GetID()};
    meter->Message(kMsgGraphNewDataObjects, &later);
    EXPECT_EQ(meter->GetColumnID(), world.fPressure->GetID());
}

TEST_F(MeterTest, ADroppedDataSetLinksItsFirstColumnAsOneUndoStep) {
    meter->SetColumnID(world.fPressure->GetID());
    const std::vector<uint32_t> ids = {world.fSet->GetID()};
    EXPECT_TRUE(meter->AcceptDragData(2, &ids, GIntPoint()));
    // Unlike the default choice, a drop does take the first column.
    EXPECT_EQ(meter->GetColumnID(), world.fTime->GetID());
    // The registration has to move with the link, or the meter would go on hearing from the column
    // it no longer shows.
    EXPECT_FALSE(world.fPressure->IsListener(meter->GetID()));
    EXPECT_TRUE(world.fTime->IsListener(meter->GetID()));
    ASSERT_EQ(world.Page().Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Page().Host().fUndoSteps[0].first, L"IDSX_DRAGANDDROP");
}

TEST_F(MeterTest, AnExaminedColumnShowsOnlyTheExaminedValue) {
    meter->SetColumnID(world.fPressure->GetID());
    GUIGraphCartesian* graph = world.AddGraph();
    graph->SetXColumn(world.fTime->GetID(), true);
    graph->AddYColumns({world.fPressure->GetID()});
    Live(meter, world.fPressure->GetID(), 5.0);
    EXPECT_EQ(meter->GetCurrentValue(), 5.0);

    // The graph shows the meter's column, so switching on its points turns the column into an
    // examined one. Live readings and new points are then ignored, and the 5 stays until an
    // examined value arrives.
    graph->mShowPoints = true;
    Live(meter, world.fPressure->GetID(), 6.0);
    SColumnRange range{world.fPressure->GetID(), 0, 2, false};
    meter->Message(kMsgMeterNewPoints, &range);
    EXPECT_EQ(meter->GetCurrentValue(), 5.0);
    double examined = 101.5;
    meter->Message(kMsgMeterExamineValue, &examined);
    EXPECT_EQ(meter->GetCurrentValue(), 101.5);

    // Examining is off again, so the two readings below are refused for their own reasons and not
    // because of the graph.
    graph->mShowPoints = false;
    Live(meter, world.fPressure->GetID(), kNaN); // not a number: passed over
    EXPECT_EQ(meter->GetCurrentValue(), 101.5);
    Live(meter, world.fTemperature->GetID(), 1.0); // another column
    EXPECT_EQ(meter->GetCurrentValue(), 101.5);
}

TEST_F(MeterTest, ADestroyedColumnUnlinksAndAnUnknownIDSurvivesReopening) {
    meter->SetColumnID(world.fPressure->GetID());
    uint32_t gone = world.fPressure->GetID();
    // The message carries the ID of the deleted object. The column itself still exists here, so
    // the unlinking is due to the message alone.
    meter->Message(kMsgObjectDeleted, &gone);
    EXPECT_EQ(meter->GetColumnID(), 0u);

    meter->SetColumnID(987654); // names nothing: no change
    EXPECT_EQ(meter->GetColumnID(), 0u);
    meter->SetColumnID(world.fTemperature->GetID());
    // Taking the registration away by hand leaves a meter that knows its column's ID but does not
    // listen to it, which is the state the opening message has to mend.
    world.fTemperature->RemoveListener(meter->GetID());
    meter->Message(kMsgMeterDocumentOpened, nullptr);
    EXPECT_TRUE(world.fTemperature->IsListener(meter->GetID())) << "147 registers again";
}

TEST_F(MeterTest, ItsColumnDeletedTheMeterIsDrawnAgainEmpty) {
    meter->SetColumnID(world.fPressure->GetID());
    meter->SetValue(99.25);
    GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
    meter->XDraw(context);
    ASSERT_FALSE(meter->IsCachedBitmapStale());
    ASSERT_EQ(meter->GetDisplayLines().size(), 2u);
    world.fPressure->DeleteSelf();
    // The column is gone, so the world's pointer is cleared and cannot be used by mistake.
    world.fPressure = nullptr;
    // The meter learns of the deletion by message, so pending messages are delivered before
    // anything is checked.
    DeliverAllPendingMessages();
    EXPECT_EQ(meter->GetColumnID(), 0u);
    EXPECT_TRUE(meter->IsCachedBitmapStale()) << "the page's picture of the meter still shows the value";
    EXPECT_TRUE(meter->GetValueText().empty());
    // The first drawing recorded the value as text; without clearing it the loop below would find
    // that old text.
    world.Target()->Clear();
    meter->XDraw(context);
    for (const SRecordedDrawing& op : world.Target()->Operations())
        EXPECT_NE(op.kind, SRecordedDrawing::kText) << WideToUTF8String(op.text);
}

TEST_F(MeterTest, AlarmFollowsValuesAndBeepsWhenItStarts) {
    meter->SetColumnID(world.fPressure->GetID());
    // A beep belongs to the change from quiet to alarm, not to each value in alarm. For 4, 5, 6,
    // 4, 7 with the limit at 5, the alarm starts at 5, goes on at 6, ends at 4 and starts again at
    // 7, which makes two beeps.
    struct {
        bool above, sound;
        std::vector<double> values;
        std::vector<bool> active;
        int beeps;
    } const cases[] = {
        {true, true, {4, 5, 6, 4, 7}, {false, true, true, false, true}, 2},
        {true, false, {4, 5, 6}, {false, true, true}, 0},
        {false, true, {6, 5, 4, 5.5}, {false, true, true, false}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.above ? "above" : "below");
        EnableAlarm(5.0, c.above, c.sound);
        // Two different values make sure the text changes and the alarm is checked again. The
        // second lies on the quiet side, so each case starts without alarm. In the below case -100
        // itself sounds the bell, which is why the count is reset only afterwards.
        meter->SetValue(-100.0);
        meter->SetValue(c.above ? 0.0 : 10.0);
        world.fBeeps = 0;
        for (size_t i = 0; i < c.values.size(); ++i) {
            meter->SetValue(c.values[i]);
            EXPECT_EQ(meter->IsAlarmActive(), c.active[i]) << c.values[i];
        }
        EXPECT_EQ(world.fBeeps, c.beeps);
    }
    // Disabling the alarm through options clears it at once.
    SGUIDigitalMeterDlgOptions options = meter->GetSGUIDigitalMeterDlgOptions();
    // The last case left an alarm below 5, so 4 starts it.
    meter->SetValue(4.0);
    ASSERT_TRUE(meter->IsAlarmActive());
    options.m_AlarmEnabled = false;
    meter->SetSGUIDigitalMeterDlgOptions(options);
    EXPECT_FALSE(meter->IsAlarmActive());
}

TEST_F(MeterTest, AValueShowingTheSameTextNeitherRedrawsNorChecksTheAlarm) {
    meter->SetColumnID(world.fPressure->GetID()); // no decimal places: 4 and 4.2 both show "4"
    EnableAlarm(4.1, true, true);
    meter->SetValue(4.0);
    GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
    meter->XDraw(context);
    ASSERT_FALSE(meter->IsCachedBitmapStale());
    // 4.2 lies above the limit of 4.1, but the text stays the same and the value goes no further
    // than that comparison.
    meter->SetValue(4.2);
    EXPECT_EQ(meter->GetValueText(), L"4");
    EXPECT_FALSE(meter->IsAlarmActive());
    EXPECT_FALSE(meter->IsCachedBitmapStale());
    meter->SetValue(5.0);
    EXPECT_TRUE(meter->IsAlarmActive());
    EXPECT_TRUE(meter->IsCachedBitmapStale());
}

TEST_F(MeterTest, TextAndFillColours) {
    const GXColor white = GetStandardColor(41), black = GetStandardColor(46), red = GetStandardColor(2);
    const GXColor darkBlue = GetStandardColor(27), blue = GetStandardColor(3);
    // Outside an alarm the text takes the column's colour, or black if asked. Where that colour
    // equals the meter's own it would vanish, so black is used on white and white on blue. In
    // alarm the fill turns red and the text white, or stays black if black was asked for. A meter
    // that is red already turns dark blue, so that the alarm can still be seen.
    struct {
        const char* what;
        bool blackText;
        GXColor column, meter;
        bool alarm;
        GXColor text, fill;
    } const cases[] = {
        {"column colour", false, blue, white, false, blue, white},
        {"black text", true, blue, white, false, black, white},
        {"column colour on its own colour", false, white, white, false, black, white},
        {"that in alarm", false, white, white, true, white, red},
        {"coloured text in alarm", false, blue, white, true, white, red},
        {"black text in alarm", true, blue, white, true, black, red},
        {"red meter in alarm", false, blue, red, true, white, darkBlue},
        {"column colour on a coloured meter", false, blue, blue, false, white, blue},
    };
    meter->SetColumnID(world.fPressure->GetID());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.fPressure->m_color = c.column;
        SGUIDigitalMeterDlgOptions options = meter->GetSGUIDigitalMeterDlgOptions();
        options.m_BlackText = c.blackText;
        options.m_Color = c.meter;
        options.m_AlarmEnabled = c.alarm;
        options.m_AlarmLimit = 0.0;
        meter->SetSGUIDigitalMeterDlgOptions(options);
        // Each case ends at 1, so going to -1 first changes the text and carries the value across
        // the limit of 0 again.
        meter->SetValue(-1.0);
        meter->SetValue(1.0);
        EXPECT_EQ(meter->IsAlarmActive(), c.alarm);
        EXPECT_TRUE(AreColorsEqual(meter->GetTextColor(), c.text));
        EXPECT_TRUE(AreColorsEqual(meter->GetFillColor(), c.fill));
    }
}

TEST_F(MeterTest, UnitsSwitchConvertsTheAlarmLimitOnce) {
    meter->SetColumnID(world.fTemperature->GetID());
    EnableAlarm(100.0, true, false);
    SUnitConversionRequest request = MeterWorld::CelsiusToFahrenheit(world.fTemperature->GetID());
    meter->Message(kMsgMeterUnitsChangeComing, nullptr);
    meter->Message(kMsgMeterUnitsChange, &request);
    EXPECT_DOUBLE_EQ(meter->GetSGUIDigitalMeterDlgOptions().m_AlarmLimit, 212.0);
    // No announcement precedes this second request, so it is ignored. Converting again would give
    // 212 * 1.8 + 32 = 413.6.
    meter->Message(kMsgMeterUnitsChange, &request);
    EXPECT_DOUBLE_EQ(meter->GetSGUIDigitalMeterDlgOptions().m_AlarmLimit, 212.0);

    // A record without its equation is reported and changes nothing.
    StRecordAssertions assertions;
    SUnitConversionRequest bare;
    bare.m_columnID = world.fTemperature->GetID();
    // The announcement is needed here too, or the request would be passed over before its missing
    // equation was noticed.
    meter->Message(kMsgMeterUnitsChangeComing, nullptr);
    meter->Message(kMsgMeterUnitsChange, &bare);
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_DOUBLE_EQ(meter->GetSGUIDigitalMeterDlgOptions().m_AlarmLimit, 212.0);
}

TEST_F(MeterTest, DisplayLinesAndScreenReaderText) {
    EXPECT_TRUE(meter->GetDisplayLines().empty());
    meter->SetColumnID(world.fPressure->GetID());
    // The short name is set to show that neither the lines nor the spoken text use it.
    world.fPressure->m_shortName = L"P";
    // With the limit at 0 the value 3 is in alarm. The drawn lines do not mention that, while the
    // screen reader text puts it before the value.
    EnableAlarm(0.0, true, false);
    meter->SetValue(3.0);
    EXPECT_EQ(meter->GetDisplayLines(), (std::vector<std::wstring>{L"Pressure", L"3 kPa"}));
    EXPECT_EQ(meter->GetJAWSText(), L"Pressure|Alarm! 3 kPa|");
}

} // namespace

TEST_F(MeterTest, TheAudioChooserSwitchesALoneMeterAndOffersSeveralByName) {
    // One meter on the page: each choice switches it.
    GUIMeter::OnAudioMeters();
    EXPECT_TRUE(meter->GetAudio());
    GUIMeter::OnAudioMeters();
    EXPECT_FALSE(meter->GetAudio());

    auto* second = world.AddMeter<GUIDigitalMeter>();
    // The second meter is offered under its column's full name; the first has no column and gets
    // the name for a blank meter.
    second->SetColumnID(world.fTemperature->GetID());
    second->SetAudio(true);
    // The user's answer: OK with the rows given, or Cancel.
    struct {
        const char* what;
        bool ok;
        std::vector<int32_t> chosen;
        bool first, secondOn;
    } const cases[] = {
        {"both", true, {0, 1}, true, true},
        {"none", true, {}, false, false},
        {"the first", true, {0}, true, false},
        {"cancelled", false, {1}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are read before the chooser runs, because the call changes them.
        const std::vector<int32_t> preset = {meter->GetAudio() ? 0 : -1, second->GetAudio() ? 1 : -1};
        std::vector<std::wstring> names;
        std::vector<int32_t> offered;
        StScriptDialogs dialogs([&](const std::string& dialog, std::any record) {
            auto* options = std::any_cast<SSelectNamesDlgOptions*>(record);
            if (dialog != "OSSelectNamesDialog" || options == nullptr)
                return false;
            names = options->m_names;
            offered = options->m_chosen;
            EXPECT_TRUE(options->m_bAllowEmptyChoice);
            // The rows are filled in even when the answer is Cancel, so the meters must go by the
            // returned value and not by the record.
            options->m_chosen = c.chosen;
            return c.ok;
        });
        GUIMeter::OnAudioMeters();
        EXPECT_EQ(names, (std::vector<std::wstring>{GetStringByKey(L"IDSX_BLANK_AUDIO_METER"),
                                                    world.fTemperature->GetFullName()}));
        std::vector<int32_t> expectedPreset;
        for (int32_t row : preset)
            if (row >= 0)
                expectedPreset.push_back(row);
        // With no meter on, the chooser is offered a single -1 instead of an empty list. This
        // happens in the third case, after the second has switched both off.
        if (expectedPreset.empty())
            expectedPreset = {-1};
        EXPECT_EQ(offered, expectedPreset);
        EXPECT_EQ(meter->GetAudio(), c.first);
        EXPECT_EQ(second->GetAudio(), c.secondOn);
    }
    // A selected meter alone is switched without asking.
    second->SetSelected(true);
    // No answers are scripted; the object only records which dialogs are asked for.
    StScriptDialogs none;
    GUIMeter::OnAudioMeters();
    EXPECT_TRUE(second->GetAudio());
    EXPECT_TRUE(none.Names().empty());
}

// Options given to the meter's column (its decimals) are drawn at once: the meter is redrawn when the
// column tells of them, not at the next reading.
TEST_F(MeterTest, NewDecimalsOfItsColumnRedrawTheMeterAtOnce) {
    meter->SetColumnID(world.fPressure->GetID());
    // The column shows no decimals at this point, so the drawn text lacks the .25 while the meter
    // keeps the full value.
    meter->SetValue(4.25);
    GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
    meter->XDraw(context);
    ASSERT_FALSE(meter->IsCachedBitmapStale());
    SColumnDisplayOptions options = world.fPressure->GetDisplayOptions();
    options.m_bUsePrecisionDecimal = options.m_bPrecisionDecimal = true;
    options.m_bUseAutomaticDecimal = true;
    options.m_bAutomaticDecimal = false;
    options.m_bUsePrecision = true;
    options.m_precision = 2;
    world.fPressure->SetDisplayOptions(options);
    world.fPressure->Broadcast(kMsgColumnOptionsChanged, world.fPressure);
    DeliverAllPendingMessages();
    EXPECT_TRUE(meter->IsCachedBitmapStale());
    meter->XDraw(context);
    // No new value was sent. The decimals appear because the text is made again from the stored
    // 4.25.
    EXPECT_EQ(meter->GetValueText(), L"4.25");
}

// Each meter shows the latest number written to its column: a text typed into a row is no number
// (it used to show the row's index), and once Clear leaves the column no number the meter shows
// none, until the next number typed.
TEST_F(MeterTest, EveryMeterShowsTheLatestNumberWrittenAndFollowsClear) {
    GUIMeter* const meters[] = {meter, world.AddMeter<GUIGauge>(), world.AddMeter<GUIThermometer>()};
    GColumn* const column = world.fTemperature;
    for (GUIMeter* m : meters)
        m->SetColumnID(column->GetID());
    // The cell is changed first and the broadcast follows, so the meters read the new content when
    // they are told.
    const auto type = [column](uint32_t row, const wchar_t* text) {
        column->SetCellFromTypedText(row, text);
        column->Broadcast(kMsgColumnDataChanged, column);
    };
    // An expected NaN stands for a meter without a number. It needs its own test, because NaN
    // equals nothing, itself included.
    const auto shown = [&meters](double expected, const char* what) {
        for (GUIMeter* m : meters) {
            SCOPED_TRACE(std::string(what) + ", meter type " + std::to_string(m->GetType()));
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(m->GetCurrentValue())) << m->GetCurrentValue();
            else
                EXPECT_EQ(m->GetCurrentValue(), expected);
        }
    };
    shown(22, "as read");
    // Row 1 is not the last row, so 24.5 must win over the 22 in row 2 by being written later.
    type(1, L"24.5");
    shown(24.5, "a number typed");
    type(10, L"end");
    shown(24.5, "a text typed into row 11");
    type(8, L"nine");
    shown(24.5, "a text typed into row 9");
    column->BlankRows(0, 0);
    shown(24.5, "a row cleared that did not hold the latest number");
    // Row 1 held the 24.5. Row 0 is blank already, which leaves the 22 in row 2.
    column->BlankRows(1, 1);
    shown(22, "the latest number's row cleared: the last number left");
    column->BlankRows(0, column->GetNumRows() - 1);
    shown(kNaN, "every row cleared");
    type(0, L"80");
    shown(80, "80 typed into row 1");
    // No broadcast is sent by hand after rows are deleted or blanked; the meters have to follow
    // from the column's call alone.
    column->DeleteRows(0, 0);
    shown(kNaN, "its row deleted");
    // An appended text is the newest entry but no number, so it must not bring a value back.
    column->AppendText(L"later");
    column->Broadcast(kMsgColumnDataChanged, column);
    shown(kNaN, "a text appended");
}
