#pragma once
// Numbers as display and export text, in the user's number punctuation.

#include <string>

// Kinds: 0 general (12 significant digits), 1 fixed places (scientific when that is shorter and the
// fixed text is long), 2 significant figures, 3 automatic (1 for precision 7 or less, else 0),
// 4 scientific. A negative precision selects kind 0; another kind gives an empty text. NaN and the
// infinities give the "IDSX_NOT_A_NUMBER" text. With periodDecimalPoint the user's decimal point is
// turned into '.'.
std::wstring FormatNumber(double value, int precision, int kind, bool periodDecimalPoint = false);
// FormatNumber's general form, with more than 12 significant digits (up to 17) where 12 would not read
// back to the same double: for texts that are read back as data.
std::wstring FormatNumberFullPrecision(double value);
// count significant digits, trailing zeros kept.
std::wstring FormatSignificantFigures(double value, unsigned count);
// Rounds half up to places, then formats in general notation.
std::wstring FormatRoundedNumber(double value, int places);
// FormatNumber with kind 1 (decimal places) or 2 (significant figures).
std::wstring FormatNumberWithPrecision(double value, int precision, bool decimalPlaces);
// Drops trailing zeros after the decimal point, and a decimal point left at the end (not in a text with
// an exponent).
std::wstring TrimTrailingZeros(const std::wstring& text);
// A number as FormatNumber writes it under a locale that groups digits ("2.147.483.648,5" under
// de_DE), without its digit groups ("2147483648,5"), so that a field that shows it reads it back as
// typed; any other text, and every text under a locale without grouping, comes back unchanged.
std::wstring WithoutDigitGroups(const std::wstring& text);
