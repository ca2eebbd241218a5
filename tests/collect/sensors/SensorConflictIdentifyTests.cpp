// The sensor conflict list: where each document sensor goes by name, sub-family and family on its own
// source, another of its type, any source and the full identification; identified sensors nobody
// claims; offline document sources paired with live sources by score; document sensors without a
// place; the changeable families' stand-in identification; and lists that do not fit together.
#include "SensorConflictTestSupport.h"

#include "collect/brain/SDeviceFamily.h"
#include "core/GObjectTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using conflicts::World;

namespace {

// The two types differ in one way the tests rely on: FixSourcesWithChangableSensors replaces the
// identification of a live kSpectrometer source but leaves that of a kTessaro source alone.
constexpr int32_t kTessaro = kTypeSourceKDXTessaro;
constexpr int32_t kSpectrometer = kTypeSourceKDXSpectrometer;

// The letter ties a case together: sensors, identified values and expected lines all refer to a
// source by it, so it must be unique within a case. The device name matters when offline sources
// are paired with live ones.
struct SSourceSpec {
    char letter;
    int32_t type;
    bool live;
    const wchar_t* device;
};
struct SSensorSpec {
    char letter;
    int32_t channel;
    const wchar_t* name;
};
struct SCase {
    const char* what;
    std::vector<SSourceSpec> sources;
    std::vector<SSensorSpec> sensors;
    // The primary values are the auto-ID results, the secondary ones the full identification. Both
    // give source letter, channel, detected name and auto-ID. A primary value that no document
    // sensor claims is reported as a new sensor; a secondary one is not.
    std::vector<World::SValue> primary;
    std::vector<World::SValue> secondary;
    // One line per record, in list order: kind, document place, live place, then details. Kind 0
    // is a placed document sensor, 2 an identified sensor nobody claimed, 1 a document sensor
    // without a confirmed place. So "0 O1 B2 use=TMPB doc=TMPA id=11" puts the document's TMPA
    // from O1 on B2 under the detected name TMPB. A dash means that side has no place.
    std::vector<std::string> expected;
};

// All cases share one World, so it is cleared before each; otherwise sources left from an earlier
// case would take part in the matching and the scoring.
void RunCases(const std::vector<SCase>& cases) {
    World world;
    for (const SCase& c : cases) {
        world.Clear();
        // Sources go in before the sensors and lists that name them by letter. Their order counts
        // too: the identification lists follow the live sources in the order they were added.
        for (const SSourceSpec& s : c.sources)
            world.Source(s.letter, s.type, s.live, s.device);
        for (const SSensorSpec& s : c.sensors)
            world.Sensor(s.letter, s.channel, s.name);
        // The lists are built anew for each case because IdentifySensorConflicts changes its
        // input: values found in both lists are taken out of the secondary one.
        SAutoIDLists primary = world.Lists(c.primary);
        SAutoIDLists secondary = world.Lists(c.secondary);
        SSensorConflictList list(1); // emptied first
        IdentifySensorConflicts(&primary, &secondary, &list);
        EXPECT_EQ(world.Describe(list), c.expected) << c.what;
    }
}

} // namespace

