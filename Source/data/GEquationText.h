#pragma once
// Equation text in its three forms: the user's form (localized built-in function and constant names,
// quoted column names), the stored form (English names) and the parser's input. Numbers are written
// with "." in every form, whatever the decimal preference; the user's form also reads a number typed
// with the preference's decimal comma. These helpers convert between the user's and the stored form and
// normalise a function equation before it is parsed.
//
// A quoted column name is a column's name, or its data set's name, the separator text and its name,
// between double quotes. While a text is rewritten, quoted column names and built-in function names
// are set aside behind placeholders, so that nothing inside them is rewritten.
//
// GUI thread only (they read the data world, the document and the string table).

#include <cstddef>
#include <string>
#include <vector>

// "\";" index "\"" and "\"?" index "\"": both end with a quote, so placeholder 1 never occurs inside
// placeholder 10.
std::wstring MakeColumnNamePlaceholder(size_t index);
std::wstring MakeFunctionNamePlaceholder(size_t index);

// The built-in function names of the user's language, each followed by "(", longest first.
std::vector<std::wstring> GetBuiltInFunctionNames();

// Replaces every known quoted column name (every distinct plain name, then every column's qualified
// name) by a placeholder when makePlaceholders is set, else by nothing. The text is rewritten in place
// and returned; the list, when given, receives every quoted name in placeholder order.
std::wstring ReplaceColumnNames(std::wstring& text, std::vector<std::wstring>* quotedNames,
                                bool makePlaceholders);
// Brings each column-name placeholder back to its quoted name.
std::wstring RestoreColumnNames(const std::wstring& text, const std::vector<std::wstring>& quotedNames);

// Sets built-in function names (with their "(") aside behind placeholders, and brings them back.
std::wstring ProtectFunctionNames(const std::wstring& text);
std::wstring RestoreFunctionNames(const std::wstring& text);

// Stored form to the user's form (its numbers as they are), and back (a decimal comma of the
// preference before a digit read as ".").
std::wstring LocalizeEquationString(const std::wstring& text);
std::wstring DelocalizeEquationString(const std::wstring& text);

// Normalises a function equation in place: removes "...", makes implied multiplications explicit
// (2x, Bx, 2(x+1), x(x+1)) and, unless the decimal point is ",", puts one blank after each comma.
void FixupEquationString(std::wstring* text, const std::wstring& variableName);
