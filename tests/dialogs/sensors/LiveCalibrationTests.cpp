// The live calibration page played through the brain's calibrate command on sources whose live
// readings the tests feed: the sensors listed, two-point and single-point fits stored for every ticked
// sensor and applied only after OK, the point checks, the start conditions, leaving the page, OK while
// calibrating, and a device unplugged during a calibration.
#include "CalibrateDialogTestSupport.h"

#include "collect/calibration/GKDXDataCalibration.h"
#include "core/OSThreads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace calibratedialog;

namespace {

using Live = GCalibrateLivePanel;

// Adds the steps of keeping a point to the shared dialog fixture. Ticks are fired by hand, so no
// test waits for the timer's period.
class LiveCalibration : public CalibrateDialogWorld {
protected:
    // The user types the known value and keeps point k while the sources read the raw values.
    void KeepPoint(GCalibrateDlg& dialog, SPlatformDialog* controls, int32_t k, const std::wstring& value,
                   const std::vector<std::pair<LiveSource*, int32_t>>& channels, double raw) {
        // The order matters: the sources are fed first, then a tick brings the readings to the
        // page, and only then is the point kept. Without the tick the point would be taken from an
        // older reading.
        for (const auto& [source, channel] : channels)
            source->Feed(channel, raw);
        // The page hands out its timer as const, and firing it needs a changeable one.
        const_cast<GKRXTimer&>(dialog.LivePanel().GetTimer()).Fire();
        Type(controls, Live::kFirstValue + k, value);
        // Typing into the store runs no handler. This call checks the new text and enables the
        // Keep button that is expected next.
        dialog.LivePanel().OnUserValueChanged(k);
        EXPECT_TRUE(Control(controls, Live::kFirstKeep + k).enabled);
        dialog.LivePanel().OnKeep(k);
    }
    // Fires one tick without feeding a new reading.
    void Tick(GCalibrateDlg& dialog) { const_cast<GKRXTimer&>(dialog.LivePanel().GetTimer()).Fire(); }
};

} // namespace

