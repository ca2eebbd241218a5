// The time-based page of the data-collection dialog over the in-memory control store and the
// application's brain: the rate texts and their snapping, filling the page, the typing handlers, the
// sample count, the warnings about sensors, interfaces and trigger set-ups, and reading back.

#include "CollectionPanelTestSupport.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>
#include <limits>

namespace {

using namespace collection_panels_test;

class TimePanel : public CollectionPanels {
protected:
    // Fills the page from the record as it stands, so a test changes the record first and then
    // opens. Tests open the same page again to show a changed record.
    void Open() { fPanel.Initialize(fDialog, &fRecord); }
    // Handler messages, the sensor warning and the interface notes all come in this one text, so
    // tests compare it as a whole, order and line breaks included.
    std::wstring Warning() { return Control(kTimePanelWarning).text; }

    GDataCollectionTimePanel fPanel;
};

// The trace tells which rule changed the text, which the text alone cannot: in seconds, 1/0.0167 =
// 59.88024 gives "60" with 5 and with 7 decimals, but each leaves a different trace. Rates halfway
// to the next whole number, such as 59.5, keep their text and only trace a possible rounding
// error, while 45 passes without a trace.
TEST_F(TimePanel, RatesSnapToTheWholeRatesEachUnitIsProneToMiss) {
    const struct {
        int32_t unit;
        double rate;
        int32_t decimals;
        const wchar_t* text;
        const wchar_t* trace; // empty: no trace line
    } cases[] = {
        {1, 1.0 / (1.0 / 60.0), 7, L"60", L""},
        {1, 1.0 / 0.0167, 5, L"60", L"Rounded samples/minute from 59.988002 to 60"},
        {1, 1.0 / 0.0167, 7, L"60", L"Rounded samples/sec to 60"},
        {1, 1.0 / 0.0333, 5, L"30", L"Rounded samples/sec to 30"},
        {1, 59.5, 3, L"59.5", L"Possible rounding error - Minutes59.5"},
        {2, 30.003, 3, L"30", L"Rounded samples/minute from 30.003 to 30"},
        {2, 59.988002, 6, L"60", L"Rounded samples/minute from 59.988002 to 60"},
        {2, 30.5, 2, L"30.5", L"Possible rounding error - Minutes30.5"},
        {2, 45.0, 2, L"45", L""},
        {3, 30.00003, 5, L"30", L"Rounded samples/hour to 30"},
        {3, 59.9999, 4, L"60", L"Rounded samples/hour  to 60"},
        {3, 60.5, 1, L"60.5", L"Possible rounding error - Hours60.5"},
        {7, 59.988, 3, L"60", L"Rounded samples/hour  to 60"}, // codes above 3 are hours
        {0, 59.88024, 5, L"59.88024", L""},                    // milliseconds keep every text
        {0, 30.03003, 5, L"30.03003", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.rate << " " << c.decimals);
        // The unit picks the set of rules, so it is in the record before the page opens.
        fRecord.m_timeUnit = c.unit;
        Open();
        // Starts after the page is open, so traces made while filling it are not mistaken for
        // those of the call below.
        TraceCapture traces;
        EXPECT_EQ(fPanel.GetSampleString(c.rate, c.decimals), c.text);
        const std::wstring text = traces.Text();
        // For a row without a trace the page's prefix must be missing altogether, which rules out
        // the other rules too; traces from elsewhere do not matter.
        if (*c.trace == 0)
            EXPECT_EQ(text.find(L"DataCollectionTimePanel::"), std::wstring::npos) << WideToUTF8String(text);
        else
            EXPECT_NE(text.find(std::wstring(L"DataCollectionTimePanel::") + c.trace), std::wstring::npos)
                << WideToUTF8String(text);
    }
}

// The record holds seconds whatever the unit, so 300 s must show as 5 minutes and a period of 2 s
// as 2/60 of a minute.
TEST_F(TimePanel, FillingThePageShowsTheRecordInItsUnit) {
    fRecord.m_timeUnit = 2; // minutes
    fRecord.SetMaxDuration(300.0);
    fRecord.SetDeltaT(2.0);
    fRecord.m_bRepeat = true;
    fRecord.m_bOversampling = true;
    Open();
    EXPECT_EQ(Control(kTimePanelModePopup).items, GetCollectionModeNames());
    EXPECT_EQ(Control(kTimePanelModePopup).popupIndex, 0);
    EXPECT_EQ(Control(kTimePanelUnitPopup).items.size(), 4u);
    // The rows of the unit popup match the unit codes, so code 2 is row 2.
    EXPECT_EQ(Control(kTimePanelUnitPopup).popupIndex, 2);
    EXPECT_EQ(Control(kTimePanelLength).text, L"5");
    EXPECT_EQ(Control(kTimePanelDeltaT).text, L"0.0333333"); // 2 s in minutes, 7 decimals
    EXPECT_EQ(Control(kTimePanelRate).text, L"30");          // 6 decimals give 30 exactly
    EXPECT_EQ(Control(kTimePanelRateCaption).text, L"samples/" + GetStringByKey(L"IDSX_MINUTE"));
    EXPECT_EQ(Control(kTimePanelDeltaTCaption).text, GetStringByKey(L"IDSX_MINUTES") + L"/sample");
    EXPECT_TRUE(Control(kTimePanelRepeat).checked);
    EXPECT_TRUE(Control(kTimePanelRepeat).enabled);
    EXPECT_TRUE(Control(kTimePanelOversampling).checked);
    EXPECT_EQ(Control(kTimePanelTriggerInfo).text, GetStringByKey(L"IDSX_TRIGGER_DISABLED"));
    // 300 s at 2 s make 150 periods, and the sample at zero, on by default, makes 151.
    EXPECT_EQ(Control(kTimePanelSampleCount).text, L"151");
    // No sensors or sources were added, so there is nothing to warn about.
    EXPECT_FALSE(Control(kTimePanelWarning).enabled);

    // Delta t 1/60 s shows the rate 60 untraced; 0.0167 s shows 59.8802395, which the seconds rule
    // snaps. A delta t of 0 shows one sample per unit.
    const struct {
        double deltaT;
        const wchar_t* rate;
        const wchar_t* deltaTText;
        bool traced;
    } cases[] = {
        {1.0 / 60.0, L"60", L"0.01667", false}, {0.0167, L"60", L"0.0167", true}, {0.0, L"1", L"1", false}};
    fRecord.m_timeUnit = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deltaT);
        fRecord.SetDeltaT(c.deltaT);
        // Here the capture starts before the page opens, because the rounding being looked for
        // happens while the page is filled.
        TraceCapture traces;
        Open();
        EXPECT_EQ(Control(kTimePanelRate).text, c.rate);
        // In seconds the period is shown with 5 decimals: 1/60 = 0.016667 becomes 0.01667.
        EXPECT_EQ(Control(kTimePanelDeltaT).text, c.deltaTText);
        EXPECT_EQ(traces.Text().find(L"Rounded samples/sec to 60") != std::wstring::npos, c.traced);
    }
    // Needs the row with a delta t of 0 to be the last one: the page then shows 1 in both fields
    // while the record must still hold 0.
    EXPECT_EQ(fRecord.m_deltaT, 0.0) << "filling the page changes no field";
}

