// The sensor conflict dialog run through the brain's reconcile command, with the user played on the
// dialog's control store: resolving unseen, connecting rows, the periodic identification (plugged
// sensors, new conflicts, interfaces that go), continuing without collection, and what the selected
// row's pop-ups and Connect offer.
#include "SensorConflictDialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace conflictdialog;

namespace {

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
        fBrain.DeleteAllSensors();
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(id);
    }
}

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
        dialog.OnConnect();
        EXPECT_EQ(Response(dialog), -6);
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(Lines(fList), (std::vector<std::string>{"0 A1 B2 TMPB", "0 A2 A1 FRC"}));
}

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
    EXPECT_EQ(Lines(fList),
              (std::vector<std::string>{"2 - B1 PH", "2 - B2 PH", "0 A1 A1 TMPA", "0 A2 A2 FRC"}));
}

TEST_F(SensorConflictDialogTest, ContinuingWithoutCollectionCommitsNothing) {
    Source('A', 2);
    Sensor('A', 1, L"TMPA");
    Sensor('A', 2, L"FRC");
    StRecordAssertions assertions;
    const bool result = Reconcile([](Dialog& dialog) {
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
            PickChannel(dialog, 3); // B1
            dialog.OnConnect();
            ASSERT_EQ(Control(dialog, Dialog::kMissingSensorsList).items, (Texts{L"Force"}));
            if (c.removeObject)
                fBrain.RemoveSource(fIDs.at('B'));
            else
                fBrain.DisconnectKDXSource(fIDs.at('B'));
            if (c.tickFirst) {
                dialog.GetTimer().Fire();
                dialog.GetTimer().Fire();
            } else {
                dialog.OnConnect();
            }
            EXPECT_EQ(Response(dialog), 0);
            EXPECT_EQ(Control(dialog, Dialog::kMissingSensorsList).items, c.listed);
            EXPECT_EQ(Control(dialog, Dialog::kInterfaceAndChannelPopup).items,
                      (c.tickFirst ? Texts{Place('A', 1), Place('A', 2)} : Texts{Place('A', 2)}));
            dialog.GetTimer().Fire();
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
                TraceCapture traces;
                dialog.OnConnect();
                EXPECT_FALSE(dialog.GetRows()[0].m_connected);
                EXPECT_NE(traces.Text().find(L"Connect without a channel entry"), std::wstring::npos);
            }
            // A real channel chosen: Connect can go.
            if (c.channels.size() > 1) {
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
        Dialog dialog(fBrain, &record);
        EXPECT_FALSE(dialog.AllLocated());
        EXPECT_FALSE(record.m_answer);
        EXPECT_TRUE(record.m_conflicts.empty());
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

} // namespace
