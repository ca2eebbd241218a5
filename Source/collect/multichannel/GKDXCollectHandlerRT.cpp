// The older interface's real-time collect handler: preparing the stream and the device for a run, the
// start, and the rows of the worker.
#include "collect/multichannel/GKDXCollectHandlerRT.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GKRXData.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"
#include "devices/GKDXInputStreamBinaryConverter.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const kRTFile = "GKDXCollectHandlerRT";
constexpr int32_t kMotionDetectorType = 6;
// With motion detectors present the device is asked for at most 30 readings a second.
constexpr double kMotionDetectorPeriod = 1.0 / 30.0;

} // namespace

GKDXCollectHandlerRT::GKDXCollectHandlerRT(GKDXSource* source) : GKDXCollectHandlerTessaro(source) {}

GKDXCollectHandlerRT::~GKDXCollectHandlerRT() {
    StopRetrievalThread();
}

GKDXSensor* GKDXCollectHandlerRT::GetColumnSensor(size_t column) const {
    if (column == 0 || column > fColumnSensors.size())
        return nullptr;
    return fColumnSensors[column - 1];
}

int32_t GKDXCollectHandlerRT::PrepareForStart() {
    // A run that cannot be recorded is not reported ready.
    GKDXTessaroSource* tessaro = nullptr;
    GKDXBrain* brain = nullptr;
    if (PrepareTessaroRun(kRTFile, tessaro, brain) != 0)
        return -1;
    GKDXSource* source = tessaro;
    tessaro->SendBareCommand();

    ResetInputStream(true, false);
    auto* stream = static_cast<GKDXTessaroRTBinaryInputStream*>(GetBinaryInputStream());
    const std::vector<GKDXSensor*> sensors =
        brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, source->GetID());
    stream->ConfigureForSensors(sensors);
    // The sensors that got a converter, in the order the stream made them: column j is sensor j-1.
    // The stream skips digital outputs and types without a converter; the last column is the time.
    fColumnSensors.clear();
    const size_t sensorColumns = stream->CountConverters() > 0 ? stream->CountConverters() - 1 : 0;
    for (GKDXSensor* sensor : sensors) {
        if (fColumnSensors.size() >= sensorColumns)
            break;
        const GKDXInputStreamBinaryConverter* converter = stream->GetConverter(fColumnSensors.size());
        if (sensor != nullptr && sensor->GetSensorRecord().m_ChannelKind != kChannelKindDigitalOut &&
            converter != nullptr && converter->GetType() == sensor->GetSensorType())
            fColumnSensors.push_back(sensor);
    }
    EnterRecordBinaryMode();
    stream->SetTimeFirst(true);
    SendDeviceMessage(kMsgDeviceIOSubPacketMode, nullptr);
    bool textMode = false;
    SendDeviceMessage(kMsgDeviceIOModeFlag, &textMode);
    ClearSharedData();

    fOversampleCount = 0;
    fUndersampleFactor = 0;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    const double period = source->GetRealSamplePeriod(record);
    fRunPeriod = period;
    int32_t averaging = source->GetEventsOversample();
    ProbeTypeCounts counts{};
    CountProbeTypes(&counts);
    const int32_t motionDetectors = counts[kMotionDetectorType];

    double devicePeriod = period;
    int32_t factor = 0;
    if (GetMotionUndersampleFactor(period, &factor)) {
        SetMotionDetectorUndersample(factor);
        fUndersampleFactor = static_cast<uint32_t>(factor);
    } else if (averaging > 1) {
        devicePeriod = period / averaging;
        if (devicePeriod < kMotionDetectorPeriod && motionDetectors > 0) {
            averaging = std::max(1, static_cast<int32_t>(std::trunc(period / kMotionDetectorPeriod)));
            devicePeriod = period / averaging;
        }
        fOversampleCount = static_cast<uint32_t>(averaging);
    }
    if (fOversampleCount != 0)
        stream->SetOversampling(fOversampleCount, record.m_bSampleAtZero);
    if (fUndersampleFactor > 1)
        ConfigureStreamForCrashMode(stream, static_cast<int32_t>(fUndersampleFactor));
    stream->Restart();
    SendAppMessage(kMsgPrepareCollection, nullptr);
    SetAveragingCount(static_cast<int32_t>(fOversampleCount));
    SetMDUndersampleFactor(static_cast<int32_t>(fUndersampleFactor));
    SetRealTimeBetweenSamples(devicePeriod);
    return 0;
}

void GKDXCollectHandlerRT::StartCollection() {
    // Set before the base's go flag lets the worker read rows.
    fFirstRow = true;
    GKDXCollectHandlerTessaro::StartCollection();
}

void GKDXCollectHandlerRT::SynchronizedStart() {
    if (GetSource() != nullptr)
        GetSource()->KDXCommandToInterface(MakeRealTimeSamplingCommand(GetRealDeltaT()), 0);
}

void GKDXCollectHandlerRT::SynchronizedStartCleanup() {
    StartRetrievalThread(false);
}

int32_t GKDXCollectHandlerRT::ProcessStreamRecords() {
    GKDXInputStream* stream = GetInputStream();
    if (stream == nullptr)
        return 0;
    std::vector<std::vector<double>> rows;
    stream->ProcessAllRecords(&rows);
    if (rows.empty() || rows.front().empty())
        return 0;
    const size_t width = rows.front().size();
    std::vector<double> values;
    values.reserve(rows.size() * width);
    for (std::vector<double>& row : rows) {
        if (row.size() != width) {
            Trace(L"A real-time row of another width is dropped", kRTFile, "ProcessStreamRecords", __LINE__);
            continue;
        }
        if (row[0] == 0.0) {
            row[0] = fRunPeriod;
            // Only the run's first row may come without a time increment; a later one is a gap.
            if (!fFirstRow)
                std::fill(row.begin() + 1, row.end(), std::numeric_limits<double>::quiet_NaN());
        }
        for (size_t j = 1; j < width; ++j)
            if (GKDXSensor* sensor = GetColumnSensor(j))
                row[j] = sensor->CalibrateValue(row[j]);
        fFirstRow = false;
        values.insert(values.end(), row.begin(), row.end());
    }
    return values.empty() ? 0 : DoProcessMultiplePoints(values, true, true);
}