// Triggering alone shows the box off, and the rotary motion sensor alone keeps it on but locked;
// neither changes the record. Only the two together also clear the stored flag.
TEST_F(TimePanel, TriggeringAndTheRMSensorDecideTheSampleAtZeroBox) {
    const struct {
        bool triggering, rm, sampleAtZero;
        bool checked, enabled, stored;
    } cases[] = {
        {false, false, true, true, true, true},
        {true, false, true, false, false, true}, // shown off, the record keeps its flag
        {false, true, true, true, false, true},
        {true, true, true, false, false, false}, // the record takes the box's state
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.triggering << c.rm);
        // Takes out the RM sensor of the row before, which would otherwise lock the box in this
        // one.
        fBrain->DeleteAllSensors();
        if (c.rm)
            AddSensor(L"RM", L"Rotary Motion", 0.0);
        fRecord.m_bTriggerEnabled = c.triggering;
        // Set again for each row, since opening the page can clear it. Every row starts from true,
        // so a false afterwards was written by the page.
        fRecord.SetSampleAtZero(c.sampleAtZero);
        Open();
        EXPECT_EQ(Control(kTimePanelSampleAtZero).checked, c.checked);
        EXPECT_EQ(Control(kTimePanelSampleAtZero).enabled, c.enabled);
        EXPECT_EQ(fRecord.m_bSampleAtZero, c.stored);
        EXPECT_EQ(Control(kTimePanelTriggerInfo).text,
                  GetStringByKey(c.triggering ? L"IDSX_TRIGGER_ENABLED" : L"IDSX_TRIGGER_DISABLED"));
    }
}

