#pragma once
// Checks of equation text before it is accepted: each names the first problem it finds in a message
// for the user (empty: none). Also the column names a calculated-column definition may use.
//
// GUI thread only (the data world, the document and the string table are read).

#include <cstdint>
#include <string>
#include <vector>

// An odd number of double quotes.
std::wstring CheckQuotes(const std::wstring& text);
// A parenthesis without a partner, outside quoted names.
std::wstring CheckParentheses(const std::wstring& text);
// A quoted name that is no column's plain or qualified name.
std::wstring CheckColumnNames(const std::wstring& text);
// A calculated-column equation: empty, quotes, column names, parentheses.
std::wstring ValidateEquationString(const std::wstring& text);
// A curve-fit or user function of the variable: empty, quotes, parentheses, parsing, coefficients,
// functions without a derivative, the variable.
std::wstring ValidateFunctionEquationString(const std::wstring& text, const std::wstring& variableName);
// The names a function equation writes for its variable otherwise than the variable is named (the
// variable is read in capitals and small letters alike: T is the variable t), each once, in the
// order they appear; none when the equation does not parse.
std::vector<std::wstring> NamesReadAsTheVariable(const std::wstring& text, const std::wstring& variableName);

// The qualified names of the columns that the objects being defined may use (none that depends on
// one of them); with no objects, every column of the given data sets' world.
std::vector<std::wstring> GetColumnNames(const std::vector<uint32_t>& objectIDs,
                                         const std::vector<uint32_t>& dataSetIDs);
std::vector<std::wstring> FilterUsableColumnNames(const std::vector<uint32_t>& objectIDs,
                                                  const std::vector<std::wstring>& names);
