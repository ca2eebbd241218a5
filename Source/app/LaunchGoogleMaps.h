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

// Where the map page is written: the user's own cache folder, named for this running copy, so that an
// installed program (whose folders the user cannot write) exports and two copies never share a page.
// Empty when the cache folder cannot be had.
std::wstring GetMapPagePath();

// The map page: the template with every "ReplaceMe" replaced by the records of the settings' valid
// points. With a map key (MapKeyForPage) the template's map parts are kept and every "ReplaceMapKey"
// becomes the key, percent-encoded; without one its no-key parts are kept instead, where
// "ReplaceNoKeyNotice" becomes the sentence on how to get a key and "ReplaceFixRows" one table row
// per point. Every placeholder is looked for in the template only, never in what was put in.
std::wstring BuildGoogleMapsPage(const std::wstring& pageTemplate, const SGoogleMapsSettings& settings);

// The key the page uses: the user's own from the settings, else the installation's setting
// (IDSX_GOOGLE_MAPS_API_KEY), each without the spaces around it; empty when there is none, or when
// it is longer than a key can be (traced).
std::wstring MapKeyForPage(const SGoogleMapsSettings& settings);

// A text made safe inside a double-quoted script string of an HTML page: escaped for HTML, then for
// the script, each line feed then written as "<br>" and each carriage return dropped.
std::wstring EscapeForMapPage(const std::wstring& text);
// The same appended to out.
void AppendEscapedForMapPage(std::wstring& out, const std::wstring& text);