// A value typed in one field must reach the record and the other field when the handler runs,
// without GetControls being called.
TEST_F(TimePanel, TypingDeltaTOrARateStoresTheOtherAtOnce) {
    Open();
    Type(kTimePanelDeltaT, L"0.0167");
    {
        TraceCapture traces;
        fPanel.OnDeltaTChanged();
        EXPECT_NE(traces.Text().find(L"Rounded samples/minute from 59.988002 to 60"), std::wstring::npos);
    }
    // 1/0.0167 is 59.88, shown snapped to 60. The rounding is for display only: the record below
    // keeps the typed 0.0167 and does not turn it into 1/60.
    EXPECT_EQ(Control(kTimePanelRate).text, L"60");
    EXPECT_DOUBLE_EQ(fRecord.m_deltaT, 0.0167);
    // 10/0.0167 = 598.8, so 598 whole periods fit, and the sample at zero makes 599.
    EXPECT_EQ(Control(kTimePanelSampleCount).text, L"599") << "10 s at 0.0167 s, and the sample at zero";

    // A text that is no number stays as typed, shows no period and leaves the record as it was.
    Type(kTimePanelRate, L"2x0");
    fPanel.OnSampleRateChanged();
    EXPECT_EQ(Control(kTimePanelRate).text, L"2x0");
    EXPECT_EQ(Control(kTimePanelDeltaT).text, L"");
    EXPECT_DOUBLE_EQ(fRecord.m_deltaT, 0.0167);
    Type(kTimePanelRate, L"20");
    fPanel.OnSampleRateChanged();
    // 20 samples a second are 1/20 = 0.05 s apart.
    EXPECT_EQ(Control(kTimePanelDeltaT).text, L"0.05");
    EXPECT_DOUBLE_EQ(fRecord.m_deltaT, 0.05);
}

