// The sensor conflict dialog run through the brain's reconcile command, with the user played on the
// dialog's control store: resolving unseen, connecting rows, the periodic identification (plugged
// sensors, new conflicts, interfaces that go), continuing without collection; and the contents of
// the row pop-ups on live interfaces.
#include "dialogs/GSensorConflictDialog.h"
#include "dialogs/GSensorConflictPopups.h"

#include "collect/GCollectHost.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXSensor.h"
#include "collect/GKDXSource.h"
#include "collect/GSensorConflicts.h"
#include "collect/SSensorConflictDialogRecord.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSThreads.h"
#include "devices/GPortRef.h"

#include "../collect/SensorMapTestSupport.h"
#include "../support/CatalogueSensor.h"
#include "../support/TestApplication.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;
using Dialog = GSensorConflictDialog;

// Builds one Sensor element for the map text. The base number matters later: a test that plugs a
// sensor repeats the same name and number, such as PH with 23. The extra text goes in as raw XML
// just before the closing tag, so it must be well-formed elements.
std::string SensorText(const char* idName, int base, const char* localName, const char* family,
                       const char* extra = "", const char* channel = "analog-in") {
    std::string text = std::string("<Sensor ID_Name=\"") + idName + "\" BaseID=\"" + std::to_string(base) +
                       "\" NumAutoIDs=\"1\" Type=\"Analog5V\" CHType=\"" + channel + "\"><LocalName>" +
                       localName + "</LocalName>";
    // An empty family leaves the element out altogether instead of writing an empty one. PH takes
    // this path, and its sensor pop-up then holds just "pH".
    if (*family != '\0')
        text += std::string("<SensorFamily>") + family + "</SensorFamily>";
    return text + extra + "</Sensor>";
}

// Temperature probes (two share a display name), a force sensor, a pH sensor without a family, a
// motion detector on digital channels, and a family that neither single-sensor interface takes.
std::string Catalogue() {
    const char* noSingle = "<TessaroSourceSupported>0</TessaroSourceSupported>"
                           "<ZandleSourceSupported>0</ZandleSourceSupported>";
    // The order of the entries is part of the tests: the temperature pop-up is expected to list
    // TMPA, TMPB, TMPC as they stand here. TMPA and TMPC both read "Temperature", so turning a
    // chosen text back into an ID name has two candidates. A reordered or renamed entry breaks
    // those expectations.
    return SensorMapText(SensorText("TMPA", 10, "Temperature", "Temperature") +
                         SensorText("TMPB", 11, "Stainless Temperature", "Temperature") +
                         SensorText("TMPC", 12, "Temperature", "Temperature") +
                         SensorText("FRC", 20, "Force", "Force") + SensorText("PH", 23, "pH", "") +
                         SensorText("MD", 2, "Motion", "", "", "digital-in") +
                         SensorText("LUX", 30, "Light", "Light", noSingle));
}

// A live interface whose channel kinds and plugged identifying sensors the test sets; its channels
// are named "CH<n>".
class ConflictSource : public GKDXSource {
public:
    ConflictSource(GStdObject* parent, int32_t lastChannel)
        : GKDXSource(kTypeSourceKDXTessaro, parent), fLast(lastChannel) {}
    int32_t GetFirstChannel() const override { return 1; }
    int32_t GetLastChannel() const override { return fLast; }
    // A channel that is not in the map has kind 0, which the tests treat as analog. A test
    // therefore lists just the exceptions: {{4, 1}, {5, 2}} leaves 1 to 3 analog, makes 4 digital
    // and gives 5 a kind that none of the catalogue's sensors is offered.
    int32_t KDXGetChannelType(int32_t channel) const override {
        const auto found = kinds.find(channel);
        return found != kinds.end() ? found->second : 0;
    }
    std::wstring GetChannelName(int32_t channel) const override { return L"CH" + std::to_wstring(channel); }
    // Gives one value per channel from 1 to the last, in order, with an empty name and 0 where
    // nothing is plugged. With three channels and FRC plugged on 2 the result is (1, "", 0), (2,
    // FRC, 20), (3, "", 0). Entries beyond the last channel are never reported.
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override {
        values->clear();
        for (int32_t channel = 1; channel <= fLast; ++channel) {
            const auto found = plugged.find(channel);
            values->push_back(found != plugged.end()
                                  ? SAutoIDValue{channel, found->second.first, found->second.second}
                                  : SAutoIDValue{channel, L"", 0});
        }
    }

