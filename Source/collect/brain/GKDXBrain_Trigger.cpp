// The data-collection brain's trigger settings: the trigger sensor and the trigger record kept in
// agreement, the pretrigger time, the keyboard trigger of a fast-start run, the moment of a triggered
// run's first data, and the trigger value following its document constant or its sensor's units.
#include "collect/brain/GKDXBrain.h"

#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/SUnitConversionRequest.h"

#include <cmath>

namespace {

const char* const kSourceFile = "GKDXBrain_Trigger";

// The trigger value an untriggered run falls back to without a sensor to take it from.
constexpr double kDefaultTriggerValue = 10.0;
// How long the constant's follow-up waits for each handler's shared data.
constexpr int32_t kConstantLockRetries = 1000;

} // namespace

// Every sensor that can trigger gets the trigger flag exactly when it sits on that source and
// channel.
void GKDXBrain::SetTriggerSensor(uint32_t sourceID, int32_t channelIndex) {
    for (GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsCanTrigger}))
        sensor->SetTriggerFlag(sensor->GetSourceID() == sourceID &&
                               sensor->GetChannelIndex() == channelIndex);
}

// The first flagged sensor that can trigger, in sorted order: {source ID, channel}; {0, -1}.
std::pair<uint32_t, int32_t> GKDXBrain::GetTriggerSourceAndChannel() const {
    for (const GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsCanTrigger}))
        if (sensor->GetTriggerFlag())
            return {sensor->GetSourceID(), sensor->GetChannelIndex()};
    return {0, -1};
}

// Makes the trigger record agree with the sensors before a start: an untriggered run gets a
// finite trigger value; a triggered one takes its source and channel from the first flagged
// input sensor, or is switched off (value 10) without one.
void GKDXBrain::ValidateTriggerSourceAndChannel() {
    GCollectionRecord& record = *fCollectionRecord;
    GTriggerRecord& trigger = record.m_triggerRecord;
    const std::vector<GKDXSensor*> inputs = GetSensorPtrVector(int32_t{kSensorsInput});
    const GKDXSensor* flagged = nullptr;
    for (const GKDXSensor* sensor : inputs)
        if (sensor->GetTriggerFlag()) {
            flagged = sensor;
            break;
        }
    if (!record.m_bTriggerEnabled || record.m_bKDXFastStart) {
        if (std::isfinite(trigger.m_triggerValue))
            return;
        if (inputs.empty())
            trigger.m_triggerValue = kDefaultTriggerValue;
        else
            trigger.m_triggerValue = (flagged != nullptr ? flagged : inputs.front())->GetYMid();
        return;
    }
    if (flagged == nullptr) {
        record.m_bTriggerEnabled = false;
        trigger.m_triggerValue = kDefaultTriggerValue;
        return;
    }
    trigger.m_triggerSourceID = static_cast<int32_t>(flagged->GetSourceID());
    trigger.m_triggerChannel = flagged->GetChannelIndex();
}

// Pretrigger points times delta t, in seconds; 0 when triggering is off.
double GKDXBrain::GetPreTriggerTime() const {
    const GCollectionRecord& record = *fCollectionRecord;
    if (!record.m_bTriggerEnabled)
        return 0.0;
    return record.m_triggerRecord.m_preTriggerData * record.m_deltaT;
}

// The keyboard trigger of a fast-start run (272): 0 when no such run waits; else 1, the trigger
// taken once the pretrigger time has passed since the first data.
bool GKDXBrain::IsWaitingForKeyboardTrigger() const {
    const GCollectionRecord& record = *fCollectionRecord;
    return m_bCollecting && m_bWaitingForTrigger && record.m_bTriggerEnabled && record.m_bKDXFastStart;
}

int32_t GKDXBrain::KeyboardTrigger() {
    if (!IsWaitingForKeyboardTrigger())
        return 0;
    if (m_bFirstDataPending)
        return 1;
    // Ticks are unsigned milliseconds; the difference stays right across a wrap.
    const uint32_t ticks = OSGetTickCountMS() - m_firstDataTick.load();
    const double elapsed = static_cast<double>(ticks) / 1000.0;
    if (GetPreTriggerTime() <= elapsed) {
        m_keyboardTriggerTime = elapsed;
        // The collect handlers start the run's rows at the trigger time, as after a sensor's
        // crossing; it is in place before they see the wait end.
        m_triggerTime = elapsed;
        m_bWaitingForTrigger = false;
    }
    return 1;
}

