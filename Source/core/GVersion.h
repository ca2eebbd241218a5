#pragma once
// A four-part version number (major.minor.fix.build), as devices report them and as the program
// requires them of a device.

#include <cstdint>
#include <string>

class GVersion {
public:
    GVersion() = default;
    GVersion(const GVersion&) = default;
    GVersion& operator=(const GVersion&) = default;
    virtual ~GVersion();

    // Compares major, then minor, fix and build; freeText is not looked at.
    bool IsGreaterThan(const GVersion& other) const;
    bool IsEqual(const GVersion& other) const;
    // Reads up to four unsigned numbers separated by single dots ("%u.%u.%u.%u"); the parts read are
    // stored, the others keep their values. When fewer than four were read the text also becomes
    // freeText. Always true.
    bool SetFromString(const std::wstring& text);
    // The parts joined by "."; every part after the first at least fieldWidth wide, zeros in front.
    // Trailing zero fix and build parts are left out (major and minor always shown).
    std::wstring GetAsString(int32_t fieldWidth) const;
    // freeText when set, else all four parts.
    std::wstring GetAsFullString(int32_t fieldWidth) const;

    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t fix = 0;
    uint32_t build = 0;
    std::wstring freeText;
};