    std::map<int32_t, int32_t> kinds;
    // Channel to ID name and identification number. It is read afresh at each identification, so a
    // test can change it while the dialog is up and the next tick sees the change.
    std::map<int32_t, std::pair<std::wstring, int32_t>> plugged;

private:
    int32_t fLast;
};

// Installs itself as the collect host for its lifetime and puts the former host back when it goes.
// Two of these must therefore end in the reverse order of their creation, or the wrong host is
// left installed.
class StConflictHost : public GCollectHost {
public:
    StConflictHost() : fPrevious(SetCollectHost(this)) {}
    ~StConflictHost() override { SetCollectHost(fPrevious); }
    bool IsDocumentSensorConflictEnabled() const override { return conflictsEnabled; }
    bool conflictsEnabled = true;

private:
    GCollectHost* fPrevious;
};

// Gives direct access to a control's stored state. A missing control records a test failure and
// yields a shared static state, so the calling expression can still finish instead of
// dereferencing null. That state outlives the call, so it should be read and not written.
SControlState& Control(Dialog& dialog, int32_t id) {
    SControlState* state = OSControlState(dialog.GetPlatformDialog(), id);
    EXPECT_NE(state, nullptr) << id;
    static SControlState none;
    return state != nullptr ? *state : none;
}

bool Enabled(Dialog& dialog, int32_t id) {
    return Control(dialog, id).enabled;
}

// The tests read 0 as "still open". After the dialog has committed by itself the value is -6, so
// this number tells whether a click or a tick closed it.
int32_t Response(Dialog& dialog) {
    return OSDialogResponse(dialog.GetPlatformDialog());
}

// The user picks an entry of a pop-up and its handler runs.
void PickChannel(Dialog& dialog, int32_t index) {
    // The handler takes no index, so the store must hold the new choice before the handler is
    // called. In the other order it would act on the previous entry.
    OSSetPopupIndex(dialog.GetPlatformDialog(), Dialog::kInterfaceAndChannelPopup, index);
    dialog.OnInterfaceAndChannel();
}
void PickSensor(Dialog& dialog, int32_t index) {
    OSSetPopupIndex(dialog.GetPlatformDialog(), Dialog::kSensorPopup, index);
    dialog.OnSensorType();
}
// The index counts the entries of the list as shown, not the elements of GetRows(). The two differ
// once a row is connected: after the first of two rows is connected, index 0 is the second row.
void PickRow(Dialog& dialog, int32_t index) {
    OSSetPopupIndex(dialog.GetPlatformDialog(), Dialog::kMissingSensorsList, index);
    dialog.UpdatePopupsForSelection();
}

// A test puts interfaces in place with Source, the document's sensors with Sensor, and then hands
// its user script to Reconcile. Interfaces go by letters, which fIDs turns into the brain's IDs,
// so expected results can be short strings such as "A1" whatever IDs the brain gives out.
class SensorConflictDialogTest : public ::testing::Test {
protected:
    SensorConflictDialogTest() : fFiles(Catalogue(), std::nullopt) {
        std::wstring text;
        // The lookup of one known key serves as the test for loaded texts: the resource strings
        // are initialised just when it fails, so a later test in the same process skips that step.
        if (!FindStringByKey(L"IDSX_LOCATE_SENSORS_INFO", text))
            OSInitResourceStrings();
        fFiles.Load();
    }
    // This body runs before the members are destroyed, so the brain is emptied while the host and
    // the application still exist. Sensors go before the interfaces they are placed on.
    ~SensorConflictDialogTest() override {
        fBrain.DeleteAllSensors();
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(id);
    }

