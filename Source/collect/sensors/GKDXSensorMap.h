#pragma once
// The sensor catalogue: "sensormap.xml" with "sensormapextensions.xml" on top, loaded once at
// start-up into a process-wide list of sensor records and a list of smart-sensor memory defaults,
// read-only until it is cleared when the brain goes. Every look-up scans the records in catalogue
// order, so the first record wins wherever two could answer, and hands out copies.
//
// GUI thread; the lists have no lock, since they change only while the brain starts and ends.

#include "collect/calibration/SCalibrationRecord.h"
#include "collect/sensors/GKDXCommon.h"
#include "collect/sensors/SSensorRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class GXMLElement;

// The factory memory records of one sensor, in the order the catalogue gives them.
struct SSensorBurnEntry {
    std::wstring m_IDName;
    std::vector<DDSRecord> m_Records;
};

// ---- Reading one element. Numbers go through the XML value readers, which read them alike under
// every locale (a point before the decimals), so loading the catalogue leaves the locale as it is.

// Reads a "Sensor" element into the record: a fresh one (merge false) or one of the catalogue that
// the element updates (merge true, only what the element carries changes). Its "BurnParams" go to
// burnRecords when given. False without an element or record, for another element name and without
// "ID_Name".
bool local_XMLElementToSensorRecord(const GXMLElement* element, SSensorRecord* record,
                                    std::vector<DDSRecord>* burnRecords, bool merge);
// Reads one calibration element of a sensor of that base auto-ID and live-readout restriction. False
// only without an element or calibration.
bool local_XMLElementToCalibrationRecord(const GXMLElement* element, SCalibrationRecord* calibration,
                                         int32_t baseAutoID, bool obnoxious, bool merge);
// Reads a "SensorBurnRec" element into a zeroed memory record. The default sensor number (the
// sensor's base auto-ID when it has at most one auto-ID, else -1) stands in for a missing
// "SensorNumber" when it is 1 or more.
bool local_XMLElementToSensorBurnRecord(const GXMLElement* element, int32_t defaultSensorNumber,
                                        DDSRecord* record);

// ---- Loading.

// Empties both lists, then reads the catalogue from the runtime support folder, completes every
// calibration from its sensor, loads the unit-conversion table and gives each record its family's
// conversions. True when "sensormap.xml" opened and read without error.
bool InitMap();
// Empties the sensor records and lets the unit-conversion table drop its equations; the memory
// defaults stay.
void ClearSensorMap();
// The records in catalogue order, and the memory defaults in the order their sensors were read.
const std::vector<SSensorRecord>& GetSensorMapRecords();
const std::vector<SSensorBurnEntry>& GetSensorBurnEntries();

// ---- Memory defaults.

// The first memory record of sensor number sensorNumber in the first entry of that ID name.
bool FindSensorBurnRecord(const std::wstring& idName, int32_t sensorNumber, DDSRecord* record);

// ---- Look-ups by name and auto-ID, and the sources' lists.

bool FindSensorRecordByIDName(const std::wstring& idName, SSensorRecord* record);
// The first record of the channel's class whose range holds the auto-ID; an analog auto-ID of 20 or
// more that no record holds gives the "UNKNOWN_ANALOG" record.
bool FindSensorRecordByAutoID(int32_t autoID, bool digital, SSensorRecord* record);
std::wstring GetSensorIDNameFromAutoID(int32_t autoID, bool digital);
bool IsSensorSupportedBySource(const std::wstring& idName, int32_t sourceType);
// The analog records shown in the catalogue that the source type supports.
std::vector<SSensorRecord> GetSupportedSensorRecords(int32_t sourceType);
// The digital inputs (and outputs when asked) shown in the catalogue that the source type supports.
std::vector<SSensorRecord> GetSupportedDigitalSensorRecords(int32_t sourceType, bool includeOutputs);
std::wstring GetSensorDisplayNameFromIDName(const std::wstring& idName);
// The sensor's column names, replaced by those of its default calibration when it gives them, and
// that calibration's units; false (names set, units not) without a default calibration.
bool GetColumnNameEtcFromSensorName(const std::wstring& idName, std::wstring* columnName,
                                    std::wstring* shortColumnName, std::wstring* units);
std::vector<std::wstring> GetCalibrationUserNames(const std::wstring& idName);
int32_t GetNumCalibrationsForSensor(const std::wstring& idName);
// The short name the catalogue pairs with a column name.
std::wstring GetShortColumnNameForColumnName(const std::wstring& columnName);

// ---- Families, substitutes and the choose-sensor menu.

// The ID names of the sensor's family shown in the catalogue on the two single-sensor interface
// families, with an empty entry at the end when asked.
std::vector<std::wstring> GetSensorFamilyMembers(const std::wstring& idName, bool addEmpty);
bool IsSensorOrFamilySupportedBySource(const SSensorRecord& record, int32_t sourceType);
// The ID name to compare a sensor under when matching expected against connected sensors.
std::wstring GetSubstituteSensorIDName(const std::wstring& idName);
// The menu of the sensors a channel may take, sorted by family and display name: groups of one
// display name, or of a family name followed by its members' display names; idNames holds the ID
// name of each display name in the same order.
void GetChooseSensorPopupNames(bool analog, int32_t sourceType,
                               std::vector<std::vector<std::wstring>>* groups,
                               std::vector<std::wstring>* idNames);

// ---- Calibrations of a record.

// The calibration of the auto-ID (any for 0 or less) with those units (any when null) kept in that
// storage (any when negative): the record's default one or the one of that memory page when it
// qualifies, else the first that does.
bool GetCalibrationRecordByUnits(const SSensorRecord& record, SCalibrationRecord* calibration, int32_t autoID,
                                 const std::wstring* units, int32_t page, int32_t storage);
// As above by displayed units, which compare without regard to case, blanks and the letter x.
bool GetCalibrationRecordByPrettyUnits(const SSensorRecord& record, SCalibrationRecord* calibration,
                                       const std::wstring& prettyUnits, int32_t autoID, int32_t storage);
// The calibration a newly connected sensor of that auto-ID starts with.
SCalibrationRecord GetDefaultCalibrationRecord(const SSensorRecord& record, int32_t autoID);
// "_unique_calb_id_" followed by the first number from start on that no calibration of the record
// uses.
std::wstring MakeUniqueCalibrationIDName(int32_t start, const SSensorRecord& record);
// Whether two calibrations make the same columns.
bool HaveSameColumnLayout(const SCalibrationRecord& a, const SCalibrationRecord& b);
// Where a calibration is kept, as the user reads it.
std::wstring GetCalibrationStorageLocDesc(int32_t storage, int32_t page);