// Both sensors get the points (2, 10) and (3, 20). The slope is (20 - 10) / (3 - 2) = 10 and the
// intercept 10 - 10 * 2 = -10, so the expected coefficients are -10 and 10.
TEST_F(LiveCalibration, TwoPointsCalibrateEveryTickedSensorOnlyAfterOK) {
    GKDXSensor* own = Sensor(fA, 1);
    GKDXSensor* other = Sensor(fB, 2);
    const std::vector<double> before = own->GetCalibrationCoefficients();
    // Equal coefficients at the start let one copy serve as the reference for both sensors.
    ASSERT_EQ(other->GetCalibrationCoefficients(), before);
    // The cancelled run comes first because it must leave the sensors unchanged; after a confirmed
    // run the saved coefficients would no longer match.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        // Clears the host's counters, so the single sleep requests expected below belong to this
        // run.
        fHost.Reset();
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
            Live& live = dialog.LivePanel();
            EXPECT_EQ(live.GetSensorCount(), 2u);
            EXPECT_TRUE(Control(controls, Live::kFirstSensorCheck).checked) << "the dialog's sensor";
            EXPECT_FALSE(Control(controls, Live::kFirstSensorCheck + 1).checked);
            // Brings the sensor on the second source into the calibration; only the dialog's own
            // sensor is ticked at the start.
            live.OnSensorCheck(1);
            live.OnCalibrateNow();
            EXPECT_TRUE(live.IsCalibrating());
            EXPECT_EQ(live.GetTimer().GetState(), GKRXTimer::kRunning);
            EXPECT_EQ(live.GetTimer().GetPeriod(), 500);
            // Starting puts the sources of both ticked sensors into live reading, not just the
            // source the dialog was opened for.
            EXPECT_TRUE(fA->IsLive() && fB->IsLive());
            EXPECT_EQ(fHost.sleepPrevented, 1);
            // The start button turns into the cancel button while a calibration runs, and the
            // sensor ticks are locked so the set of sensors cannot change between points.
            EXPECT_EQ(Control(controls, Live::kCalibrateNow).text,
                      GetStringByKey(L"IDSX_CANCEL_CALIBRATION"));
            EXPECT_FALSE(Control(controls, Live::kFirstSensorCheck).enabled);

            KeepPoint(dialog, controls, 0, L"10", {{fA, 1}, {fB, 2}}, 2.0);
            EXPECT_EQ(live.GetReading(0), 2.0);
            EXPECT_EQ(live.GetReading(1), 2.0);
            EXPECT_EQ(Control(controls, Live::kFirstReadout).text,
                      L"2.00 " + GetStringByKey(L"IDSX_SENSORMAP_UNITS_VOLTS"));
            // Keeping a point closes its own field and opens the next one, so the points are taken
            // in order.
            EXPECT_TRUE(Control(controls, Live::kFirstValue + 1).enabled);
            EXPECT_FALSE(Control(controls, Live::kFirstValue).enabled);
            KeepPoint(dialog, controls, 1, L"20", {{fA, 1}, {fB, 2}}, 3.0);

            // Keeping the last point ends the calibration by itself: timer, live readings and the
            // sleep request are all given up without a further call.
            EXPECT_FALSE(live.IsCalibrating());
            EXPECT_EQ(live.GetTimer().GetState(), GKRXTimer::kStopped);
            EXPECT_FALSE(fA->IsLive() || fB->IsLive());
            EXPECT_EQ(fHost.sleepAllowed, 1);
            // A negative index becomes a huge size_t here, so at() throws instead of reading
            // outside the list.
            const SCalibrationRecord& mine = record.m_calibrationList.at(size_t(record.m_currentCalibration));
            EXPECT_EQ(mine.m_IDName, GCalibrateDlg::kSessionIDName);
            EXPECT_NEAR(mine.m_Coefficients.at(0), -10.0, 1e-9);
            EXPECT_NEAR(mine.m_Coefficients.at(1), 10.0, 1e-9);
            EXPECT_TRUE(record.m_calibrationChanged);
            // The dialog's own sensor gets its result through the calibration list; the other
            // ticked one is held in two parallel lists, where entry 0 of one belongs to entry 0 of
            // the other.
            EXPECT_EQ(record.m_otherSensors, std::vector<GKDXSensor*>{other});
            EXPECT_EQ(record.m_otherCalibrations.size(), 1u);
            // A fatal ASSERT cannot be used in a lambda that returns bool, so the script leaves by
            // hand before it would index an entry that is not there.
            if (record.m_otherCalibrations.size() != 1)
                return false;
            EXPECT_NEAR(record.m_otherCalibrations[0].m_Coefficients.at(0), -10.0, 1e-9);
            EXPECT_NEAR(record.m_otherCalibrations[0].m_Coefficients.at(1), 10.0, 1e-9);
            EXPECT_EQ(own->GetCalibrationCoefficients(), before) << "unchanged until OK";
            EXPECT_EQ(other->GetCalibrationCoefficients(), before);
            // The script's result decides whether the run ends with OK or with Cancel.
            return confirm;
        });
        for (GKDXSensor* sensor : {own, other}) {
            const std::vector<double> now = sensor->GetCalibrationCoefficients();
            if (confirm) {
                ASSERT_EQ(now.size(), 2u);
                EXPECT_NEAR(now[0], -10.0, 1e-9);
                EXPECT_NEAR(now[1], 10.0, 1e-9);
            } else {
                EXPECT_EQ(now, before);
            }
        }
    }
}

