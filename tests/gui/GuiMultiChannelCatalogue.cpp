// The sensor catalogue as the multi-channel windows' tests compare it.
#include "GuiMultiChannelCatalogue.h"

#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GTextUtils_Convert.h"

namespace multichannel {

std::vector<std::string> CatalogueIDNames(int32_t sourceType, bool digital) {
    std::vector<std::string> names;
    for (const SSensorRecord& record :
         digital ? GetSupportedDigitalSensorRecords(sourceType, true) : GetSupportedSensorRecords(sourceType))
        names.push_back(WideToUTF8String(record.m_IDName));
    return names;
}

} // namespace multichannel