// A looser rule gets its turn only after the stricter one has been tried on the other sources.
// With TCPL on A1 and TMPB on B2, an offline TMPA goes to B2: TMPB shares its sub-family, TCPL
// just its family, although A comes first. TCPL is then left over as a new sensor.
TEST(SensorConflictIdentify, MatchingPassesPlaceEachDocumentSensor) {
    // The device names are empty so that no name points enter the source pairing and the results
    // rest on the detected sensors.
    const SSourceSpec liveA{'A', kTessaro, true, L""};
    const SSourceSpec liveB{'B', kTessaro, true, L""};
    const SSourceSpec liveC{'C', kTessaro, true, L""};
    const SSourceSpec offlineO{'O', kTessaro, false, L""};
    // The auto-ID decides which name is used. TMPB with 11 differs from the document's TMPA with
    // 10, so the detected name wins; TMPC also reports 10, cannot be told from TMPA by its ID, and
    // the document's name stays. When a document sensor's own channel shows something unrelated,
    // two records result: the new sensor "displaces" and the old one is "taken". The "sub" entry
    // is the substitute offered for a sensor without a place, as FRC for FRC2.
    RunCases({
        {"the same name on the sensor's own channel",
         {liveA},
         {{'A', 1, L"TMPA"}},
         {{'A', 1, L"TMPA", 10}},
         {},
         {"0 A1 A1 use=TMPA doc=TMPA id=10"}},
        {"a probe of the sub-family with another auto-ID takes the detected name",
         {liveA},
         {{'A', 1, L"TMPA"}},
         {{'A', 1, L"TMPB", 11}},
         {},
         {"0 A1 A1 use=TMPB doc=TMPA id=11"}},
        {"a probe of the sub-family with the same auto-ID keeps the document's name",
         {liveA},
         {{'A', 1, L"TMPA"}},
         {{'A', 1, L"TMPC", 10}},
         {},
         {"0 A1 A1 use=TMPA doc=TMPA id=10"}},
        {"the same family only",
         {liveA},
         {{'A', 1, L"TMPA"}},
         {{'A', 1, L"TCPL", 13}},
         {},
         {"0 A1 A1 use=TCPL doc=TMPA id=13"}},
        {"the sub-family pass comes before the family pass, whatever the source order",
         {offlineO, liveA, liveB},
         {{'O', 1, L"TMPA"}},
         {{'A', 1, L"TCPL", 13}, {'B', 2, L"TMPB", 11}},
         {},
         {"0 O1 B2 use=TMPB doc=TMPA id=11", "2 - A1 use=TCPL id=13"}},
        {"a sensor of an offline source may land on any channel",
         {offlineO, liveA},
         {{'O', 1, L"TMPA"}},
         {{'A', 3, L"TMPA", 10}},
         {},
         {"0 O1 A3 use=TMPA doc=TMPA id=10"}},
        {"a sensor on a port: its own channel only, then another source of its type",
         {liveA, liveB},
         {{'A', 1, L"TMPA"}},
         {{'A', 2, L"TMPA", 10}, {'B', 1, L"TMPA", 10}},
         {},
         {"0 A1 B1 use=TMPA doc=TMPA id=10", "2 - A2 use=TMPA id=10"}},
        {"a sensor on a port: only the first source that passes a rule is looked at",
         {liveA, liveB, liveC},
         {{'A', 1, L"TMPA"}},
         {{'C', 1, L"TMPA", 10}},
         {},
         {"2 - C1 use=TMPA id=10", "1 A1 - doc=TMPA sub=TMPA"}},
        {"the channel now shows an unrelated sensor",
         {liveA},
         {{'A', 1, L"TMPA"}},
         {{'A', 1, L"PH", 23}},
         {},
         {"2 - A1 use=PH id=23 displaces", "1 A1 - doc=TMPA taken"}},
        {"sensors the source does not support, or the catalogue lacks, are only new sensors",
         {liveA},
         {{'A', 1, L"NOTESS"}},
         {{'A', 1, L"NOTESS", 40}, {'A', 2, L"XYZ", 77}},
         {},
         {"2 - A1 use=NOTESS id=40 displaces", "2 - A2 use=XYZ id=77", "1 A1 - doc=NOTESS taken"}},
        {"no live source: every document sensor is without a place, with its substitute",
         {offlineO},
         {{'O', 1, L"TMPA"}, {'O', 2, L"FRC2"}},
         {},
         {},
         {"1 O1 - doc=TMPA sub=TMPA", "1 O2 - doc=FRC2 sub=FRC"}},
        {"the full identification, after the auto-ID values of every rule",
         {liveA},
         {{'A', 4, L"MD"}, {'A', 1, L"TMPA"}},
         {{'A', 1, L"TMPB", 11}},
         {{'A', 4, L"MD", 2}, {'A', 1, L"TMPA", 10}},
         {"0 A1 A1 use=TMPA doc=TMPA id=10", "0 A4 A4 use=MD doc=MD id=2"}},
        {"values of the full identification are never new sensors",
         {liveA},
         {},
         {{'A', 1, L"TMPA", 10}},
         {{'A', 1, L"TMPA", 10}, {'A', 2, L"PH", 23}},
         {"2 - A1 use=TMPA id=10"}},
        {"earlier sensors win a channel; the later one goes elsewhere",
         {offlineO, liveA},
         {{'O', 1, L"TMPA"}, {'O', 2, L"TMPA"}},
         {{'A', 1, L"TMPA", 10}},
         {},
         {"0 O1 A1 use=TMPA doc=TMPA id=10", "1 O2 A2 doc=TMPA sub=TMPA"}},
    });
}

