// Matching file names against wildcard patterns.
#include "core/GWildcardMatch.h"

#include <cwchar>

// Walks both strings together until one ends or a step fails. Sets and runs of stars go to their
// own functions, which move p and t by reference; a run that succeeds has already matched the
// whole rest and leaves both at their ends.
bool WildcardMatch(const wchar_t* pattern, const wchar_t* text) {
    if (*pattern == L'\0')
        return *text == L'\0';
    const wchar_t* p = pattern;
    const wchar_t* t = text;
    bool matched = true;
    while (*t != L'\0' && *p != L'\0' && matched) {
        switch (*p) {
        case L'?':
            ++t;
            break;
        case L'[':
            ++p;
            matched = WildcardMatchSet(p, t);
            break;
        case L'*':
            matched = WildcardMatchStar(p, t);
            break;
        default:
            matched = *p == *t;
            if (matched)
                ++t;
            break;
        }
        // An unclosed set or a successful run leaves p on the terminator, and one more step would
        // go past it.
        if (*p != L'\0')
            ++p;
    }
    // Stars still left when the text ends match the empty run: "ab*" takes "ab".
    if (matched)
        while (*p == L'*')
            ++p;
    return matched && *t == L'\0' && *p == L'\0';
}

bool WildcardMatchSet(const wchar_t*& pattern, const wchar_t*& text) {
    bool negative = false;
    if (*pattern == L'!') {
        negative = true;
        ++pattern;
    }
    const wchar_t c = *text;
    bool found = false;
    bool first = true;
    while (*pattern != L'\0' && *pattern != L']') {
        const wchar_t low = *pattern;
        // x-y is a range unless the '-' is the first member, stands before the ']' or x is not below y.
        const bool range = !(first && low == L'-') && pattern[1] == L'-' && pattern[2] != L'\0' &&
                           pattern[2] != L']' && low < pattern[2];
        if (range) {
            // The walk goes on after a hit, because pattern has to end on the "]".
            found = found || (c >= low && c <= pattern[2]);
            pattern += 3;
        } else {
            found = found || c == low;
            ++pattern;
        }
        first = false;
    }
    if (*pattern != L']')
        return false;
    const bool accepted = negative ? !found : found;
    if (accepted && *text != L'\0')
        ++text;
    return accepted && c != L'\0';
}

bool WildcardMatchStar(const wchar_t*& pattern, const wchar_t*& text) {
    // Each "?" in the run costs one character wherever it stands: "*?*?" needs at least two.
    while (*pattern == L'*' || *pattern == L'?') {
        if (*pattern == L'?') {
            if (*text == L'\0')
                return false;
            ++text;
        }
        ++pattern;
    }
    if (*pattern == L'\0') {
        text += std::wcslen(text);
        return true;
    }
    for (;;) {
        if (WildcardMatch(pattern, text)) {
            pattern += std::wcslen(pattern);
            text += std::wcslen(text);
            return true;
        }
        if (*text == L'\0')
            return false;
        ++text;
        // A literal can match only where the same character stands, so other places are skipped:
        // "*b" on "abcb" is tried at 0, 1 and 3. A set may accept various characters, so it moves
        // on by one.
        if (*pattern != L'[')
            while (*text != L'\0' && *text != *pattern)
                ++text;
        if (*text == L'\0')
            return false;
    }
}
