// Loading the catalogue: the process-wide lists, reading "sensormap.xml" and the extensions on top
// of it, completing the calibrations, attaching the unit conversions, and clearing it again.
#include "collect/sensors/GKDXSensorMap.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/calibration/GUnitConversions.h"

#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GXMLReader.h"

#include <ios>

namespace {

// Builds the sensor catalogue into two process-wide lists, one of sensor records and one of
// smart-sensor memory records, tied together by the sensor's ID name. InitMap empties both, reads
// the main document, applies the extensions on top, fills what the calibrations leave open and
// finally attaches the unit conversions. The two getters hand out references to the live lists, so
// pointers to single records do not survive a reload.
constexpr char kSourceFile[] = "GKDXSensorMap_Loading.cpp";
constexpr wchar_t kByteOrderMark = 0xFEFF;

std::vector<SSensorRecord> gSensorRecords;
std::vector<SSensorBurnEntry> gBurnEntries;

// Parses the file into its top-level items; false when it does not open or does not parse.
bool ReadCatalogueFile(GFileRef& file, GXMLElementList& items) {
    if (!file.OSOpenFStream(std::ios_base::in, false) || file.GetStream() == nullptr)
        return false;
    std::wistream& stream = *file.GetStream();
    // The character is peeked at first, so a file without the mark loses nothing before the parser
    // starts.
    if (stream.peek() == static_cast<std::wistream::int_type>(kByteOrderMark))
        stream.get();
    // The result is kept until after the close, so the file is closed on a failed parse too.
    const bool read = ReadDocument(&stream, &items);
    file.OSCloseFStream();
    return read;
}

// The root of a document of exactly the declaration and one root element, or null.
const GXMLElement* RootOf(const GXMLElementList& items) {
    // Item 0 is the declaration and item 1 the root. An empty list also gives null, which is how
    // an extensions file that is absent or did not open gets skipped.
    return items.size() == 2 ? items[1].get() : nullptr;
}

// The first record of the name wins. The pointer leads into the vector, so it holds until the next
// insertion.
SSensorRecord* FindRecord(const std::wstring& idName) {
    for (SSensorRecord& record : gSensorRecords)
        if (record.m_IDName == idName)
            return &record;
    return nullptr;
}

SSensorBurnEntry* FindBurnEntry(const std::wstring& idName) {
    for (SSensorBurnEntry& entry : gBurnEntries)
        if (entry.m_IDName == idName)
            return &entry;
    return nullptr;
}

// A sensor without memory records gets no entry at all, so FindBurnEntry returns null for it.
void AddBurnEntry(const std::wstring& idName, std::vector<DDSRecord>&& records) {
    if (!records.empty())
        gBurnEntries.push_back(SSensorBurnEntry{idName, std::move(records)});
}

void ReadMainCatalogue(const GXMLElement& root) {
    for (const auto& child : root.GetChildren()) {
        SSensorRecord record;
        std::vector<DDSRecord> burnRecords;
        if (!local_XMLElementToSensorRecord(child.get(), &record, &burnRecords, false))
            continue;
        // The name is copied out first, because the record is moved from on the next line and the
        // burn entry still needs it.
        const std::wstring idName = record.m_IDName;
        gSensorRecords.push_back(std::move(record));
        AddBurnEntry(idName, std::move(burnRecords));
    }
}

// New sensors are inserted where "InsertBefore" says, known ones are updated by what they carry.
void ReadExtensions(const GXMLElement& root) {
    for (const auto& child : root.GetChildren()) {
        std::wstring idName;
        if (child->GetName() != L"Sensor" || !child->GetAttributeValue(L"ID_Name", idName))
            continue;
        // Searching afresh for each child also finds sensors that an earlier child of the same
        // extensions document has just added.
        if (SSensorRecord* existing = FindRecord(idName)) {
            SSensorBurnEntry* entry = FindBurnEntry(idName);
            local_XMLElementToSensorRecord(child.get(), existing,
                                           entry != nullptr ? &entry->m_Records : nullptr, true);
            continue;
        }
        SSensorRecord record;
        std::vector<DDSRecord> burnRecords;
        if (!local_XMLElementToSensorRecord(child.get(), &record, &burnRecords, false))
            continue;
        std::wstring before;
        // The end is the default place: a missing "InsertBefore", or one naming an unknown sensor,
        // appends. With the list A, C and "InsertBefore" C the result is A, new, C.
        auto at = gSensorRecords.end();
        if (child->GetAttributeValue(L"InsertBefore", before))
            for (auto it = gSensorRecords.begin(); it != gSensorRecords.end(); ++it)
                if (it->m_IDName == before) {
                    at = it;
                    break;
                }
        gSensorRecords.insert(at, std::move(record));
        AddBurnEntry(idName, std::move(burnRecords));
    }
}

// Every calibration takes what its sensor gives for what it leaves open.
void CompleteCalibrations() {
    // Zero and negative ID values count as open; a positive one is kept.
    for (SSensorRecord& record : gSensorRecords)
        for (SCalibrationRecord& calibration : record.m_Calibrations)
            if (calibration.m_IDValue <= 0)
                calibration.m_IDValue = record.m_BaseAutoID;
    for (SSensorRecord& record : gSensorRecords)
        for (SCalibrationRecord& calibration : record.m_Calibrations) {
            if (calibration.m_ColumnName.empty())
                calibration.m_ColumnName = record.m_ColumnName;
            if (calibration.m_ShortColumnName.empty())
                calibration.m_ShortColumnName = record.m_ShortColumnName;
        }
    // Here -1 marks an open value, so a given 0 places stays 0.
    for (SSensorRecord& record : gSensorRecords)
        for (SCalibrationRecord& calibration : record.m_Calibrations)
            if (calibration.m_NumPlaces == -1)
                calibration.m_NumPlaces = ComputeNumPlacesFromCalibration(record.m_SensorType, calibration);
}

// Must run after GUnitConversions::Initialize and after the last record is added, since it walks
// the finished list once.
void AttachUnitConversions() {
    if (GetUnitConversionFamilies().empty())
        return;
    for (SSensorRecord& record : gSensorRecords)
        record.m_UnitConversions = GetUnitConversionsOfFamily(record.m_UnitConversionFamily);
}

} // namespace