    // The brain owns the new interface; the returned pointer is a plain view of it and dangles
    // once the interface is removed. Using a letter again replaces its ID in fIDs, which is how
    // the looping tests build a fresh "A" for the next case.
    ConflictSource* Source(char letter, int32_t lastChannel) {
        auto* source = static_cast<ConflictSource*>(
            fBrain.AddSource(std::make_unique<ConflictSource>(&fBrain, lastChannel)));
        source->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"", GPortRef::kMakerVendorID, 1));
        source->SetPortName(std::wstring(1, static_cast<wchar_t>(letter)));
        fIDs[letter] = source->GetID();
        return source;
    }
    // Places a catalogue sensor in the document. Source must have run for the letter first, since
    // at() throws for an unknown one.
    void Sensor(char letter, int32_t channel, const wchar_t* idName) {
        fBrain.AddSensor(CatalogueSensor(idName, fIDs.at(letter), channel));
    }
    // "CH<n> of <the interface's description>".
    std::wstring Place(char letter, int32_t channel) const {
        // The result is used without a null check, so the letter must stand for an interface the
        // brain still holds. The test that removes B asks for B's places no more after that point.
        const GKDXSource* source = fBrain.GetSourceByID(fIDs.at(letter));
        return L"CH" + std::to_wstring(channel) + L" of " + source->GetSourceDescription(false);
    }
    // Channel -1 stands for "no such side" and prints as "-". An ID that no letter has prints as
    // "?" and the channel, so a wrong interface shows up in the failure text instead of passing
    // for a known one.
    std::string Side(uint32_t id, int32_t channel) const {
        if (channel == -1)
            return "-";
        for (const auto& [letter, each] : fIDs)
            if (each == id)
                return std::string(1, letter) + std::to_string(channel);
        return "?" + std::to_string(channel);
    }
    // Writes each conflict as kind, document place, live place and sensor to use. "0 A1 B2 TMPB"
    // is a sensor the document has on A1, now to be used as TMPB on B2; "2 - B1 PH" is a sensor
    // found on B1 that has no place in the document.
    std::vector<std::string> Lines(const SSensorConflictList& list) const {
        std::vector<std::string> lines;
        for (const SSensorConflict& c : list)
            lines.push_back(std::to_string(c.m_kind) + " " + Side(c.m_documentSourceID, c.m_documentChannel) +
                            " " + Side(c.m_liveSourceID, c.m_liveChannel) + " " +
                            WideToUTF8String(c.m_sensorToUse));
        return lines;
    }

    // The brain identifies the live interfaces and reconciles; the dialog it asks for is built on its
    // record and the user's part is the script, run while the dialog is modal.
    bool Reconcile(const std::function<void(Dialog&)>& script) {
        SAutoIDLists primary;
        SAutoIDLists secondary;
        fBrain.AutoIDAllSources(&primary, false, false);
        fBrain.GetFullIdentificationOfAllSources(&secondary);
        // Both identification lists must be filled before this call, which compares them with the
        // document and writes the conflicts to fList. The brain then works on the same list, so
        // after the run fList shows what was committed.
        IdentifySensorConflicts(&primary, &secondary, &fList);
        fRuns = 0;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            // The brain asks for the dialog by name and passes its record. Nothing is called on
            // the object built here, because its constructor runs the whole modal session. That
            // session enters this same handler again under the second name, which is where the
            // script is played.
            if (name == "LXSensorConflictDlg") {
                Dialog dialog(fBrain, std::any_cast<SSensorConflictDialogRecord*>(record));
                return true;
            }
            if (name == "GSensorConflictDialog::OSRunDialog") {
                ++fRuns;
                Dialog& dialog = *std::any_cast<Dialog*>(record);
                // The shown flag must be up for as long as the script runs and down again once the
                // brain returns. The timer must already be running at this point, since several
                // scripts fire it by hand.
                EXPECT_TRUE(fBrain.IsConflictDialogShown());
                EXPECT_EQ(dialog.GetTimer().GetState(), GKRXTimer::kRunning);
                EXPECT_EQ(dialog.GetTimer().GetPeriod(), 1000);
                script(dialog);
            }
            return false;
        });
        const bool result = fBrain.ReconcileSensorConflicts(&primary, &fList);
        EXPECT_FALSE(fBrain.IsConflictDialogShown());
        return result;
    }

    // The order of these members matters. The brain is built on the application and so comes after
    // it. Destruction goes in reverse: the host steps aside first, then the brain goes, then the
    // application it points to.
    StSensorMapFiles fFiles;
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    StConflictHost fHost;
    std::map<char, uint32_t> fIDs;
    SSensorConflictList fList;
    // Counts the modal sessions of the latest Reconcile, which sets it to 0 at its start. A value
    // of 0 afterwards means the conflicts were resolved without showing the dialog.
    int32_t fRuns = 0;
};

