// The events-with-entry, selected-events, digital-events and full-spectrum pages of the
// data-collection dialog over the in-memory control store and the application's brain: what each
// page shows and enables, what the interfaces say in its mode, and what it reads back, typed
// nonsense included.

#include "CollectionPanelTestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"

#include <functional>
#include <limits>

namespace {

using namespace collection_panels_test;

// Everything that belongs to one column: three captions, three texts and their symbol buttons.
// These are switched together, so a control added to a column belongs in its list, or its state
// goes unchecked.
const std::vector<int32_t> kColumn2Controls = {
    kEWEPanelCol2NameCaption, kEWEPanelCol2Name,         kEWEPanelCol2ShortNameCaption,
    kEWEPanelCol2ShortName,   kEWEPanelCol2UnitsCaption, kEWEPanelCol2Units,
    kEWEPanelSymbol4,         kEWEPanelSymbol5,          kEWEPanelSymbol6};
const std::vector<int32_t> kColumn3Controls = {
    kEWEPanelCol3NameCaption, kEWEPanelCol3Name,         kEWEPanelCol3ShortNameCaption,
    kEWEPanelCol3ShortName,   kEWEPanelCol3UnitsCaption, kEWEPanelCol3Units,
    kEWEPanelSymbol7,         kEWEPanelSymbol8,          kEWEPanelSymbol9};
const std::vector<int32_t> kSEColumnControls = {
    kSEPanelNameCaption,      kSEPanelName,      kSEPanelNameSymbol,
    kSEPanelShortNameCaption, kSEPanelShortName, kSEPanelShortNameSymbol,
    kSEPanelUnitsCaption,     kSEPanelUnits,     kSEPanelUnitsSymbol};

// The four pages share one control store and one record. Initialize fills a page from the record,
// and GetControls writes the page back to it, so changes made to fRecord by hand show on a page
// only after it is filled again.
class EventPanels : public CollectionPanels {
protected:
    // Whether every control of the list is enabled (true), every one disabled (false); fails otherwise.
    ::testing::AssertionResult AllEnabled(const std::vector<int32_t>& ids, bool enabled) {
        // Stops at the first control in the wrong state and names it with the state it has: off
        // when enabled was expected, on otherwise. An empty list succeeds.
        for (int32_t id : ids)
            if (Control(id).enabled != enabled)
                return ::testing::AssertionFailure()
                       << "control " << id << " is " << (enabled ? "off" : "on");
        return ::testing::AssertionSuccess();
    }
    void SetHeaders() {
        // Fills every header the record can hold, whatever m_numEWEColumns says, so a test can
        // tell a column that is hidden from one that has no texts. The digits count from 1: header
        // 0 gets Name1, N1 and u1.
        for (uint32_t i = 0; i < GCollectionRecord::kEWEHeaderCount; ++i) {
            const std::wstring n = std::to_wstring(i + 1);
            fRecord.SetEWEColumnHeader(i, {L"Name" + n, L"N" + n, L"u" + n});
        }
    }

