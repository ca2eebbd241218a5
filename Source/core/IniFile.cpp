/*
 * Turns INI text into nested sorted maps and back, with lookups and edits in between. The parser
 * stores each section and key through SetIniValue, so a file's duplicates merge by the same rule
 * as a caller's edits. The order of lines in the file is not kept: FormatIniFile walks the maps in
 * IniNameLess order. Found sections and values are pointers into the store, and setting a key
 * again ends the life of its old value.
 */
#include "core/IniFile.h"

#include "core/GFileReplacer.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Only a to z change, so the bytes of a multi-byte UTF-8 character compare as they are, and being
// unsigned they sort after ASCII.
unsigned char UpperByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

} // namespace

bool IniNameLess::operator()(const std::string& a, const std::string& b) const {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char upperA = UpperByte(a[i]);
        const unsigned char upperB = UpperByte(b[i]);
        if (upperA != upperB)
            return upperA < upperB;
    }
    // The longer name comes first, so "Key10" sorts before "Key1"; equal lengths give false, which
    // the map takes as the same key.
    return a.size() > b.size();
}

IniFile ParseIniText(const std::string& text) {
    IniFile store;
    std::string section;
    size_t position = 0;
    while (position < text.size()) {
        const size_t lineFeed = text.find('\n', position);
        const size_t lineEnd = lineFeed == std::string::npos ? text.size() : lineFeed;
        // A carriage return ends the line's text; only the line itself is searched for one.
        const void* carriageReturn = std::memchr(text.data() + position, '\r', lineEnd - position);
        const size_t textEnd =
            carriageReturn ? static_cast<size_t>(static_cast<const char*>(carriageReturn) - text.data())
                           : lineEnd;
        const std::string line = text.substr(position, textEnd - position);
        // Moves on before the empty-line test, which would otherwise loop forever; a last line
        // without a line feed puts the position past the end and stops the loop.
        position = lineEnd + 1;
        if (line.empty())
            continue;
        const size_t close = line.rfind(']');
        if (line[0] == '[' && close != std::string::npos) {
            // The bracket found is at index 1 or later because line[0] is '[', so the length
            // cannot wrap; "[]" gives the empty name.
            section = line.substr(1, close - 1);
            // Stores the section even if no key follows, so an empty section survives reading and
            // writing.
            SetIniValue(store, section, nullptr, std::string());
            continue;
        }
        // "a=b=c" gives key "a" and value "b=c"; without an equals sign the npos length takes the
        // whole line as the key.
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        SetIniValue(store, section, &key,
                    equals == std::string::npos ? std::string() : line.substr(equals + 1));
    }
    return store;
}

IniFile ReadIniFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return IniFile();
    std::ostringstream text;
    text << file.rdbuf();
    return ParseIniText(text.str());
}

std::string FormatIniFile(const IniFile& store) {
    std::string text;
    auto writeKeys = [&text](const IniSection& section) {
        for (const auto& entry : section) {
            text += entry.first;
            if (!entry.second.empty())
                text += "=" + entry.second;
            text += '\n';
        }
    };
    // These keys have no section line, so they must come first: written later, where the map sorts
    // the empty name, they would be read back into the section above them.
    if (const IniSection* unnamed = FindIniSection(store, std::string()))
        writeKeys(*unnamed);
    for (const auto& section : store.sections) {
        if (section.first.empty())
            continue;
        text += "\n[" + section.first + "]\n";
        writeKeys(section.second);
    }
    return text;
}

bool WriteIniFile(const IniFile& store, const std::string& path, int* error) {
    if (ReplaceFileWithBytes(path, FormatIniFile(store), error))
        return true;
    GTRACE(L"The settings file could not be written: " + UTF8ToWideString(path));
    return false;
}

const IniSection* FindIniSection(const IniFile& store, const std::string& section) {
    const auto found = store.sections.find(section);
    return found == store.sections.end() ? nullptr : &found->second;
}

const std::string* FindIniKey(const IniSection& section, const std::string& key) {
    const auto found = section.find(key);
    return found == section.end() ? nullptr : &found->second;
}

std::string GetIniValue(const IniFile& store, const std::string& section, const std::string& key,
                        const std::string& defaultValue) {
    const IniSection* found = FindIniSection(store, section);
    const std::string* value = found ? FindIniKey(*found, key) : nullptr;
    return value ? *value : defaultValue;
}

void SetIniValue(IniFile& store, const std::string& section, const std::string* key,
                 const std::string& value) {
    // An existing section keeps the spelling it was created with.
    IniSection& entries = store.sections[section];
    // The lookup above has already created the section.
    if (key == nullptr)
        return;
    // The key takes the spelling it is set with.
    entries.erase(*key);
    // Emplacing leaves an existing entry alone, and assigning would keep the old key's spelling,
    // hence the erase first.
    entries.emplace(*key, value);
}

void RemoveIniKey(IniFile& store, const std::string& section, const std::string& key) {
    // Uses find because indexing would create a missing section; a section that loses its last key
    // stays.
    const auto found = store.sections.find(section);
    if (found != store.sections.end())
        found->second.erase(key);
}