// Two conditions must both hold for a resolution without the dialog. In the first case TMPA takes
// A1 and FRC, finding A1 used, takes A2. Failing either condition shows the dialog; the script
// then gives up, so the result is false and the list ends empty.
TEST_F(SensorConflictDialogTest, ResolvedUnseenOnlyWhenConflictsAreHiddenAndEverySensorHasAPlace) {
    const struct {
        const char* what;
        bool enabled;
        const wchar_t* second; // the second document sensor, on A2
        bool shown;
        bool result;
        std::vector<std::string> after;
    } cases[] = {
        {"hidden, every sensor placeable: the first free channel of each",
         false,
         L"FRC",
         false,
         true,
         {"0 A1 A1 TMPA", "0 A2 A2 FRC"}},
        {"shown when the document wants to see conflicts", true, L"FRC", true, false, {}},
        {"a sensor without a channel shows the dialog", false, L"LUX", true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fHost.conflictsEnabled = c.enabled;
        Source('A', 3);
        Sensor('A', 1, L"TMPA");
        Sensor('A', 2, c.second);
        StRecordAssertions assertions;
        // The user continues without collection.
        const bool result = Reconcile([](Dialog& dialog) { OSEndDialog(dialog.GetPlatformDialog(), false); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(fRuns, c.shown ? 1 : 0);
        EXPECT_EQ(Lines(fList), c.after);
        EXPECT_EQ(assertions.Count(), 0u);
        // The fixture lives through the whole loop, so interfaces and sensors left here would add
        // channels and rows to the next case.
        fBrain.DeleteAllSensors();
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(id);
    }
}

// Follows a full run of two rows. The channel pop-up reads A1, A2, A3, separator, B1, B2, so index
// 5 is B2. A separator takes an index of its own, and counting without it would give the wrong
// channel.
TEST_F(SensorConflictDialogTest, ConnectingEveryRowCommitsAndClosesWithTrue) {
    Source('A', 3);
    Source('B', 2);
    Sensor('A', 1, L"TMPA");
    Sensor('A', 2, L"FRC");
    const bool result = Reconcile([this](Dialog& dialog) {
        EXPECT_EQ(Control(dialog, Dialog::kInfoText).text, GetStringByKey(L"IDSX_LOCATE_SENSORS_INFO"));
        EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).items, (Texts{L"Temperature", L"Force"}));
        EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).popupIndex, 0);
        EXPECT_EQ(Control(dialog, Dialog::kSensorPopup).items,
                  (Texts{L"Temperature", L"Stainless Temperature", L"Temperature"}));
        EXPECT_EQ(Control(dialog, Dialog::kSensorPopup).popupIndex, 0);
        EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).items,
                  (Texts{Place('A', 1), Place('A', 2), Place('A', 3), GetStringByKey(L"IDSX_MENU_SEPARATOR"),
                         Place('B', 1), Place('B', 2)}));
        EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).popupIndex, 0);
        EXPECT_TRUE(Enabled(dialog, Dialog::kConnectButton));

        // A separator is no place: the choice goes back.
        PickChannel(dialog, 3);
        EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).popupIndex, 0);
        // The stainless probe on B2.
        PickSensor(dialog, 1);
        PickChannel(dialog, 5);
        dialog.OnConnect();
        EXPECT_EQ(Response(dialog), 0);
        EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).items, (Texts{L"Force"}));
        EXPECT_EQ(Control(dialog, Dialog::kFoundText).text, L"Stainless Temperature\n");
        // B2 is taken by the first row.
        EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).items,
                  (Texts{Place('A', 1), Place('A', 2), Place('A', 3), GetStringByKey(L"IDSX_MENU_SEPARATOR"),
                         Place('B', 1)}));
        // The force row is left on its default, index 0. That is A1, although the document had the
        // temperature probe there, because the first row went to B2 and A1 is still free. It is
        // the last open row, so this click also commits and closes the dialog.
        dialog.OnConnect();
        EXPECT_EQ(Response(dialog), -6);
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(Lines(fList), (std::vector<std::string>{"0 A1 B2 TMPB", "0 A2 A1 FRC"}));
}