const std::vector<SSensorRecord>& GetSensorMapRecords() {
    return gSensorRecords;
}

const std::vector<SSensorBurnEntry>& GetSensorBurnEntries() {
    return gBurnEntries;
}

// The result tells whether the main file opened and parsed; trouble with the extensions does not
// change it. The steps after reading run in either case, on an empty list if need be.
bool InitMap() {
    gSensorRecords.clear();
    gBurnEntries.clear();

    GFileRef mainFile;
    const bool exists = OSGetSensorMapFileRef(&mainFile);
    if (!exists)
        Trace(L"The sensor map is missing: " + mainFile.GetPathName(), kSourceFile, "InitMap", __LINE__);
    GXMLElementList mainItems;
    const bool read = exists && ReadCatalogueFile(mainFile, mainItems);

    GFileRef extensionsFile;
    GXMLElementList extensionItems;
    if (OSGetSensorMapExtensionsFileRef(&extensionsFile))
        ReadCatalogueFile(extensionsFile, extensionItems);

    // Extensions are applied on top of a main catalogue and are ignored when that one has no
    // usable root.
    if (read && RootOf(mainItems) != nullptr) {
        ReadMainCatalogue(*RootOf(mainItems));
        if (RootOf(extensionItems) != nullptr)
            ReadExtensions(*RootOf(extensionItems));
    }
    mainItems.clear();
    extensionItems.clear();

    CompleteCalibrations();
    GUnitConversions::Initialize();
    AttachUnitConversions();
    // With no sensor known there is nothing to set up from, so the brain, if there is one, is told
    // not to do so on connecting.
    if (gSensorRecords.empty())
        if (auto* brain = FindKDXBrain())
            brain->SetAutoSetupAfterConnect(false);
    return read;
}

void ClearSensorMap() {
    gSensorRecords.clear();
    FreeUnitConversionTrees();
}
