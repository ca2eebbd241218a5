// The data-collection brain's KDXBrain element of the document and its debug text.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/sensors/GKDXSensor.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_File.cpp";
// The document's creator-application value of a document written by the older program.
constexpr int32_t kOlderCreatorApplication = 1;

} // namespace

// The KDXBrain element: the collection settings, every sensor in sorted order, the map-export
// fields and the map-export element; none of the object base's elements (the brain's ID is fixed).
void GKDXBrain::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagKDXBrain, true);
    fCollectionRecord->WriteToXKDXStream(out);
    for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring()))
        sensor->WriteToXKDXStream(out);
    WriteValueElement(out, kTagKDXGoogleMapsMarkerOptions,
                      std::to_wstring(m_googleMaps.m_settings.m_markerOptions));
    if (GColumn* column = GetColumnFromID(m_googleMaps.m_settings.m_valueColumnID))
        WriteValueElement(out, kTagKDXGoogleMapsValueColumn,
                          CopyWithCharactersEscaped(column->GetFullName(), true));
    WriteValueElement(out, kTagKDXGoogleMapsOpenAnnotations,
                      FlagToDocumentText(m_googleMaps.m_settings.m_openAnnotations));
    m_googleMaps.WriteToXKDXStream(out);
    WriteEndTag(out, kTagKDXBrain, true);
}

void GKDXBrain::ReadDocumentChannel(GFileIO& reader) {
    auto* sensor = new GKDXSensor();
    sensor->ReadFromFile(reader);
    InsertSensor(sensor);
    uint32_t brainID = GetID();
    for (uint32_t columnID : sensor->GetColumnIDs())
        SendMessageToID(columnID, kMsgAddListener, &brainID);
}

bool GKDXBrain::ProcessTag(GFileIO& reader, int32_t tag) {
    // The collection settings take their elements first; the element's end stays the brain's.
    if (tag != kTagClose && fCollectionRecord->ProcessTag(reader, tag)) {
        m_bCollectionSettingsFromDocument = true;
        return true;
    }
    switch (tag) {
    case kTagKDXCollectConfig: {
        // An older document's element: its tags stand for the brain's own.
        ReadFromFile(reader);
        Assert(GetCollectHost().SetDocumentCreatorApplication(kOlderCreatorApplication), kSourceFile,
               "ProcessTag", __LINE__, L"No document");
        return true;
    }
    case kTagKDXChannel:
        ReadDocumentChannel(reader);
        return true;
    case kTagKDXCollection:
        fCollectionRecord->ReadFromFile(reader);
        m_bCollectionSettingsFromDocument = true;
        return true;
    case kTagGoogleMapsSettings:
        m_googleMaps.ReadFromFile(reader);
        return true;
    case kTagKDXGoogleMapsValueColumn: {
        const std::wstring name = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        if (GColumn* column = world != nullptr ? world->GetColumnFromQualifiedName(name) : nullptr)
            m_googleMaps.m_settings.m_valueColumnID = column->GetID();
        return true;
    }
    case kTagKDXGoogleMapsMarkerOptions:
        m_googleMaps.m_settings.m_markerOptions = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagKDXGoogleMapsOpenAnnotations:
        m_googleMaps.m_settings.m_openAnnotations = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagID:
        reader.GetTagContent(tag); // the brain keeps its own ID
        return true;
    default:
        return GStdObject::ProcessTag(reader, tag);
    }
}

void GKDXBrain::DebugTrace() {
    GStdObject::DebugTrace();
    const GCollectionRecord& record = *fCollectionRecord;
    std::wostringstream text;
    text << L"    UserCollectMode: " << record.m_collectionMode << L" Time Unit: " << record.m_timeUnit
         << L'\r';
    if (record.m_bTriggerEnabled) {
        // The trigger sensor is the first, in sorted order, whose trigger flag is set.
        uint32_t sourceID = 0;
        int32_t channel = -1;
        for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring()))
            if (sensor->GetTriggerFlag()) {
                sourceID = sensor->GetSourceID();
                channel = sensor->GetChannelIndex();
                break;
            }
        text << L"    Trigger ON Source: " << sourceID << L" Channel Index: "
             << static_cast<uint32_t>(channel) << L" Trigger Value:" << record.m_triggerRecord.m_triggerValue
             << L'\r';
    }
    std::vector<uint32_t> sources = GetKDXSourceIDs(0);
    text << L"    KDXSourceIDs: " << IDVectorToString(sources, false, true) << L'\r';
    if (GDataSet* latest = GetLatestDataSetPtr())
        text << L"    LatestDataSet ID: " << latest->GetID() << L'\r';
    Trace(text.str());
    for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring()))
        sensor->DebugTrace();
}