// With the slope kept, one point fixes the intercept: value minus slope times reading. For the
// point (2, 5) a slope of 10 would give 5 - 2 * 10 = -15.
TEST_F(LiveCalibration, ASinglePointMovesTheInterceptOnly) {
    GKDXSensor* sensor = Sensor(fA, 1, L"FRC");
    const std::vector<double> before = sensor->GetCalibrationCoefficients();
    ASSERT_EQ(before.size(), 2u);
    Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
        Live& live = dialog.LivePanel();
        EXPECT_TRUE(Control(controls, Live::kSinglePoint).shown);
        // The handler is called directly, so the check box has to be set first.
        Control(controls, Live::kSinglePoint).checked = true;
        live.OnSinglePointClicked();
        EXPECT_FALSE(Control(controls, Live::kFirstGroup + 1).shown);
        EXPECT_EQ(live.GetNumCalibrationPoints(), 1);
        live.OnCalibrateNow();
        // The old slope is expressed in the old units, so changing them would make the kept slope
        // wrong.
        EXPECT_FALSE(Control(controls, Live::kUnits).enabled) << "a single point keeps the units";
        KeepPoint(dialog, controls, 0, L"5", {{fA, 1}}, 2.0);
        const SCalibrationRecord& made = record.m_calibrationList.at(size_t(record.m_currentCalibration));
        EXPECT_EQ(made.m_IDName, GCalibrateDlg::kSessionIDName);
        EXPECT_DOUBLE_EQ(made.m_Coefficients.at(1), before[1]);
        EXPECT_NEAR(made.m_Coefficients.at(0), 5.0 - 2.0 * before[1], 1e-9);
        return false;
    });
}

TEST_F(LiveCalibration, OnlyLikeSensorsOnConnectedSourcesAreListed) {
    // Stays in the brain through every case, since only the sensors are deleted between them; it
    // matters when a case puts a sensor on it.
    LiveSource* offline = AddSource();
    offline->GoOffline();
    const struct {
        const char* what;
        int likeOnline;
        bool addOffline;
        bool addOtherKind;
        size_t listed;
        bool scrollBar;
    } cases[] = {
        {"alone", 0, false, false, 1, false},
        {"four of a kind", 3, false, false, 4, false},
        {"five of a kind", 4, false, false, 5, true},
        {"a like sensor offline and another kind", 0, true, true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fBrain.DeleteAllSensors();
        Sensor(fA, 1);
        // Alternates between the two sources and counts the channel up, so no channel is used
        // twice. For four extra sensors these are fB 2, fA 3, fB 4 and fA 5, beside the dialog's
        // sensor on fA 1.
        for (int i = 0; i < c.likeOnline; ++i)
            Sensor(i % 2 ? fA : fB, 2 + i);
        if (c.addOffline)
            Sensor(offline, 1);
        if (c.addOtherKind)
            Sensor(fB, 1, L"DVP"); // volts too, another kind
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord&) {
            EXPECT_EQ(dialog.LivePanel().GetSensorCount(), c.listed);
            EXPECT_EQ(Control(controls, Live::kScroll).shown, c.scrollBar);
            // A row is shown only when there is a sensor to fill it. Four sensors fit without the
            // scroll bar; the fifth is reached by scrolling.
            for (int32_t row = 0; row < Live::kRows; ++row)
                EXPECT_EQ(Control(controls, Live::kFirstSensorCheck + row).shown, size_t(row) < c.listed)
                    << row;
            if (c.scrollBar) {
                // After scrolling by one, the ticked sensor 0 is out of view and the visible rows
                // hold sensors 1 to 4, none of them ticked.
                Control(controls, Live::kScroll).scrollPosition = 1;
                dialog.LivePanel().OnScroll();
                EXPECT_FALSE(Control(controls, Live::kFirstSensorCheck).checked) << "row 0 shows sensor 1";
                EXPECT_FALSE(Control(controls, Live::kCalibrateNow).enabled) << "no ticked sensor shown";
            }
            return false;
        });
    }
}

