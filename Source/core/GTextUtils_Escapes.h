#pragma once
// Numeric character escapes ("&#176;", "&#xb0;") in document texts and resource texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Restores every readable escape. White space between a "&#" and the next ";" ends the reading there.
void ReplaceCharacterEscapesWithCharacters(std::wstring& text);
std::wstring CopyWithCharacterEscapesReplaced(const std::wstring& text);
// The code of an escape text ("&#" and the number, without the ";"); 0 when it is no readable escape.
uint16_t CharacterEscapeCode(const std::wstring& escapeText);
std::wstring CharacterCodeToString(uint16_t code);

// Escapes the ampersand, a fixed set of non-ASCII characters and, when asked, the angle brackets.
void ReplaceCharactersWithCharacterEscapes(std::wstring& text, bool escapeAngleBrackets);
std::wstring CopyWithCharactersEscaped(const std::wstring& text, bool escapeAngleBrackets);
// The escaped text appended to out.
void AppendWithCharactersEscaped(std::wstring& out, std::wstring_view text, bool escapeAngleBrackets);
std::wstring MakeCharacterEscape(uint16_t code, bool hexadecimal);
// The escaped characters, in the order they are escaped.
const std::vector<uint16_t>& GetEscapedCharacterList();
