#pragma once
// What the whole-run tests of the device families share: the settings of a time-based run, the ticks
// that move the test's clock and deliver the 30 ms display tick while the collect thread runs, a
// column's values, the time column's stamps, and the checks on a run whose device was lost mid-run.
#include "TestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A time-based run of deltaT over the duration in seconds, sampled at 0, without trigger, repeats or
// continuing.
inline void SetTimeBasedRun(GKDXBrain& brain, double deltaT, double duration) {
    GCollectionRecord& record = brain.GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeTime;
    record.m_timeUnit = 1;
    record.SetDeltaT(deltaT);
    record.m_bSampleAtZero = true;
    record.m_bTriggerEnabled = false;
    record.m_bRepeat = false;
    record.m_bContinuous = false;
    record.m_maxDuration = duration;
    record.m_numSamples = static_cast<uint32_t>(std::llround(duration / deltaT)) + 1;
}

// Ticks while the run goes, for at most limitSeconds of wall time: before each tick, beforeTick (given
// the tick's number, from 0) may end the ticks by answering false; a tick moves the test's clock with
// advance, gives the workers pauseMilliseconds, then delivers the 30 ms display tick and the messages
// it posted. With expectEnd, a run still going when the time is up (and no hook ended the ticks) fails
// the test.
inline void CollectTicks(GKDXBrain& brain, const std::function<void()>& advance, int32_t limitSeconds,
                         const std::function<bool(int32_t)>& beforeTick = nullptr,
                         int32_t pauseMilliseconds = 1, bool expectEnd = true) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    for (int32_t tick = 0; brain.IsCollecting() && std::chrono::steady_clock::now() < end; ++tick) {
        if (beforeTick && !beforeTick(tick))
            return;
        advance();
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
        brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
        DeliverAllPendingMessages();
    }
    if (expectEnd)
        EXPECT_FALSE(brain.IsCollecting()) << "the run did not end in time";
}

// The values of the latest run's column, row by row (NaN where a cell has none); empty when the run
// has no such column.
inline std::vector<double> ColumnValues(GKDXBrain& brain, uint32_t columnID) {
    std::vector<double> values;
    if (GColumn* column = brain.FindOrCreateLatestDataSet()->GetColumn(columnID))
        for (uint32_t r = 0; r < column->GetNumRows(); ++r) {
            double value = NAN;
            column->GetValue(r, value, true);
            values.push_back(value);
        }
    return values;
}

// The latest run's time column has the rows, every stride-th stamped r * period.
inline void ExpectTimeStamps(GKDXBrain& brain, int64_t rows, double period, uint32_t stride) {
    GDataSet* latest = brain.FindOrCreateLatestDataSet();
    GColumn* time = latest->GetColumn(latest->GetTimeColumnID());
    ASSERT_NE(time, nullptr);
    ASSERT_EQ(time->GetNumRows(), static_cast<size_t>(rows));
    for (uint32_t r = 0; r < time->GetNumRows(); r += stride) {
        double t = -1;
        ASSERT_TRUE(time->GetValue(r, t, true));
        EXPECT_NEAR(t, r * period, 1e-9) << "row " << r;
    }
}

// The source is on its device's line still (its loss not yet handled).
inline bool IsOnline(GKDXBrain& brain, uint32_t sourceID) {
    const GKDXSource* source = brain.GetSourceByID(sourceID);
    return source != nullptr && source->GetPortType() != GPortRef::kPortOffline;
}

// A device whose lost source is kept for its return (from its Connect menu, or plugged in again): the
// source lost mid-run stays, offline, with its sensors, and the one notice of the run's end names it.
inline void ExpectKeptOfflineWithNotice(GKDXBrain& brain, uint32_t sourceID,
                                        const StScriptMessageBoxes& boxes, const std::wstring& description,
                                        const char* why) {
    ASSERT_NE(brain.GetSourceByID(sourceID), nullptr) << why;
    EXPECT_FALSE(IsOnline(brain, sourceID)) << why;
    EXPECT_FALSE(brain.GetSensorPtrVector(std::wstring(), sourceID).empty()) << why;
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(description), std::wstring::npos);
}

// The source lost mid-run is let go and the one notice of the run's end names it.
inline void ExpectLetGoWithNotice(GKDXBrain& brain, uint32_t sourceID, const StScriptMessageBoxes& boxes,
                                  const std::wstring& description, const char* why) {
    EXPECT_EQ(brain.GetSourceByID(sourceID), nullptr) << why;
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(description), std::wstring::npos);
}