TEST_F(LiveCalibration, TheKeepButtonWaitsForANumber) {
    Sensor(fA, 1);
    // The whole text has to be a number, so 12abc is refused although it starts with one, while a
    // sign and an exponent are accepted. The cases share one calibration, so the button must also
    // come back after a refusal.
    const struct {
        std::wstring text;
        bool keep;
    } cases[] = {{L"abc", false}, {L"12abc", false}, {L"", false}, {L"3.5", true}, {L"-2e3", true}};
    Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord&) {
        dialog.LivePanel().OnCalibrateNow();
        for (const auto& c : cases) {
            Type(controls, Live::kFirstValue, c.text);
            dialog.LivePanel().OnUserValueChanged(0);
            EXPECT_EQ(Control(controls, Live::kFirstKeep).enabled, c.keep) << c.text;
        }
        return false;
    });
}

TEST_F(LiveCalibration, PointsTheEquationRefusesCancelTheCalibration) {
    Sensor(fA, 1);
    const struct {
        const char* what;
        // The first point is read at 2.0. A second reading of 2.0 leaves a difference of 0 to
        // divide by, so no slope exists.
        double secondReading;
        // An empty message means that the text is not compared; that one box appears is still
        // checked.
        std::wstring message;
    } cases[] = {
        {"the same reading twice", 2.0, L""}, // the equation's own text, with its least difference
        {"a reading that is no number", std::nan(""), GetStringByKey(L"IDSX_CALIBRATION_ERROR_NAN")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fHost.Reset();
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
            // Taken before the start, to show afterwards that the refused fit added no entry.
            const size_t entries = record.m_calibrationList.size();
            const std::wstring units = Control(controls, Live::kUnits).text;
            dialog.LivePanel().OnCalibrateNow();
            // Typed once the calibration is running, so that putting the old units back can be
            // seen.
            Type(controls, Live::kUnits, L"mV");
            // Has to exist before the points are kept, because the message comes up inside the
            // second OnKeep.
            StScriptMessageBoxes boxes;
            KeepPoint(dialog, controls, 0, L"10", {{fA, 1}}, 2.0);
            // KeepPoint expects an enabled Keep button here too: the button depends on the typed
            // value, and the bad reading is refused only when the fit is made.
            KeepPoint(dialog, controls, 1, L"20", {{fA, 1}}, c.secondReading);
            EXPECT_EQ(boxes.Requests().size(), 1u);
            if (!c.message.empty() && !boxes.Requests().empty())
                EXPECT_EQ(boxes.Requests()[0].message, c.message);
            EXPECT_FALSE(dialog.LivePanel().IsCalibrating());
            EXPECT_EQ(fHost.sleepAllowed, 1);
            EXPECT_EQ(Control(controls, Live::kUnits).text, units) << "the units as they were";
            for (int32_t k = 0; k < Live::kMaxPoints; ++k)
                EXPECT_TRUE(Control(controls, Live::kFirstValue + k).text.empty());
            EXPECT_EQ(record.m_calibrationList.size(), entries);
            EXPECT_FALSE(record.m_calibrationChanged);
            return false;
        });
    }
}

// A refused start must leave no trace: one message, no running calibration and no request to keep
// the computer awake.
TEST_F(LiveCalibration, ACalibrationStartsOnlyOnAnOpenIdleSource) {
    const struct {
        const char* what;
        const wchar_t* sensor;
        bool closeDevice;
        std::wstring message;
    } cases[] = {
        {"no live calibration for the sensor", L"MD", false,
         GetStringByKey(L"IDSX_LIVE_CALIBRATION_NOT_SUPPORTED")},
        {"a closed device", L"Voltage10V", true,
         GetStringByKey(L"IDSX_CALIBRATION_NEEDS_OPEN_NON_COLLECTING_SOURCE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fBrain.DeleteAllSensors();
        Sensor(fA, 1, c.sensor);
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog*, SCalibrateDlgRecord&) {
            // Closed with the dialog already open, so the condition has to be checked when the
            // button is pressed and not just when the page is set up.
            if (c.closeDevice)
                fA->CloseDevice();
            StScriptMessageBoxes boxes;
            dialog.LivePanel().OnCalibrateNow();
            EXPECT_FALSE(dialog.LivePanel().IsCalibrating());
            EXPECT_EQ(fHost.sleepPrevented, 0);
            EXPECT_EQ(boxes.Requests().size(), 1u);
            if (!boxes.Requests().empty())
                EXPECT_EQ(boxes.Requests()[0].message, c.message);
            return false;
        });
        // The same source serves the next case, which needs it open again.
        fA->ReopenDevice();
    }
}

