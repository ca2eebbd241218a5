// The older interface's real-time handler without its worker: what a prepare sends and sets up (the
// device period with averaging and motion detectors), the refusal on a lost device, and the rows a
// retrieval round makes of the records (calibration by column, blank rows for gaps).
#include "collect/multichannel/GKDXCollectHandlerRT.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"

#include <cmath>

#include "TessaroHandlerFixture.h"
#include "collect/framework/RunThreadTestSupport.h"

#include "devices/GKDXInputStreamBinaryConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A source whose averaging asks for a fixed number of readings a point.
class AveragingTessaroSource : public TessaroTestSource {
public:
    using TessaroTestSource::TessaroTestSource;
    // The count is the same for every interval, so the tests can tell a reduced count (3) from the
    // one asked for (10).
    int32_t GetEventsOversampleCount(double /*value*/) const override { return 10; }
};

// The record of two 12-bit readings and a time increment in 0.1 ms ticks.
std::string Record(uint32_t first, uint32_t second, uint32_t ticks) {
    // A reading fills the upper 12 bits of a big-endian word: 100 becomes 1600, bytes 0x06 and
    // 0x40. It must stay below 4096 or its top bits are lost. The increment has four bytes of
    // which two are filled, and 40 ticks are 4 ms, one period at 0.004 s.
    const uint32_t a = first << 4, b = second << 4;
    const char bytes[] = {static_cast<char>(a >> 8),
                          static_cast<char>(a & 0xFF),
                          static_cast<char>(b >> 8),
                          static_cast<char>(b & 0xFF),
                          0,
                          0,
                          static_cast<char>(ticks >> 8),
                          static_cast<char>(ticks & 0xFF)};
    // The size is given because the record holds zero bytes, at which a string built from the
    // pointer alone would end.
    return std::string(bytes, sizeof bytes);
}

// The tests call the handler's steps themselves on a scripted device, so what a round takes in is
// just what was pushed before it.
class TessaroHandlerRTTest : public TessaroHandlerFixture {
protected:
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function. Without this check the
        // handler could be built on a null source.
        if (HasFatalFailure())
            return;
        fHandler = std::make_unique<GKDXCollectHandlerRT>(fSource);
    }
    void TearDown() override {
        // The handler was built on fSource, so it goes while the source still exists.
        fHandler.reset();
        TessaroHandlerFixture::TearDown();
    }
    // A source that averages 10 readings a point (the one of SetUp goes).
    void OpenAveragingSource() {
        // The same order as in TearDown: first the handler, then the source it was built on.
        fHandler.reset();
        if (fSource != nullptr)
            fBrain.DestroyKDXSource(fSource->GetID(), false);
        auto device = std::make_unique<TessaroTestDevice>(&fClock);
        // The plain pointer is taken before the move below, which leaves the unique_ptr empty. The
        // source owns the device from then on.
        fDevice = device.get();
        fSource = static_cast<TessaroTestSource*>(
            fBrain.AddSource(std::make_unique<AveragingTessaroSource>(&fBrain, std::move(device))));
        const GPortRef port(GPortRef::kPortUSB, L"tessaro-a", L"tessaro-a", GPortRef::kMakerVendorID, 1);
        fSource->SetPortRef(port);
        fSource->OpenDevice(port);
        fHandler = std::make_unique<GKDXCollectHandlerRT>(fSource);
    }
    // A sensor without a record and a record without rows both give an empty list, so the tests
    // check the size before they index.
    std::vector<double> Shared(const GKDXSensor* sensor) {
        SSharedColumnData* record = nullptr;
        return fHandler->GetSharedDataForSensor(sensor, &record) ? record->m_values : std::vector<double>{};
    }
    // The time column is the first shared record. at() throws if there is none.
    std::vector<double> SharedTime() { return fHandler->GetSharedData().at(0).m_values; }
    std::unique_ptr<GKDXCollectHandlerRT> fHandler;
};

} // namespace

