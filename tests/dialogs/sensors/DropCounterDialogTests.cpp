// The drop-counter calibration dialog logic, played through the brain's calibrate command on a source
// that counts drops.

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SDropCounterCalibration.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "dialogs/sensors/GCalibrateDropCounterDlg.h"

#include "CatalogueSensor.h"
#include "DropCounterSource.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using T = GCalibrateDropCounterDlg;

// Plays one dialog run per Calibrate call on a sensor in channel 3 of a drop-counting source. The
// dialog works on a control store instead of a window, so a test edits control states and calls
// the handlers itself.
class DropCounterDialog : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // Strings and sensor map are loaded only when a lookup finds them absent, so later tests
        // in the same process do not load them again.
        if (!FindStringByKey(L"IDSX_CALIBDROP_0", text))
            OSInitResourceStrings();
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        // The brain takes ownership of the source; fSource is only borrowed and ends with the
        // brain's copy.
        fSource =
            static_cast<DropCounterSource*>(fBrain.AddSource(std::make_unique<DropCounterSource>(&fBrain)));
        fSource->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"usb", GPortRef::kMakerVendorID, 5));
        fSensor = fBrain.AddSensor(CatalogueSensor(L"KDC", fSource->GetID(), 3));
        // A known mode, so that a test can check that an automatic count leaves the collection
        // mode as it found it.
        fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeTime;
    }
    void TearDown() override {
        // Ends a count that a failed test left running, while its sensor still exists.
        fBrain.StopDropCounterCalibration();
        fBrain.DeleteAllSensors();
    }
    // Runs the calibrate command; the user acts on the dialog, then presses OK (when ok).
    bool Calibrate(const std::function<void(GCalibrateDropCounterDlg&, SPlatformDialog*)>& act,
                   bool ok = true) {
        // Stays false when the dialog is never requested, is cancelled or refuses OK, so a false
        // result alone does not tell these apart.
        bool accepted = false;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name != "OSCalibrateDropCounterDialog")
                return false;
            // Declared before the dialog and so destroyed after it, because the dialog is
            // initialized with this raw pointer.
            std::unique_ptr<SPlatformDialog, void (*)(SPlatformDialog*)> store(OSNewDialogStore(),
                                                                               OSDeleteDialogStore);
            // Relies on the ids from kStep0 to kStart being consecutive; the OK button is added on
            // its own.
            for (int32_t id = T::kStep0; id <= T::kStart; ++id)
                OSAddControl(store.get(), id, EControlKind::kText);
            OSAddControl(store.get(), T::kOKButton, EControlKind::kButton);
            GCalibrateDropCounterDlg dlg;
            dlg.Initialize(store.get(), std::any_cast<SDropCounterCalibration*>(record));
            // Read before the user's part, which may type over this field.
            fOpened = OSControlState(store.get(), T::kDropsPerML)->text;
            act(dlg, store.get());
            // Read after the user's part but before OK or Cancel, so the values show what the
            // edits alone led to.
            fOKEnabled = OSControlState(store.get(), T::kOKButton)->enabled;
            fRateShown = OSControlState(store.get(), T::kReportRate)->text;
            if (!ok) {
                dlg.OnCancel();
                return false;
            }
            accepted = dlg.OnOK();
            return accepted;
        });
        SourceChannel channel{fSource->GetID(), 3};
        fBrain.Message(kMsgKDXCalibrateSensor, &channel);
        return accepted;
    }
    double DropsPerVolume() const { return fSensor->GetCalibrationCoefficients().at(1); }
    // Changes the text only; the caller must run the matching changed handler afterwards.
    static void Type(SPlatformDialog* store, int32_t id, const std::wstring& text) {
        OSControlState(store, id)->text = text;
    }

    // Members are destroyed in reverse order, so the brain goes before the application it was
    // given as parent.
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    DropCounterSource* fSource = nullptr;
    GKDXSensor* fSensor = nullptr;
    std::wstring fOpened;
    std::wstring fRateShown;
    bool fOKEnabled = false;
};

} // namespace

TEST_F(DropCounterDialog, ManualRatesMustBePositive) {
    struct Case {
        const wchar_t* typed;
        bool ok;
    } cases[] = {{L"0", false}, {L"-3", false}, {L"12abc", false}, {L"", false}, {L"18.5", true}};
    // Computed once for the whole loop. That holds because the four refused entries leave the rate
    // alone and 18.5 comes last; a case added after it would open with the new rate.
    const std::wstring current = FormatNumberWithPrecision(DropsPerVolume(), 2, true);
    for (const Case& c : cases) {
        // The length of the typed text tells the cases apart: 1, 2, 5, 0 and 4.
        SCOPED_TRACE(std::wstring(c.typed).size());
        const double before = DropsPerVolume();
        const bool accepted = Calibrate([&](GCalibrateDropCounterDlg& dlg, SPlatformDialog* store) {
            Type(store, T::kDropsPerML, c.typed);
            dlg.OnDropsPerMLChanged();
        });
        // Calibrate calls OnOK even when the button is disabled, so the button state and the
        // refusal are checked separately.
        EXPECT_EQ(fOKEnabled, c.ok);
        EXPECT_EQ(accepted, c.ok);
        EXPECT_EQ(DropsPerVolume(), c.ok ? 18.5 : before);
        EXPECT_EQ(fOpened, current) << "the current rate, two places";
    }
}

