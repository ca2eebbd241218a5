/*
 * Compares, converts and summarises doubles, and turns lists of ids, integers, flags and pairs
 * into text and back. The parsers share ReadList, which tries a quick scan for plain integer lists
 * and otherwise pulls elements from a per-thread stream through a reader function. The writers
 * build their text with AppendNumber, so the blank after each number is the separator the readers
 * rely on. The statistics skip values that are not finite and use NaN or position -1 for "nothing
 * found". The set-like operations on ids and strings search linearly through Contains, so their
 * cost grows with the product of the list lengths.
 */
#include "core/GUtils_Numeric.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <type_traits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One input stream in the classic locale per thread, given the text afresh for each list: making a
// stream costs more than reading a short list, and documents hold many.
std::wistringstream& ClassicInput(const std::wstring& text) {
    // The caller gets a reference to this thread's one stream, so a list must be read to its end
    // before the next call on the same thread replaces the text.
    thread_local std::wistringstream in = [] {
        std::wistringstream stream;
        stream.imbue(std::locale::classic());
        return stream;
    }();
    in.str(text);
    // Reading up to the end of the previous list leaves the end or failure flags set; without
    // clearing them every later read would fail at once.
    in.clear();
    return in;
}

// Reads the count, then at most that many elements while they read; the text bounds the result.
template <typename Element, typename ReadOne>
std::vector<Element> ReadList(const std::wstring& text, ReadOne readOne) {
    std::vector<Element> result;
    // Lists of plain digits, as documents write them, read without the stream; a list that ends
    // before its count stops there, as the stream would.
    if constexpr (std::is_same_v<Element, uint32_t> || std::is_same_v<Element, int32_t>) {
        const wchar_t* at = text.data();
        const wchar_t* end = at + text.size();
        // Captures the position by reference, so it judges what is left at the moment of the call,
        // not at the start of the list.
        const auto onlyBlanksLeft = [&] {
            return std::all_of(at, end, [](wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); });
        };
        int32_t count = 0;
        if (ReadPlainDigits(at, end, count)) {
            bool plain = true;
            for (int32_t i = 0; plain && i < count; ++i) {
                int32_t value = 0;
                plain = ReadPlainDigits(at, end, value);
                if (plain)
                    result.push_back(static_cast<Element>(value));
                else if (onlyBlanksLeft())
                    return result;
            }
            if (plain)
                return result;
            // A token the quick scan turns down sends the whole text to the stream from its
            // beginning, so the elements gathered so far must go or they would appear twice.
            result.clear();
        }
    }
    std::wistringstream& in = ClassicInput(text);
    int32_t count = 0;
    if (!(in >> count) || count <= 0)
        return result;
    // Every element takes at least two characters of text.
    result.reserve(std::min<size_t>(size_t(count), text.size() / 2));
    // A failed element ends the list and is not stored; those before it are kept. The count is
    // only an upper limit: "5 1 2 " yields two elements.
    for (int32_t i = 0; i < count; ++i) {
        Element element{};
        if (!readOne(in, element))
            break;
        result.push_back(element);
    }
    return result;
}

template <typename Number> bool ReadNumber(std::wistream& in, Number& value) {
    return bool(in >> value);
}

// Any number other than 0 counts as true, so "2" reads as true; value stays untouched when no
// number can be read.
bool ReadBool(std::wistream& in, bool& value) {
    int32_t number = 0;
    if (!(in >> number))
        return false;
    value = number != 0;
    return true;
}

// Both numbers must read. For "2 1 5 7 " ReadList keeps (1, 5) and drops the 7, which has no
// partner.
bool ReadPair(std::wistream& in, std::pair<uint32_t, uint32_t>& value) {
    return bool(in >> value.first >> value.second);
}

// A whole number followed by a blank, digits as the classic locale writes them.
template <typename Number> void AppendNumber(std::wstring& text, Number value) {
    text += std::to_wstring(value);
    text += L' ';
}