TEST_F(TessaroHandlerRTTest, ALostDeviceRefusesThePrepareAndNothingIsSent) {
    struct Case {
        const char* what;
        bool offline;
    };
    // Each way of losing the device is tried alone: an empty port reference with the device left
    // open, and a closed device with its port reference kept.
    for (const Case& c : {Case{"offline port", true}, Case{"closed device", false}}) {
        SCOPED_TRACE(c.what);
        // Every case spoils its source, so the next one starts on a new one.
        OpenSource(GPortRef::kPortUSB);
        AddSensor(L"DVP", 1);
        fHandler = std::make_unique<GKDXCollectHandlerRT>(fSource);
        SetTimeBasedRun(fBrain, 0.004, 1.0);
        if (c.offline)
            fSource->SetPortRef(GPortRef());
        else
            fSource->GetDeviceIO()->Close();
        // Opening the source may have written already. After this, any write comes from the
        // prepare.
        fDevice->ClearWrites();
        EXPECT_EQ(fHandler->PrepareForStart(), -1);
        EXPECT_TRUE(fDevice->GetWrites().empty()) << fDevice->GetAllWritten();
    }
}

TEST_F(TessaroHandlerRTTest, PrepareSwitchesToTimeFirstBinaryRecordsAndTheStartSendsTheDevicePeriod) {
    AddSensor(L"DVP", 1);
    AddSensor(L"DVP", 2);
    SetTimeBasedRun(fBrain, 0.004, 1.0);
    fDevice->ClearWrites();
    ASSERT_EQ(fHandler->PrepareForStart(), 0);
    const std::vector<std::string> writes = fDevice->GetWrites();
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes.front(), "s\r");
    EXPECT_EQ(fDevice->CountWrites("s{4,0,-1}\r"), 1u);
    auto* stream = dynamic_cast<GKDXTessaroRTBinaryInputStream*>(fHandler->GetInputStream());
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->GetTimeFirst());
    // Two readings of 2 bytes and a time of 4 make the 8.
    EXPECT_EQ(stream->GetRecordSize(), 8u) << "two readings and the time, no trailing byte on USB";
    EXPECT_FALSE(fDevice->GetTextModeHook());
    EXPECT_EQ(fHandler->GetOversampleCount(), 0u);
    EXPECT_DOUBLE_EQ(fHandler->GetRealDeltaT(), 0.004);
    // Cleared between prepare and start, so that the period is shown to go out with the start and
    // nothing else with it.
    fDevice->ClearWrites();
    fHandler->SynchronizedStart();
    EXPECT_EQ(fDevice->GetAllWritten(), "s{3,0.004,-1,0}\r");
}

TEST_F(TessaroHandlerRTTest, AveragingNeverAsksMotionDetectorsForMoreThanThirtyReadingsASecond) {
    struct Case {
        const char* what;
        bool motionDetector;
        uint32_t count;
        double devicePeriod;
        const char* command;
    };
    // At 30 readings a second a point of 0.1 s has room for 3, so the device period is 0.1 / 3.
    // Without a motion detector all 10 fit, at 0.01 s.
    for (const Case& c : {Case{"with a motion detector", true, 3, 0.1 / 3, "s{3,0.0333333,-1,0}\r"},
                          Case{"without one", false, 10, 0.01, "s{3,0.01,-1,0}\r"}}) {
        SCOPED_TRACE(c.what);
        OpenAveragingSource();
        AddSensor(L"DVP", 1);
        if (c.motionDetector)
            AddSensor(L"MD", 5);
        SetTimeBasedRun(fBrain, 0.1, 10.0);
        fBrain.GetCollectionRecord().m_bOversampling = true;
        ASSERT_EQ(fHandler->PrepareForStart(), 0);
        EXPECT_EQ(fHandler->GetOversampleCount(), c.count);
        EXPECT_EQ(fHandler->GetUndersampleFactor(), 0u);
        // The handler keeps the period at full precision, while the command carries it with six
        // significant digits, 0.0333333.
        EXPECT_NEAR(fHandler->GetRealDeltaT(), c.devicePeriod, 1e-12);
        const auto* stream = static_cast<GKDXTessaroBinaryInputStream*>(fHandler->GetInputStream());
        // The stream keeps a count of its own, which must agree with the handler's.
        EXPECT_EQ(stream->GetOversampleCount(), c.count);
        fDevice->ClearWrites();
        fHandler->SynchronizedStart();
        EXPECT_EQ(fDevice->GetAllWritten(), c.command);
        fBrain.DestroyKDXSource(fSource->GetID(), false);
        // OpenAveragingSource destroys any source it finds, so the pointer is nulled to keep it
        // from using the one just destroyed.
        fSource = nullptr;
    }
    OpenSource(GPortRef::kPortUSB);
    fHandler = std::make_unique<GKDXCollectHandlerRT>(fSource);
}

