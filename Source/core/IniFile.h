#pragma once
// An in-memory store of named sections of key and value texts, with a reader and a writer of the
// INI text format. Names, keys and values are byte strings (UTF-8 as the callers hand them over).
//
// The format: a section line is "[" name "]"; a key line is key "=" value, or the bare key for an
// empty value; keys before the first section line belong to the section with the empty name.

#include <map>
#include <string>

// Section names and keys compare without regard to letter case (ASCII upper case of each byte). At
// the first differing byte the smaller one comes first; a name that continues another comes before
// it, so the empty name comes last. The writer writes in this order.
struct IniNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

using IniSection = std::map<std::string, std::string, IniNameLess>;

struct IniFile {
    std::map<std::string, IniSection, IniNameLess> sections;
};

// The store read from a file; a file that cannot be opened gives an empty store.
IniFile ReadIniFile(const std::string& path);
// The store read from the text of a file. Lines may be of any length; a line feed ends a line and a
// carriage return ends its text. Empty lines are passed over; nothing is trimmed, and there are no
// comments. A line that begins with "[" and holds a "]" names the section (the text up to the last
// "]") for the lines after it; any other line is a key up to its first "=" and the value after it.
// A key read again, in any letter case, replaces the earlier one.
IniFile ParseIniText(const std::string& text);
// The store as the file's text: the keys of the empty-named section first, then for each named
// section an empty line, its section line and its keys; every line ends with a line feed.
std::string FormatIniFile(const IniFile& store);
// Replaces the file with the store's text through a temporary file renamed over it. False (traced)
// when anything failed; the old file then stays as it was, and *error (when given) holds the cause
// (an errno value).
bool WriteIniFile(const IniFile& store, const std::string& path, int* error = nullptr);

// The section or key, or nullptr when absent.
const IniSection* FindIniSection(const IniFile& store, const std::string& section);
const std::string* FindIniKey(const IniSection& section, const std::string& key);

// The value, or defaultValue when the section or the key is absent.
std::string GetIniValue(const IniFile& store, const std::string& section, const std::string& key,
                        const std::string& defaultValue);
// Creates the section when absent. With a key, replaces any entry of that key (in any letter case)
// by the key as given and the value; with key nullptr only the section is made.
void SetIniValue(IniFile& store, const std::string& section, const std::string* key,
                 const std::string& value);
void RemoveIniKey(IniFile& store, const std::string& section, const std::string& key);