// The other field and the count shown while a rate or a period is typed read the field as OK does: a
// value OK would refuse (no number, trailing letters, a minus, zero, the other separator) shows no
// other field and no count, and leaves the record's period.
TEST_F(TimePanel, TheRateAndCountReadTheTypedPeriodAsOKDoes) {
    // With the length at 10 s, a period of 0.5 s gives 10/0.5 = 20 periods and 21 samples; 2,5 in
    // the German locale gives 4 periods and 5 samples, with the rate written back as 0,4 in the
    // same locale.
    const struct {
        const char* locale;
        int32_t field;
        const wchar_t* typed;
        const wchar_t* other; // empty: none shown
        const wchar_t* count;
    } cases[] = {
        {"C", kTimePanelDeltaT, L"0.5", L"2", L"21"},
        {"C", kTimePanelDeltaT, L"12abc", L"", L""},
        {"C", kTimePanelDeltaT, L"-5", L"", L""},
        {"C", kTimePanelDeltaT, L"0", L"", L""},
        {"C", kTimePanelDeltaT, L"-", L"", L""},
        {"C", kTimePanelDeltaT, L"2,5", L"", L""},
        {"C", kTimePanelRate, L"2", L"0.5", L"21"},
        {"C", kTimePanelRate, L"12abc", L"", L""},
        {"C", kTimePanelRate, L"0", L"", L""},
        {"C", kTimePanelRate, L"-5", L"", L""},
        {"de_DE.UTF-8", kTimePanelDeltaT, L"2,5", L"0,4", L"5"},
        {"de_DE.UTF-8", kTimePanelDeltaT, L"-5", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.locale << " " << c.field << " \"" << WideToUTF8String(c.typed) << "\"");
        // Must be in place before the page opens, as it decides how numbers are both written and
        // read; it lasts for one row.
        const StDesktopLocale desktop(c.locale);
        fRecord.m_timeUnit = 1;
        fRecord.SetSampleAtZero(true);
        fRecord.SetMaxDuration(10.0);
        // Neither 0.25 nor 4, the values checked for refused rows, so those can only come from the
        // first text typed below.
        fRecord.SetDeltaT(1.0);
        Open();
        const int32_t other = c.field == kTimePanelDeltaT ? kTimePanelRate : kTimePanelDeltaT;
        // The first text has to be taken, so that a refused second one must clear what is shown
        // and not merely leave empty controls empty. The 0.25 is read in the German rows as well,
        // point and all.
        for (const wchar_t* typed : {L"0.25", c.typed}) { // the other field and a count shown first
            Type(c.field, typed);
            c.field == kTimePanelDeltaT ? fPanel.OnDeltaTChanged() : fPanel.OnSampleRateChanged();
        }
        EXPECT_EQ(Control(c.field).text, c.typed);
        EXPECT_EQ(Control(other).text, c.other);
        EXPECT_EQ(Control(kTimePanelSampleCount).text, c.count);
        // A refused text leaves the period of the 0.25 typed before it: 0.25 s when typed as delta
        // t, 1/0.25 = 4 s when typed as a rate.
        if (*c.other == 0)
            EXPECT_DOUBLE_EQ(fRecord.m_deltaT, c.field == kTimePanelDeltaT ? 0.25 : 4.0);
    }
}

TEST_F(TimePanel, TheSampleCountReadsTheTypedLengthAsOKDoes) {
    // At 0.5 s a sample, a length of 12 gives 24 periods and 25 samples, and 2.5 gives 5 periods
    // and 6 samples. The German locale takes both the comma and the point, the C locale only the
    // point. The text 1e400 is too large for a double and counts as no number.
    const struct {
        const char* locale;
        const wchar_t* typed;
        const wchar_t* count; // empty: none shown
    } cases[] = {
        {"C", L"12", L"25"},
        {"C", L"12abc", L""},
        {"C", L"-5", L""},
        {"C", L"2,5", L""},
        {"C", L"1e400", L""},
        {"C", L"", L""},
        {"C", L"0", L""},
        {"de_DE.UTF-8", L"2,5", L"6"},
        {"de_DE.UTF-8", L"2.5", L"6"},
        {"de_DE.UTF-8", L"-5", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " \"" << WideToUTF8String(c.typed) << "\"");
        const StDesktopLocale desktop(c.locale);
        fRecord.m_timeUnit = 1;
        fRecord.SetSampleAtZero(true);
        fRecord.SetMaxDuration(10.0);
        fRecord.SetDeltaT(0.5);
        Open();
        for (const wchar_t* typed : {L"1", c.typed}) { // a count shown first, from a length taken
            Type(kTimePanelLength, typed);
            fPanel.OnLengthChanged();
        }
        EXPECT_EQ(Control(kTimePanelSampleCount).text, c.count);
        // A refused length stays in the field as typed; only the count disappears.
        EXPECT_EQ(Control(kTimePanelLength).text, c.typed);
    }
}

