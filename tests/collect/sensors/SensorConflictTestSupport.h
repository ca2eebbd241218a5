#pragma once
// What the sensor-conflict tests share: a small catalogue (temperature probes of one sub-family with
// different and equal auto-IDs, a thermocouple of the same family only, sensors without a family,
// one the older interface does not support), a brain whose sources and document sensors a test lays
// out by letter, and conflict records written as one line of text each:
//     "<kind> <document side> <live side> [use=<name>] [doc=<name>] [id=<n>] [sub=<name>] [taken]
//     [displaces]"
// a side being the source's letter and the channel ("A1"), or "-" for none.

#include "SensorMapTestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GSensorConflicts.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/sensors/SSensorConflict.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace conflicts {

inline std::string CatalogueSensorText(const char* idName, int base, const char* family,
                                       const char* subFamily, const char* extra = "",
                                       const char* channel = "analog-in") {
    std::string text = std::string("<Sensor ID_Name=\"") + idName + "\" BaseID=\"" + std::to_string(base) +
                       "\" NumAutoIDs=\"1\" Type=\"Analog5V\" CHType=\"" + channel + "\">";
    if (*family != '\0')
        text += std::string("<SensorFamily>") + family + "</SensorFamily>";
    if (*subFamily != '\0')
        text += std::string("<SensorSubFamily>") + subFamily + "</SensorSubFamily>";
    return text + extra + "</Sensor>";
}

inline std::string ConflictCatalogue() {
    return SensorMapText(
        CatalogueSensorText("TMPA", 10, "Temperature", "Probe") +
        CatalogueSensorText("TMPB", 11, "Temperature", "Probe") +
        CatalogueSensorText("TMPC", 10, "Temperature", "Probe") +
        CatalogueSensorText("TCPL", 13, "Temperature", "") + CatalogueSensorText("FRC", 20, "Force", "") +
        CatalogueSensorText("FRC2", 21, "Force", "",
                            "<DefaultSubstitutionIDName>FRC</DefaultSubstitutionIDName>") +
        CatalogueSensorText("PH", 23, "", "") + CatalogueSensorText("CO2", 31, "", "") +
        CatalogueSensorText("NOTESS", 40, "", "", "<TessaroSourceSupported>0</TessaroSourceSupported>") +
        CatalogueSensorText("MD", 2, "", "", "", "digital-in"));
}

// A source whose auto-ID values and full identification the test sets.
class IdentifyingSource : public GKDXSource {
public:
    IdentifyingSource(int32_t type, GStdObject* parent) : GKDXSource(type, parent) {}
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override { *values = autoIDs; }
    void FullIdentifyAllChannels(std::vector<SAutoIDValue>* values) override { *values = fullIDs; }

    std::vector<SAutoIDValue> autoIDs;
    std::vector<SAutoIDValue> fullIDs;
};

class World {
public:
    World() : fFiles(ConflictCatalogue(), std::nullopt) {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_SENSOR_CONFLICT_TITLE", text))
            OSInitResourceStrings();
        fFiles.Load();
    }
    ~World() { Clear(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A source of the type on a USB port (live) or offline, with the device name as its port's text.
    IdentifyingSource* Source(char letter, int32_t type, bool live, const wchar_t* device = L"") {
        auto* source = static_cast<IdentifyingSource*>(
            fBrain.AddSource(std::make_unique<IdentifyingSource>(type, &fBrain)));
        source->SetPortRef(live ? GPortRef(GPortRef::kPortUSB, L"usb", device, GPortRef::kMakerVendorID, 1)
                                : GPortRef(GPortRef::kPortOffline, L"", device, 0, 0));
        fIDs[letter] = source->GetID();
        return source;
    }
    // A document sensor on the channel of the source of the letter.
    GKDXSensor* Sensor(char letter, int32_t channel, const wchar_t* idName, int32_t reportedAutoID = 0) {
        GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(idName, ID(letter), channel));
        sensor->SetReportedAutoID(reportedAutoID);
        return sensor;
    }
    void Clear() {
        fBrain.DeleteAllSensors();
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(id);
        fIDs.clear();
    }

    uint32_t ID(char letter) const {
        const auto found = fIDs.find(letter);
        return found != fIDs.end() ? found->second : 0;
    }
    // The lists of auto-ID values, one per live source in the brain's order, from values given as
    // (source letter, channel, name, auto-ID).
    struct SValue {
        char letter;
        int32_t channel;
        const wchar_t* name;
        int32_t autoID;
    };
    SAutoIDLists Lists(const std::vector<SValue>& values) const {
        const std::vector<uint32_t> live = fBrain.GetLiveSourceIDs(0);
        SAutoIDLists lists(live.size());
        for (const SValue& value : values)
            for (size_t i = 0; i < live.size(); ++i)
                if (live[i] == ID(value.letter))
                    lists[i].push_back({value.channel, value.name, value.autoID});
        return lists;
    }

    std::string Side(uint32_t sourceID, int32_t channel) const {
        if (channel == -1)
            return "-";
        std::string side = "?";
        for (const auto& [letter, id] : fIDs)
            if (id == sourceID)
                side = std::string(1, letter);
        return side + std::to_string(channel);
    }
    std::string Describe(const SSensorConflict& record) const {
        std::string text = std::to_string(record.m_kind) + " " +
                           Side(record.m_documentSourceID, record.m_documentChannel) + " " +
                           Side(record.m_liveSourceID, record.m_liveChannel);
        if (!record.m_sensorToUse.empty())
            text += " use=" + WideToUTF8String(record.m_sensorToUse);
        if (!record.m_documentSensorName.empty())
            text += " doc=" + WideToUTF8String(record.m_documentSensorName);
        if (record.m_autoID != 0)
            text += " id=" + std::to_string(record.m_autoID);
        if (!record.m_substituteName.empty())
            text += " sub=" + WideToUTF8String(record.m_substituteName);
        if (record.m_ownChannelTaken)
            text += " taken";
        if (record.m_displacesDocumentSensor)
            text += " displaces";
        if (record.m_dialogMark)
            text += " marked";
        return text;
    }
    std::vector<std::string> Describe(const SSensorConflictList& list) const {
        std::vector<std::string> lines;
        for (const SSensorConflict& record : list)
            lines.push_back(Describe(record));
        return lines;
    }

    StSensorMapFiles fFiles;
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};

private:
    std::map<char, uint32_t> fIDs;
};

} // namespace conflicts
