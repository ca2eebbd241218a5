// The firmware-update window and the GPS receiver's retrieval window under Xvfb, opened from their
// real triggers: the brain's firmware update over scripted interfaces (one, four and five updates:
// slots, scroll positions, full bars, OK at the end, the close box, a second run in the same
// window, the program going on while it shows) and the GPS receiver's retrieval over a scripted
// core (11 waypoints: positions 0-1, select-all then OK; routes: row 3 then row 5; a kind change;
// names shown as they stand; Cancel, the close box and Help).
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXFirmwareUpdateWindowHost.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/devices/LXFirmwareUpdateDlg.h"
#include "Linux/gtk/dialogs/devices/LXGPSGarminRetrieveRemoteDataDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "collect/framework/GKDXSource.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/gps/OSGPSDialogs.h"
#include "collect/gps/SGPSRetrievalChoice.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSDialogs.h"
#include "data/SSelectNamesDlgOptions.h"
#include "devices/GPortRef.h"

#include <gtest/gtest.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/scrollbar.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::Sensitive;
using guidialog::Shown;
using guidialog::WhenShown;

// The main loop runs for 150 ms first, so that pending redraws reach the screen before the picture
// is taken.
void Shoot(const std::string& name) {
    RunMainLoopFor(150);
    SaveScreenShot(name);
}

// Check and radio buttons derive from Gtk::Button, so the second branch reads the row names of the
// GPS window too. For a button this is the raw label, with any mnemonic underscore still in it. A
// control of another type, or a missing one, gives an empty string.
std::string Text(LXDialog& dialog, int32_t id) {
    if (auto* label = ControlAs<Gtk::Label>(dialog, id))
        return label->get_text();
    if (auto* button = ControlAs<Gtk::Button>(dialog, id))
        return button->get_label();
    return {};
}

// The window manager's close request, as the close box sends it.
void PressCloseBox(Gtk::Window& window) {
    // The event takes its own reference to the GDK window because gdk_event_free releases one;
    // without it the window's count would drop by one with each press. The window has to be
    // realized already, or there is no GDK window to name. gtk_main_do_event handles the event
    // before it returns, so callers can check the result on the next line.
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// An interface on a USB port whose firmware is older than the file beside the program; its update
// runs until the test ends it.
class FirmwareSource : public GKDXSource {
public:
    // The three versions are ordered 6.0 < 6.0626 < 6.1: the interface starts below both the
    // required firmware and the firmware file, which makes it a candidate for an update.
    explicit FirmwareSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXZandle, parent) {
        SetVersion(6.0, L"");
    }
    bool SupportsFirmwareUpdate() const override { return true; }
    double GetFirmwareFileVersion() const override { return 6.1; }
    double GetRequiredFirmwareVersion() const override { return 6.0626; }
    std::wstring GetFirmwareFilePattern() const override { return L"base-tb*.hex"; }
    // Only the flag is raised and nothing is transferred, so the update counts as running until
    // EndUpdates clears the flag. That lets a test look at the window in the middle of a run for
    // as long as it likes.
    void StartFirmwareUpdate() override { SetFirmwareUpdating(true); }
    double GetShortestSamplePeriod(double, bool, bool) const override { return 0.0; }
    double GetRealSamplePeriod(const GCollectionRecord&) const override { return 0.05; }
};

