#pragma once
// File-name patterns: "?" matches one character, "*" any run of characters (the empty run too), and
// "[set]" one character of the set ("[!set]" one character outside it), where x-y is the range of
// codes from x to y. Characters compare by code, so case matters. A set without its closing "]"
// matches nothing, and nothing past the pattern's end is read.

#include <string>

// True when the whole text matches the whole pattern (both zero-terminated).
bool WildcardMatch(const wchar_t* pattern, const wchar_t* text);
inline bool WildcardMatch(const std::wstring& pattern, const std::wstring& text) {
    return WildcardMatch(pattern.c_str(), text.c_str());
}
// One text character against the set whose members start at pattern (just after the "["). Leaves
// pattern on the closing "]" (at the end for an unclosed set) and moves text on by one when the set
// accepts the character.
bool WildcardMatchSet(const wchar_t*& pattern, const wchar_t*& text);
// A run of "*" and "?" at pattern against the text; on success both stand after what they matched.
bool WildcardMatchStar(const wchar_t*& pattern, const wchar_t*& text);