template <typename Container> std::wstring WriteNumbers(const Container& values) {
    std::wstring text;
    AppendNumber(text, values.size());
    for (auto value : values)
        AppendNumber(text, value);
    return text;
}

template <typename Container, typename Value> bool Contains(const Container& values, const Value& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}
} // namespace

// A bound relative to zero would itself be zero, so a comparison with 0 uses the absolute
// tolerance instead. Thus 1e-9 equals 0, but 1e-9 and 2e-9 differ: their difference of 1e-9 is far
// above 2e-9 * 1e-14. NaN equals nothing here.
bool IsNearlyEqual(double a, double b) {
    double difference = std::fabs(a - b);
    if (a == 0.0 || b == 0.0)
        return difference < kZeroTolerance;
    return difference < std::fabs(std::max(a, b)) * kRelativeTolerance;
}

// Both ends are excluded, so a tolerance of 0 accepts no value, not even the centre itself.
bool IsWithinTolerance(double tolerance, double centre, double value) {
    return centre - tolerance < value && value < centre + tolerance;
}

bool IsBetween(double a, double b, double c) {
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return true;
    // The order of a and c selects the comparison: for a = 5, b = 3, c = 1 the second form tests 1
    // <= 3 and 3 <= 5.
    return c >= a ? (a <= b && b <= c) : (c <= b && b <= a);
}

double SafeLog10(double x) {
    return x > 0.0 ? std::log10(x) : kNaN;
}

// Multiplies by ten until no fraction remains: 0.25 becomes 2.5, then 25, giving 2. The products
// are rounded as doubles, which is why 0.1 gives 1 although its binary value is not exactly a
// tenth.
int32_t CountDecimalPlaces(double x) {
    if (!std::isfinite(x))
        return 0;
    double v = std::fabs(x);
    int32_t count = 0;
    // Ends: every double of 2^53 and above is a whole number.
    while (std::fabs(v - std::floor(v)) > 1.1e-99) {
        v *= 10.0;
        ++count;
    }
    return count;
}

double RoundToSignificantFigures(double x, uint32_t n) {
    if (x == 0.0)
        return 0.0;
    int k = int(double(n) - std::floor(std::log10(std::fabs(x))));
    double scale = std::pow(10.0, k);
    return std::floor(x * scale + 0.5) / scale;
}

