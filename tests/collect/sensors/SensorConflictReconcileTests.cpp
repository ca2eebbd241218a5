// The brain settles the sensor conflict list: at once when nothing is open, silently after the first
// set-up, by a question for a document without sensors, through the conflict dialog when document
// sensors have no place (live readouts held and set-ups after connection off meanwhile), and
// ResolveAllConflicts' choices for each document sensor that needs a decision.
#include "SensorConflictTestSupport.h"

#include "collect/brain/GCollectHost.h"
#include "collect/sensors/SSensorConflictDialogRecord.h"
#include "core/GObjectTypes.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

using conflicts::World;

namespace {

// The document's flags as the test sets them, and the keep-awake requests counted.
class StConflictHost : public GCollectHost {
public:
    // The host is installed last: fPrevious is declared after the flags and counters, so they hold
    // their defaults before SetCollectHost receives the object. The destructor puts the earlier
    // host back, so nested hosts must end in reverse order.
    StConflictHost() : fPrevious(SetCollectHost(this)) {}
    ~StConflictHost() override { SetCollectHost(fPrevious); }
    bool IsDocumentOpenedAsTemplate() const override { return openedAsTemplate; }
    bool IsDocumentSensorConflictEnabled() const override { return conflictsEnabled; }
    void PreventSleep() override { ++preventSleeps; }
    void AllowSleep() override { ++allowSleeps; }

    bool openedAsTemplate = false;
    bool conflictsEnabled = true;
    int32_t preventSleeps = 0;
    int32_t allowSleeps = 0;

private:
    GCollectHost* fPrevious;
};

class SensorConflictReconcile : public ::testing::Test {
protected:
    // Both sources must exist before a test builds its table, because Record looks up the source
    // IDs at that moment and World::ID gives 0 for a letter it does not know.
    void SetUp() override {
        fWorld.Source('A', kTypeSourceKDXTessaro, true);
        fWorld.Source('B', kTypeSourceKDXTessaro, true);
    }
    // A record from its sides ("A1", "-"), names and auto-ID.
    SSensorConflict Record(int32_t kind, const char* documentSide, const char* liveSide,
                           const wchar_t* use = L"", const wchar_t* document = L"",
                           int32_t autoID = 0) const {
        // A side given as "-" keeps the record's default source and channel, which Describe prints
        // as "-" again. For "B3" the first character picks source B's ID and the rest is read as
        // channel 3; std::stoi throws if no digits follow the letter.
        SSensorConflict record;
        record.m_kind = kind;
        if (*documentSide != '-') {
            record.m_documentSourceID = fWorld.ID(documentSide[0]);
            record.m_documentChannel = std::stoi(documentSide + 1);
        }
        if (*liveSide != '-') {
            record.m_liveSourceID = fWorld.ID(liveSide[0]);
            record.m_liveChannel = std::stoi(liveSide + 1);
        }
        record.m_sensorToUse = use;
        record.m_documentSensorName = document;
        record.m_autoID = autoID;
        return record;
    }
    std::vector<std::string> Lines(const SSensorConflictList& list) const { return fWorld.Describe(list); }

    // The order of these members matters. fBrain refers into fWorld, so fWorld comes first, and
    // fHost is destroyed before fWorld, so the earlier host is back when World clears its sensors
    // and sources.
    World fWorld;
    GKDXBrain& fBrain = fWorld.fBrain;
    StConflictHost fHost;
    SAutoIDLists fPrimary{{{1, L"TMPA", 10}}};
};

} // namespace