// Plays whole update runs without hardware. Run adds fake interfaces and starts the brain's
// update, Report feeds progress into the brain, and EndUpdates finishes it; the last two send the
// poll message themselves, so no test waits for a timer. One test may make several runs: sources
// gathers the interfaces of all of them for the cleanup, while fRun holds those of the latest.
class FirmwareWindowTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        host = &InstallFirmwareUpdateWindow();
        RegisterDialogWindows();
        // Every offered interface is chosen; the other dialogs are the program's own.
        previous = SetDialogResponder([](const std::string& name, std::any record) {
            // Just the choice of names is answered here, without a window. With five names
            // offered, m_chosen becomes 0, 1, 2, 3, 4, and true stands for OK.
            if (name != "OSSelectNamesDialog")
                return RunShellDialog(name, std::move(record));
            auto* options = std::any_cast<SSelectNamesDlgOptions*>(record);
            options->m_chosen.resize(options->m_names.size());
            std::iota(options->m_chosen.begin(), options->m_chosen.end(), 0);
            return true;
        });
    }
    void TearDown() override {
        SetDialogResponder(previous);
        // Run handed ownership of the sources to the brain, so they are taken out by id and not
        // deleted here. This has to happen while the page window is still open, since the brain
        // comes from its app.
        for (FirmwareSource* source : sources)
            brain->RemoveSource(source->GetID());
        host->DestroyWindow();
        SetFirmwareWindowView(nullptr);
        gMessageDeliveryEnabled = true;
        // Messages still queued are dropped before the page window closes, so none of them is left
        // to arrive after it or in the next test.
        DeleteAllPendingMessages();
        ClosePageWindow();
    }
    // Starts an update run over n new interfaces; answers the window.
    LXFirmwareUpdateDlg& Run(size_t n) {
        // Only the list for this run is emptied. The interfaces of earlier runs stay with the
        // brain and in sources.
        fRun.clear();
        for (size_t i = 0; i < n; ++i) {
            auto* source =
                static_cast<FirmwareSource*>(brain->AddSource(std::make_unique<FirmwareSource>(brain)));
            // Numbered over all runs, so every port name in a test is different: after a first run
            // with one interface, the next two get usb-2 and usb-3.
            const std::wstring port = L"usb-" + std::to_wstring(sources.size() + 1);
            source->SetPortRef(GPortRef(GPortRef::kPortUSB, port, port, GPortRef::kMakerVendorID, 1));
            sources.push_back(source);
            fRun.push_back(source);
        }
        EXPECT_FALSE(brain->UpdateFirmware(0, false)) << "the updates started";
        // Delivery is set on here whatever state the update left it in, so the tests go on from a
        // known one.
        gMessageDeliveryEnabled = true;
        EXPECT_NE(host->GetWindow(), nullptr);
        return *host->GetWindow();
    }
    // Every source of this run reports its title and bytes; the brain's poll hands them over.
    void Report(uint32_t total, int32_t done) {
        // The device number is the place within this run, starting at 1 each time, and not the
        // port number. done is passed on even when it exceeds total, which the five-update test
        // relies on.
        for (size_t i = 0; i < fRun.size(); ++i) {
            brain->SetProgressText(fRun[i], L"Device " + std::to_wstring(i + 1));
            brain->SetProgressMaximum(fRun[i], total);
            brain->SetProgressValue(fRun[i], done);
        }
        brain->Message(kMsgKDXFirmwarePoll, nullptr);
    }
    // The run's updates end, each interface with the newest firmware.
    void EndUpdates() {
        // Flag and version are both changed before the poll, so the brain sees finished updates
        // with firmware equal to the file's 6.1. Left at 6.0, the interfaces would still be older
        // than the file and could be offered again in a later run.
        for (FirmwareSource* source : fRun) {
            source->SetFirmwareUpdating(false);
            source->SetVersion(6.1, L"");
        }
        brain->Message(kMsgKDXFirmwarePoll, nullptr);
    }
    // Slots are numbered from 0 and their control ids are consecutive, so slot 2 is kProgressFirst
    // + 2. A missing bar answers -1.0, which no real bar can show, so the comparison fails instead
    // of matching an empty bar.
    static double Fraction(LXFirmwareUpdateDlg& window, int32_t slot) {
        auto* bar = ControlAs<Gtk::ProgressBar>(window, GFirmwareUpdateDlg::kProgressFirst + slot);
        return bar != nullptr ? bar->get_fraction() : -1.0;
    }

    GKDXBrain* brain = nullptr;
    LXFirmwareUpdateWindowHost* host = nullptr;
    DialogResponder previous;
    std::vector<FirmwareSource*> sources;
    std::vector<FirmwareSource*> fRun;
};

} // namespace