TEST_F(DropCounterDialog, FortyDropsInTwoMillilitresAcrossTicksAndABusyLock) {
    const bool accepted = Calibrate([&](GCalibrateDropCounterDlg& dlg, SPlatformDialog* store) {
        // No click happens here, so the test sets both radio states itself before it runs the
        // handler.
        OSControlState(store, T::kManual)->checked = false;
        OSControlState(store, T::kAutomatic)->checked = true;
        dlg.OnAutomatic();
        EXPECT_FALSE(OSControlState(store, T::kOKButton)->enabled);
        dlg.OnStart();
        EXPECT_TRUE(fBrain.IsCalibratingDropCounter());
        EXPECT_EQ(dlg.GetTimer().GetState(), GKRXTimer::kRunning);
        fSource->Drop(15);
        // Sends the timer's own message to its target, which also checks that the timer is wired
        // to the dialog; the later ticks call OnTimer directly.
        dlg.GetTimer().GetTarget()->Message(dlg.GetTimer().GetMessage(), nullptr);
        // The worker holds the drops while a tick comes: they wait for the next one.
        fSource->Drop(10);
        std::atomic<bool> held{false};
        std::atomic<bool> release{false};
        GKDXCollectHandler* handler = fSource->GetCollectHandler(0);
        std::thread worker([&] {
            ASSERT_TRUE(handler->LockSharedData(100));
            held = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            handler->UnlockSharedData();
        });
        // The tick must not come before the worker really has the lock, or it would count the 10
        // drops.
        while (!held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The lock is released only after this call returns, so the tick has to give up instead of
        // waiting for it. The count stays at 15.
        dlg.OnTimer();
        EXPECT_EQ(dlg.GetDropCount(), 15u);
        release = true;
        worker.join();
        fSource->Drop(15);
        // Picks up the 10 waiting drops and the 15 new ones: 15 + 25 = 40, and 40 drops in 2 mL
        // give 20.00 drops/mL.
        dlg.OnTimer();
        dlg.OnTimer(); // nothing new: nothing counted twice
        EXPECT_EQ(dlg.GetDropCount(), 40u);
        Type(store, T::kVolume, L"2");
        dlg.OnVolumeChanged();
        EXPECT_EQ(OSControlState(store, T::kReportDrops)->text, L"Drops: 40");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(fRateShown, L"Drops/mL: 20.00");
    EXPECT_EQ(DropsPerVolume(), 20.0);
    EXPECT_FALSE(fBrain.IsCalibratingDropCounter());
    EXPECT_EQ(fBrain.GetCollectionRecord().m_collectionMode, GCollectionRecord::kModeTime);
}

TEST_F(DropCounterDialog, AModeSwitchEndsTheCountAndAGoneDeviceStopsIt) {
    Calibrate(
        [&](GCalibrateDropCounterDlg& dlg, SPlatformDialog* store) {
            OSControlState(store, T::kManual)->checked = false;
            OSControlState(store, T::kAutomatic)->checked = true;
            dlg.OnAutomatic();
            dlg.OnStart();
            fSource->Drop(7);
            dlg.OnTimer();
            EXPECT_EQ(dlg.GetDropCount(), 7u);
            dlg.OnManual();
            EXPECT_EQ(dlg.GetDropCount(), 0u);
            EXPECT_FALSE(fBrain.IsCalibratingDropCounter());
            EXPECT_NE(dlg.GetTimer().GetState(), GKRXTimer::kRunning);
        },
        false);

    StScriptMessageBoxes boxes;
    const bool accepted = Calibrate([&](GCalibrateDropCounterDlg& dlg, SPlatformDialog* store) {
        OSControlState(store, T::kManual)->checked = false;
        OSControlState(store, T::kAutomatic)->checked = true;
        dlg.OnAutomatic();
        dlg.OnStart();
        fSource->Drop(9);
        dlg.OnTimer();
        // The sensor goes before its source, and fSource is cleared because the brain no longer
        // keeps what it points to.
        fBrain.DeleteAllSensors();
        fBrain.RemoveSource(fSource->GetID());
        fSource = nullptr;
        // Two ticks after the loss, yet just one message is expected below: the first tick has to
        // stop the count for good.
        dlg.OnTimer();
        dlg.OnTimer();
        EXPECT_NE(dlg.GetTimer().GetState(), GKRXTimer::kRunning);
        EXPECT_EQ(dlg.GetDropCount(), 0u);
        EXPECT_FALSE(OSControlState(store, T::kAutomatic)->enabled);
        // A valid volume does not help, since the count is back at 0 and gives no rate; OK is
        // refused.
        Type(store, T::kVolume, L"2");
        dlg.OnVolumeChanged();
    });
    EXPECT_FALSE(accepted);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_DROP_COUNTER_SOURCE_GONE"));
}
