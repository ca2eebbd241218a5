#pragma once
// The contents of the sensor conflict dialog's two pop-ups for one row: which sensor the row is (the
// members of its sensor's family) and where it is plugged (the free channels of the live interfaces
// that take it), and the way back from a chosen pop-up text to a sensor ID name. The functions fill
// the row's lists and answer what to select; showing them is the dialog's business.
//
// GUI thread only.

#include "dialogs/sensors/SSensorConflictRow.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXBrain;

// The row's found sensor ID name, else its expected one.
std::wstring GetRowSensorIDName(const SSensorConflictRow& row);

// Fills both lists with the family of the row's sensor (display names, ID names) and answers the
// display name of the row's default sensor, else the text of "IDSX_NONE" (which matches no entry).
std::wstring GetSensorPopup(const SSensorConflictRow& row, std::vector<std::wstring>* menuNames,
                            std::vector<std::wstring>* idNames);

// The ID name whose menu name is the row's chosen sensor text (the first of equal names); empty when
// none is.
std::wstring GetSensorIDNameFromMenu(const SSensorConflictRow& row);

// Fills both lists with the channels that may take the sensor: for a row with an expected source, the
// free channels of the kind of the sensor, without an identifying sensor and not connected by any of
// the rows, interface by interface with separators between them; for a row with only a found source,
// the one text naming that channel and no entry. Answers the index to select (the row's found channel,
// else the first channel for a row found nowhere), 0 when it has no default but some text, -1 when the
// lists are empty.
int32_t GetChannelPopup(const GKDXBrain& brain, const std::vector<SSensorConflictRow>& rows,
                        const SSensorConflictRow& row, const std::wstring& sensorIDName,
                        std::vector<std::wstring>* texts, std::vector<SSensorConflictChannel>* entries);