TEST_F(FirmwareWindowTest, FiveUpdatesScrollThreeRowsAtTheEndAndTheProgramGoesOn) {
    using D = GFirmwareUpdateDlg;
    LXFirmwareUpdateDlg& fw = Run(5);
    EXPECT_TRUE(fw.get_visible());
    EXPECT_EQ(fw.get_title(), "Firmware Update");
    // The window is shown without being counted as a modal dialog, which is why the menus can go
    // on refreshing below.
    EXPECT_EQ(LXMainWindow::Get()->GetModalDialogCount(), 0);
    EXPECT_FALSE(Sensitive(fw, LXDialog::kOKButtonID));
    // Before the first status the slots keep their resource texts.
    EXPECT_EQ(Text(fw, D::kStatusFirst + 3), "Waiting for the update to start.");
    // The menus go on refreshing while it shows.
    const int64_t refreshes = menus->GetMenuRefreshCount();
    window->OnMenuRefreshTick();
    EXPECT_GT(menus->GetMenuRefreshCount(), refreshes);

    // More bytes than the total: full bars.
    Report(100, 150);
    // 150 of 100 bytes would be 1.5, and the bar has to stop at 1.0. Five rows meet four slots, so
    // devices 1 to 4 show and the scroll bar appears.
    for (int32_t slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(Shown(fw, D::kStatusFirst + slot)) << slot;
        EXPECT_EQ(Text(fw, D::kStatusFirst + slot), "Device " + std::to_string(slot + 1));
        EXPECT_DOUBLE_EQ(Fraction(fw, slot), 1.0) << slot;
    }
    EXPECT_TRUE(Shown(fw, D::kScrollBar));
    Shoot("firmware_five_top");

    // Moving the bar redraws at once; its positions run from 0 to 2, and at 2 rows 3 to 5 fill
    // three slots and the fourth is hidden.
    auto* scroll = ControlAs<Gtk::VScrollbar>(fw, D::kScrollBar);
    ASSERT_NE(scroll, nullptr);
    // 9 lies beyond the range on purpose. A GTK adjustment limits the value it is given, so the
    // position read back is the last one, 2.
    scroll->get_adjustment()->set_value(9);
    EXPECT_EQ(OSGetScrollPosition(fw.GetHandle(), D::kScrollBar), 2);
    // The first slot shows the row at the scroll position: position 1 is the second row, "Device
    // 2".
    scroll->get_adjustment()->set_value(1);
    EXPECT_EQ(Text(fw, D::kStatusFirst), "Device 2");
    scroll->get_adjustment()->set_value(2);
    for (int32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Text(fw, D::kStatusFirst + slot), "Device " + std::to_string(slot + 3)) << slot;
    for (int32_t id : {D::kStatusFirst + 3, D::kProgressFirst + 3, D::kInfoFirst + 3})
        EXPECT_FALSE(Shown(fw, id)) << id;
    Shoot("firmware_five_scrolled");

    // The close box does nothing while the updates run; OK, enabled at their end, hides the fw.
    PressCloseBox(fw);
    EXPECT_TRUE(fw.get_visible());
    EndUpdates();
    EXPECT_TRUE(Sensitive(fw, LXDialog::kOKButtonID));
    // The scroll position is still 2, so the first slot keeps showing the third row after the
    // updates have ended.
    EXPECT_EQ(Text(fw, D::kStatusFirst), "Device 3") << "the rows keep their last state";
    Shoot("firmware_five_done");
    Click(fw, LXDialog::kOKButtonID);
    EXPECT_FALSE(fw.get_visible());
    EXPECT_EQ(LXMainWindow::Get()->GetModalDialogCount(), 0);
}

TEST_F(FirmwareWindowTest, OneAndFourUpdatesShowTheirSlotsWithoutAScrollBar) {
    using D = GFirmwareUpdateDlg;
    // Each count in a fw of its own.
    for (size_t n : {1u, 4u}) {
        SCOPED_TRACE(n);
        // Without this the second pass would reuse the window, and its four rows would come below
        // the one from the first pass. Five rows do not fit four slots, and the scroll bar would
        // show.
        host->DestroyWindow();
        LXFirmwareUpdateDlg& fw = Run(n);
        Report(200, 50);
        for (int32_t slot = 0; slot < 4; ++slot) {
            // With n = 1 only slot 0 is in use and slots 1 to 3 must be hidden with all three of
            // their controls; with n = 4 none is hidden. 50 of 200 bytes gives the fraction 0.25.
            const bool used = static_cast<size_t>(slot) < n;
            EXPECT_EQ(Shown(fw, D::kStatusFirst + slot), used) << slot;
            EXPECT_EQ(Shown(fw, D::kProgressFirst + slot), used) << slot;
            EXPECT_EQ(Shown(fw, D::kInfoFirst + slot), used) << slot;
            if (used)
                EXPECT_DOUBLE_EQ(Fraction(fw, slot), 0.25) << slot;
        }
        EXPECT_FALSE(Shown(fw, D::kScrollBar));
        if (n == 1)
            Shoot("firmware_one");
        // Ended before the next pass, so that its window is not destroyed in the middle of a run
        // and this interface, now at 6.1, takes no part in the next one.
        EndUpdates();
    }
}

