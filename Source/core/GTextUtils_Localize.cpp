// Localised names: equation names translated through paired key runs, single texts through their
// "_ENGLISH" keys, file-name characters and the platform tag of stored paths.
#include "core/GTextUtils_Localize.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

// Ends the key of an English text: the partner of "IDSX_sin" is "IDSX_sin_ENGLISH".
// IsEnglishInstallation compares the language text with the same string, so a change here affects
// both uses.
const std::wstring kEnglishSuffix = L"_ENGLISH";
const wchar_t kWindowsTag = L'W';
const wchar_t kOtherTag = L'M';
const int32_t kWindowsPlatform = 2;

bool IsEnglishInstallation() {
    return GetStringByKey(L"IDSX_LOCALIZED_LANGUAGE") == kEnglishSuffix;
}

// The keys whose text is exactly the given text, in key order.
std::vector<std::wstring> KeysWithText(const std::wstring& text) {
    // Several keys may carry the same text, so the callers get all matches and take the first one
    // that has a usable partner key.
    std::vector<std::wstring> keys;
    VisitStringTable([&](const std::wstring& key, const std::wstring& keyText) {
        if (keyText == text)
            keys.push_back(key);
        return true;
    });
    return keys;
}

// One translation list per equation translation, built from the table on first use.
struct STranslationList {
    STranslationList(const wchar_t* first, const wchar_t* end, const wchar_t* firstEnglish, bool toLocalized,
                     bool protectSingle)
        : firstKey(first), endKey(end), firstEnglishKey(firstEnglish), towardsLocalized(toLocalized),
          protectSingleLetters(protectSingle) {}
    // The localized run is half open, with endKey excluded. The English run has no end key: it is
    // read for as many indices as the localized run has.
    const wchar_t* firstKey;
    const wchar_t* endKey;
    const wchar_t* firstEnglishKey;
    bool towardsLocalized;
    bool protectSingleLetters; // one-letter names only before "(" or at the end
    // Guards pairs only; the members above keep the values given at construction.
    std::mutex lock;
    std::vector<SNamePair> pairs;
};

// Each direction has a list of its own because the longest-first order depends on which of the two
// names is searched.
STranslationList gFunctionsToLocalized{L"IDSX_sin", L"IDSX_last_function", L"IDSX_sin_ENGLISH", true, false};
STranslationList gFunctionsToEnglish{L"IDSX_sin", L"IDSX_last_function", L"IDSX_sin_ENGLISH", false, true};
STranslationList gParametersToLocalized{L"IDSX_PI", L"IDSX_USER_PARAMETER_LAST", L"IDSX_PI_ENGLISH", true,
                                        false};
STranslationList gParametersToEnglish{L"IDSX_PI", L"IDSX_USER_PARAMETER_LAST", L"IDSX_PI_ENGLISH", false,
                                      false};

std::vector<SNamePair> PairsOf(STranslationList& list) {
    std::lock_guard<std::mutex> guard(list.lock);
    // Filled under the lock, so two first callers cannot both build the list. A list that is still
    // empty is built again at the next call. Callers get a copy and can read it without the lock.
    if (list.pairs.empty()) {
        // Searched names are ordered longest first: towards the localized form by the English names.
        list.pairs =
            BuildNameTranslationPairs(GetStringIndexByKey(list.firstKey), GetStringIndexByKey(list.endKey),
                                      GetStringIndexByKey(list.firstEnglishKey), list.towardsLocalized);
    }
    return list.pairs;
}

// Every searched name first becomes the placeholder of its pair, then every placeholder the other
// name: a name inside a longer one is not translated on its own, and no result is translated again.
std::wstring Translate(const std::wstring& equation, STranslationList& list) {
    // Both loops below use the position in this one copy as the placeholder number, so it must not
    // be reordered between them.
    std::vector<SNamePair> pairs = PairsOf(list);
    std::wstring result = equation;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // With the names sin and sinh, sinh comes first: "sinh(x)" turns into placeholder 0 and
        // "(x)", and the later search for sin finds nothing there. The other order would leave a
        // stray h behind.
        const std::wstring& searched = list.towardsLocalized ? pairs[i].englishName : pairs[i].localizedName;
        std::wstring placeholder = MakeNamePlaceholder(i);
        if (list.protectSingleLetters && searched.size() <= 1)
            result = ReplaceAllInString(result, searched, placeholder, std::wstring(), L"(");
        else
            result = ReplaceAllInString(result, searched, placeholder);
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const std::wstring& inserted = list.towardsLocalized ? pairs[i].localizedName : pairs[i].englishName;
        result = ReplaceAllInString(result, MakeNamePlaceholder(i), inserted);
    }
    return result;
}

struct SEnglishTextCache {
    std::mutex lock;
    std::map<std::wstring, std::wstring> englishTexts;
};

SEnglishTextCache& EnglishTextCache() {
    static SEnglishTextCache cache;
    return cache;
}

} // namespace

std::wstring TranslateEquationFunctionNames(const std::wstring& equation) {
    return Translate(equation, gFunctionsToLocalized);
}

std::wstring TranslateEquationFunctionNamesToEnglish(const std::wstring& equation) {
    return Translate(equation, gFunctionsToEnglish);
}

