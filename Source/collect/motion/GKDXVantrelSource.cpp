// The USB motion detector's source: its built-in sensor, its collect handler, its live readings and
// the conversion of its raw counts, and its free devices.
#include "collect/motion/GKDXVantrelSource.h"

#include "collect/motion/GKDXCollectHandlerVantrel.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {
constexpr uint32_t kProductID = 4;
constexpr int32_t kConnectionKind = 6;
constexpr double kCountUnit = 0.000001;
constexpr double kDefaultAdjust = 0.027;
const char* const kSourceFile = "GKDXVantrelSource";
} // namespace

GKDXVantrelSource::GKDXVantrelSource(GStdObject* parent) : GKDXZandleSource(kTypeSourceKDXVantrel, parent) {}

std::wstring GKDXVantrelSource::GetBuiltInSensorIDName() const {
    return L"USB_MD";
}

void GKDXVantrelSource::GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                                       std::vector<int32_t>* kinds) {
    GetUnusedPortsOfProduct(kProductID, kConnectionKind, GetStringByKey(L"IDSX_CONNECT_VANTREL"), asMenuText,
                            names, kinds);
}

void GKDXVantrelSource::KDXCreateCollectHandler() {
    StopDataGeneration();
    DeleteCollectHandlers();
    KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerVantrel>(this));
    Assert(GetCollectHandler(0) != nullptr, kSourceFile, "KDXCreateCollectHandler", __LINE__);
}

double GKDXVantrelSource::ConvertRawMeasurement(int32_t count, int32_t /*probeType*/, bool /*calibrated*/) {
    return count * kCountUnit + GetStringNumberByKey(L"IDSX_VANTREL_ADJUST", kDefaultAdjust);
}

bool GKDXVantrelSource::QueryForLiveData(int32_t /*channel*/, double* value) {
    if (value == nullptr)
        return false;
    *value = std::numeric_limits<double>::quiet_NaN();
    const ZedIODeviceHandle device = GetDeviceHandle();
    if (device == 0)
        return false;
    double sum = 0.0;
    int32_t answered = 0;
    for (int32_t i = 0; i < kLiveReadings; ++i) {
        int32_t count = 0;
        if (ZedIO_ReadLiveRawMeasurement(device, &count) == 0) {
            sum += ConvertRawMeasurement(count, 0, true);
            ++answered;
        }
    }
    if (answered < kLiveReadingsNeeded)
        return false;
    *value = sum / answered;
    return true;
}
