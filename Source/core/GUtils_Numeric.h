#pragma once
// Numeric helpers shared by every subsystem: tolerance and range tests, small conversions,
// statistics that leave invalid values (NaN, infinities) out, the text form of number lists and
// the operations on id lists, and a few text and string-table helpers.
//
// Number-list text form: the element count, then each element, every number in decimal followed by
// one blank ("2 12 7 "; an empty list is "0 "). A pair counts as one element written as two numbers,
// a boolean is written 0 or 1. Readers pass over white space and read the count, then at most that
// many elements; a count of 0 or less, or text that does not read as numbers, gives fewer elements
// (never more than the text holds).

#include "core/GRealPoint.h"

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

constexpr double kZeroTolerance = 1e-8;
constexpr double kRelativeTolerance = 1e-14;

// Tolerance and range tests.
bool IsNearlyEqual(double a, double b);
// centre - tolerance < value < centre + tolerance.
bool IsWithinTolerance(double tolerance, double centre, double value);
// b lies between a and c, ends included, in either order; true as well when any is NaN or infinite.
bool IsBetween(double a, double b, double c);

// Numeric conversions.
// log10(x) for x > 0, else NaN.
double SafeLog10(double x);
// The decimal places of the binary value: 0.25 gives 2; NaN and infinities give 0.
int32_t CountDecimalPlaces(double x);
// Keeps n + 1 significant digits, rounding halves upward; 0 stays 0.
double RoundToSignificantFigures(double x, uint32_t n);
// x truncated toward zero; NaN and infinities give 0, values beyond the 32-bit range the nearest end.
int32_t DoubleToLongChecked(double x);
// The set bits among the low 8 bits of value.
int32_t CountBitsInByte(uint32_t value);
// The angle in radians from one point to another.
double GetAngleToPoint(const GRealPoint& from, const GRealPoint& to);
// The point rotated about the origin by angle (in degrees when inDegrees, else radians).
GRealPoint RotatePoint(const GRealPoint& point, double angle, bool inDegrees);

// Statistics over the finite values; NaN (and position -1) when there is none.
double MeanOfValidValues(const std::vector<double>& values);
// The sum of squared deviations from mean over the finite values, divided by their number less one;
// NaN when fewer than two.
double VarianceAboutMean(double mean, const std::vector<double>& values);
// The smallest finite value (the first on a tie); index, when given, receives its position or -1.
double GetMinimumValidValue(const std::vector<double>& values, int32_t* index = nullptr);
// The largest finite value at positions first..last (the first on a tie). A last of 0xFFFFFFFF or
// past the end means the last element; a last below first gives none.
double GetMaximumValidValueInRange(const std::vector<double>& values, int32_t* index, uint32_t first,
                                   uint32_t last);

// Number lists read from text.
std::vector<uint32_t> ParseIDList(const std::wstring& text);
std::list<uint32_t> ParseIDListToList(const std::wstring& text);
std::vector<int32_t> ParseIntList(const std::wstring& text);
std::vector<uint32_t> ParseUIntList(const std::wstring& text);
std::vector<std::pair<uint32_t, uint32_t>> ParseIDPairList(const std::wstring& text);
std::vector<bool> ParseBoolList(const std::wstring& text);

// Number lists written as text. With sorted, the given vector itself is sorted ascending first; the
// count is written only with withCount.
std::wstring IDVectorToString(std::vector<uint32_t>& ids, bool withCount, bool sorted);
std::wstring IDListToString(const std::list<uint32_t>& ids);
std::wstring ULongVectorToString(const std::vector<uint32_t>& values);
std::wstring IntVectorToString(const std::vector<int32_t>& values);
std::wstring BoolVectorToString(const std::vector<bool>& values);
std::wstring IDPairVectorToString(const std::vector<std::pair<uint32_t, uint32_t>>& pairs);

// Id-list operations; all keep the order of their first argument.
// Each id at its first occurrence only.
std::vector<uint32_t> RemoveDuplicateIDs(const std::vector<uint32_t>& ids);
// No list gives an empty vector or list.
std::vector<uint32_t> IDListToVector(const std::list<uint32_t>* ids);
std::list<uint32_t> IDVectorToList(const std::vector<uint32_t>* ids);
// The ids of a that also occur in b, each at most once.
std::vector<uint32_t> IntersectIDVectors(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

// Text helpers.
// Each character through the C library's tolower; characters beyond one byte are unchanged.
std::wstring ToLowerCase(const std::wstring& text);
std::string ToLowerCaseNarrow(const std::string& text);
// Two upper-case hexadecimal digits per byte, no separators.
std::wstring BytesToHexString(const uint8_t* bytes, uint32_t length);
// The strings of a that occur (or, for StringsNotIn, do not occur) in b, in the order of a.
std::vector<std::wstring> StringsInBoth(const std::vector<std::wstring>& a,
                                        const std::vector<std::wstring>& b);
std::vector<std::wstring> StringsNotIn(const std::vector<std::wstring>& a,
                                       const std::vector<std::wstring>& b);

// String-table settings.
// The document file extension.
std::wstring GetNativeFileExtension();
// The ISBN shown in the About box.
std::wstring GetApplicationISBN();
// Whether a character is drawn in the Doulos SIL font: when the setting reads "yes", the codes of 256
// and above and the superscripts two, three and one. The setting is read once per process.
bool IsForcedDoulosSILCharacter(uint32_t code);
