// An animated display's document element, its origin mode and the ranges of older documents.
#include "page/meters/GUIAnimatedMeter.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <limits>
#include <ostream>

namespace {

// Highest row index of the table in ConvertLegacyRanges; ProcessTag accepts modes from 0 up to
// this one.
constexpr int32_t kLastOriginMode = 8;

std::wstring Trimmed(const std::wstring& text) {
    // Text made only of blanks gives an empty string, because the second loop stops at from.
    size_t from = 0, to = text.size();
    while (from < to && std::iswspace(text[from]))
        ++from;
    while (to > from && std::iswspace(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// A finite number; false (value untouched) for anything else.
bool ReadFinite(const std::wstring& text, double& value) {
    double read = 0.0;
    // The number is parsed into a local first, so a caller's range or preset value survives text
    // that can't be read as well as an infinity or NaN.
    if (!ParseDouble(Trimmed(text), &read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool ReadFlag(const std::wstring& text) {
    // Only the integer 1 counts as true; any other number, and text that is not an integer, reads
    // as false.
    int32_t value = 0;
    return IsIntegerString(text, &value) && value == 1;
}

} // namespace

void GUIAnimatedMeter::WriteToXKDXStream(std::wostream& out) {
    // Derived from the ranges before the test below, so fOriginMode is brought up to date even
    // when nothing is written.
    UpdateOriginMode();
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageAnimatedMeter, true);
    GUIObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagAnimatedMeterShowNames, FlagToDocumentText(fShowNames));
    WriteValueElement(out, kTagAnimatedMeterShowXYValues, FlagToDocumentText(fShowXYValues));
    WriteValueElement(out, kTagAnimatedMeterShowComponents, FlagToDocumentText(fShowComponents));
    WriteValueElement(out, kTagAnimatedMeterSymmetricSpace, FlagToDocumentText(fEqualSpacing));
    WriteValueElement(out, kTagAnimatedMeterVMin, RealToDocumentText(fVerticalMin));
    WriteValueElement(out, kTagAnimatedMeterVMax, RealToDocumentText(fVerticalMax));
    WriteValueElement(out, kTagAnimatedMeterHMin, RealToDocumentText(fHorizontalMin));
    WriteValueElement(out, kTagAnimatedMeterHMax, RealToDocumentText(fHorizontalMax));
    WriteValueElement(out, kTagAnimatedMeterShowFootprints, FlagToDocumentText(fShowFootprints));
    // The single range of older documents, maximum first.
    WriteValueElement(out, kTagAnimatedMeterMax, RealToDocumentText(fHorizontalMax));
    WriteValueElement(out, kTagAnimatedMeterMin, RealToDocumentText(fHorizontalMin));
    WriteValueElement(out, kTagAnimatedMeterOrigin, std::to_wstring(fOriginMode));
    WriteValueElement(out, kTagAnimatedMeterFootprintInterval, std::to_wstring(fFootprintInterval));
    WriteValueElement(out, kTagAnimatedMeterTrace, FlagToDocumentText(fTrace));
    WriteValueElement(out, kTagAnimatedMeterShowAxes, FlagToDocumentText(fShowAxes));
    fPoint.WriteToXKDXStream(out);
    for (GArrow& vector : fVectors)
        vector.WriteToXKDXStream(out);
    WriteValueElement(out, kTagAnimatedMeterLinkedMovieID, UnsignedLongToString(fLinkedMovieID));
    WriteEndTag(out, kTagPageAnimatedMeter, true);
}

bool GUIAnimatedMeter::ProcessTag(GFileIO& reader, int32_t tag) {
    // Held until the method returns, so it covers each case below, including the nested reads of
    // the point and the vectors.
    StLowerBroadcastLevel lower(this);
    // Shared by the four range elements. Unreadable text leaves the range as it was, but the
    // element still shows that the document has separate ranges, so the flag is cleared either
    // way. The mapping may mix new and former ranges until the last of the four has been read.
    auto readRange = [&](double& range) {
        const std::wstring text = reader.GetTagContent(tag);
        if (!ReadFinite(text, range))
            GTRACE(L"Animated display: range not read: " + text);
        ComputeMapping();
        fLegacyRangesPending = false;
    };
    switch (tag) {
    case kTagAnimatedMeterMin:
    case kTagAnimatedMeterMax: {
        // Unreadable: NaN, which leaves the older range unconverted.
        double value = std::numeric_limits<double>::quiet_NaN();
        // Only stored here: the conversion also needs the origin mode and the vectors, and
        // WriteToXKDXStream puts both after this pair.
        ReadFinite(reader.GetTagContent(tag), value);
        (tag == kTagAnimatedMeterMin ? fLegacyMin : fLegacyMax) = value;
        return true;
    }
    case kTagAnimatedMeterOrigin: {
        fOriginMode = StringToInt(reader.GetTagContent(tag));
        // Keeps the mode a valid row index for ConvertLegacyRanges; 9 or -1 is logged and becomes
        // 0.
        if (fOriginMode < 0 || fOriginMode > kLastOriginMode) {
            GTRACE(L"Animated display: origin mode out of range: " + std::to_wstring(fOriginMode));
            fOriginMode = 0;
        }
        return true;
    }
    case kTagAnimatedMeterShowNames:
        fShowNames = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterShowComponents:
        fShowComponents = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterShowXYValues:
        fShowXYValues = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterShowFootprints:
        fShowFootprints = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterTrace:
        fTrace = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterShowAxes:
        fShowAxes = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterPoint:
        fPoint.ReadFromFile(reader);
        RebuildColumnList();
        return true;
    case kTagAnimatedMeterArrow: {
        GArrow vector;
        // The vector is filled in and added to fVectors before the column list is rebuilt; a
        // rebuild any earlier would come before its column ids are in place.
        vector.ReadFromFile(reader);
        vector.m_vectorDefined = true;
        fVectors.push_back(vector);
        RebuildColumnList();
        return true;
    }
    case kTagAnimatedMeterLinkedMovieID:
        // Base 10 is given explicitly, so leading zeros don't switch to octal. Text that doesn't
        // start with a number gives 0.
        fLinkedMovieID =
            static_cast<uint32_t>(std::wcstoul(Trimmed(reader.GetTagContent(tag)).c_str(), nullptr, 10));
        return true;
    case kTagAnimatedMeterFootprintInterval:
        fFootprintInterval = StringToInt(reader.GetTagContent(tag));
        // DrawRows uses the interval as its loop step, so it has to be at least 1.
        if (fFootprintInterval <= 0) {
            GTRACE(L"Animated display: footprint interval below 1 taken as 1");
            fFootprintInterval = 1;
        }
        return true;
    case kTagAnimatedMeterVMin:
        readRange(fVerticalMin);
        return true;
    case kTagAnimatedMeterVMax:
        readRange(fVerticalMax);
        return true;
    case kTagAnimatedMeterHMin:
        readRange(fHorizontalMin);
        return true;
    case kTagAnimatedMeterHMax:
        readRange(fHorizontalMax);
        return true;
    case kTagAnimatedMeterSymmetricSpace:
        fEqualSpacing = ReadFlag(reader.GetTagContent(tag));
        // ConvertLegacyRanges sets fEqualSpacing from the shape of the display, so a conversion
        // after this would overwrite the flag just read.
        fLegacyRangesPending = false;
        return true;
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}

void GUIAnimatedMeter::UpdateOriginMode() {
    // The tests are exact and their order decides: 0 to 5 on both axes fits the first test and the
    // one for mode 7, and gets 0. A horizontal minimum of 0 with a vertical range of -5 to 5 gets
    // 1. When no test fits, the former mode stays.
    const double hMin = fHorizontalMin, hMax = fHorizontalMax, vMin = fVerticalMin, vMax = fVerticalMax;
    if (hMin == vMin && hMax == vMax)
        fOriginMode = 0;
    else if (hMin == 0 && vMin == -vMax)
        fOriginMode = 1;
    else if (vMax == 0 && hMin == -hMax)
        fOriginMode = 2;
    else if (vMin == 0 && hMin == -hMax)
        fOriginMode = 4;
    else if (hMax == 0 && vMin == -vMax)
        fOriginMode = 3;
    else if (hMin == 0 && vMin == 0)
        fOriginMode = 7;
    else if (hMax == 0 && vMax == 0)
        fOriginMode = 8;
    else if (hMin == 0 && hMax == 0)
        fOriginMode = 5;
}

void GUIAnimatedMeter::ConvertLegacyRanges() {
    // Done once: a later open must not convert again over the user's ranges.
    fLegacyRangesPending = false;
    const GRect bounds = GetXBounds();
    const double width = bounds.GetWidth(), height = bounds.GetHeight();
    // Both ends must have been read as finite numbers, and the display needs a positive size for
    // the ratio below. The comparisons are negated so that a NaN size is refused too.
    if (!std::isfinite(fLegacyMin) || !std::isfinite(fLegacyMax) || !(width > 0) || !(height > 0)) {
        GTRACE(L"Animated display: no older range to convert");
        return;
    }
    const double r = height / width;
    // a stretches the horizontal range and b the vertical one. For a display 4 wide and 2 high, r
    // is 0.5, a is 1 and b is 0.5: an older range of -10 to 10 in mode 0 becomes -10 to 10 across
    // and -5 to 5 up, 0.2 page units per unit both ways.
    const double a = r > 1 ? r : 1.0, b = r > 1 ? 1.0 : r;
    fEqualSpacing = r == 1;
    // Some modes spread the whole range around or beside zero, while modes 5 to 7 start at zero
    // and use the older maximum alone.
    const double range = std::fabs(fLegacyMax - fLegacyMin), half = range / 2, m = fLegacyMax;
    // Per origin mode: horizontal minimum, horizontal maximum, vertical minimum, vertical maximum.
    const double table[kLastOriginMode + 1][4] = {
        {-half * a, half * a, -half * b, half * b}, // 0
        {0, range * a, -half * b, half * b},        // 1
        {-half * a, half * a, 0, -range * b},       // 2
        {-range * a, 0, -half * b, half * b},       // 3
        {-half * a, half * a, 0, range * b},        // 4
        {0, m * a, 0, -m * b},                      // 5
        {0, -m * a, 0, -m * b},                     // 6
        {0, m * a, 0, m * b},                       // 7
        {-range * a, 0, 0, range * b},              // 8
    };
    // The unsigned cast turns a negative mode into a large number, so a single comparison sends
    // everything outside the table to row 0.
    const auto mode = static_cast<uint32_t>(fOriginMode);
    const double* row = table[mode <= kLastOriginMode ? mode : 0];
    // The indices follow the table's column order, not the order of these calls: 0 and 1 are
    // horizontal, 2 and 3 vertical.
    SetRange(fHorizontalMin, row[0]);
    SetRange(fVerticalMin, row[2]);
    SetRange(fHorizontalMax, row[1]);
    SetRange(fVerticalMax, row[3]);
    // This is 1 unless the display is taller than it is wide; then it equals r, the same factor
    // that stretched the horizontal range.
    const double factor = std::max(a, b);
    for (GArrow& vector : fVectors) {
        vector.m_vectorDefined = true;
        vector.m_scaleFactor *= factor;
    }
    // Has to follow the four range changes, since the scales and offsets are computed from them.
    ComputeMapping();
}