// Covers three ways out of a running calibration. Changing the page ends it without a question,
// while OK asks first and closes the dialog only when the user chooses to stop.
TEST_F(LiveCalibration, LeavingThePageOrConfirmingEndsTheCalibration) {
    Sensor(fA, 1);
    const struct {
        const char* what;
        int leave; // 0 another page, 1 OK and go on calibrating, 2 OK and stop
        bool stillCalibrating;
        bool closes;
    } cases[] = {
        {"another page", 0, false, false},
        {"OK, then go on calibrating", 1, true, false},
        {"OK, then stop", 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fHost.Reset();
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog*, SCalibrateDlgRecord&) {
            dialog.LivePanel().OnCalibrateNow();
            EXPECT_TRUE(dialog.LivePanel().IsCalibrating());
            if (c.leave == 0) {
                dialog.OnPageChanged(kCalibratePageEquation);
            } else {
                StScriptMessageBoxes boxes({c.leave == 1 ? -8 : -9}); // Yes (-8): go on; No (-9): stop
                EXPECT_EQ(dialog.OnOK(), c.closes);
                EXPECT_EQ(boxes.Requests().size(), 1u);
            }
            // Calibration, live reading and sleep request have to agree: either all three go on or
            // all three are ended.
            EXPECT_EQ(dialog.LivePanel().IsCalibrating(), c.stillCalibrating);
            EXPECT_EQ(fA->IsLive(), c.stillCalibrating);
            EXPECT_EQ(fHost.sleepAllowed, c.stillCalibrating ? 0 : 1);
            return false;
        });
        // Checked after the dialog is gone. In the go-on case nothing was released inside the
        // script, so closing the dialog has to release it: one request, one release.
        EXPECT_EQ(fHost.sleepPrevented, fHost.sleepAllowed) << "the request is released by the end";
    }
}

