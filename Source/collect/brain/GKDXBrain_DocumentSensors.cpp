// A read document's sensors: those kept without their interface join an offline older interface,
// and an older document's sensors take the latest run's columns their channel names.
#include "collect/brain/GKDXBrain.h"

#include "collect/framework/GKDXSource.h"
#include "collect/framework/KDXSourceMessages.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"

#include <string>
#include <vector>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_DocumentSensors.cpp";

} // namespace

bool GKDXBrain::HasSensorsWithoutTheirInterface() const {
    for (const GKDXSensor* sensor : GetSensorPtrVector(std::wstring()))
        if (sensor->GetSourceID() != 0 && GetSourceByID(sensor->GetSourceID()) == nullptr)
            return true;
    return false;
}

bool GKDXBrain::NeedsOfflineOlderInterface() const {
    if (GetSensorPtrVector(std::wstring()).empty())
        return false;
    bool offlineOlder = false;
    for (uint32_t id : GetKDXSourceIDs(kTypeSourceKDXTessaro))
        if (const GKDXSource* source = GetSourceByID(id))
            offlineOlder = offlineOlder || source->GetPortType() == GPortRef::kPortOffline;
    return GetKDXSourceIDs(0).empty() || (HasSensorsWithoutTheirInterface() && !offlineOlder);
}

void GKDXBrain::ReconcileOldSensors() {
    const std::vector<GKDXSensor*> sensors = GetSensorPtrVector(std::wstring());
    if (NeedsOfflineOlderInterface()) {
        // A document that kept its sensors without their interface, whatever other interfaces it
        // kept: one offline older interface holds them, as it did when the document was saved.
        const uint32_t sourceID = CreateOfflineSource(kTypeSourceKDXTessaro);
        if (GKDXSource* source = GetSourceByID(sourceID)) {
            SAnalogOutSettings analogOut;
            analogOut.m_waveform = m_analogOutWaveForm;
            analogOut.m_frequency = m_analogOutFrequency;
            analogOut.m_amplitude = m_analogOutAmplitude;
            analogOut.m_createConstant = m_analogOutCreateConstant;
            source->SetAnalogOutSettings(analogOut);
            // Only sensors without a source ID join it: a sensor naming a source keeps it, so that
            // the document is written back as it was read.
            for (GKDXSensor* sensor : sensors)
                if (sensor->GetSourceID() == 0)
                    sensor->AttachToSource(sourceID);
        }
    }
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        return;
    std::vector<std::wstring> tags;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        const GColumn* column = latest->GetColumn(id);
        if (!Assert(column != nullptr, kSourceFile, "ReconcileOldSensors", __LINE__, L"ReconcileOldSensors"))
            continue;
        tags.push_back(column->m_matchTag);
    }
    // An older document's sensors take the columns whose match tags hold their channel spec ID.
    for (GKDXSensor* sensor : sensors) {
        const bool output = sensor->GetSensorRecord().m_ChannelKind == kChannelKindDigitalOut;
        if (!sensor->GetColumnMatches().empty() || (output && sensor->GetSensorIDName() != L"HP") ||
            sensor->GetChannelSpecID().empty())
            continue;
        for (const std::wstring& tag : tags) {
            if (tag.find(sensor->GetChannelSpecID()) == std::wstring::npos)
                continue;
            // An earlier sensor may have taken the column and changed its tag.
            GColumn* column = latest->GetColumn(latest->GetColumnIDFromMatchTag(tag));
            if (column == nullptr)
                continue;
            column->AddListener(kBrainObjectID);
            column->m_matchTag = column->GetName();
            sensor->AddColumnMatch(SColumnMatch{column->GetID(), column->m_matchTag});
        }
    }
}