// The script changes what is plugged and fires the timer, so each step shows the effect of one
// tick. The pointers to A and B are kept for that purpose; the brain owns both interfaces.
TEST_F(SensorConflictDialogTest, TicksFollowPluggedSensorsAndNewConflicts) {
    ConflictSource* a = Source('A', 3);
    ConflictSource* b = Source('B', 2);
    Sensor('A', 1, L"TMPA");
    Sensor('A', 2, L"FRC");
    const bool result = Reconcile([&](Dialog& dialog) {
        // A tick that finds nothing new changes nothing.
        dialog.OnTimer();
        ASSERT_EQ(dialog.GetRows().size(), 2u);
        dialog.OnConnect();
        EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).items, (Texts{L"Force"}));

        // An unknown identifying sensor on B1: a new conflict, every Connect is forgotten, and B1 is
        // offered no more.
        b->plugged[1] = {L"PH", 23};
        // The PH sensor adds a third row but no entry to the list of missing sensors, since the
        // document does not miss it. The temperature row connected just above comes back to the
        // list, and the text of found sensors is emptied with it.
        dialog.GetTimer().Fire();
        ASSERT_EQ(dialog.GetRows().size(), 3u);
        for (const SSensorConflictRow& row : dialog.GetRows())
            EXPECT_FALSE(row.m_connected);
        EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).items, (Texts{L"Temperature", L"Force"}));
        EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).popupIndex, 0);
        EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).items,
                  (Texts{Place('A', 1), Place('A', 2), Place('A', 3), GetStringByKey(L"IDSX_MENU_SEPARATOR"),
                         Place('B', 2)}));
        EXPECT_EQ(Control(dialog, Dialog::kFoundText).text, L"");

        // Whatever the user had selected, a refreshed list selects its first row.
        PickRow(dialog, 1);
        EXPECT_EQ(Control(dialog, Dialog::kSensorPopup).items, (Texts{L"Force"}));
        // A second new conflict is what forces the refresh here. The selection was on the force
        // row, and the sensor pop-up must show the temperature family again, which proves that the
        // row's pop-ups were rebuilt and not just the list index.
        b->plugged[2] = {L"PH", 23};
        dialog.GetTimer().Fire();
        EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).popupIndex, 0);
        EXPECT_EQ(Control(dialog, Dialog::kSensorPopup).items,
                  (Texts{L"Temperature", L"Stainless Temperature", L"Temperature"}));

        // The temperature probe identifies itself where the document expects it: its row goes.
        a->plugged[1] = {L"TMPA", 10};
        dialog.GetTimer().Fire();
        EXPECT_EQ(Response(dialog), 0);
        EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).items, (Texts{L"Force"}));
        EXPECT_EQ(Control(dialog, Dialog::kFoundText).text, L"Temperature\n");
        // So does the force sensor: nothing is missing, the dialog commits by itself.
        a->plugged[2] = {L"FRC", 20};
        dialog.GetTimer().Fire();
        EXPECT_EQ(Response(dialog), -6);
    });
    EXPECT_TRUE(result);
    // The two PH conflicts come first and keep kind 2: they were never connected, yet they do not
    // hold up the commit. The document's sensors follow with the places where they identified
    // themselves.
    EXPECT_EQ(Lines(fList),
              (std::vector<std::string>{"2 - B1 PH", "2 - B2 PH", "0 A1 A1 TMPA", "0 A2 A2 FRC"}));
}

TEST_F(SensorConflictDialogTest, ContinuingWithoutCollectionCommitsNothing) {
    Source('A', 2);
    Sensor('A', 1, L"TMPA");
    Sensor('A', 2, L"FRC");
    StRecordAssertions assertions;
    const bool result = Reconcile([](Dialog& dialog) {
        // This connects the temperature row alone and leaves the force row open, so the dialog
        // stays up. Ending it afterwards must throw that half-done work away: the result is false
        // and the list is empty.
        dialog.OnConnect();
        dialog.OnHelp();
        OSEndDialog(dialog.GetPlatformDialog(), false);
    });
    EXPECT_FALSE(result);
    EXPECT_TRUE(fList.empty());
    EXPECT_EQ(OSLastHelpTopic(), Dialog::kHelpTopic);
    EXPECT_EQ(std::wstring(GetHelpTopicPage(Dialog::kHelpTopic)), L"SensorConfirmation.html");
    EXPECT_EQ(assertions.Count(), 0u);
}