// The first data of a triggered run (a worker calls it): the tick is kept and 170 posted, once.
void GKDXBrain::NoteTriggerMoment() {
    // Workers call this for every batch; only the first after a triggered start counts.
    if (!m_bFirstDataPending.load())
        return;
    // The tick is in place before the moment stops being pending: the keyboard trigger reads them
    // in the other order.
    m_firstDataTick = OSGetTickCountMS();
    bool pending = true;
    if (!m_bFirstDataPending.compare_exchange_strong(pending, false))
        return;
    // The worker never calls into the object tree: the application hears of it through the queue
    // and reads the tick from the brain (GetFirstDataTick).
    PostAsyncMessageNoData(kTypeAppBrain, kMsgKDXFirstData, kSourceFile, "NoteTriggerMoment", __LINE__);
}

// 613: the trigger value follows its document constant, under every source's first handler's
// shared-data lock (1000 ms each); a lock missed posts 613 again.
void GKDXBrain::MathConstantsChanged() {
    GTriggerRecord& trigger = fCollectionRecord->m_triggerRecord;
    SMathConstant constant;
    if (!trigger.m_bUseConstant || !GetDataHost().GetMathConstant(trigger.m_constantName, &constant)) {
        trigger.m_bUseConstant = false;
        return;
    }
    if (constant.value == trigger.m_triggerValue)
        return;
    const std::vector<uint32_t> ids = GetKDXSourceIDs(0);
    if (ids.empty())
        return;
    // The workers read the trigger value under their shared-data lock: change it only under all of
    // them, taken and released in source order.
    std::vector<GKDXCollectHandler*> locked;
    bool all = true;
    for (uint32_t id : ids) {
        GKDXSource* source = GetSourceByID(id, true);
        GKDXCollectHandler* handler = source != nullptr ? source->GetCollectHandler(0) : nullptr;
        if (!Assert(handler != nullptr, kSourceFile, "MathConstantsChanged", __LINE__,
                    L"A source without a handler"))
            continue;
        if (!handler->LockSharedData(kConstantLockRetries)) {
            all = false;
            break;
        }
        locked.push_back(handler);
    }
    if (all)
        trigger.m_triggerValue = constant.value;
    else
        PostAsyncMessageNoData(GetID(), kMsgKDXMathConstantsChanged, kSourceFile, "MathConstantsChanged",
                               __LINE__);
    for (GKDXCollectHandler* handler : locked)
        handler->UnlockSharedData();
}

int32_t GKDXBrain::HandleTriggerMessage(int32_t messageID, void* data) {
    GTriggerRecord& trigger = fCollectionRecord->m_triggerRecord;
    switch (messageID) {
    case kMsgKDXConstantRenamed: {
        const auto* names = static_cast<const std::pair<std::wstring, std::wstring>*>(data);
        if (names != nullptr && trigger.m_bUseConstant && trigger.m_constantName == names->first)
            trigger.m_constantName = names->second;
        return 0;
    }
    case kMsgKDXKeyboardTrigger:
        return KeyboardTrigger();
    case kMsgKDXUnitConversionApplied: {
        const auto* request = static_cast<const SUnitConversionRequest*>(data);
        if (!Assert(request != nullptr, kSourceFile, "Message", __LINE__,
                    L"A unit conversion without its record"))
            return 0;
        for (const GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsAll})) {
            const std::vector<uint32_t> columns = sensor->GetColumnIDs();
            if (!sensor->GetTriggerFlag() || columns.empty() || columns.front() != request->m_columnID)
                continue;
            trigger.m_triggerValue = ApplyUnitConversion(request->m_conversion, trigger.m_triggerValue);
            break;
        }
        return 0;
    }
    case kMsgKDXMathConstantsChanged:
        MathConstantsChanged();
        return 0;
    default:
        return 0;
    }
}