std::wstring TranslateEquationParameterNames(const std::wstring& equation) {
    return Translate(equation, gParametersToLocalized);
}

std::wstring TranslateEquationParameterNamesToEnglish(const std::wstring& equation) {
    return Translate(equation, gParametersToEnglish);
}

std::vector<SNamePair> BuildNameTranslationPairs(uint32_t firstLocalized, uint32_t endIndex,
                                                 uint32_t firstEnglish, bool sortByEnglish) {
    std::vector<SNamePair> pairs;
    // The two runs are matched by position alone: with runs starting at 100 and 300, index 102
    // pairs with 302. A key added to one run needs its partner at the same place in the other.
    for (uint32_t i = firstLocalized; i < endIndex; ++i)
        pairs.push_back({GetStringByIndex(firstEnglish + (i - firstLocalized)), GetStringByIndex(i)});

    auto length = [sortByEnglish](const SNamePair& pair) {
        return sortByEnglish ? pair.englishName.size() : pair.localizedName.size();
    };
    // Written as j + 1 because size() - 1 would wrap around to a huge number for an empty list.
    for (size_t j = 0; j + 1 < pairs.size(); ++j) {
        for (size_t k = j + 1; k < pairs.size(); ++k) {
            if (length(pairs[j]) < length(pairs[k]))
                std::swap(pairs[j], pairs[k]);
        }
    }
    return pairs;
}

std::wstring MakeNamePlaceholder(unsigned long number) {
    // The mark on both sides keeps the numbers apart: without the closing one, the placeholder of
    // 1 would also match the start of that of 12.
    static const std::wstring kMark = L"!@#$%^&:|";
    return kMark + UnsignedLongToString(static_cast<uint32_t>(number)) + kMark;
}

std::wstring GetEnglishTextForLocalizedText(const std::wstring& text) {
    if (IsEnglishInstallation())
        return text;
    SEnglishTextCache& cache = EnglishTextCache();
    {
        // Held for the lookup but not during the table scan below, so two threads may scan for the
        // same text; emplace then keeps the entry that is already there.
        std::lock_guard<std::mutex> guard(cache.lock);
        auto it = cache.englishTexts.find(text);
        if (it != cache.englishTexts.end())
            return it->second;
    }
    // Only a found translation is cached. A text without an English partner comes back as it is
    // and is searched for again at the next call.
    for (const std::wstring& key : KeysWithText(text)) {
        std::wstring english;
        if (FindStringByKey(key + kEnglishSuffix, english)) {
            std::lock_guard<std::mutex> guard(cache.lock);
            cache.englishTexts.emplace(text, english);
            return english;
        }
    }
    return text;
}

std::wstring GetLocalizedTextForEnglishText(const std::wstring& englishText,
                                            const std::wstring& keyFragment) {
    if (englishText.empty() || IsEnglishInstallation())
        return englishText;
    for (const std::wstring& key : KeysWithText(englishText)) {
        size_t suffix = key.find(kEnglishSuffix);
        // Takes only keys that end with the suffix: in "IDSX_sin_ENGLISH" it starts at 8, and 8 +
        // 8 is the key's length of 16.
        if (suffix == std::wstring::npos || suffix + kEnglishSuffix.size() != key.size())
            continue;
        std::wstring baseKey = key.substr(0, suffix);
        std::wstring localized;
        // An empty keyFragment is found in every key and so filters nothing.
        if (baseKey.find(keyFragment) != std::wstring::npos && FindStringByKey(baseKey, localized))
            return localized;
    }
    return englishText;
}

std::wstring ReplaceDisallowedFilenameCharacters(std::wstring& text) {
    static const std::pair<std::wstring, std::wstring> kFilter{
        GetStringByKey(L"IDSX_DISALLOWED_FILENAME_CHARACTERS"),
        GetStringByKey(L"IDSX_DISALLOWED_FILENAME_REPLACEMENT")};
    // The characters are handled one after another on the changed text, so a replacement that
    // holds a character from later in the list is itself replaced.
    for (wchar_t disallowed : kFilter.first)
        text = ReplaceAllInString(text, std::wstring(1, disallowed), kFilter.second);
    return text;
}

std::wstring TranslatePathToFile(std::wstring& path) {
    GASSERT(AppPrefsExist(), L"No preferences");
    // Records the kind of platform the path was written on; TranslatePathFromFile needs it to
    // decide whether the separators must change.
    path.insert(path.begin(), GetAppPlatformKind() == kWindowsPlatform ? kWindowsTag : kOtherTag);
    return path;
}

std::wstring TranslatePathFromFile(std::wstring& path) {
    if (path.size() <= 1)
        return path;
    GASSERT(AppPrefsExist(), L"No preferences");
    bool windows = GetAppPlatformKind() == kWindowsPlatform;
    // A path with this platform's own tag just loses the tag. On a platform other than Windows,
    // "WC:\a\b" becomes "C:/a/b".
    if (windows && path[0] == kOtherTag)
        path = ReplaceAllInString(path, L":", L"\\");
    else if (!windows && path[0] == kWindowsTag)
        path = ReplaceAllInString(path, L"\\", L"/");
    // The tag goes last because the tests above read it from path[0].
    path.erase(0, 1);
    return path;
}