// An interface that goes while the dialog is up: its connection is dropped (at the next tick, or at
// once when the user connects the last row first), one message says so, and nothing is committed for it.
TEST_F(SensorConflictDialogTest, AnInterfaceThatGoesLosesItsConnectionsWithOneMessage) {
    const struct {
        const char* what;
        bool removeObject; // else the interface is disconnected and stays offline
        bool tickFirst;    // a tick sees it go first (the row comes back at the end), else a Connect
        Texts listed;      // afterwards
        std::vector<std::string> after;
    } cases[] = {
        {"removed, next tick", true, true, {L"Force", L"Temperature"}, {"0 A2 A1 FRC", "0 A1 A2 TMPA"}},
        {"disconnected, next tick", false, true, {L"Force", L"Temperature"}, {"0 A2 A1 FRC", "0 A1 A2 TMPA"}},
        {"removed, the last row connected before the tick: the other row keeps its Connect",
         true,
         false,
         {L"Temperature"},
         {"0 A1 A2 TMPA", "0 A2 A1 FRC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Source('A', 2);
        Source('B', 2);
        Sensor('A', 1, L"TMPA");
        Sensor('A', 2, L"FRC");
        StScriptMessageBoxes boxes;
        StRecordAssertions assertions;
        const bool result = Reconcile([&](Dialog& dialog) {
            // With two channels on each interface the pop-up reads A1, A2, separator, B1, so index
            // 3 is B1. The temperature row must sit on B, or losing B would have no effect on it.
            PickChannel(dialog, 3); // B1
            dialog.OnConnect();
            ASSERT_EQ(Control(dialog, Dialog::kMissingSensorsList).items, (Texts{L"Force"}));
            if (c.removeObject)
                fBrain.RemoveSource(fIDs.at('B'));
            else
                fBrain.DisconnectKDXSource(fIDs.at('B'));
            if (c.tickFirst) {
                // The first tick notices the loss and drops the connection. The second must stay
                // silent, because the test expects one message for the whole case.
                dialog.GetTimer().Fire();
                dialog.GetTimer().Fire();
            } else {
                // The force row takes its default A1 and would complete the dialog. B is found to
                // be gone at that moment, so the temperature row reopens instead. The force row
                // keeps A1, which leaves A2 as the one channel on offer.
                dialog.OnConnect();
            }
            EXPECT_EQ(Response(dialog), 0);
            EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).items, c.listed);
            EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).items,
                      (c.tickFirst ? Texts{Place('A', 1), Place('A', 2)} : Texts{Place('A', 2)}));
            dialog.GetTimer().Fire();
            // Connects the remaining rows on their defaults: two clicks after a tick, one when the
            // force row kept its place. The limit of three ends the loop if the dialog fails to
            // close. After a tick FRC is first and takes A1, and TMPA gets A2.
            for (int32_t clicks = 0; clicks < 3 && Response(dialog) == 0; ++clicks)
                dialog.OnConnect();
            EXPECT_EQ(Response(dialog), -6);
        });
        EXPECT_TRUE(result);
        EXPECT_EQ(Lines(fList), c.after);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_LOCATE_SENSORS_INTERFACE_GONE"));
        EXPECT_EQ(assertions.Count(), 0u);
        fBrain.DeleteAllSensors();
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(id);
        fIDs.clear();
    }
}

