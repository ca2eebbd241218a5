#pragma once
// The map export: chooses columns when the settings name none, runs the map-export dialog on a copy
// of the settings, stores the copy on OK, writes the HTML map page from its template and opens it in
// the web browser.
//
// GUI thread only.

#include <string>
#include <vector>

class GGoogleMaps;
struct SGoogleMapsSettings;

void LaunchGoogleMaps(GGoogleMaps& maps);

// The map page: the template with every "ReplaceMe" replaced by the records of the settings' valid
// points and every "ReplaceMapKey" by the map service's key.
std::wstring BuildGoogleMapsPage(const std::wstring& pageTemplate, const SGoogleMapsSettings& settings);

// A text made safe inside a double-quoted script string of an HTML page: escaped for HTML, then for
// the script, each line feed then written as "<br>" and each carriage return dropped.
std::wstring EscapeForMapPage(const std::wstring& text);
// The same appended to out.
void AppendEscapedForMapPage(std::wstring& out, const std::wstring& text);
