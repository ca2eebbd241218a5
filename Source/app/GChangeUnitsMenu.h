#pragma once
// The Change Units sub-menu: one item per sensor that has unit conversions, named by the sensor's
// display name, and a GPS item while the data world holds a GPS column. Each item offers a list of
// unit choices with the current one marked; a choice switches the sensor's units, or the way GPS
// coordinates are shown. Items are identified by their text, choices by their position.
//
// GUI thread only.

#include <cstdint>
#include <string>
#include <vector>

// The items of the sub-menu: the GPS entry when some column of the data world is a GPS coordinate,
// then the names of the sensors with unit conversions.
std::vector<std::wstring> GetChangeUnitsEntries();

// The unit choices of an item and the position of the current one (-1 when none is current). Two
// sensors of one name give the later sensor's choices. A missing output is reported and gives an
// empty list.
std::vector<std::wstring> GetUnitsForSubMenuItem(const std::wstring& itemText, int32_t* currentIndex);

// Carries out the choice at the index of the item: the GPS display type (recorded as one undo step),
// or a change of units sent to every sensor of that name (kMsgKDXChangeUnits to the brain, then
// kMsgKDXRefreshWindows queued to the application). A position outside a sensor's conversions changes nothing
// for that sensor.
void HandleChangeUnitsMenu(const std::wstring& itemText, int32_t chosenIndex);