// What the selected row's pop-ups and Connect offer.
TEST_F(SensorConflictDialogTest, TheSelectedRowsPopupsAndConnect) {
    Source('A', 2);
    // Makes B1 digital and leaves B2 analog. The motion detector can therefore go to B1 and
    // nowhere else, while the temperature probe may use B2 but not B1.
    Source('B', 2)->kinds = {{1, 1}};
    Sensor('A', 1, L"TMPA");
    SSensorConflict noChannel;
    noChannel.m_documentSourceID = fIDs.at('A');
    noChannel.m_documentChannel = 2;
    noChannel.m_kind = SSensorConflict::kNeedsDecision;
    noChannel.m_documentSensorName = L"LUX";
    SSensorConflict foundOnly;
    foundOnly.m_liveSourceID = fIDs.at('A');
    foundOnly.m_liveChannel = 2;
    foundOnly.m_kind = SSensorConflict::kNeedsDecision;
    foundOnly.m_sensorToUse = L"PH";
    foundOnly.m_substituteName = L"PH";
    // A motion detector found on B2, which it cannot be on: no default, and A offers it nothing.
    SSensorConflict separatorFirst = noChannel;
    separatorFirst.m_documentSensorName = L"MD";
    separatorFirst.m_substituteName = L"MD";
    separatorFirst.m_liveSourceID = fIDs.at('B');
    separatorFirst.m_liveChannel = 2;
    const std::wstring sep = GetStringByKey(L"IDSX_MENU_SEPARATOR");
    const struct {
        const char* what;
        SSensorConflict extra; // the first row, before the document's
        Texts sensors;
        Texts channels;
        bool popupsEnabled, connectEnabled;
    } cases[] = {
        {"a sensor no channel takes",
         noChannel,
         {},
         {GetStringByKey(L"IDSX_LOCATE_SENSORS_NO_SOURCE_AVAILABLE")},
         false,
         false},
        {"found on a channel but expected nowhere: a text without an entry",
         foundOnly,
         {L"pH"},
         {Place('A', 2)},
         true,
         false},
        {"a separator chosen first: Connect waits for a channel",
         separatorFirst,
         {L"Motion"},
         {sep, Place('B', 1)},
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StRecordAssertions assertions;
        SAutoIDLists primary;
        SAutoIDLists secondary;
        fBrain.AutoIDAllSources(&primary, false, false);
        fBrain.GetFullIdentificationOfAllSources(&secondary);
        SSensorConflictDialogRecord record;
        IdentifySensorConflicts(&primary, &secondary, &record.m_conflicts);
        // The dialog selects its first row when it opens, so the extra conflict goes to the front
        // to be the one whose pop-ups are examined. The document's temperature probe becomes the
        // second row.
        record.m_conflicts.insert(record.m_conflicts.begin(), c.extra);
        StScriptDialogs dialogs([&](const std::string&, std::any any) {
            Dialog& dialog = *std::any_cast<Dialog*>(any);
            EXPECT_EQ(Control(dialog, Dialog::kSensorPopup).items, c.sensors);
            EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).items, c.channels);
            EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).popupIndex, 0);
            EXPECT_EQ(Enabled(dialog, Dialog::kSensorPopup), c.popupsEnabled);
            EXPECT_EQ(Enabled(dialog, Dialog::kInterfaceAndChannelPopup), c.popupsEnabled);
            EXPECT_EQ(Enabled(dialog, Dialog::kConnectButton), c.connectEnabled);
            // A click that reaches Connect anyway connects nothing.
            if (c.popupsEnabled) {
                // The handler is called although the button is disabled, so the refusal has to
                // come from the handler itself: the row stays unconnected and a trace is written.
                // The first case is left out, as its pop-ups are disabled too.
                TraceCapture traces;
                dialog.OnConnect();
                EXPECT_FALSE(dialog.GetRows()[0].m_connected);
                EXPECT_NE(traces.Text().find(L"Connect without a channel entry"), std::wstring::npos);
            }
            // A real channel chosen: Connect can go.
            if (c.channels.size() > 1) {
                // Index 1 is B1, just after the leading separator. Connecting the motion detector
                // there takes its row off the list and moves the selection to the temperature
                // probe. The other cases reach that probe by picking the second row.
                PickChannel(dialog, 1);
                EXPECT_TRUE(Enabled(dialog, Dialog::kConnectButton));
                dialog.OnConnect();
                EXPECT_TRUE(dialog.GetRows()[0].m_connected);
            } else {
                PickRow(dialog, 1);
            }
            // The document's temperature probe, which may go on any analog channel.
            EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).items,
                      (Texts{Place('A', 1), Place('A', 2), sep, Place('B', 2)}));
            EXPECT_TRUE(Enabled(dialog, Dialog::kConnectButton));
            return false;
        });
        // Construction runs the handler above to its end, so the checks below see the outcome. The
        // session ended without a commit: the answer is false and the record's list is emptied,
        // even where the script had connected the first row.
        Dialog dialog(fBrain, &record);
        EXPECT_FALSE(dialog.AllLocated());
        EXPECT_FALSE(record.m_answer);
        EXPECT_TRUE(record.m_conflicts.empty());
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

