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

constexpr int32_t kLastOriginMode = 8;

std::wstring Trimmed(const std::wstring& text) {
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
    if (!ParseDouble(Trimmed(text), &read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool ReadFlag(const std::wstring& text) {
    int32_t value = 0;
    return IsIntegerString(text, &value) && value == 1;
}

} // namespace

void GUIAnimatedMeter::WriteToXKDXStream(std::wostream& out) {
    UpdateOriginMode();
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageAnimatedMeter, true);
    GUIObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagAnimatedMeterShowNames, FlagToDocumentText(m_showNames));
    WriteValueElement(out, kTagAnimatedMeterShowXYValues, FlagToDocumentText(m_showXYValues));
    WriteValueElement(out, kTagAnimatedMeterShowComponents, FlagToDocumentText(m_showComponents));
    WriteValueElement(out, kTagAnimatedMeterSymmetricSpace, FlagToDocumentText(m_equalSpacing));
    WriteValueElement(out, kTagAnimatedMeterVMin, RealToDocumentText(m_verticalMin));
    WriteValueElement(out, kTagAnimatedMeterVMax, RealToDocumentText(m_verticalMax));
    WriteValueElement(out, kTagAnimatedMeterHMin, RealToDocumentText(m_horizontalMin));
    WriteValueElement(out, kTagAnimatedMeterHMax, RealToDocumentText(m_horizontalMax));
    WriteValueElement(out, kTagAnimatedMeterShowFootprints, FlagToDocumentText(m_showFootprints));
    // The single range of older documents, maximum first.
    WriteValueElement(out, kTagAnimatedMeterMax, RealToDocumentText(m_horizontalMax));
    WriteValueElement(out, kTagAnimatedMeterMin, RealToDocumentText(m_horizontalMin));
    WriteValueElement(out, kTagAnimatedMeterOrigin, std::to_wstring(m_originMode));
    WriteValueElement(out, kTagAnimatedMeterFootprintInterval, std::to_wstring(m_footprintInterval));
    WriteValueElement(out, kTagAnimatedMeterTrace, FlagToDocumentText(m_trace));
    WriteValueElement(out, kTagAnimatedMeterShowAxes, FlagToDocumentText(m_showAxes));
    m_point.WriteToXKDXStream(out);
    for (GArrow& vector : m_vectors)
        vector.WriteToXKDXStream(out);
    WriteValueElement(out, kTagAnimatedMeterLinkedMovieID, UnsignedLongToString(m_linkedMovieID));
    WriteEndTag(out, kTagPageAnimatedMeter, true);
}

bool GUIAnimatedMeter::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    auto readRange = [&](double& range) {
        const std::wstring text = reader.GetTagContent(tag);
        if (!ReadFinite(text, range))
            GTRACE(L"Animated display: range not read: " + text);
        ComputeMapping();
        m_legacyRangesPending = false;
    };
    switch (tag) {
    case kTagAnimatedMeterMin:
    case kTagAnimatedMeterMax: {
        // Unreadable: NaN, which leaves the older range unconverted.
        double value = std::numeric_limits<double>::quiet_NaN();
        ReadFinite(reader.GetTagContent(tag), value);
        (tag == kTagAnimatedMeterMin ? m_legacyMin : m_legacyMax) = value;
        return true;
    }
    case kTagAnimatedMeterOrigin: {
        m_originMode = StringToInt(reader.GetTagContent(tag));
        if (m_originMode < 0 || m_originMode > kLastOriginMode) {
            GTRACE(L"Animated display: origin mode out of range: " + std::to_wstring(m_originMode));
            m_originMode = 0;
        }
        return true;
    }
    case kTagAnimatedMeterShowNames:
        m_showNames = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterShowComponents:
        m_showComponents = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterShowXYValues:
        m_showXYValues = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterShowFootprints:
        m_showFootprints = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterTrace:
        m_trace = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterShowAxes:
        m_showAxes = ReadFlag(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterPoint:
        m_point.ReadFromFile(reader);
        RebuildColumnList();
        return true;
    case kTagAnimatedMeterArrow: {
        GArrow vector;
        vector.ReadFromFile(reader);
        vector.m_vectorDefined = true;
        m_vectors.push_back(vector);
        RebuildColumnList();
        return true;
    }
    case kTagAnimatedMeterLinkedMovieID:
        m_linkedMovieID =
            static_cast<uint32_t>(std::wcstoul(Trimmed(reader.GetTagContent(tag)).c_str(), nullptr, 10));
        return true;
    case kTagAnimatedMeterFootprintInterval:
        m_footprintInterval = StringToInt(reader.GetTagContent(tag));
        if (m_footprintInterval <= 0) {
            GTRACE(L"Animated display: footprint interval below 1 taken as 1");
            m_footprintInterval = 1;
        }
        return true;
    case kTagAnimatedMeterVMin:
        readRange(m_verticalMin);
        return true;
    case kTagAnimatedMeterVMax:
        readRange(m_verticalMax);
        return true;
    case kTagAnimatedMeterHMin:
        readRange(m_horizontalMin);
        return true;
    case kTagAnimatedMeterHMax:
        readRange(m_horizontalMax);
        return true;
    case kTagAnimatedMeterSymmetricSpace:
        m_equalSpacing = ReadFlag(reader.GetTagContent(tag));
        m_legacyRangesPending = false;
        return true;
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}

void GUIAnimatedMeter::UpdateOriginMode() {
    const double hMin = m_horizontalMin, hMax = m_horizontalMax, vMin = m_verticalMin, vMax = m_verticalMax;
    if (hMin == vMin && hMax == vMax)
        m_originMode = 0;
    else if (hMin == 0 && vMin == -vMax)
        m_originMode = 1;
    else if (vMax == 0 && hMin == -hMax)
        m_originMode = 2;
    else if (vMin == 0 && hMin == -hMax)
        m_originMode = 4;
    else if (hMax == 0 && vMin == -vMax)
        m_originMode = 3;
    else if (hMin == 0 && vMin == 0)
        m_originMode = 7;
    else if (hMax == 0 && vMax == 0)
        m_originMode = 8;
    else if (hMin == 0 && hMax == 0)
        m_originMode = 5;
}

void GUIAnimatedMeter::ConvertLegacyRanges() {
    // Done once: a later open must not convert again over the user's ranges.
    m_legacyRangesPending = false;
    const GRect bounds = GetXBounds();
    const double width = bounds.GetWidth(), height = bounds.GetHeight();
    if (!std::isfinite(m_legacyMin) || !std::isfinite(m_legacyMax) || !(width > 0) || !(height > 0)) {
        GTRACE(L"Animated display: no older range to convert");
        return;
    }
    const double r = height / width;
    const double a = r > 1 ? r : 1.0, b = r > 1 ? 1.0 : r;
    m_equalSpacing = r == 1;
    const double range = std::fabs(m_legacyMax - m_legacyMin), half = range / 2, m = m_legacyMax;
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
    const auto mode = static_cast<uint32_t>(m_originMode);
    const double* row = table[mode <= kLastOriginMode ? mode : 0];
    SetRange(m_horizontalMin, row[0]);
    SetRange(m_verticalMin, row[2]);
    SetRange(m_horizontalMax, row[1]);
    SetRange(m_verticalMax, row[3]);
    const double factor = std::max(a, b);
    for (GArrow& vector : m_vectors) {
        vector.m_vectorDefined = true;
        vector.m_scaleFactor *= factor;
    }
    ComputeMapping();
}