// Pairing is one to one and settled by score. In the case with matches on both live sources, TMPA
// on its own channel gives A 12 points and FRC on another channel gives B 14, so O pairs with B.
// The unmatched PH from O3 is therefore proposed for B3, while TMPA stays placed on A1.
TEST(SensorConflictIdentify, OfflineSourcesPairWithTheBestScoringLiveSource) {
    const SSourceSpec liveA{'A', kTessaro, true, L"left"};
    const SSourceSpec liveB{'B', kTessaro, true, L"right"};
    // A pairing yields proposals, not placements: the records stay kind 1 and merely gain a live
    // place with the document's channel number, O2 becoming A2. If an identified sensor already
    // holds that channel, the live side stays a dash.
    RunCases({
        {"the only live source of the type: 3 points, every sensor on its channel",
         {{'O', kTessaro, false, L"elsewhere"}, liveA},
         {{'O', 1, L"FRC"}, {'O', 2, L"PH"}},
         {},
         {},
         {"1 O1 A1 doc=FRC sub=FRC", "1 O2 A2 doc=PH sub=PH"}},
        {"two live sources of the type and no evidence: nothing is placed",
         {{'O', kTessaro, false, L""}, liveA, liveB},
         {{'O', 1, L"FRC"}},
         {},
         {},
         {"1 O1 - doc=FRC sub=FRC"}},
        {"two unnamed ports are no evidence either",
         {{'O', kTessaro, false, L""}, {'A', kTessaro, true, L""}, {'B', kTessaro, true, L""}},
         {{'O', 1, L"FRC"}},
         {},
         {},
         {"1 O1 - doc=FRC sub=FRC"}},
        {"the same device name: 10 points",
         {{'O', kTessaro, false, L"right"}, liveA, liveB},
         {{'O', 1, L"FRC"}},
         {},
         {},
         {"1 O1 B1 doc=FRC sub=FRC"}},
        {"an exact match on the same channel nets 12, on another channel 14",
         {{'O', kTessaro, false, L""}, liveA, liveB},
         {{'O', 1, L"TMPA"}, {'O', 2, L"FRC"}, {'O', 3, L"PH"}},
         {{'A', 1, L"TMPA", 10}, {'B', 4, L"FRC", 20}},
         {},
         {"0 O1 A1 use=TMPA doc=TMPA id=10", "0 O2 B4 use=FRC doc=FRC id=20", "1 O3 B3 doc=PH sub=PH"}},
        {"equal best scores: the pair entered first",
         {{'O', kTessaro, false, L""}, {'P', kTessaro, false, L""}, liveA},
         {{'O', 1, L"FRC"}, {'P', 1, L"PH"}},
         {},
         {},
         {"1 O1 A1 doc=FRC sub=FRC", "1 P1 - doc=PH sub=PH"}},
        {"two offline sources want one live source: the higher score takes it",
         {{'O', kTessaro, false, L""}, {'P', kTessaro, false, L"left"}, liveA},
         {{'O', 1, L"FRC"}, {'P', 1, L"PH"}},
         {},
         {},
         {"1 P1 A1 doc=PH sub=PH", "1 O1 - doc=FRC sub=FRC"}},
        {"a channel an identified sensor holds gets no proposal",
         {{'O', kTessaro, false, L"left"}, liveA},
         {{'O', 1, L"FRC"}, {'O', 2, L"PH"}},
         {{'A', 2, L"CO2", 31}},
         {},
         {"2 - A2 use=CO2 id=31", "1 O1 A1 doc=FRC sub=FRC", "1 O2 - doc=PH sub=PH"}},
        {"only live sources of the offline source's own type",
         {{'O', kSpectrometer, false, L""}, liveA},
         {{'O', 1, L"FRC"}},
         {},
         {},
         {"1 O1 - doc=FRC sub=FRC"}},
    });
}

TEST(SensorConflictIdentify, ScoreListAddsUpAndKeepsTheFirstOfEqualBestScores) {
    std::vector<SSourceMatchScore> scores;
    // Entries are keyed by the pair of offline and live ID. A repeated pair adds to its existing
    // entry and keeps its position, so these four calls leave three entries and (1, 10) still
    // stands before (2, 10).
    AddMatchScoreForSource(&scores, 1, 10, 5);
    AddMatchScoreForSource(&scores, 2, 10, 7);
    // A score of 0 still makes an entry. It is the one that survives the removal below and shows
    // that an entry without points is not a match.
    AddMatchScoreForSource(&scores, 1, 11, 0);
    AddMatchScoreForSource(&scores, 1, 10, 2); // 7 now, ties with (2, 10), which came later
    ASSERT_EQ(scores.size(), 3u);
    // Starting at 99 shows that both outputs are written in either outcome: the IDs on success, 0
    // on failure.
    uint32_t offline = 99;
    uint32_t live = 99;
    ASSERT_TRUE(GetBestMatchingSourcePair(&scores, &offline, &live));
    EXPECT_EQ(offline, 1u);
    EXPECT_EQ(live, 10u);

    // Both (1, 10) and (2, 10) go, which leaves (1, 11) with its score of 0.
    RemoveMatchesWithSourceID(&scores, 10); // as offline or live ID
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].m_liveSourceID, 11u);
    EXPECT_FALSE(GetBestMatchingSourcePair(&scores, &offline, &live)) << "a score of 0 is never chosen";
    EXPECT_EQ(offline, 0u);
    EXPECT_EQ(live, 0u);
}