// The limits are tested before the cast because converting a double outside the target range is
// undefined in C++. Infinities are caught by the first test and so give 0, not an end of the
// range.
int32_t DoubleToLongChecked(double x) {
    if (!std::isfinite(x))
        return 0;
    if (x <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (x >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(x);
}

// The mask drops the higher bits first: 0x1FF counts as 8, not 9.
int32_t CountBitsInByte(uint32_t value) {
    int32_t count = 0;
    for (uint32_t bits = value & 0xFFu; bits != 0; bits >>= 1)
        count += int32_t(bits & 1u);
    return count;
}

// The result lies between -pi and pi, measured from the positive x direction toward positive y;
// two equal points give 0.
double GetAngleToPoint(const GRealPoint& from, const GRealPoint& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

GRealPoint RotatePoint(const GRealPoint& point, double angle, bool inDegrees) {
    if (inDegrees)
        angle *= M_PI / 180.0;
    double c = std::cos(angle);
    double s = std::sin(angle);
    // Both coordinates are computed from the unrotated point; using result.x in the second line
    // would mix in the new x. Turning (1, 0) by 90 degrees gives (0, 1) up to rounding.
    GRealPoint result = point;
    result.x = point.x * c - point.y * s;
    result.y = point.x * s + point.y * c;
    return result;
}

double MeanOfValidValues(const std::vector<double>& values) {
    double sum = 0.0;
    size_t count = 0;
    for (double value : values) {
        if (std::isfinite(value)) {
            sum += value;
            ++count;
        }
    }
    // Divides by the number of finite values, not the vector's size: 1, NaN, 3 has the mean 2.
    return count == 0 ? kNaN : sum / double(count);
}

// The mean is taken as given and not recomputed. With mean 2 the values 1, NaN, 3 give (1 + 1) / 1
// = 2.
double VarianceAboutMean(double mean, const std::vector<double>& values) {
    double sum = 0.0;
    size_t count = 0;
    for (double value : values) {
        if (std::isfinite(value)) {
            sum += (value - mean) * (value - mean);
            ++count;
        }
    }
    return count < 2 ? kNaN : sum / double(count - 1);
}

double GetMinimumValidValue(const std::vector<double>& values, int32_t* index) {
    int32_t found = -1;
    for (size_t i = 0; i < values.size(); ++i) {
        // The test for found < 0 must come first: it accepts the first finite value and keeps -1
        // from being used as a position.
        if (std::isfinite(values[i]) && (found < 0 || values[i] < values[size_t(found)]))
            found = int32_t(i);
    }
    if (index)
        *index = found;
    return found < 0 ? kNaN : values[size_t(found)];
}

double GetMaximumValidValueInRange(const std::vector<double>& values, int32_t* index, uint32_t first,
                                   uint32_t last) {
    int32_t found = -1;
    if (!values.empty()) {
        // Clamping keeps the loop inside the vector; the subtraction needs the check for an empty
        // vector above, as size() - 1 would wrap around.
        size_t end = std::min<size_t>(last, values.size() - 1);
        for (size_t i = first; i <= end; ++i) {
            if (std::isfinite(values[i]) && (found < 0 || values[i] > values[size_t(found)]))
                found = int32_t(i);
        }
    }
    if (index)
        *index = found;
    return found < 0 ? kNaN : values[size_t(found)];
}

std::vector<uint32_t> ParseIDList(const std::wstring& text) {
    return ReadList<uint32_t>(text, ReadNumber<uint32_t>);
}

std::list<uint32_t> ParseIDListToList(const std::wstring& text) {
    std::vector<uint32_t> ids = ParseIDList(text);
    return std::list<uint32_t>(ids.begin(), ids.end());
}

std::vector<int32_t> ParseIntList(const std::wstring& text) {
    return ReadList<int32_t>(text, ReadNumber<int32_t>);
}

std::vector<uint32_t> ParseUIntList(const std::wstring& text) {
    return ReadList<uint32_t>(text, ReadNumber<uint32_t>);
}

std::vector<std::pair<uint32_t, uint32_t>> ParseIDPairList(const std::wstring& text) {
    return ReadList<std::pair<uint32_t, uint32_t>>(text, ReadPair);
}

// Collects each flag as a char of 0 or 1 before packing them. Because the element type is char,
// the list goes through the stream and ReadBool, not the quick scan.
std::vector<bool> ParseBoolList(const std::wstring& text) {
    std::vector<char> flags = ReadList<char>(text, [](std::wistream& in, char& value) {
        bool flag = false;
        bool read = ReadBool(in, flag);
        value = flag;
        return read;
    });
    return std::vector<bool>(flags.begin(), flags.end());
}

// Text written without the count does not suit ParseIDList, which takes the first number as the
// count: "12 7 " would read as the single id 7.
std::wstring IDVectorToString(std::vector<uint32_t>& ids, bool withCount, bool sorted) {
    if (sorted && ids.size() >= 2)
        std::sort(ids.begin(), ids.end());
    std::wstring text;
    if (withCount)
        AppendNumber(text, ids.size());
    for (uint32_t id : ids)
        AppendNumber(text, id);
    return text;
}

std::wstring IDListToString(const std::list<uint32_t>& ids) {
    return WriteNumbers(ids);
}

std::wstring ULongVectorToString(const std::vector<uint32_t>& values) {
    return WriteNumbers(values);
}

std::wstring IntVectorToString(const std::vector<int32_t>& values) {
    return WriteNumbers(values);
}

std::wstring BoolVectorToString(const std::vector<bool>& values) {
    std::wstring text;
    AppendNumber(text, values.size());
    for (bool value : values)
        AppendNumber(text, value ? 1 : 0);
    return text;
}

// The leading count is that of pairs, not numbers, as ReadPair consumes two numbers per element:
// (1, 5) and (2, 6) give "2 1 5 2 6 ".
std::wstring IDPairVectorToString(const std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
    std::wstring text;
    AppendNumber(text, pairs.size());
    for (const auto& pair : pairs) {
        AppendNumber(text, pair.first);
        AppendNumber(text, pair.second);
    }
    return text;
}

std::vector<uint32_t> RemoveDuplicateIDs(const std::vector<uint32_t>& ids) {
    std::vector<uint32_t> result;
    for (uint32_t id : ids) {
        if (!Contains(result, id))
            result.push_back(id);
    }
    return result;
}

std::vector<uint32_t> IDListToVector(const std::list<uint32_t>* ids) {
    return ids ? std::vector<uint32_t>(ids->begin(), ids->end()) : std::vector<uint32_t>();
}

std::list<uint32_t> IDVectorToList(const std::vector<uint32_t>* ids) {
    return ids ? std::list<uint32_t>(ids->begin(), ids->end()) : std::list<uint32_t>();
}

std::vector<uint32_t> IntersectIDVectors(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::vector<uint32_t> result;
    for (uint32_t id : a) {
        // The second test drops repeats within a: 3, 1, 3 intersected with 3 gives a single 3.
        if (Contains(b, id) && !Contains(result, id))
            result.push_back(id);
    }
    return result;
}

std::wstring ToLowerCase(const std::wstring& text) {
    std::wstring result = text;
    for (wchar_t& c : result) {
        // The C library defines tolower only for unsigned char values and EOF, so wider characters
        // must not reach it. The lower bound matters where wchar_t is signed.
        if (c >= 0 && c <= 0xFF)
            c = wchar_t(std::tolower(int(c)));
    }
    return result;
}

std::string ToLowerCaseNarrow(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::wstring BytesToHexString(const uint8_t* bytes, uint32_t length) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring result;
    if (!bytes)
        return result;
    result.reserve(size_t(length) * 2);
    for (uint32_t i = 0; i < length; ++i) {
        // The high four bits come first, so the byte 0x3F becomes "3F".
        result += kDigits[bytes[i] >> 4];
        result += kDigits[bytes[i] & 0x0F];
    }
    return result;
}

// Repeats in a are kept, unlike in IntersectIDVectors: a string occurring twice in a and once in b
// is returned twice.
std::vector<std::wstring> StringsInBoth(const std::vector<std::wstring>& a,
                                        const std::vector<std::wstring>& b) {
    std::vector<std::wstring> result;
    for (const std::wstring& text : a) {
        if (Contains(b, text))
            result.push_back(text);
    }
    return result;
}

std::vector<std::wstring> StringsNotIn(const std::vector<std::wstring>& a,
                                       const std::vector<std::wstring>& b) {
    std::vector<std::wstring> result;
    for (const std::wstring& text : a) {
        if (!Contains(b, text))
            result.push_back(text);
    }
    return result;
}

std::wstring GetNativeFileExtension() {
    return GetStringByKey(L"IDSX_NATIVE_FILE_EXTENSION_QP");
}

std::wstring GetApplicationISBN() {
    return GetStringByKey(L"IDSX_QP_APPLICATION_ISBN");
}

bool IsForcedDoulosSILCharacter(uint32_t code) {
    // The first call fixes the answer for the process, so the string table must be ready by then;
    // later changes to the setting have no effect.
    static const bool forced = GetStringByKey(L"IDSX_FORCE_DOULOUS_SIL") == L"yes";
    return forced && (code >= 256 || code == 178 || code == 179 || code == 185);
}