TEST_F(SensorConflictReconcile, SettledListsAndLaterSetUpsNeverAsk) {
    // A true result does not mean that every record became kind 0. In the last case the document
    // has a sensor and the list holds just a kind 2 record, which comes back unchanged. With
    // autoSetupCount at 1 the same record becomes kind 0, and the kind 1 record for PH on A1 gets
    // its own channel, A1, as its live side.
    const struct {
        const char* what;
        int32_t autoSetupCount;
        bool documentHasSensors;
        SSensorConflictList list;
        std::vector<std::string> after;
    } cases[] = {
        {"an empty list", 0, false, {}, {}},
        {"every record settled",
         0,
         false,
         {Record(0, "-", "A1", L"TMPA", L"", 10)},
         {"0 - A1 use=TMPA id=10"}},
        {"a later set-up resolves silently",
         1,
         true,
         {Record(1, "A1", "-", L"", L"PH"), Record(2, "-", "A2", L"CO2", L"", 31)},
         {"0 A1 A1 use=PH doc=PH", "0 - A2 use=CO2 id=31"}},
        {"only new sensors beside the document's: the list as it is",
         0,
         true,
         {Record(2, "-", "A2", L"CO2", L"", 31)},
         {"2 - A2 use=CO2 id=31"}},
    };
    for (const auto& c : cases) {
        // The cases share one brain, so a sensor left by the case before would make
        // documentHasSensors untrue.
        fBrain.DeleteAllSensors();
        if (c.documentHasSensors)
            fWorld.Sensor('A', 1, L"PH");
        fBrain.SetAutoSetupCount(c.autoSetupCount);
        // The table is const and the call edits the list in place, so each case works on a copy.
        SSensorConflictList list = c.list;
        StScriptMessageBoxes boxes;
        StScriptDialogs dialogs;
        EXPECT_TRUE(fBrain.ReconcileSensorConflicts(&fPrimary, &list)) << c.what;
        EXPECT_EQ(Lines(list), c.after) << c.what;
        EXPECT_TRUE(boxes.Requests().empty()) << c.what;
        EXPECT_TRUE(dialogs.Names().empty()) << c.what;
    }
    // Nothing resets this counter between the cases, so zero here covers the whole table.
    EXPECT_EQ(fHost.preventSleeps, 0);
}

TEST_F(SensorConflictReconcile, ADocumentWithoutSensorsAsksWhetherToFollowTheSensors) {
    // In the two cases that must not ask, the scripted button contradicts the expected result: 0
    // would give false for the template, and 1 would give true with conflicts off. A box shown by
    // mistake would therefore change the result too. The answer -4 matches neither label and ends
    // like button 1.
    const struct {
        const char* what;
        bool openedAsTemplate, conflictsEnabled;
        int button;
        bool asked, result;
    } cases[] = {
        {"opened as the template of a new document", true, true, 0, false, true},
        {"set up using the sensors", false, true, 1, true, true},
        {"the box closed otherwise counts as not keeping the file", false, true, -4, true, true},
        {"use the file as it is", false, true, 0, true, false},
        {"conflicts of the document are not put to the user", false, false, 1, false, false},
    };
    for (const auto& c : cases) {
        fHost.openedAsTemplate = c.openedAsTemplate;
        fHost.conflictsEnabled = c.conflictsEnabled;
        // SetUp adds no document sensor, so both records are detected sensors without a document
        // side. A true result turns both from kind 2 to kind 0; a false one must leave them as
        // they are.
        SSensorConflictList list{Record(2, "-", "A1", L"TMPA", L"", 10),
                                 Record(2, "-", "B3", L"FRC", L"", 20)};
        StScriptMessageBoxes boxes({c.button});
        StScriptDialogs dialogs;
        EXPECT_EQ(fBrain.ReconcileSensorConflicts(&fPrimary, &list), c.result) << c.what;
        EXPECT_EQ(Lines(list),
                  (c.result ? std::vector<std::string>{"0 - A1 use=TMPA id=10", "0 - B3 use=FRC id=20"}
                            : std::vector<std::string>{"2 - A1 use=TMPA id=10", "2 - B3 use=FRC id=20"}))
            << c.what;
        EXPECT_TRUE(dialogs.Names().empty()) << c.what;
        // A wrong count has to end the test here, because the block below reads the first request,
        // which does not exist in an empty vector.
        ASSERT_EQ(boxes.Requests().size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) {
            const SMessageBoxRequest& box = boxes.Requests()[0];
            EXPECT_EQ(box.kind, EMessageBoxKind::kCustom);
            EXPECT_EQ(box.title, GetStringByKey(L"IDSX_SENSOR_CONFLICT_TITLE"));
            EXPECT_EQ(box.message, GetStringByKey(L"IDSX_EMPTY_FILE_CONFLICT"));
            // The order of the labels gives the button numbers used in the table: 0 keeps the file
            // as it is, 1 sets up using the sensors.
            EXPECT_EQ(box.buttonLabels,
                      (std::vector<std::wstring>{GetStringByKey(L"IDSX_USE_FILE_ASIS"),
                                                 GetStringByKey(L"IDSX_SETUP_USING_SENSORS")}));
            // The comparisons above would also hold if both sides were empty, so this makes sure
            // that real texts were found.
            EXPECT_FALSE(box.title.empty() || box.message.empty());
        }
        if (c.result)
            EXPECT_FALSE(fBrain.IsSensorFollowUpSuppressed()) << c.what;
    }
}

