// The older interface's handler base: its input stream, the mode switches, packing and the sensors by
// type.
#include "collect/GKDXCollectHandlerTessaro.h"

#include "collect/GKDXInputStream.h"
#include "collect/GKDXTessaroBinaryInputStream.h"
#include "collect/GKDXTessaroNRTBinaryInputStream.h"

GKDXCollectHandlerTessaro::GKDXCollectHandlerTessaro(GKDXSource* source) : GKDXCollectHandler(source) {}
GKDXCollectHandlerTessaro::~GKDXCollectHandlerTessaro() {
    // Releases the stream while the handler's other members and its base part still exist.
    fStream.reset();
}
// The answer is that of the digital check alone, passed on unchanged.
std::wstring GKDXCollectHandlerTessaro::CheckConfigForCollect(const GCollectionRecord& record) {
    return CheckDigitalConfigForCollect(record);
}
int32_t GKDXCollectHandlerTessaro::DoLiveReadout() {
    return 0;
}
bool GKDXCollectHandlerTessaro::StartLiveReadouts() {
    return GKDXCollectHandler::StartLiveReadouts();
}
int32_t GKDXCollectHandlerTessaro::DoRetrieveData() {
    return 0;
}
// Hands back the stored interval; nothing is computed or asked of the device here.
double GKDXCollectHandlerTessaro::GetRealDeltaT() {
    return fRealTimeBetweenSamples;
}
bool GKDXCollectHandlerTessaro::NeedsSettingsRestart() const {
    return true;
}
int32_t GKDXCollectHandlerTessaro::CountInputChannels() {
    return 0;
}
// The three mode switches have empty bodies at this level, so calling them leaves the stream and
// the device as they were.
void GKDXCollectHandlerTessaro::EnterRecordBinaryMode() {}
void GKDXCollectHandlerTessaro::EnterRealTimeBinaryMode(int32_t) {}
void GKDXCollectHandlerTessaro::EnterTextMode() {}
bool GKDXCollectHandlerTessaro::SetPackingForDeltaT(double) {
    return false;
}
int32_t GKDXCollectHandlerTessaro::ResetInputStream(bool, bool) {
    return 0;
}
// Null when there is no stream or it is of another kind, so callers must test the result. The
// handler keeps ownership: the pointer is good only as long as fStream holds that stream.
GKDXTessaroBinaryInputStream* GKDXCollectHandlerTessaro::GetBinaryInputStream() const {
    return dynamic_cast<GKDXTessaroBinaryInputStream*>(fStream.get());
}
// The same rule as for GetBinaryInputStream: null unless the current stream is of this type, and
// never to be deleted by the caller.
GKDXTessaroNRTBinaryInputStream* GKDXCollectHandlerTessaro::GetNRTBinaryInputStream() const {
    return dynamic_cast<GKDXTessaroNRTBinaryInputStream*>(fStream.get());
}
// Overwrites every entry with zero, so the caller need not clear the array first; counts must not
// be null.
void GKDXCollectHandlerTessaro::CountProbeTypes(ProbeTypeCounts* counts) const {
    counts->fill(0);
}
int32_t GKDXCollectHandlerTessaro::GetProbeTypeCount(int32_t) const {
    return 0;
}
bool GKDXCollectHandlerTessaro::HasProbeType(int32_t) const {
    return false;
}
bool GKDXCollectHandlerTessaro::HasOtherProbeTypes(int32_t) const {
    return false;
}
bool GKDXCollectHandlerTessaro::HasOnlyDigitalProbes() const {
    return false;
}
bool GKDXCollectHandlerTessaro::HasNoAnalogOrMotionProbes() const {
    return false;
}
bool GKDXCollectHandlerTessaro::CollectsNonPhotogateProbes() const {
    return false;
}
bool GKDXCollectHandlerTessaro::IsNonRealTimeDigitalChannel(int32_t) const {
    return false;
}
// Gives 1 for every interval, whatever the argument.
int32_t GKDXCollectHandlerTessaro::ConvertDeltaTToPacking(double) {
    return 1;
}
// Returns false without writing the factor, so a caller must not read it unless it set it
// beforehand.
bool GKDXCollectHandlerTessaro::GetMotionUndersampleFactor(double, int32_t*) const {
    return false;
}
void GKDXCollectHandlerTessaro::SetMotionDetectorUndersample(int32_t) {}
void GKDXCollectHandlerTessaro::ConfigureStreamForCrashMode(GKDXTessaroBinaryInputStream*, int32_t) {}
bool GKDXCollectHandlerTessaro::IsDeviceReadyForIO() const {
    return false;
}
// Answers -1 without touching the message data, in line with IsDeviceReadyForIO returning false.
int32_t GKDXCollectHandlerTessaro::SendDeviceMessage(int32_t, void*) {
    return -1;
}