    GDataCollectionEWEPanel fEWE;
    GDataCollectionSEPanel fSE;
    GDataCollectionDigitalPanel fDigital;
    GDataCollectFullSpectrumPanel fSpectrum;
};

TEST_F(EventPanels, EachPageSelectsItsModeAsksTheInterfacesInItAndGuardsOK) {
    // Two interfaces are live and one is not. All three have a note, so the missing Offline line
    // below shows that only live ones are asked.
    PeriodSource* live = AddSource(kTypeSourceKDXZandle, true, L"COM1");
    PeriodSource* offline = AddSource(kTypeSourceKDXZandle, false, L"COM2");
    PeriodSource* second = AddSource(kTypeSourceKDXZandle, true, L"COM3");
    MessageHandler* handler = AddHandler(live, L"Too fast.");
    AddHandler(offline, L"Offline.");
    AddHandler(second, L"No photogate.");
    fBrain->SetCollecting(true);
    // The pages have different types and control IDs, so each case brings a function that opens
    // its page and the IDs to look at.
    const struct {
        const char* name;
        std::function<void()> open;
        int32_t modePopup, info, mode;
        bool guardsOK;
    } cases[] = {
        {"events with entry", [this] { fEWE.Initialize(fDialog, &fRecord); }, kEWEPanelModePopup,
         kEWEPanelInfo, GCollectionRecord::kModeEventsWithEntry, true},
        {"selected events", [this] { fSE.Initialize(fDialog, &fRecord); }, kSEPanelModePopup, kSEPanelInfo,
         GCollectionRecord::kModeSelectedEvents, true},
        {"digital events", [this] { fDigital.Initialize(fDialog, &fRecord); }, kDigitalPanelModePopup,
         kDigitalPanelInfo, GCollectionRecord::kModeDigitalEvents, true},
        {"full spectrum", [this] { fSpectrum.Initialize(fDialog, &fRecord); }, kFullSpectrumPanelModePopup,
         kFullSpectrumPanelInfo, GCollectionRecord::kModeFullSpectrum, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Turned on before every page, because the page before may have left it off; a disabled
        // button afterwards is then this page's own doing.
        OSEnableControl(fDialog, kOKButton, true);
        c.open();
        EXPECT_EQ(Control(c.modePopup).items, GetCollectionModeNames());
        // The mode constant is used directly as the popup row, so the order of the mode names has
        // to match the constants.
        EXPECT_EQ(Control(c.modePopup).popupIndex, c.mode);
        EXPECT_EQ(Control(c.info).text, L"Too fast.\nNo photogate.")
            << "each interface's note on its own line";
        // The handler records the modes it is asked about. The last one has to be the page's own
        // mode, although the record still says time.
        EXPECT_EQ(handler->modes.back(), c.mode);
        // The three event pages switch OK off while an interface objects; the full-spectrum page
        // shows the same notes but leaves the button on.
        EXPECT_EQ(Control(kOKButton).enabled, !c.guardsOK);
    }
    EXPECT_EQ(fRecord.m_collectionMode, GCollectionRecord::kModeTime) << "the pages ask about a copy";
}

TEST_F(EventPanels, EventsWithEntryUseAsManyColumnsAsChosen) {
    SetHeaders();
    fRecord.m_numEWEColumns = 1;
    fEWE.Initialize(fDialog, &fRecord);
    EXPECT_EQ(Control(kEWEPanelNumColumns).items, (std::vector<std::wstring>{L"1", L"2", L"3"}));
    // The row is the count less one, so one column is row 0.
    EXPECT_EQ(Control(kEWEPanelNumColumns).popupIndex, 0);
    EXPECT_EQ(Control(kEWEPanelCol1Name).text, L"Name1");
    EXPECT_EQ(Control(kEWEPanelCol1ShortName).text, L"N1");
    EXPECT_EQ(Control(kEWEPanelCol1Units).text, L"u1");
    EXPECT_EQ(Control(kEWEPanelCol2Name).text, L"") << "an unused column is not shown";
    EXPECT_TRUE(AllEnabled(kColumn2Controls, false));
    EXPECT_TRUE(AllEnabled(kColumn3Controls, false));

    // 3 enables both further columns, 2 disables the third again.
    const struct {
        // Rows and not counts: row 2 is three columns, row 1 two and row 0 one.
        int32_t row;
        bool second, third;
    } choices[] = {{2, true, true}, {1, true, false}, {0, false, false}};
    for (const auto& c : choices) {
        OSSetPopupIndex(fDialog, kEWEPanelNumColumns, c.row);
        // Setting the popup alone changes nothing else; this handler switches the controls of
        // columns 2 and 3.
        fEWE.OnNumColumnsChanged();
        EXPECT_TRUE(AllEnabled(kColumn2Controls, c.second)) << c.row;
        EXPECT_TRUE(AllEnabled(kColumn3Controls, c.third)) << c.row;
    }
    EXPECT_EQ(fRecord.m_numEWEColumns, 1u) << "choosing a count stores nothing";

    // Typed into column 2, then back to one column: column 2 is stored empty.
    Type(kEWEPanelCol1Name, L"Volume");
    // The store accepts text in a disabled field. That leaves something in column 2 which
    // GetControls has to pass over because the count is 1.
    Type(kEWEPanelCol2Name, L"Typed");
    Type(kEWEPanelCol2Units, L"mL");
    Check(kEWEPanelAverage, true);
    fEWE.GetControls();
    EXPECT_EQ(fRecord.m_numEWEColumns, 1u);
    EXPECT_EQ(fRecord.GetEWEColumnHeader(0).m_name, L"Volume");
    EXPECT_EQ(fRecord.GetEWEColumnHeader(0).m_units, L"u1");
    for (uint32_t i : {1u, 2u}) {
        const SColumnHeader header = fRecord.GetEWEColumnHeader(i);
        // Joined together, the three texts are empty only if each of them is.
        EXPECT_EQ(header.m_name + header.m_shortName + header.m_units, L"") << i;
    }
    EXPECT_TRUE(fRecord.m_bEWEAverageData);

    // Three columns: every text as typed, the names' checks being the record's.
    OSSetPopupIndex(fDialog, kEWEPanelNumColumns, 2);
    Type(kEWEPanelCol3Name, L" ");
    Type(kEWEPanelCol3ShortName, L"T3");
    fEWE.GetControls();
    EXPECT_EQ(fRecord.m_numEWEColumns, 3u);
    // Reading the page back emptied the record's header but not the fields, so the texts typed
    // earlier count again as soon as the column is in use.
    EXPECT_EQ(fRecord.GetEWEColumnHeader(1).m_name, L"Typed");
    EXPECT_EQ(fRecord.GetEWEColumnHeader(1).m_units, L"mL");
    // A single blank is stored as it is, neither trimmed nor refused, since this page does not
    // judge names.
    EXPECT_EQ(fRecord.GetEWEColumnHeader(2).m_name, L" ");
    EXPECT_EQ(fRecord.GetEWEColumnHeader(2).m_shortName, L"T3");

    // Filling the page with three columns shows them all.
    SetHeaders();
    // The count is still 3 from the last read, so new headers are enough to fill all three
    // columns.
    fEWE.Initialize(fDialog, &fRecord);
    EXPECT_EQ(Control(kEWEPanelCol3Units).text, L"u3");
    EXPECT_TRUE(AllEnabled(kColumn3Controls, true));
}

TEST_F(EventPanels, APopupWithoutARowKeepsTheStoredChoice) {
    // Events with entry: the count stays, and so do the columns it covers.
    SetHeaders();
    fRecord.m_numEWEColumns = 2;
    fEWE.Initialize(fDialog, &fRecord);
    OSSetPopupIndex(fDialog, kEWEPanelNumColumns, -1);
    // With no row chosen the handler falls back on the stored count of 2, so column 2 stays open
    // and column 3 closed.
    fEWE.OnNumColumnsChanged();
    EXPECT_TRUE(AllEnabled(kColumn2Controls, true));
    EXPECT_TRUE(AllEnabled(kColumn3Controls, false));
    fEWE.GetControls();
    EXPECT_EQ(fRecord.m_numEWEColumns, 2u);
    EXPECT_EQ(fRecord.GetEWEColumnHeader(1).m_name, L"Name2");
    // The record held Name3 here before the read. The third column lies past the count of 2, so
    // reading the page empties it.
    EXPECT_EQ(fRecord.GetEWEColumnHeader(2).m_name, L"");

    // A stored count outside 1 to 3 selects no row and is kept.
    fRecord.m_numEWEColumns = 0;
    fEWE.Initialize(fDialog, &fRecord);
    EXPECT_EQ(Control(kEWEPanelNumColumns).popupIndex, -1);
    // Taking the missing row at face value would give -1 + 1 = 0 only by chance; the test above
    // with a stored 2 is the one that tells the two ways apart.
    fEWE.GetControls();
    EXPECT_EQ(fRecord.m_numEWEColumns, 0u);

    // Selected events: the time unit stays.
    fRecord.m_timeUnit = 2;
    fSE.Initialize(fDialog, &fRecord);
    OSSetPopupIndex(fDialog, kSEPanelTimeUnits, -1);
    fSE.GetControls();
    EXPECT_EQ(fRecord.m_timeUnit, 2);
}

TEST_F(EventPanels, SelectedEventsKeepTheNamesWhileTimeIsTheColumn) {
    fRecord.m_timeUnit = 3;
    fRecord.m_selectedEventHeader = {L"Trial", L"T", L"#"};
    fRecord.m_bSEAverageData = true;
    fSE.Initialize(fDialog, &fRecord);
    EXPECT_EQ(Control(kSEPanelTimeUnits).items, GetTimeUnitsStringList(false, true, 0));
    // The stored unit is itself the row in this list, with no offset.
    EXPECT_EQ(Control(kSEPanelTimeUnits).popupIndex, 3);
    EXPECT_EQ(Control(kSEPanelName).text, L"Trial");
    EXPECT_EQ(Control(kSEPanelShortName).text, L"T");
    EXPECT_EQ(Control(kSEPanelUnits).text, L"#");
    EXPECT_TRUE(Control(kSEPanelAverage).checked);
    // A record that does not use time starts with the unit popup closed and the column's texts
    // open; the two groups are always opposite.
    EXPECT_TRUE(AllEnabled({kSEPanelTimeUnitsCaption, kSEPanelTimeUnits}, false));
    EXPECT_TRUE(AllEnabled(kSEColumnControls, true));

    Check(kSEPanelUseTime, true);
    // The handler reads the box, so it has to run after the check state is set.
    fSE.OnUseTimeCheck();
    EXPECT_TRUE(AllEnabled({kSEPanelTimeUnitsCaption, kSEPanelTimeUnits}, true));
    EXPECT_TRUE(AllEnabled(kSEColumnControls, false));
    OSSetPopupIndex(fDialog, kSEPanelTimeUnits, 0);
    // The name field is disabled by now. Its text still has to be stored, so that a user who
    // switches back from time finds the names again.
    Type(kSEPanelName, L"Drop");
    Check(kSEPanelAverage, false);
    fSE.GetControls();
    EXPECT_TRUE(fRecord.m_bSelectedEventUseTime);
    EXPECT_EQ(fRecord.m_timeUnit, 0);
    EXPECT_EQ(fRecord.m_selectedEventHeader.m_name, L"Drop") << "stored though disabled";
    EXPECT_EQ(fRecord.m_selectedEventHeader.m_units, L"#");
    EXPECT_FALSE(fRecord.m_bSEAverageData);

    // Filling the page with time in use disables the texts at once.
    fSE.Initialize(fDialog, &fRecord);
    // The record has taken over the use of time from the read above, so filling the page must
    // apply it without OnUseTimeCheck being called.
    EXPECT_TRUE(AllEnabled(kSEColumnControls, false));
}

TEST_F(EventPanels, ADigitalInputSensorTurnsAveragingOffButKeepsItsState) {
    // The seconds are cut to a whole number for the caption, so the expected text is made with the
    // same conversion.
    const std::wstring caption = L"Average the readings over " +
                                 std::to_wstring(static_cast<int32_t>(GetAverageDataSeconds())) +
                                 L" seconds for each event";
    fRecord.m_bEWEAverageData = true;
    fRecord.m_bSEAverageData = true;
    for (bool digital : {false, true}) {
        SCOPED_TRACE(digital);
        // Sensors from the previous round would still count, so each round starts with none and
        // adds just its own.
        fBrain->DeleteAllSensors();
        AddSensor(L"TMP", L"Temperature", 0.0);
        if (digital)
            AddSensor(L"KPG", L"Photogate", 0.0, kChannelKindDigitalIn);
        fEWE.Initialize(fDialog, &fRecord);
        fSE.Initialize(fDialog, &fRecord);
        for (int32_t box : std::vector<int32_t>{kEWEPanelAverage, kSEPanelAverage}) {
            EXPECT_EQ(Control(box).text, caption) << box;
            EXPECT_EQ(Control(box).enabled, !digital) << box;
            // The box stays checked even while it is disabled, so the choice returns when the
            // digital sensor is gone.
            EXPECT_TRUE(Control(box).checked) << box;
        }
    }
}

TEST_F(EventPanels, DigitalEventsTypeTheCountOnlyWhenTheRunEndsAfterIt) {
    fRecord.m_numDigitalEvents = 25;
    fDigital.Initialize(fDialog, &fRecord);
    // A new record runs until it is stopped. The count of 25 is shown all the same, but cannot be
    // changed until the other choice is made.
    EXPECT_TRUE(Control(kDigitalPanelEndOnStop).checked);
    EXPECT_FALSE(Control(kDigitalPanelEndAfter).checked);
    EXPECT_EQ(Control(kDigitalPanelNumEvents).text, L"25");
    EXPECT_FALSE(Control(kDigitalPanelNumEvents).enabled);

    // Each choice is clicked twice in a row, since a second click on a chosen radio must not turn
    // it off. The last click leaves the end after a count chosen, which the counts below need.
    const struct {
        bool endAfter; // the radio clicked
    } clicks[] = {{true}, {true}, {false}, {false}, {true}};
    for (const auto& c : clicks) {
        // Only the clicked radio is set here; clearing the other one is up to the handler.
        Check(c.endAfter ? kDigitalPanelEndAfter : kDigitalPanelEndOnStop, true); // as the widget does
        if (c.endAfter)
            fDigital.OnEndAfterRadio();
        else
            fDigital.OnEndOnStopRadio();
        EXPECT_EQ(Control(kDigitalPanelEndAfter).checked, c.endAfter);
        EXPECT_EQ(Control(kDigitalPanelEndOnStop).checked, !c.endAfter);
        EXPECT_EQ(Control(kDigitalPanelNumEvents).enabled, c.endAfter);
    }

    // The count as typed; no whole number, or a negative one, stores 0 for validation to refuse.
    const struct {
        const wchar_t* text;
        uint32_t stored;
    } counts[] = {{L"40", 40}, {L" 7", 7}, {L"abc", 0}, {L"", 0}, {L"-5", 0}, {L"99999999999", 0}};
    for (const auto& c : counts) {
        SCOPED_TRACE(WideToUTF8String(c.text));
        Type(kDigitalPanelNumEvents, c.text);
        fDigital.GetControls();
        EXPECT_TRUE(fRecord.m_bEndDigitalAfterNum);
        EXPECT_EQ(fRecord.m_numDigitalEvents, c.stored);
    }
    // The record holds 0 events from the last text above. The mode is set by hand so that Validate
    // applies the rules for digital events, and the scripted message boxes take whatever it shows.
    fRecord.m_collectionMode = GCollectionRecord::kModeDigitalEvents;
    StScriptMessageBoxes boxes;
    EXPECT_EQ(fRecord.Validate(), 13) << "a run ending after no events";

    // The page filled from a record that ends after its count.
    fRecord.m_numDigitalEvents = 12;
    // Filling the page has to enable the count by itself, as no radio handler runs.
    fDigital.Initialize(fDialog, &fRecord);
    EXPECT_TRUE(Control(kDigitalPanelEndAfter).checked);
    EXPECT_TRUE(Control(kDigitalPanelNumEvents).enabled);
}

TEST_F(EventPanels, FullSpectrumTruncatesTheTypedMaximumAndKeepsItForText) {
    fRecord.m_storeLatestMax = 4;
    fSpectrum.Initialize(fDialog, &fRecord);
    EXPECT_EQ(Control(kFullSpectrumPanelStoreMax).text, L"4");
    // The cases build on each other: both refused texts expect -3 because the case before them
    // stored it. Fractions are cut toward zero, 12.9 to 12 and -3.5 to -3, and numbers too large
    // for 32 bits stop at the nearest limit.
    const struct {
        const wchar_t* text;
        int32_t stored;
        const wchar_t* shown; // when the page is filled again
    } cases[] = {
        {L"12.9", 12, L"12"},
        {L"-3.5", -3, L"-3"},
        {L"text", -3, L"-3"},
        {L"", -3, L"-3"},
        {L"7", 7, L"7"},
        {L"1e300", std::numeric_limits<int32_t>::max(), L"2147483647"},
        {L"-1e300", std::numeric_limits<int32_t>::min(), L"-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.text));
        Type(kFullSpectrumPanelStoreMax, c.text);
        fSpectrum.GetControls();
        EXPECT_EQ(static_cast<int32_t>(fRecord.m_storeLatestMax), c.stored);
        // Filling the page from the record replaces what was typed, so a refused text gives way to
        // the number that was kept: after "text" the field reads -3.
        fSpectrum.SetControls();
        EXPECT_EQ(Control(kFullSpectrumPanelStoreMax).text, c.shown);
    }
}

} // namespace