TEST_F(FirmwareWindowTest, ASecondRunReusesTheWindowBelowTheEarlierRowsAndTheCloseBoxHidesItAtTheEnd) {
    using D = GFirmwareUpdateDlg;
    LXFirmwareUpdateDlg& first = Run(1);
    Report(100, 100);
    EndUpdates();
    PressCloseBox(first);
    EXPECT_FALSE(first.get_visible());

    LXFirmwareUpdateDlg& second = Run(2);
    // The same address shows that closing only hid the window. Its logic, and the row of the first
    // run with it, lived on.
    EXPECT_EQ(&second, &first);
    EXPECT_TRUE(second.get_visible());
    EXPECT_FALSE(Sensitive(second, LXDialog::kOKButtonID)) << "disabled again for the new run";
    // One row from the first run and two from this one. The first interface got no second row, as
    // it already has the newest firmware.
    ASSERT_EQ(second.GetLogic().GetRows().size(), 3u);
    for (size_t i = 0; i < fRun.size(); ++i)
        brain->SetProgressText(fRun[i], L"Second run " + std::to_wstring(i + 1));
    // Only the texts are set for the new rows. The first row receives nothing in this run, so
    // "Device 1" below is what it kept from the earlier one.
    brain->Message(kMsgKDXFirmwarePoll, nullptr);
    EXPECT_EQ(Text(second, D::kStatusFirst), "Device 1");
    EXPECT_EQ(Text(second, D::kStatusFirst + 1), "Second run 1");
    EXPECT_EQ(Text(second, D::kStatusFirst + 2), "Second run 2");
    EXPECT_FALSE(Shown(second, D::kStatusFirst + 3));
    EndUpdates();
    PressCloseBox(second);
    EXPECT_FALSE(second.get_visible());
}

// ---- The GPS receiver's retrieval.

namespace {

// A receiver core holding stored data that arrives in one step per kind.
class StoredCore : public GKDXGPSCore {
public:
    using GKDXGPSCore::GKDXGPSCore;
    // Each of the three calls answers 0 and leaves its out arguments alone. What the window offers
    // comes from the core's own lists, which the test fills beforehand; a kind whose list stays
    // empty has nothing to choose.
    int32_t GetWaypointData(std::wstring*, uint32_t*, uint32_t*) override { return 0; }
    int32_t GetRouteData(std::wstring*, uint32_t*, uint32_t*) override { return 0; }
    int32_t GetTrackData(std::wstring*, uint32_t*, uint32_t*) override { return 0; }
};

// The number in a name equals its index, so "Route 5" is entry 5 of the list and a chosen index
// can be matched to a row directly.
std::vector<std::wstring> Names(const wchar_t* stem, int count) {
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_wstring(i));
    return names;
}

// Supplies a ready-made choice of 11 waypoints and 6 routes and no tracks. Eleven is one more than
// the ten check rows, so the waypoints need the scroll bar while the routes do not.
class GPSWindowTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        RegisterDialogWindows();
        previous = SetDialogResponder(RunShellDialog);
        // Help clicks end in this empty opener, so no page is opened during a test. The earlier
        // opener is kept and put back in TearDown.
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
        choice.m_waypointNames = Names(L"Waypoint ", 11);
        choice.m_routeNames = Names(L"Route ", 6);
    }
    void TearDown() override {
        SetHelpPageOpener(previousOpener);
        SetDialogResponder(previous);
        DeleteAllPendingMessages();
        ClosePageWindow();
    }

    // The dialog is given a pointer to this record, so a test can also look at it from inside the
    // handler, while the window is still open.
    SGPSRetrievalChoice choice;
    DialogResponder previous;
    HelpPageOpener previousOpener;
};

using G = GGPSGarminRetrieveRemoteDataDlg;

} // namespace

