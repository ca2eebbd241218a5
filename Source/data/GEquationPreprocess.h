#pragma once
// The way from a calculated column's equation, as stored in the user's form, to the parser's input,
// and the column dependencies read off an equation text.
//
// PreprocessEquation turns quoted column names into column references by object ID ("!id." for a
// name of the equation's own data set, "@id." for a qualified one), fills in the arguments that
// several built-in families may leave out (the data set's base column and the usual settings), makes
// ", " the parser's ";" and turns the names of the document's math constants into "z" + index. The
// rewritten text is never shown or stored.
//
// GUI thread only (it reads the data world, the document and the string table).

#include <cstdint>
#include <string>
#include <vector>

// The most characters the filling-in of left-out arguments lets an equation grow to. Arguments are
// copied when they are repeated, so nested calls could otherwise double the text at every level.
constexpr size_t kMaxPreprocessedLength = 100000;

// The parser's input for the equation of a column of data set dataSetID (0 or a non-data-set: no
// data set). Never fails: what cannot be rewritten stays as it is, and the parser refuses it.
std::wstring PreprocessEquation(const std::wstring& text, uint32_t dataSetID);

// Counts the arguments of the call whose opening parenthesis ends just before start: count starts at
// 1 and every comma at the call's own depth adds one; positions (when given) receives start and the
// index of each such comma. Answers the index of the closing parenthesis, -1 when there is none.
int32_t ScanForNumArguments(const std::wstring& text, size_t start, int32_t& count,
                            std::vector<size_t>* positions);

// Whether pattern occurs at or after start, its first such occurrence opening the text or following a
// character that is not a letter.
bool FindFunctionCall(const std::wstring& text, size_t start, const std::wstring& pattern);

// ---- Dependencies of an equation text (a definition not stored yet).

// The column IDs of the equation parsed for data set dataSetID, in tree order with repeats; a
// dataSets or analysis call brings every column named like its first argument, then that argument.
// Empty when the text does not parse.
std::vector<uint32_t> GetEquationColumnIDs(const std::wstring& text, uint32_t dataSetID);
// The same, taken only from the analysis calls (first) and the dataSets calls (second).
std::vector<uint32_t> GetDataSetFunctionColumnIDs(const std::wstring& text, uint32_t dataSetID);
// The first ID of the list that would make target depend on itself when target's equation used it:
// target itself, or a column whose filter source reads target, directly or through other filter
// sources. 0 when there is none.
uint32_t FindCircularReference(uint32_t target, const std::vector<uint32_t>& ids);

// The equation of a sensor computed by its equation, as it is displayed: parsed for the data set and
// printed with localized names; empty when it does not parse.
std::wstring GetDisplayEquation(const std::wstring& text, uint32_t dataSetID);