// The exact name matches with both flags off; each flag admits one looser rule. TCPL fails with
// the sub-family flag alone because it has no sub-family, and passes with the family flag.
TEST(SensorConflictIdentify, MatchChannelSensorFillsARecordOnlyOnAMatch) {
    World world;
    world.Source('A', kTessaro, true);
    world.Source('B', kTessaro, true);
    const GKDXSensor* sensor = world.Sensor('A', 1, L"TMPA");
    const struct {
        const wchar_t* detected;
        bool subFamily, family;
        const char* expected; // empty: no match
    } cases[] = {
        {L"TMPA", false, false, "0 A1 A3 use=TMPA doc=TMPA id=5"},
        {L"TMPB", false, false, ""},
        {L"TMPB", true, false, "0 A1 A3 use=TMPB doc=TMPA id=5"},
        {L"TCPL", true, false, ""}, // no sub-family
        {L"TCPL", false, true, "0 A1 A3 use=TCPL doc=TMPA id=5"},
        {L"FRC", false, true, ""},
        {L"XYZ", false, true, ""}, // not in the catalogue
    };
    for (const auto& c : cases) {
        SSensorConflict record;
        // Presetting B exposes a write in either direction. On a match the text must show A3, the
        // sensor's own source with the value's channel; without one B must still be there. The ID
        // is compared separately because the text "0 - -" does not show it.
        record.m_liveSourceID = world.ID('B'); // left alone without a match
        // Channel 3 differs from the sensor's channel 1, so a record that mixed up the document
        // and live places would show. The ID 5 has to come through as given, whichever name is
        // used.
        const SAutoIDValue value{3, c.detected, 5};
        const bool matched = MatchChannelSensor(&value, sensor, c.subFamily, c.family, &record);
        EXPECT_EQ(matched, *c.expected != '\0') << WideToUTF8String(c.detected);
        if (matched)
            EXPECT_EQ(world.Describe(record), c.expected) << WideToUTF8String(c.detected);
        else
            EXPECT_TRUE(record.m_liveSourceID == world.ID('B') && world.Describe(record) == "0 - -")
                << WideToUTF8String(c.detected);
    }
}

// Offline sources stand in for live ones of their family in order: O for S, P for T. The lists
// cover the live sources A, S and T, hence indices 0, 1 and 2.
TEST(SensorConflictIdentify, ChangeableSourcesStandInForTheirIdentification) {
    World world;
    world.Source('A', kTessaro, true);
    world.Source('S', kSpectrometer, true);
    world.Source('O', kSpectrometer, false);
    world.Source('T', kSpectrometer, true);
    world.Source('P', kSpectrometer, false);
    world.Sensor('O', 1, L"TMPA");
    world.Sensor('O', 0, L"PH");
    world.Sensor('P', 2, L"XYZ"); // a document's name the catalogue lacks
    // S starts with CO2 on channel 5 to show that its list is replaced, not merged. T gets no
    // values, but still has an empty list to be filled.
    SAutoIDLists lists = world.Lists({{'A', 1, L"FRC", 20}, {'S', 5, L"CO2", 31}});
    {
        TraceCapture traces;
        FixSourcesWithChangableSensors(&lists);
        EXPECT_NE(traces.Text().find(L"XYZ"), std::wstring::npos);
    }
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0], (std::vector<SAutoIDValue>{{1, L"FRC", 20}})) << "other families keep theirs";
    // The document sensors supply channel and name; the auto-IDs 23 and 10 belong to those names.
    // XYZ has no catalogue entry, so it gets 0 and a trace, but is kept.
    EXPECT_EQ(lists[1], (std::vector<SAutoIDValue>{{0, L"PH", 23}, {1, L"TMPA", 10}}));
    EXPECT_EQ(lists[2], (std::vector<SAutoIDValue>{{2, L"XYZ", 0}}));

    // Without as many offline as live sources of the family, nothing changes.
    world.fBrain.RemoveSource(world.ID('P'));
    // With P gone, one offline source faces the two live ones S and T. Which of them it belongs to
    // is open, so S keeps its CO2.
    lists = world.Lists({{'S', 5, L"CO2", 31}});
    const SAutoIDLists before = lists;
    FixSourcesWithChangableSensors(&lists);
    EXPECT_EQ(lists, before);
}