TEST_F(GPSWindowTest, TheReceiversRetrievalOpensItAndSelectAllThenOKChoosesEveryWaypoint) {
    GKDXBrain* brain = app->GetKDXBrainObject();
    auto* source =
        static_cast<GKDXGPSGarminSource*>(brain->AddSource(std::make_unique<GKDXGPSGarminSource>(brain)));
    ASSERT_NE(source, nullptr);
    source->SetPortRef(GPortRef(GPortRef::kPortSerial, L"/dev/ttyS0", L"/dev/ttyS0", 0, 0));
    // The core is built with the source as its parent, filled while the test still owns it, and
    // then moved into the source, which owns it from there on.
    auto core = std::make_unique<StoredCore>(source);
    for (int i = 0; i < 11; ++i) {
        SGPSPoint point;
        // Item i is named 100 + i, so a row's text tells which item it shows: "101" is item 1 and
        // "110" is item 10, the last.
        point.m_name = std::to_wstring(100 + i);
        point.m_latitude = 45.0 + i;
        core->m_waypoints.push_back(point);
    }
    source->SetGPSCore(std::move(core));
    bool played = false;
    WhenShown<LXGPSGarminRetrieveRemoteDataDlg>([&](LXGPSGarminRetrieveRemoteDataDlg& dialog) {
        // Set to prove that the handler ran. If the window never opened, none of the checks in
        // here would be made, and only the flag would tell.
        played = true;
        EXPECT_EQ(dialog.get_title(), "Retrieve GPS Data");
        EXPECT_FALSE(Sensitive(dialog, LXDialog::kOKButtonID));
        EXPECT_FALSE(Sensitive(dialog, G::kIDRoutes)) << "nothing stored";
        EXPECT_TRUE(Shown(dialog, G::kIDScrollBar));
        EXPECT_TRUE(Shown(dialog, G::kIDHint));
        // The bar's positions run from 0 to 1: at 1 the rows show items 1 to 10.
        dialog.OnScrollBarChange(Gtk::SCROLL_END, 0);
        // Eleven items less ten rows leaves 1 as the last offset. The value handed over is 0 in
        // all three calls, so the offset follows from the kind of scroll and not from that value.
        EXPECT_EQ(dialog.GetLogic().GetScrollOffset(), 1);
        EXPECT_EQ(Text(dialog, G::kIDFirstCheckRow), "101");
        EXPECT_EQ(Text(dialog, G::kIDFirstCheckRow + 9), "110");
        // Already at the end, so a further step must not move the rows past the last item.
        dialog.OnScrollBarChange(Gtk::SCROLL_STEP_FORWARD, 0);
        EXPECT_EQ(dialog.GetLogic().GetScrollOffset(), 1);
        dialog.OnScrollBarChange(Gtk::SCROLL_STEP_BACKWARD, 0);
        EXPECT_EQ(dialog.GetLogic().GetScrollOffset(), 0);
        // The list is back at offset 0, where item 10 is out of view. The 11 values counted after
        // the retrieval therefore show that the button ticks the hidden item as well.
        Click(dialog, G::kIDSelectAll);
        EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
        Shoot("gps_waypoints_all");
        Click(dialog, LXDialog::kOKButtonID);
    });
    std::vector<STemporaryRemoteData> runs;
    std::wstring message = L"left over";
    // Opens the window and returns after the handler has clicked OK, so the flag and the runs can
    // be checked straight away.
    source->DoRetrieveRemoteData(&runs, &message);
    EXPECT_TRUE(played);
    ASSERT_EQ(runs.size(), 1u);
    // Stops the test before m_values[0] is read, which an empty list would not allow.
    ASSERT_FALSE(runs[0].m_values.empty());
    EXPECT_EQ(runs[0].m_values[0].size(), 11u) << "every waypoint";

    // The record the window answers: indexes 0 to 10, ascending.
    WhenShown<LXGPSGarminRetrieveRemoteDataDlg>([](LXGPSGarminRetrieveRemoteDataDlg& dialog) {
        Click(dialog, G::kIDSelectAll);
        Click(dialog, LXDialog::kOKButtonID);
    });
    // Called directly on the fixture's record, because the retrieval above gives back only data.
    // This way the chosen indexes and the kind can be read.
    EXPECT_TRUE(OSGPSRetrievalDialog(&choice));
    std::vector<int32_t> all(11);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(choice.m_chosen, all);
    EXPECT_EQ(choice.m_kind, SGPSRetrievalChoice::kWaypoints);
}

