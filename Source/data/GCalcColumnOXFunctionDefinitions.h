#pragma once
// The handheld unit's calculated-column definitions: 32 equation shapes, tried in order over the
// stored equation text (regular expressions, no parsing). The first shape that fits the whole text
// names the handheld function and yields the column names, numbers and user-parameter names the
// equation holds. Used when a document is saved for transfer to the handheld unit.
//
// The compiled patterns are built once at load and only read afterwards.

#include <cstdint>
#include <string>
#include <vector>

// The outcome of one match; the caller hands in an empty record.
struct SCalcFunctionRecord {
    std::wstring m_functionName;                    // empty when nothing fitted
    std::vector<uint32_t> m_columnIDs;              // the caller's (the source's input columns)
    std::vector<std::wstring> m_columnNames;        // quoted names found, without the quote marks
    std::vector<double> m_coefficients;             // numbers found, in the order they stand
    std::vector<std::wstring> m_userParameterNames; // bare words found
};

// Whether a definition fits the whole equation; fills the record (when given) from the fitting
// match. A match the regular-expression engine gives up on counts as no fit.
bool MatchOXDefinition(const std::wstring& equation, SCalcFunctionRecord* record);
