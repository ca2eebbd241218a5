#pragma once
// Small helpers for the elements that the document and its pages write: one-line value elements,
// flags and numbers in the form documents hold them.

#include "core/GFileIO.h"

#include <charconv>
#include <ostream>
#include <string>

// The shortest text that reads back to the same double, with '.' whatever the user's locale.
inline std::wstring RealToDocumentText(double value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::wstring(buffer, result.ptr);
}

inline const wchar_t* FlagToDocumentText(bool flag) {
    return flag ? L"1" : L"0";
}

// A value element: start tag, the text as given, end tag, on one line.
inline void WriteValueElement(std::wostream& out, int tag, const std::wstring& text) {
    WriteStartTag(out, tag, false);
    out << text;
    WriteEndTag(out, tag, false);
}
