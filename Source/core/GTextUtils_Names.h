#pragma once
// Helpers for paths and file names, for the names of data objects, for a first look at a text file to
// import, and a few display matters.

#include "core/GIntRect.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// Paths: '/' and '\' both separate folders; an extension begins at a '.'.
// The part after the last separator; the whole path when there is none.
std::wstring GetFileNameFromPath(const std::wstring& path);
// The file name cut before its last '.'.
std::wstring GetFileNameWithoutExtension(const std::wstring& path);
// From the last '.' of the whole path to its end, the '.' included; empty without a '.'.
std::wstring GetFileExtension(const std::wstring& path);
// Up to and including the last separator; empty when there is none.
std::wstring GetFolderFromPath(const std::wstring& path);
// When every path has the same folder (up to its last '\'), strips that folder from each path and
// returns it; otherwise returns an empty text and leaves the list unchanged.
std::string SplitCommonFolder(std::vector<std::string>& paths);
// The number in the file name at the position of the pattern's '*', divided by 100000 (0 when the
// pattern has no '*' or the name is too short).
double VersionFromFileName(const std::wstring& fileName, const std::wstring& pattern);

// Names of data objects may hold neither the list separator text nor a double quote.
// The name without them; the blank-name text when nothing is left.
std::wstring MakeValidName(const std::wstring& name);
bool ContainsSeparatorOrQuote(const std::wstring& text);
// "Run 12" gives "Run" and 12; a name without a trailing whole number is returned whole, with 0.
std::wstring SplitTrailingNumber(const std::wstring& name, int32_t* number);
// The part of the name that stands where the placeholder stands in the pattern; empty when the
// pattern has no placeholder or the name does not follow the pattern.
std::wstring ExtractPlaceholderValue(const std::wstring& name, const std::wstring& pattern,
                                     const std::wstring& placeholder);
// The text inside the resource parentheses (as units are shown); empty for an empty text.
std::wstring ParenthesizeString(const std::wstring& text);
std::string ParenthesizeNarrowString(const std::string& text);

// A byte count as a text in kB, MB or (when allowed) GB.
std::wstring FormatFileSize(double bytes, bool allowGigabytes);

// The number of tab- or comma-separated fields in the stream's first line (0 when the line is empty or
// begins with a separator). The stream's read position is restored.
int CountFieldsInFirstLine(std::wistream& stream);
// The layout of a text to import: 1 the program's own text export, 2 a first line of two whole numbers
// followed by a line that is not all whole numbers, 3 the older graphing program's export, 4 plain
// tab- or comma-separated text. The stream's read position is restored.
int DetectTextImportFormat(std::wistream& stream);

// Removes the character from both ends of the text.
void TrimCharacter(std::wstring& text, wchar_t character);
// Only the characters with codes 32 to 126.
std::wstring KeepPrintableASCII(const std::wstring& text);
std::wstring RemoveCharactersInSet(const std::wstring& text, const std::wstring& set);
std::wstring JoinWithCommas(const std::vector<std::wstring>& texts);
// Empties the list, then appends the pieces between commas, always including the piece after the last
// comma. A missing list is left alone.
void SplitAtCommas(const std::string& text, std::vector<std::string>* pieces);
void SplitWideAtCommas(const std::wstring& text, std::vector<std::wstring>* pieces);

// The font size to use for a size while the LargeText preference is on; with apply set, the size is
// also applied to the platform object given as target.
short GetLargeTextFontSize(short size, bool apply, void* target);
// The rectangle a block of text needs, at most the bounds, from its measured width.
GIntRect EstimateTextBlockRect(const std::wstring& text, const GIntRect& bounds, int32_t lineHeight,
                               int32_t minWidth);
// The same with the given measure of a text's width in place of the platform's.
using TextWidthMeasure = std::function<int32_t(const std::wstring&)>;
GIntRect EstimateTextBlockRect(const std::wstring& text, const GIntRect& bounds, int32_t lineHeight,
                               int32_t minWidth, const TextWidthMeasure& measure);
// A plain spelling of a special character; empty for other characters.
std::wstring GetPlainTextForCharacter(uint16_t code);

// How many characters of a text a message quotes before it shortens it.
constexpr size_t kQuotedTextLength = 60;
// A text of the user's as a message quotes it: its first kQuotedTextLength characters and "\u2026"
// when it is longer (never cutting a combining mark from its character), isolated in U+2068 ... U+2069
// so that a right-to-left text neither turns the sentence around it nor is turned by it.
std::wstring QuotedInMessage(const std::wstring& text);

// Platform side (Source/Linux).
// The width a text needs on screen (0 where the platform cannot measure).
int32_t OSGetTextLength(const std::wstring& text);
// Applies a font size to a platform object.
int32_t OSApplyTextSize(short size, void* target);