// The pop-up contents for one row, on interfaces A (analog 1-3, digital 4, a channel of its own 5)
// and B (analog 1-2).
TEST_F(SensorConflictDialogTest, PopupContentsForARow) {
    ConflictSource* a = Source('A', 5);
    a->kinds = {{4, 1}, {5, 2}};
    ConflictSource* b = Source('B', 2);
    // A separator goes in front of B's channels whenever B has some to offer, even if A has none,
    // which puts it first. Where B offers nothing, as for the digital sensor, no separator is left
    // at the end.
    const std::wstring sep = GetStringByKey(L"IDSX_MENU_SEPARATOR");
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
        // The index of the default entry in texts, counting separators, or -1 when there is
        // nothing to show. For the sensor found on B1 it is 4: A1, A2, A3 and the separator take 0
        // to 3.
        int32_t result;
        // The number of channel entries, which matches the texts except where a sensor was found
        // but is expected nowhere. There the text tells where it is, and the missing entry means
        // it cannot be connected.
        size_t entries;
    };
    SSensorConflictRow connectedB1;
    connectedB1.m_connected = true;
    connectedB1.m_connectedSourceID = fIDs.at('B');
    connectedB1.m_connectedChannel = 1;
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
             // Plugs all three analog channels of A. Channels 4 and 5 have other kinds, so A has
             // nothing for a temperature probe. The default must then step over the leading
             // separator to B1 at index 1.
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
        // The cases share interface A, so sensors plugged by an earlier case must go before this
        // one arranges its own.
        a->plugged.clear();
        c.arrange();
        SSensorConflictRow row;
        row.m_hasExpectedSource = !c.expectedNowhere;
        if (!c.expectedNowhere) {
            row.m_conflict.m_documentSourceID = fIDs.at('A');
            row.m_conflict.m_documentChannel = 1;
        }
        if (c.foundSource != 0) {
            row.m_conflict.m_liveSourceID = fIDs.at(static_cast<char>(c.foundSource));
            row.m_conflict.m_liveChannel = c.foundChannel;
        }
        row.m_conflict.m_ownChannelTaken = c.occupied;
        // Both outputs start with leftover content, one text and two entries, to prove that the
        // call replaces what it is given instead of adding to it. The cases that offer nothing
        // would otherwise still show "old".
        Texts texts{L"old"};
        std::vector<SSensorConflictChannel> entries(2);
        EXPECT_EQ(GetChannelPopup(fBrain, c.others, row, c.expected, &texts, &entries), c.result);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(entries.size(), c.entries);
        // Texts and entries pair up by index when their counts agree. An entry with source ID 0
        // must then stand exactly where the text is a separator, which is how a choice of
        // separator can be told from a channel.
        if (c.entries == c.texts.size())
            for (size_t i = 0; i < entries.size(); ++i)
                EXPECT_EQ(entries[i].m_sourceID == 0, texts[i] == sep) << i;
    }
    (void)b;
}

// Goes through both directions: the pop-up is filled from a conflict, then its chosen text is
// turned back into an ID name. TMPC and TMPA share the text "Temperature", so a row that starts
// from TMPC comes back as TMPA.
TEST_F(SensorConflictDialogTest, SensorPopupOffersTheFamilyAndFindsNamesBack) {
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
        // The menu texts and ID names are stored in the row itself because the way back takes
        // nothing but the row. It needs these lists and the chosen text filled in first. The
        // "none" text matches no menu entry and gives an empty name.
        row.m_chosenSensorText = GetSensorPopup(row, &row.m_sensorMenuNames, &row.m_sensorIDNames);
        EXPECT_EQ(row.m_sensorMenuNames, c.menu);
        EXPECT_EQ(row.m_sensorIDNames, c.ids);
        EXPECT_EQ(row.m_chosenSensorText,
                  c.chosen != nullptr ? std::wstring(c.chosen) : GetStringByKey(L"IDSX_NONE"));
        EXPECT_EQ(GetSensorIDNameFromMenu(row), c.back);
    }
}

} // namespace
