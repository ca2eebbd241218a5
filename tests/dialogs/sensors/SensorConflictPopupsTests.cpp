// The contents of the sensor conflict dialog's row pop-ups on live interfaces: the channels a row
// may go to, the family of its sensor, and the way back from a menu text to a sensor ID name.
#include "SensorConflictDialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace conflictdialog;

namespace {

// The pop-up contents for one row, on interfaces A (analog 1-3, digital 4, a channel of its own 5)
// and B (analog 1-2).
TEST_F(SensorConflictDialogTest, PopupContentsForARow) {
    ConflictSource* a = Source('A', 5);
    // Keys are channel numbers. Channels 1 to 3 have no entry and count as analog, and channel 5
    // turns up in none of the expected menus below.
    a->kinds = {{4, 1}, {5, 2}};
    ConflictSource* b = Source('B', 2);
    const std::wstring sep = GetStringByKey(L"IDSX_MENU_SEPARATOR");
    // The result is the index of the default text, or -1 when there are no texts. The entry count
    // stands apart from the texts because a row that was found but is expected nowhere gets one
    // text and no entry.
    struct SCase {
        const char* what;
        std::function<void()> arrange;
        const wchar_t* expected; // the expected sensor, on A1 unless expectedNowhere
        bool expectedNowhere;
        uint32_t foundSource; // 'A', 'B' or 0
        int32_t foundChannel;
        bool occupied;
        std::vector<SSensorConflictRow> others;
        Texts texts;
        int32_t result;
        size_t entries;
    };
    // Stands in for another row that already holds B1. The flag, the source and the channel are
    // set, and the rest keeps its defaults.
    SSensorConflictRow connectedB1;
    connectedB1.m_connected = true;
    connectedB1.m_connectedSourceID = fIDs.at('B');
    connectedB1.m_connectedChannel = 1;
    // Indexes count the separator too: with A1, A2, A3 at 0 to 2 and the separator at 3, a sensor
    // found on B1 has default 4.
    const SCase cases[] = {
        {"two interfaces: channels of each with a separator between, the first is the default",
         [] {},
         L"TMPA",
         false,
         0,
         -1,
         false,
         {},
         {Place('A', 1), Place('A', 2), Place('A', 3), sep, Place('B', 1), Place('B', 2)},
         0,
         6},
        {"a channel with an identifying sensor is not offered",
         [&] {
             a->plugged[2] = {L"FRC", 20};
         },
         L"TMPA",
         false,
         0,
         -1,
         false,
         {},
         {Place('A', 1), Place('A', 3), sep, Place('B', 1), Place('B', 2)},
         0,
         5},
        {"a channel connected by another row is not offered",
         [] {},
         L"TMPA",
         false,
         0,
         -1,
         false,
         {connectedB1},
         {Place('A', 1), Place('A', 2), Place('A', 3), sep, Place('B', 2)},
         0,
         5},
        {"the found channel is the default",
         [] {},
         L"TMPA",
         false,
         'B',
         1,
         false,
         {},
         {Place('A', 1), Place('A', 2), Place('A', 3), sep, Place('B', 1), Place('B', 2)},
         4,
         6},
        {"a found channel that another conflict claims is no default",
         [] {},
         L"TMPA",
         false,
         'B',
         1,
         true,
         {},
         {Place('A', 1), Place('A', 2), Place('A', 3), sep, Place('B', 1), Place('B', 2)},
         0,
         6},
        {"a first interface without a free channel leaves a separator first",
         [&] {
             // All analog channels of A are taken, so A adds no text, yet the separator before B's
             // channels stays. It sits at 0, which makes B1 at 1 the default.
             a->plugged = {{1, {L"FRC", 20}}, {2, {L"FRC", 20}}, {3, {L"FRC", 20}}};
         },
         L"TMPA",
         false,
         0,
         -1,
         false,
         {},
         {sep, Place('B', 1), Place('B', 2)},
         1,
         3},
        {"a digital sensor goes to digital channels only",
         [] {},
         L"MD",
         false,
         0,
         -1,
         false,
         {},
         {Place('A', 4)},
         0,
         1},
        {"a family no interface here takes", [] {}, L"LUX", false, 0, -1, false, {}, {}, -1, 0},
        {"a sensor the catalogue lacks", [] {}, L"NOPE", false, 0, -1, false, {}, {}, -1, 0},
        {"found but expected nowhere: one text, no entry",
         [] {},
         L"PH",
         true,
         'B',
         2,
         false,
         {},
         {Place('B', 2)},
         0,
         0},
        {"neither expected nor found", [] {}, L"PH", true, 0, -1, false, {}, {}, -1, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The arrange steps write to the one interface A that all cases share, so sensors plugged
        // by an earlier case must go first.
        a->plugged.clear();
        c.arrange();
        SSensorConflictRow row;
        row.m_hasExpectedSource = !c.expectedNowhere;
        if (!c.expectedNowhere) {
            row.m_conflict.m_documentSourceID = fIDs.at('A');
            row.m_conflict.m_documentChannel = 1;
        }
        // With no found source the live fields keep their defaults, and the case's channel of -1
        // is never copied into the row.
        if (c.foundSource != 0) {
            row.m_conflict.m_liveSourceID = fIDs.at(static_cast<char>(c.foundSource));
            row.m_conflict.m_liveChannel = c.foundChannel;
        }
        // The same found channel B1 gives default 4 with this flag off and 0 with it on, while the
        // texts stay the same.
        row.m_conflict.m_ownChannelTaken = c.occupied;
        // Both outputs start with old content, so a call that appended, or that returned early
        // without clearing them, would fail the comparisons.
        Texts texts{L"old"};
        std::vector<SSensorConflictChannel> entries(2);
        EXPECT_EQ(GetChannelPopup(fBrain, c.others, row, c.expected, &texts, &entries), c.result);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(entries.size(), c.entries);
        // When the counts agree, entry i belongs to text i, and a separator is the entry whose
        // source ID is 0. That pairing lets a pop-up index pick its channel directly. The text
        // without an entry is left out here.
        if (c.entries == c.texts.size())
            for (size_t i = 0; i < entries.size(); ++i)
                EXPECT_EQ(entries[i].m_sourceID == 0, texts[i] == sep) << i;
    }
    (void)b;
}

TEST_F(SensorConflictDialogTest, SensorPopupOffersTheFamilyAndFindsNamesBack) {
    // The menu texts and the ID names run in parallel. TMPA and TMPC both read "Temperature", so a
    // text alone does not identify a sensor.
    const struct {
        const char* what;
        const wchar_t* found;
        const wchar_t* expected;
        const wchar_t* substitute;
        Texts menu;
        Texts ids;
        const wchar_t* chosen; // null: the text of "IDSX_NONE"
        const wchar_t* back;   // GetSensorIDNameFromMenu of the chosen text
    } cases[] = {
        {"the expected sensor's family, the substitute chosen",
         L"",
         L"TMPB",
         L"TMPB",
         {L"Temperature", L"Stainless Temperature", L"Temperature"},
         {L"TMPA", L"TMPB", L"TMPC"},
         L"Stainless Temperature",
         L"TMPB"},
        {"the found sensor's family goes first; equal names find the first member",
         L"TMPC",
         L"PH",
         L"TMPC",
         {L"Temperature", L"Stainless Temperature", L"Temperature"},
         {L"TMPA", L"TMPB", L"TMPC"},
         L"Temperature",
         L"TMPA"},
        {"a sensor without a family offers itself", L"", L"PH", L"PH", {L"pH"}, {L"PH"}, L"pH", L"PH"},
        {"a family neither single-sensor interface takes: empty", L"", L"LUX", L"LUX", {}, {}, nullptr, L""},
        {"no substitute among them: nothing chosen", L"", L"FRC", L"", {L"Force"}, {L"FRC"}, nullptr, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SSensorConflictRow row;
        row.m_conflict.m_sensorToUse = c.found;
        row.m_conflict.m_documentSensorName = c.expected;
        row.m_conflict.m_substituteName = c.substitute;
        // The lists and the chosen text must all land in the same row, since the way back from the
        // menu gets nothing but that row.
        row.m_chosenSensorText = GetSensorPopup(row, &row.m_sensorMenuNames, &row.m_sensorIDNames);
        EXPECT_EQ(row.m_sensorMenuNames, c.menu);
        EXPECT_EQ(row.m_sensorIDNames, c.ids);
        EXPECT_EQ(row.m_chosenSensorText,
                  c.chosen != nullptr ? std::wstring(c.chosen) : GetStringByKey(L"IDSX_NONE"));
        // In the second case the substitute TMPC shows as "Temperature". That text matches indexes
        // 0 and 2, the first match wins, and the name that comes back is TMPA.
        EXPECT_EQ(GetSensorIDNameFromMenu(row), c.back);
    }
}

} // namespace