// The typed numbers stay and take on a new meaning, so it is the record that has to change: 10
// becomes 10 minutes, stored as 600 s, and 2 samples a minute are stored as a period of 60/2 = 30
// s.
TEST_F(TimePanel, ChangingTheUnitKeepsTheTextsAndRecomputesTheRecord) {
    fRecord.SetMaxDuration(10.0);
    fRecord.SetDeltaT(0.5);
    Open();
    EXPECT_EQ(Control(kTimePanelRate).text, L"2");
    // Choosing the row does not update the record here; the handler called next reads the popup.
    OSSetPopupIndex(fDialog, kTimePanelUnitPopup, 2);
    fPanel.OnLengthUnitsChanged();
    EXPECT_EQ(fRecord.m_timeUnit, 2);
    EXPECT_EQ(Control(kTimePanelLength).text, L"10");
    EXPECT_EQ(Control(kTimePanelRate).text, L"2");
    EXPECT_DOUBLE_EQ(fRecord.m_maxDuration, 600.0) << "10 minutes";
    EXPECT_DOUBLE_EQ(fRecord.m_deltaT, 30.0) << "2 samples a minute";
    EXPECT_EQ(Control(kTimePanelRateCaption).text, L"samples/" + GetStringByKey(L"IDSX_MINUTE"));
    EXPECT_EQ(Control(kTimePanelDeltaTCaption).text, GetStringByKey(L"IDSX_MINUTES") + L"/sample");

    // With no row chosen the unit stays, and so does what the record means by the texts.
    OSSetPopupIndex(fDialog, kTimePanelUnitPopup, -1);
    fPanel.OnLengthUnitsChanged();
    // Reading the page back must cope with a missing row as the handler does; otherwise -1 could
    // end up as the unit, or the 10 be stored as seconds.
    fPanel.GetControls();
    EXPECT_EQ(fRecord.m_timeUnit, 2);
    EXPECT_DOUBLE_EQ(fRecord.m_maxDuration, 600.0);
}

// No handler is called after the controls are set, so GetControls alone has to pick up each of
// them.
TEST_F(TimePanel, ReadingBackStoresTheLengthFlagsAndCount) {
    Open();
    Type(kTimePanelLength, L"1.5");
    // The length has to be read in the unit chosen here and not in the one the page opened with:
    // 1.5 minutes are 90 s, where the old unit would give 1.5 s.
    OSSetPopupIndex(fDialog, kTimePanelUnitPopup, 2);
    Check(kTimePanelSampleAtZero, false);
    Check(kTimePanelRepeat, true);
    Check(kTimePanelOversampling, true);
    fPanel.GetControls();
    EXPECT_EQ(fRecord.m_timeUnit, 2);
    EXPECT_DOUBLE_EQ(fRecord.m_maxDuration, 90.0);
    EXPECT_FALSE(fRecord.m_bSampleAtZero);
    EXPECT_TRUE(fRecord.m_bRepeat);
    EXPECT_TRUE(fRecord.m_bOversampling);
    // With the sample at zero off, 90 s at one sample a second hold 90 samples; with it on there
    // would be 91.
    EXPECT_EQ(fRecord.m_numSamples, 90u);

    // A count at the cap is shown as a quotient; it is still stored as the cap, not as 0.
    fRecord.m_timeUnit = 1;
    fRecord.SetMaxDuration(2e9);
    fRecord.SetDeltaT(1.0);
    // The page has to be filled again after the record is changed directly, or GetControls would
    // read the old texts back over the new values.
    Open();
    EXPECT_EQ(Control(kTimePanelSampleCount).text, FormatNumber(2e9, 3, 2));
    fPanel.GetControls();
    // The stored number must not be parsed from the text shown, which is no longer a plain whole
    // number at this size.
    EXPECT_EQ(fRecord.m_numSamples, GCollectionRecord::kMostSamples);
}