// Five records are pushed and taken in one round. The fourth has no time increment and becomes the
// blank row, although it carries readings of 400.
TEST_F(TessaroHandlerRTTest, RowsAreCalibratedByTheirColumnsSensorAndALaterGapIsABlankRow) {
    GKDXSensor* volts = AddSensor(L"DVP", 1);
    GKDXSensor* wide = AddSensor(L"Voltage10V", 2);
    SetTimeBasedRun(fBrain, 0.004, 10.0);
    ASSERT_EQ(fHandler->PrepareForStart(), 0);
    fHandler->StartCollection();
    // The first row comes without an increment (kept), then two samples, a gap, a sample.
    fDevice->PushInput(Record(100, 100, 0) + Record(200, 200, 40) + Record(300, 300, 40) +
                       Record(400, 400, 0) + Record(500, 500, 40));
    ASSERT_EQ(fHandler->DoRetrieveData(), 0);
    const std::vector<double> a = Shared(volts);
    const std::vector<double> b = Shared(wide);
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), 5u);
    auto voltage = MakeInputStreamBinaryConverter(volts->GetSensorType());
    auto wideVoltage = MakeInputStreamBinaryConverter(wide->GetSensorType());
    // The same raw values as pushed above, in row order, so that the expected values can be worked
    // out apart from the stream.
    const uint32_t raws[] = {100, 200, 300, 400, 500};
    for (size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        // The first record has no increment either but is kept. Only a later one counts as a gap,
        // and the row after it is a normal one again.
        if (r == 3) {
            EXPECT_TRUE(std::isnan(a[r]) && std::isnan(b[r])) << "a gap is a blank row";
            continue;
        }
        // Only the reading bytes are converted below, so the ticks can be 0. The second reading
        // starts at byte 2.
        const std::string bytes = Record(raws[r], raws[r], 0);
        const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
        EXPECT_DOUBLE_EQ(a[r], volts->CalibrateValue(voltage->Convert(raw)));
        EXPECT_DOUBLE_EQ(b[r], wide->CalibrateValue(wideVoltage->Convert(raw + 2)));
    }
    // Both columns received the same raw 200, so a difference can come only from the calibration.
    EXPECT_NE(a[1], b[1]) << "each column has its own sensor's calibration";
    // Every row moves the time on by a period, the first and the gap too.
    const std::vector<double> times = SharedTime();
    ASSERT_EQ(times.size(), 5u);
    // A blank row that didn't advance the time would shift every later sample by 4 ms.
    for (size_t r = 1; r < times.size(); ++r)
        EXPECT_NEAR(times[r] - times[r - 1], 0.004, 1e-9) << "row " << r;
}

TEST_F(TessaroHandlerRTTest, FastRunsUndersampleMotionDetectorsInsteadOfAveraging) {
    OpenAveragingSource();
    AddSensor(L"DVP", 1);
    AddSensor(L"MD", 5);
    // At 0.004 s the factor is 250 / 31, about 8.06, taken up to 9. A factor of 8 would still ask
    // for 31.25 readings a second.
    SetTimeBasedRun(fBrain, 0.004, 10.0);
    fBrain.GetCollectionRecord().m_bOversampling = true;
    fDevice->ClearWrites();
    ASSERT_EQ(fHandler->PrepareForStart(), 0);
    // 250 samples a second against the 31 a motion detector keeps up with.
    EXPECT_EQ(fHandler->GetUndersampleFactor(), 9u);
    EXPECT_EQ(fHandler->GetOversampleCount(), 0u) << "undersampling takes the place of averaging";
    // The factor is sent during the prepare, not with the start command.
    EXPECT_EQ(fDevice->CountWrites("s{106,11,9}\r"), 1u);
    // The run's own period is unchanged, so the other sensor is still read at the full rate.
    EXPECT_DOUBLE_EQ(fHandler->GetRealDeltaT(), 0.004);
    const auto* stream = static_cast<GKDXTessaroBinaryInputStream*>(fHandler->GetInputStream());
    ASSERT_EQ(stream->CountConverters(), 3u);
    // Only the motion detector's column is wrapped: its out-of-range echoes read as no value.
    const uint8_t belowRange[2] = {0, 5};
    // Both converters get the same two bytes, a very small reading. For the voltage sensor it is a
    // valid value, for the motion detector it is NaN.
    EXPECT_FALSE(std::isnan(stream->GetConverter(0)->Convert(belowRange)));
    EXPECT_TRUE(std::isnan(stream->GetConverter(1)->Convert(belowRange)));
}