// Every family: its offline document source stands in for a live one's identification exactly when
// its row says its devices always carry the same sensors.
TEST(SensorConflictIdentify, EachFamilysOfflineSourceStandsInAsItsRowSays) {
    World world;
    int standIns = 0;
    for (const SDeviceFamily& family : DeviceFamilies()) {
        SCOPED_TRACE(family.name);
        world.Clear();
        // One live and one offline source of the same family satisfy the count condition, so the
        // family's row alone decides whether the list is replaced.
        world.Source('L', family.type, true);
        world.Source('O', family.type, false);
        world.Sensor('O', 1, L"TMPA");
        SAutoIDLists lists = world.Lists({{'L', 2, L"FRC", 20}});
        FixSourcesWithChangableSensors(&lists);
        ASSERT_EQ(lists.size(), 1u);
        const std::vector<SAutoIDValue> expected = family.carriesFixedSensors
                                                       ? std::vector<SAutoIDValue>{{1, L"TMPA", 10}}
                                                       : std::vector<SAutoIDValue>{{2, L"FRC", 20}};
        EXPECT_EQ(lists[0], expected);
        standIns += family.carriesFixedSensors ? 1 : 0;
    }
    // The expected lists are derived from the same flag that is being tested, so a flag changed in
    // the table would pass unnoticed in the loop. The fixed count catches that, and has to be
    // updated when such a family is added.
    EXPECT_EQ(standIns, 3) << "the wireless sensor, the spectrometer and the GPS receiver";
}

// The mismatch runs both ways: for two live sources there is one primary list and there are three
// secondary ones. It has to end in a trace and a usable result, not in an assertion or a read past
// the end.
TEST(SensorConflictIdentify, ListsThatDoNotFitTheLiveSourcesAreComparedAsFarAsTheyGo) {
    World world;
    world.Source('A', kTessaro, true);
    world.Source('B', kTessaro, true);
    world.Sensor('A', 1, L"TMPA");
    world.Sensor('B', 1, L"FRC");
    SAutoIDLists primary = world.Lists({{'A', 1, L"TMPA", 10}, {'B', 1, L"FRC", 20}});
    primary.pop_back(); // B came after the identification
    SAutoIDLists secondary = world.Lists({{'A', 1, L"TMPA", 10}, {'B', 3, L"PH", 23}});
    secondary.push_back({{1, L"CO2", 31}}); // and a list of no source
    SSensorConflictList list;
    TraceCapture traces;
    StRecordAssertions assertions;
    IdentifySensorConflicts(&primary, &secondary, &list);
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_FALSE(traces.Text().empty());
    EXPECT_TRUE(secondary[0].empty()) << "the value of both lists was taken out of the secondary one";
    // B has no primary list, so its FRC finds no place even though it was identified before the
    // list was dropped. PH on B3 and the sourceless CO2 exist in the secondary lists alone and so
    // do not appear as new sensors.
    EXPECT_EQ(world.Describe(list),
              (std::vector<std::string>{"0 A1 A1 use=TMPA doc=TMPA id=10", "1 B1 - doc=FRC sub=FRC"}));

    SAutoIDLists changeable;
    world.Source('S', kSpectrometer, true);
    world.Source('O', kSpectrometer, false);
    FixSourcesWithChangableSensors(&changeable); // S has no list to replace
    EXPECT_TRUE(changeable.empty());
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST(SensorConflictIdentify, FullIdentificationOfAllSourcesFollowsTheLiveSources) {
    World world;
    world.Source('A', kTessaro, true)->fullIDs = {{4, L"MD", 2}};
    world.Source('O', kTessaro, false)->fullIDs = {{1, L"PH", 23}};
    // A plain GKDXSource has no identification to report, yet it must keep its slot as an empty
    // list. Without that, B's values would move to index 1 and be read as this source's.
    world.fBrain.AddSource(std::make_unique<GKDXSource>(kTessaro, &world.fBrain))
        ->SetPortType(GPortRef::kPortUSB);
    world.Source('B', kTessaro, true)->fullIDs = {{1, L"TMPA", 10}};
    // Five lists go in and three come out, one per live source, so earlier contents are replaced
    // and not appended to.
    SAutoIDLists lists(5);
    EXPECT_TRUE(world.fBrain.GetFullIdentificationOfAllSources(&lists));
    EXPECT_EQ(lists, (SAutoIDLists{{{4, L"MD", 2}}, {}, {{1, L"TMPA", 10}}}))
        << "offline sources left out; a family without one reports nothing";
}