TEST_F(GPSWindowTest, ARouteRowLeavesOnlyItsRouteAndAKindChangeClearsTheChoice) {
    bool played = false;
    WhenShown<LXGPSGarminRetrieveRemoteDataDlg>([&](LXGPSGarminRetrieveRemoteDataDlg& dialog) {
        played = true;
        EXPECT_FALSE(Sensitive(dialog, G::kIDTracks)) << "nothing stored";
        // A waypoint ticked, then routes: the tick goes and OK with it.
        Click(dialog, G::kIDFirstCheckRow + 2);
        EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
        Click(dialog, G::kIDRoutes);
        // The kind is written to the record as soon as its button is clicked, before any OK; the
        // next test shows that the chosen indexes wait for OK.
        EXPECT_EQ(choice.m_kind, SGPSRetrievalChoice::kRoutes);
        EXPECT_FALSE(Sensitive(dialog, LXDialog::kOKButtonID));
        EXPECT_FALSE(Sensitive(dialog, G::kIDSelectAll));
        EXPECT_FALSE(Shown(dialog, G::kIDHint));
        // Waypoints use check rows and routes use radio rows, with ids of their own. A change of
        // kind has to hide one set and show the other: routes fill radio rows 0 to 5, and row 6
        // stays hidden.
        EXPECT_FALSE(Shown(dialog, G::kIDFirstCheckRow));
        EXPECT_TRUE(Shown(dialog, G::kIDFirstRadioRow + 5));
        EXPECT_FALSE(Shown(dialog, G::kIDFirstRadioRow + 6)) << "six routes";
        EXPECT_FALSE(Shown(dialog, G::kIDScrollBar));
        Click(dialog, G::kIDFirstRadioRow + 3);
        Click(dialog, G::kIDFirstRadioRow + 5);
        EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
        // The radio rows form one group, so the click on row 5 released row 3.
        EXPECT_FALSE(ControlAs<Gtk::RadioButton>(dialog, G::kIDFirstRadioRow + 3)->get_active());
        Shoot("gps_routes");
        // Back to waypoints: nothing ticked.
        Click(dialog, G::kIDWaypoints);
        EXPECT_FALSE(Sensitive(dialog, LXDialog::kOKButtonID));
        // Row 2 was ticked before the change to routes. Finding it off shows that the tick was
        // dropped and not merely hidden.
        EXPECT_FALSE(ControlAs<Gtk::CheckButton>(dialog, G::kIDFirstCheckRow + 2)->get_active());
        // The earlier pick of route 5 went with the change of kind, so the rows are clicked again
        // before OK.
        Click(dialog, G::kIDRoutes);
        Click(dialog, G::kIDFirstRadioRow + 3);
        Click(dialog, G::kIDFirstRadioRow + 5);
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(OSGPSRetrievalDialog(&choice));
    EXPECT_TRUE(played);
    EXPECT_EQ(choice.m_kind, SGPSRetrievalChoice::kRoutes);
    // Two rows were clicked, but the record holds a single index, that of the last one.
    EXPECT_EQ(choice.m_chosen, std::vector<int32_t>{5});
}

TEST_F(GPSWindowTest, NamesShowAsTheyStandAndCancelTheCloseBoxAndHelpConfirmNothing) {
    // An underscore is no mnemonic; a code that is no character shows as the replacement character.
    choice.m_waypointNames = {L"Camp_2", std::wstring(L"Lake") + wchar_t(0xD800)};
    // 7 is no valid index for two names, so the dialog could not produce it by itself. Finding it
    // unchanged afterwards shows that nothing was written.
    choice.m_chosen = {7};
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        WhenShown<LXGPSGarminRetrieveRemoteDataDlg>([closeBox](LXGPSGarminRetrieveRemoteDataDlg& dialog) {
            EXPECT_EQ(Text(dialog, G::kIDFirstCheckRow), "Camp_2");
            // EF BF BD is the UTF-8 form of U+FFFD. The lone surrogate 0xD800 has no valid UTF-8
            // form, so it is replaced and the rest of the name is kept.
            EXPECT_EQ(Text(dialog, G::kIDFirstCheckRow + 1), "Lake\xEF\xBF\xBD");
            // Two names fill rows 0 and 1. Row 2 must be hidden and greyed as well.
            EXPECT_FALSE(Shown(dialog, G::kIDFirstCheckRow + 2));
            EXPECT_FALSE(Sensitive(dialog, G::kIDFirstCheckRow + 2));
            // A row is ticked so that there is a choice to throw away; otherwise an unchanged
            // record would prove little.
            Click(dialog, G::kIDFirstCheckRow);
            Click(dialog, LXDialog::kHelpButtonID);
            EXPECT_EQ(OSLastHelpTopic(), 96u);
            // Help must leave the dialog running, or the Cancel and close-box steps below would
            // have nothing to end.
            EXPECT_TRUE(dialog.get_visible());
            if (closeBox)
                dialog.response(Gtk::RESPONSE_DELETE_EVENT);
            else
                Click(dialog, LXDialog::kCancelButtonID);
        });
        // Both ways out must answer false. The same record serves both passes, so a write in the
        // first would also show in the second.
        EXPECT_FALSE(OSGPSRetrievalDialog(&choice));
        EXPECT_EQ(choice.m_chosen, std::vector<int32_t>{7}) << "written only by OK";
    }
}