// The note about too many samples starts above 35000: a length of 35000 gives none and 35001 does.
// A continuous run gets no note even at 50000, because its stored count is 10000 whatever its
// length.
TEST_F(TimePanel, ContinuousCollectionCountsTheThreshold) {
    // With no sample at zero and one sample a second, the count equals the length in seconds,
    // which lets the rows state the threshold directly.
    fRecord.SetSampleAtZero(false);
    fRecord.SetDeltaT(1.0);
    const struct {
        double length;
        bool continuous;
        bool note;
    } cases[] = {{35000, false, false}, {35001, false, true}, {50000, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        fRecord.SetMaxDuration(c.length);
        // Starts each row from false, so that a true afterwards was stored by the handler.
        fRecord.m_bContinuous = false;
        Open();
        Check(kTimePanelContinuous, c.continuous);
        fPanel.OnContinuousCheck();
        EXPECT_EQ(fRecord.m_bContinuous, c.continuous);
        // Repeating is not offered for a run that is continuous, and is offered again when the box
        // is off.
        EXPECT_EQ(Control(kTimePanelRepeat).enabled, !c.continuous);
        EXPECT_EQ(Control(kTimePanelTooManyNote).text,
                  c.note ? GetStringByKey(L"IDSX_TOO_MANY_SAMPLES") : L"");
        fPanel.GetControls();
        EXPECT_EQ(fRecord.m_numSamples, c.continuous ? 10000u : static_cast<uint32_t>(c.length));
    }
    // Reads what the last row left on the page, so the continuous row has to stay at the end of
    // the table.
    EXPECT_EQ(Control(kTimePanelSampleCount).text, L"Continuous (the latest 10000 are kept)");
}

// The sensor with the longest shortest period sets the limit, here 1/0.05 = 20 samples a second. A
// delta t just below the limit is let through: 0.04999 for 0.05, and 0.03224 for 1/31 = 0.032258,
// while 0.0322 warns. The MD sensor and sensors with a period of 0 or less are held to 31 a
// second.
TEST_F(TimePanel, TheSlowestSensorLimitsTheRate) {
    const struct {
        const char* name;
        std::vector<std::pair<const wchar_t*, double>> sensors; // ID name (long name the same), period
        double deltaT;
        const wchar_t* warning; // empty: none
    } cases[] = {
        {"no sensors", {}, 0.0001, L""},
        {"the slowest of two",
         {{L"FRC", 0.01}, {L"TMP", 0.05}},
         0.04,
         L"The TMP cannot be read faster than 20 samples/s."},
        {"equal periods keep the first",
         {{L"FRC", 0.05}, {L"TMP", 0.05}},
         0.04,
         L"The FRC cannot be read faster than 20 samples/s."},
        {"within the margin", {{L"TMP", 0.05}}, 0.04999, L""},
        {"a slow sensor rounds to 4 places",
         {{L"TMP", 3.0}},
         1.0,
         L"The TMP cannot be read faster than 0.3333 samples/s."},
        {"one a second is one sample",
         {{L"TMP", 1.0}},
         0.5,
         L"The TMP cannot be read faster than 1 sample/s."},
        {"the motion detector stands for 31 a second",
         {{L"MD", 0.05}},
         0.0322,
         L"The MD cannot be read faster than 31 samples/s."},
        {"just inside 1/31 s", {{L"MD", 0.05}}, 0.03224, L""},
        {"no limit of its own",
         {{L"FRC", 0.0}, {L"TMP", -1.0}},
         0.01,
         L"The FRC cannot be read faster than 31 samples/s."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A slow sensor kept from an earlier row would set the limit in this one.
        fBrain->DeleteAllSensors();
        // Channels rise in the order of the list, which decides the sensor named when two periods
        // are equal.
        for (const auto& [idName, period] : c.sensors)
            AddSensor(idName, idName, period);
        fRecord.SetDeltaT(c.deltaT);
        Open();
        EXPECT_EQ(Warning(), c.warning);
        // The control is enabled exactly when there is a warning to show.
        EXPECT_EQ(Control(kTimePanelWarning).enabled, *c.warning != 0);
    }
    // A digital output limits nothing; per minute the rate is converted and rounded to 2 places.
    fBrain->DeleteAllSensors();
    // At 50 s this would be the slowest by far, so the warning names TMP only if outputs are left
    // out.
    AddSensor(L"DCU", L"DCU", 50.0, kChannelKindDigitalOut);
    // One reading in 5 s is 60/5 = 12 a minute, the unit the warning is expected in.
    AddSensor(L"TMP", L"TMP", 5.0);
    fRecord.m_timeUnit = 2;
    fRecord.SetDeltaT(0.5);
    Open();
    EXPECT_EQ(Warning(), L"The TMP cannot be read faster than 12 samples/min.");
}

// The warning is put together in a fixed order: the handlers' messages, the slowest sensor, then a
// note from each interface. A sensor built into an interface that is itself too slow is left out,
// so that one device is not reported twice.
TEST_F(TimePanel, InterfacesWarnInOrderAndASourcesOwnSensorIsNamedOnce) {
    PeriodSource* probe = AddSource(kTypeSourceKDXVantrel, true, L"USB");
    probe->builtIn = L"USB_TMP";
    probe->shortest = 0.5;
    PeriodSource* other = AddSource(kTypeSourceKDXZandle, true, L"COM1");
    // Set for this source alone; the probe keeps 0 and so answers the delta t asked for, which is
    // why no note gives an actual rate for it.
    other->real = 0.02;
    PeriodSource* offline = AddSource(kTypeSourceKDXZandle, false, L"COM2");
    MessageHandler* first = AddHandler(probe, L"H1\n");
    // Its text must not turn up in the warning, as this source is not live.
    AddHandler(offline, L"never asked\n");
    AddHandler(other, L"H2\n");
    // The ID name equals the probe's built-in name and the source ID is the probe's. Its own limit
    // of 1/0.4 = 2.5 samples a second differs from the probe's 2, so the two warnings can be told
    // apart.
    AddSensor(L"USB_TMP", L"Stainless Temperature", 0.4, kChannelKindAnalogIn, probe->GetID());
    fRecord.SetDeltaT(0.1);
    Open();
    // Stops the test if the handler was not asked, since back() on an empty vector is undefined.
    ASSERT_FALSE(first->modes.empty());
    EXPECT_EQ(first->modes.back(), GCollectionRecord::kModeTime);
    // The probe is too slow for the rate: it says so itself and the sensor warning goes; the other
    // interface really samples at 50 a second: 501 samples in the 10 s, where the count above says
    // the 101 of the rate asked for.
    const std::wstring tooFast =
        probe->GetSourceDescription(false) + L" cannot collect faster than 2 samples/s for this run.\r\n";
    // 10 s at 0.02 s are 500 periods, and the sample at zero makes 501.
    const std::wstring actual =
        other->GetSourceDescription(false) + L" will collect at 50 samples/s: 501 samples.";
    EXPECT_EQ(Warning(), L"H1\nH2\n" + tooFast + actual);

    // Another built-in sensor leaves the sensor warning in, between the handlers' and the sources'.
    probe->builtIn = L"USB_MD";
    // Works the warning out again without refilling the page, so the changed name is enough to
    // bring the sensor's line back.
    fPanel.UpdateSampleInfo();
    EXPECT_EQ(Warning(), L"H1\nH2\nThe Stainless Temperature cannot be read faster than 2.5 samples/s.\r\n" +
                             tooFast + actual);
}

// Notes of interfaces that end without a line break each take a line of their own.
TEST_F(TimePanel, EachInterfacesNoteTakesALineOfItsOwn) {
    // Neither source has a limit or a rate of its own, so the handlers' two messages are the whole
    // warning.
    AddHandler(AddSource(kTypeSourceKDXZandle, true, L"COM1"), L"H1");
    AddHandler(AddSource(kTypeSourceKDXZandle, true, L"COM2"), L"H2");
    Open();
    // One break stands between the messages and none after the last.
    EXPECT_EQ(Warning(), L"H1\nH2");
}

// A rate or a count of 1 is written with "sample", whichever of the two it is.
TEST_F(TimePanel, ASourcesRateAndCountOfOneReadInTheSingular) {
    PeriodSource* source = AddSource(kTypeSourceKDXZandle, true, L"COM1");
    // Differs from the real period of both rows, since the note appears only when an interface
    // samples at another rate than the one asked for.
    fRecord.SetDeltaT(0.5);
    // In the default 10 s, a real period of 1 s gives 10 periods and 11 samples. A period of 20 s
    // does not fit once, so only the sample at zero is left, at 1/20 = 0.05 samples a second.
    const struct {
        double real;
        const wchar_t* says;
    } cases[] = {
        {1.0, L" will collect at 1 sample/s: 11 samples."},
        {20.0, L" will collect at 0.05 samples/s: 1 sample."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.real);
        source->real = c.real;
        Open();
        EXPECT_EQ(Warning(), source->GetSourceDescription(false) + c.says);
    }
}

// Both limits are 250 samples a second, a period of 0.004 s, but they treat the limit itself
// differently. With triggering, a delta t of exactly 0.004 already warns and 0.0041 does not. For
// continuous runs the interface's real period counts: 0.0039 warns and 0.004 does not, although
// the delta t asked for is 0.01.
TEST_F(TimePanel, TheOlderInterfaceLimitsTriggeringOnSeveralSourcesAndContinuousRuns) {
    PeriodSource* older = AddSource(kTypeSourceKDXTessaro, true, L"COM1");
    const std::wstring multiple =
        L"With triggering on and more than one interface connected, the multi-channel "
        L"interface collects at most 250 samples/s.";
    const std::wstring continuous =
        L"Continuous collection on the multi-channel interface works only up to 250 samples/s.";
    fRecord.m_bTriggerEnabled = true;
    fRecord.SetDeltaT(0.004);
    Open();
    EXPECT_EQ(Warning(), L"") << "one source alone";
    // This source is offline and still counts as a second interface, since the triggering warning
    // appears from here on.
    AddSource(kTypeSourceKDXZandle, false, L"COM2");
    const struct {
        double deltaT;
        bool triggering, continuous;
        double olderReal;
        std::wstring warning;
    } cases[] = {
        {0.004, true, false, 0.0, multiple}, {0.0041, true, false, 0.0, L""},
        {0.004, false, false, 0.0, L""},     {0.01, false, true, 0.0039, continuous},
        {0.01, false, true, 0.004, L""},     {0.003, true, true, 0.003, multiple + L"\r\n" + continuous},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deltaT << " " << c.triggering << c.continuous);
        // Where the row has 0, the interface answers the delta t of that row.
        older->real = c.olderReal;
        fRecord.m_bTriggerEnabled = c.triggering;
        fRecord.m_bContinuous = c.continuous;
        fRecord.SetDeltaT(c.deltaT);
        Open();
        // The older interface's own rate differs from the one asked for in the continuous cases.
        std::wstring warning = Warning();
        // The start of the note on the actual rate, which is tested elsewhere and is cut off here
        // so that the rows need to list only the two limit warnings.
        const std::wstring actual = older->GetSourceDescription(false) + L" will collect at ";
        // True only if the whole warning begins with that note.
        if (warning.compare(0, actual.size(), actual) == 0) {
            // The note ends at the first line break, and adding 2 steps over both of its
            // characters. With no break the note was the entire text and nothing is left, as in
            // the row with a real period of 0.004.
            const size_t end = warning.find(L"\r\n");
            warning = end == std::wstring::npos ? std::wstring() : warning.substr(end + 2);
        }
        EXPECT_EQ(warning, c.warning);
    }
}

// The button's state is set when the page is opened, so the page is opened again after the
// collection starts.
TEST_F(TimePanel, TheOKButtonIsOffWhileACollectionRuns) {
    Open();
    EXPECT_TRUE(Control(kOKButton).enabled);
    // Left on at the end of the test; the fixture's destructor switches it off.
    fBrain->SetCollecting(true);
    Open();
    EXPECT_FALSE(Control(kOKButton).enabled);
}

} // namespace