TEST_F(LiveCalibration, ADeviceUnpluggedMeanwhileStopsTheCalibrationOnce) {
    const struct {
        const char* what;
        bool ownSensor; // the dialog's own sensor goes, else the other ticked one
        bool wholeSource;
        // Losing the dialog's own sensor empties the list even though the other sensor is still
        // connected; losing the other one leaves one row.
        size_t listedAfter;
    } cases[] = {
        {"the other sensor", false, false, 1},
        {"the other sensor's interface", false, true, 1},
        {"the dialog's sensor", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fBrain.DeleteAllSensors();
        fHost.Reset();
        // A new source for each case, as one of the cases removes it from the brain.
        LiveSource* gone = AddSource();
        GKDXSensor* own = Sensor(fA, 1);
        Sensor(gone, 2);
        const std::vector<double> before = own->GetCalibrationCoefficients();
        // Collects assertions raised while sensors and sources disappear; the count must still be
        // 0 after the dialog has closed.
        StRecordAssertions assertions;
        StScriptMessageBoxes afterwards; // the brain tells of the dialog's sensor gone
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
            Live& live = dialog.LivePanel();
            live.OnSensorCheck(1);
            live.OnCalibrateNow();
            // One of the two points is already kept when the device goes, so there is a
            // half-finished result to throw away.
            KeepPoint(dialog, controls, 0, L"10", {{fA, 1}, {gone, 2}}, 2.0);
            // Separate from the outer recorder, so only messages raised during the script are
            // counted here.
            StScriptMessageBoxes boxes;
            if (c.ownSensor)
                fBrain.DeleteSensorInChannel(fA->GetID(), 1);
            else if (c.wholeSource)
                fBrain.RemoveSource(gone->GetID());
            else
                fBrain.DeleteSensorInChannel(gone->GetID(), 2);
            // The loss is noticed on a tick. The second one checks that the user is not told
            // twice.
            Tick(dialog);
            Tick(dialog);
            EXPECT_EQ(boxes.Requests().size(), 1u);
            if (!boxes.Requests().empty())
                EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_LIVE_CAL_DEVICE_GONE"));
            EXPECT_FALSE(live.IsCalibrating());
            EXPECT_NE(live.GetTimer().GetState(), GKRXTimer::kRunning);
            EXPECT_EQ(fHost.sleepAllowed, 1);
            EXPECT_EQ(live.GetSensorCount(), c.listedAfter);
            EXPECT_TRUE(record.m_otherSensors.empty());
            EXPECT_FALSE(record.m_calibrationChanged);
            live.OnKeep(1); // a late click changes nothing
            EXPECT_TRUE(record.m_otherSensors.empty());
            // Confirms the dialog, so the unchanged coefficients below show that even OK has
            // nothing to apply.
            return true;
        });
        EXPECT_EQ(assertions.Count(), 0u);
        // When the dialog's own sensor was deleted, this pointer is no longer valid and must not
        // be read.
        if (!c.ownSensor)
            EXPECT_EQ(own->GetCalibrationCoefficients(), before);
    }
}

TEST_F(LiveCalibration, ASteinhartHartCalibrationNeedsATemperatureUnit) {
    Sensor(fA, 1, L"TMP"); // a thermistor: three points
    const struct {
        const char* what;
        std::wstring units;
        bool stored;
    } cases[] = {
        {"degrees Celsius", GetStringByKey(L"IDSX_CELSIUS_SHORT"), true},
        {"volts", L"V", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
            EXPECT_EQ(dialog.LivePanel().GetNumCalibrationPoints(), 3);
            EXPECT_TRUE(Control(controls, Live::kFirstGroup + 2).shown);
            dialog.LivePanel().OnCalibrateNow();
            // With several points the units stay editable during the calibration; they are judged
            // when the last point is kept.
            Type(controls, Live::kUnits, c.units);
            StScriptMessageBoxes boxes;
            KeepPoint(dialog, controls, 0, L"0", {{fA, 1}}, 3.42);
            KeepPoint(dialog, controls, 1, L"25", {{fA, 1}}, 2.0);
            KeepPoint(dialog, controls, 2, L"50", {{fA, 1}}, 0.97);
            // The calibration ends in both cases; a refusal of the units does not leave it
            // running.
            EXPECT_FALSE(dialog.LivePanel().IsCalibrating());
            const bool stored = record.m_calibrationChanged;
            EXPECT_EQ(stored, c.stored);
            if (c.stored) {
                EXPECT_TRUE(boxes.Requests().empty());
                EXPECT_EQ(record.m_calibrationList.at(size_t(record.m_currentCalibration)).m_IDName,
                          GCalibrateDlg::kSessionIDName);
            } else {
                EXPECT_EQ(boxes.Requests().size(), 1u);
                if (!boxes.Requests().empty())
                    EXPECT_EQ(boxes.Requests()[0].message,
                              GetStringByKey(L"IDSX_SMART_SENSOR_CALIB_TEMP_UNITS_BAD"));
                // The refusal puts the focus on the units field, which is the entry the user has
                // to correct.
                EXPECT_EQ(OSFocusedControl(controls), Live::kUnits);
            }
            // Cancels, so the second case starts from a sensor that the first has not changed.
            return false;
        });
    }
}