TEST_F(SensorConflictReconcile, ADocumentSensorWithoutAPlaceGoesToTheDialog) {
    fWorld.Sensor('A', 1, L"TMPA", 10);
    // The two lists differ in length and content, so the final comparison shows which one the
    // caller got: the two open records, or the single settled one that moves TMPA from A1 to B1.
    const SSensorConflictList given{Record(1, "A1", "-", L"", L"TMPA"), Record(2, "-", "A2", L"PH", L"", 23)};
    const SSensorConflictList decided{Record(0, "A1", "B1", L"TMPA", L"TMPA", 10)};
    const struct {
        const char* what;
        bool scripted;        // false: nothing answers the dialog
        bool confirmed;       // the dialog's responder answer
        // Confirming and answering are separate. With confirmed true and answer false the
        // decisions still reach the caller's list, yet the result is false.
        bool answer;          // the answer in its record
        // The cases that start with false show that the old value is restored, not simply switched
        // on.
        bool autoSetupBefore; // the brain's auto-setup after connect
        bool result;
        const SSensorConflictList& after;
    } cases[] = {
        {"accepted with the user's decisions", true, true, true, true, true, decided},
        {"accepted with a document sensor still undecided", true, true, false, false, false, decided},
        {"cancelled", true, false, true, true, false, given},
        {"no dialog answers", false, false, true, false, false, given},
    };
    for (const auto& c : cases) {
        fBrain.SetAutoSetupAfterConnect(c.autoSetupBefore);
        fHost.preventSleeps = fHost.allowSleeps = 0;
        SSensorConflictList list = given;
        int32_t calls = 0;
        // This runs in the middle of ReconcileSensorConflicts, so its checks see the state while
        // the dialog is open: sleep prevented once and not yet allowed again.
        auto play = [&](const std::string& name, std::any any) {
            ++calls;
            EXPECT_EQ(name, "LXSensorConflictDlg");
            auto* record = std::any_cast<SSensorConflictDialogRecord*>(any);
            EXPECT_EQ(Lines(record->m_conflicts), Lines(given)) << c.what;
            EXPECT_EQ(record->m_primaryLists, fPrimary) << c.what;
            EXPECT_TRUE(fBrain.AreLiveReadoutsHeld()) << c.what;
            EXPECT_FALSE(fBrain.IsAutoSetupAfterConnect()) << c.what;
            EXPECT_EQ(fHost.preventSleeps, 1) << c.what;
            EXPECT_EQ(fHost.allowSleeps, 0) << c.what;
            // The decisions are written even when the answer will be a cancel. That case then
            // proves that edits to the dialog's record stay out of the caller's list unless the
            // dialog is confirmed.
            record->m_conflicts = decided;
            record->m_answer = c.answer;
            return c.confirmed;
        };
        bool result = true;
        if (c.scripted) {
            StScriptDialogs dialogs(play);
            result = fBrain.ReconcileSensorConflicts(&fPrimary, &list);
            EXPECT_EQ(calls, 1) << c.what;
        } else {
            // No StScriptDialogs exists in this branch, so play is not installed and the dialog
            // stays unanswered.
            result = fBrain.ReconcileSensorConflicts(&fPrimary, &list);
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(Lines(list), Lines(c.after)) << c.what;
        // The holds must be undone on each way out, the cancelled and unanswered ones included,
        // with one AllowSleep for the one PreventSleep.
        EXPECT_FALSE(fBrain.AreLiveReadoutsHeld()) << c.what;
        EXPECT_EQ(fBrain.IsAutoSetupAfterConnect(), c.autoSetupBefore) << c.what;
        EXPECT_EQ(fHost.preventSleeps, 1) << c.what;
        EXPECT_EQ(fHost.allowSleeps, 1) << c.what;
    }
}

TEST_F(SensorConflictReconcile, ResolveAllConflictsPlacesEachDocumentSensor) {
    // When a related detected sensor is free, two records merge into one: TMPA on A1 and TCPL
    // detected on A1 end as "0 A1 A1 use=TCPL id=13", and the document sensor's own record goes.
    // In the last case that removal moves the A2 record to the front, where a walk that simply
    // stepped on would miss it.
    const struct {
        const char* what;
        // With nothing related, this value decides: 0 lets PH stay on A1 as the sensor to use,
        // while TMPA with 10 ends with no live side.
        int32_t reportedAutoID; // of the document sensor on A1
        const wchar_t* documentSensor;
        SSensorConflictList list;
        std::vector<std::string> after;
    } cases[] = {
        {"a detected sensor of the same family takes the document side",
         10,
         L"TMPA",
         {Record(1, "A1", "-", L"", L"TMPA"), Record(2, "-", "A1", L"TCPL", L"", 13)},
         {"0 A1 A1 use=TCPL id=13"}},
        {"so does one of the same name",
         20,
         L"FRC",
         {Record(2, "-", "A1", L"FRC", L"", 20), Record(1, "A1", "-", L"", L"FRC")},
         {"0 A1 A1 use=FRC id=20"}},
        {"a related sensor that has a document side: both keep their sides",
         0,
         L"TMPA",
         {Record(1, "A1", "-", L"", L"TMPA"), Record(0, "B2", "A1", L"TMPB", L"TMPB", 11)},
         {"0 A1 - doc=TMPA", "0 B2 A1 use=TMPB doc=TMPB id=11"}},
        {"nothing related, no auto-ID: the sensor stays on its channel",
         0,
         L"PH",
         {Record(1, "A1", "-", L"", L"PH"), Record(2, "-", "A1", L"CO2", L"", 31)},
         {"0 A1 A1 use=PH doc=PH", "0 - A1 use=CO2 id=31"}},
        {"nothing related, an auto-ID: no sensor to use",
         10,
         L"TMPA",
         {Record(1, "A1", "-", L"", L"TMPA"), Record(2, "-", "A1", L"PH", L"", 23)},
         {"0 A1 - doc=TMPA", "0 - A1 use=PH id=23"}},
        {"a record is not related to itself",
         0,
         L"TMPA",
         {Record(1, "A1", "A1", L"TMPB", L"TMPA")},
         {"0 A1 A1 use=TMPA doc=TMPA"}},
        {"the walk goes on after a removed record",
         10,
         L"TMPA",
         {Record(1, "A1", "-", L"", L"TMPA"), Record(1, "A2", "-", L"", L"PH"),
          Record(2, "-", "A1", L"TMPB", L"", 11)},
         {"0 A2 A2 use=PH doc=PH", "0 A1 A1 use=TMPB id=11"}},
    };
    for (const auto& c : cases) {
        fBrain.DeleteAllSensors();
        fWorld.Sensor('A', 1, c.documentSensor, c.reportedAutoID);
        // The last case needs this sensor: its A2 record finds PH without an auto-ID and so keeps
        // channel A2.
        fWorld.Sensor('A', 2, L"PH");
        SSensorConflictList list = c.list;
        fBrain.ResolveAllConflicts(&list);
        EXPECT_EQ(Lines(list), c.after) << c.what;
    }
}
