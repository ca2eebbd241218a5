#pragma once
// The calibration dialog's tests: a control store with every control of its pages, a responder that
// plays the user through the dialog's logic on the brain's record, a source whose live readings a test
// feeds, and the world they run in (texts, catalogue, brain, latest run, a host that counts the
// keep-awake requests).

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "dialogs/sensors/GCalibrateDlg.h"

#include "CatalogueSensor.h"
#include "LiveReadoutSource.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

// Kept in a namespace of their own: other dialog tests have helpers of the same names.
namespace calibratedialog {

// Every control of the information, live and equation pages, and the dialog's buttons.
inline SPlatformDialog* NewCalibrateDialogStore() {
    using Info = GCalibrateSensorInfoPanel;
    using Live = GCalibrateLivePanel;
    using Eqn = GCalibrateEquationPanel;
    SPlatformDialog* dialog = OSNewDialogStore();
    for (int32_t id : std::initializer_list<int32_t>{
             Info::kSensorName, Info::kCalibrationsCaption, Info::kInfoText, Live::kSensorName, Live::kUnits,
             Eqn::kSensorName, Eqn::kEquationNotes, Eqn::kUnitsLabel, Eqn::kUnits, Eqn::kApplyExplanation})
        OSAddControl(dialog, id, EControlKind::kText);
    for (int32_t id :
         std::initializer_list<int32_t>{Info::kCalibrations, Live::kCalibrations, Eqn::kCalibrations})
        OSAddControl(dialog, id, EControlKind::kPopup);
    for (int32_t id : std::initializer_list<int32_t>{Info::kLink, Info::kAdvanced, Live::kInsertSymbol,
                                                     Live::kCalibrateNow, Eqn::kInsertSymbol, Eqn::kApply,
                                                     int32_t(10000), int32_t(10001), int32_t(2153)})
        OSAddControl(dialog, id, EControlKind::kButton);
    OSAddControl(dialog, Live::kSinglePoint, EControlKind::kTriState);
    OSAddControl(dialog, Live::kScroll, EControlKind::kScrollBar);
    for (int32_t row = 0; row < Live::kRows; ++row) {
        OSAddControl(dialog, Live::kFirstSensorCheck + row, EControlKind::kTriState);
        OSAddControl(dialog, Live::kFirstReadout + row, EControlKind::kText);
    }
    for (int32_t k = 0; k < Live::kMaxPoints; ++k) {
        for (int32_t id : std::initializer_list<int32_t>{Live::kFirstGroup + k, Live::kFirstPrompt + k,
                                                         Live::kFirstValue + k, Live::kFirstValueUnits + k})
            OSAddControl(dialog, id, EControlKind::kText);
        OSAddControl(dialog, Live::kFirstKeep + k, EControlKind::kButton);
    }
    for (int32_t i = 0; i < Eqn::kMaxCoefficients; ++i) {
        OSAddControl(dialog, Eqn::kFirstCoefficientLabel + i, EControlKind::kText);
        OSAddControl(dialog, Eqn::kFirstCoefficientEdit + i, EControlKind::kText);
    }
    return dialog;
}

// What the user does in the dialog; true for OK, false for Cancel.
using CalibrateScript =
    std::function<bool(GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record)>;

// Plays the calibration dialog as its window would: the logic on a fresh store, the script, then OK
// (which may keep the dialog open: the answer is then Cancel) or Cancel.
inline DialogResponder PlayCalibrateDialog(CalibrateScript script) {
    return [script](const std::string& name, std::any record) {
        if (name != kCalibrateDialogName)
            return false;
        auto* data = std::any_cast<SCalibrateDlgRecord*>(record);
        SPlatformDialog* controls = NewCalibrateDialogStore();
        bool confirmed = false;
        {
            GCalibrateDlg dialog(*data, GetStringByKey(L"IDSX_CALIBRATION_DIALOG_TITLE"));
            dialog.Initialize(controls);
            confirmed = script(dialog, controls, *data) && dialog.OnOK();
            if (!confirmed)
                dialog.OnCancel();
        }
        OSDeleteDialogStore(controls);
        return confirmed;
    };
}

// A connected source with an open device whose live readouts a test feeds channel by channel.
class LiveSource : public LiveReadoutSource {
public:
    using LiveReadoutSource::LiveReadoutSource;
    // The raw reading the worker would leave for the channel.
    void Feed(int32_t channel, double raw) { ASSERT_TRUE(LiveReadoutSource::Feed(channel, {raw})); }
};

// Counts the keep-awake requests and the document's modified marks.
class CalibrateHost : public GCollectHost {
public:
    void PreventSleep() override { ++sleepPrevented; }
    void AllowSleep() override { ++sleepAllowed; }
    void SetDocumentModified() override { ++modified; }
    void Reset() { sleepPrevented = sleepAllowed = modified = 0; }
    int sleepPrevented = 0;
    int sleepAllowed = 0;
    int modified = 0;
};

class CalibrateDialogWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fPrefsExisted = AppPrefsExist();
        SetAppPrefsExist(true); // units compare in the user's locale
        fPreviousHost = SetCollectHost(&fHost);
        fBrain.FindOrCreateLatestDataSet();
        fA = AddSource();
        fB = AddSource();
    }
    void TearDown() override {
        fBrain.DeleteAllSensors();
        SetCollectHost(fPreviousHost);
        SetAppPrefsExist(fPrefsExisted);
        DeleteAllPendingMessages();
    }
    LiveSource* AddSource() {
        return static_cast<LiveSource*>(fBrain.AddSource(std::make_unique<LiveSource>(&fBrain)));
    }
    GKDXSensor* Sensor(const LiveSource* source, int32_t channel, const wchar_t* idName = L"Voltage10V") {
        return fBrain.AddSensor(CatalogueSensor(idName, source->GetID(), channel));
    }
    // Runs the brain's calibrate command (message 331, 332 or 333) on the channel with the script.
    void Calibrate(const LiveSource* source, int32_t channel, CalibrateScript script,
                   int32_t message = kMsgKDXCalibrateSensor) {
        StScriptDialogs dialogs(PlayCalibrateDialog(std::move(script)));
        SourceChannel place{source->GetID(), channel};
        fBrain.Message(message, &place);
    }

    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    CalibrateHost fHost;
    GCollectHost* fPreviousHost = nullptr;
    bool fPrefsExisted = false;
    LiveSource* fA = nullptr;
    LiveSource* fB = nullptr;
};

inline SControlState& Control(SPlatformDialog* dialog, int32_t id) {
    return *OSControlState(dialog, id);
}

// The user types into a text entry (the change handler is the caller's to run).
inline void Type(SPlatformDialog* dialog, int32_t id, const std::wstring& text) {
    Control(dialog, id).text = text;
}

} // namespace calibratedialog
