#pragma once
// Localised names: built-in function and parameter names of equations are translated through paired
// runs of resource keys ("IDSX_sin" .. "IDSX_last_function" with "IDSX_sin_ENGLISH" on, "IDSX_PI" ..
// "IDSX_USER_PARAMETER_LAST" with "IDSX_PI_ENGLISH" on); single texts through keys that differ only
// by the ending "_ENGLISH". Also the file-name character filter and the platform tag of stored paths.

#include <cstdint>
#include <string>
#include <vector>

struct SNamePair {
    std::wstring englishName;
    std::wstring localizedName;
};

// English built-in function names replaced by localized ones, and back.
std::wstring TranslateEquationFunctionNames(const std::wstring& equation);
std::wstring TranslateEquationFunctionNamesToEnglish(const std::wstring& equation);
// English parameter names replaced by localized ones, and back.
std::wstring TranslateEquationParameterNames(const std::wstring& equation);
std::wstring TranslateEquationParameterNamesToEnglish(const std::wstring& equation);

// Pairs the texts from firstLocalized up to, not including, endIndex with the texts from firstEnglish
// on, longest name first (English names when sortByEnglish, else localized names).
std::vector<SNamePair> BuildNameTranslationPairs(uint32_t firstLocalized, uint32_t endIndex,
                                                 uint32_t firstEnglish, bool sortByEnglish);
// "!@#$%^&:|" + number + "!@#$%^&:|".
std::wstring MakeNamePlaceholder(unsigned long number);

// The English form of a localized text, or the text itself (always itself in an English installation).
std::wstring GetEnglishTextForLocalizedText(const std::wstring& text);
// The localized form of an English text among the keys containing keyFragment, or the text itself.
std::wstring GetLocalizedTextForEnglishText(const std::wstring& englishText, const std::wstring& keyFragment);

// Replaces every character that may not appear in a file name; changes the argument, returns a copy.
std::wstring ReplaceDisallowedFilenameCharacters(std::wstring& text);
// Puts the platform tag ("W" Windows, "M" others) in front of a path stored in a file.
std::wstring TranslatePathToFile(std::wstring& path);
// Removes the platform tag of a stored path, turning its separators into this platform's.
std::wstring TranslatePathFromFile(std::wstring& path);
