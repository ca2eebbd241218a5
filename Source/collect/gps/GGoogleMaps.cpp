// The map-export settings: their document element, renumbered columns and the line values.
#include "collect/gps/GGoogleMaps.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GMathEngine.h"
#include "data/GTreeValue.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Writes the map-export settings as a document element, reads them back child by child, and
// computes the values that colour the track line. WriteToXKDXStream and ProcessTag mirror each
// other through the tags: a field written under one tag is read back under the same one, with the
// small text helpers turning IDs and flags back into values. RemapColumnIDs then corrects the
// stored column IDs when columns are renumbered. GetDrawLineVector is static and takes its column
// IDs and smoothing choice as arguments, so it never looks at the stored settings.
constexpr char kSourceFile[] = "GGoogleMaps.cpp";

std::wstring IDText(uint32_t id) {
    return std::to_wstring(id);
}

uint32_t IDFromText(const std::wstring& text) {
    return static_cast<uint32_t>(StringToInt(text));
}

// Just the number 1 reads as set; 0, 2 or -1 all read as not set.
bool FlagFromText(const std::wstring& text) {
    return StringToInt(text) == 1;
}

} // namespace

// The lookup answers a negative index when the standard colours hold no black. The colour is then
// marked as custom, and its other fields keep what GXColor's constructor gave them.
GXColor DefaultMapLineColor() {
    const int32_t black = FindStandardColorIndex(0, 0, 0);
    GXColor color;
    color.standardIndex = black >= 0 ? black : kCustomColor;
    return color;
}

// Blanks inside the text stay; besides the ASCII blanks, the no-break space and the ideographic
// space are cut too, as they easily come along with pasted text. For a space, a tab, "AB C" and a
// newline, first becomes 2 and end 6, which leaves "AB C".
std::wstring TrimMapKey(const std::wstring& text) {
    auto space = [](wchar_t c) {
        return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0xA0 || c == 0x3000;
    };
    size_t first = 0, end = text.size();
    while (first < end && space(text[first]))
        ++first;
    // The bound is first, not 0: for a text of blanks alone the loop above has already moved first
    // to end, so this one does nothing and the result is empty.
    while (end > first && space(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

void GGoogleMaps::WriteToXKDXStream(std::wostream& out) {
    const SGoogleMapsSettings& s = m_settings;
    WriteStartTag(out, kTagGoogleMapsSettings, true);
    WriteValueElement(out, kTagGoogleMapsLatitudeColumnID, IDText(s.m_latitudeColumnID));
    WriteValueElement(out, kTagGoogleMapsLongitudeColumnID, IDText(s.m_longitudeColumnID));
    WriteValueElement(out, kTagGoogleMapsShowMarkers, FlagToDocumentText(s.m_showMarkers));
    WriteValueElement(out, kTagGoogleMapsMarkerOptions, std::to_wstring(s.m_markerOptions));
    WriteValueElement(out, kTagGoogleMapsValueColumnID, IDText(s.m_valueColumnID));
    WriteValueElement(out, kTagGoogleMapsOpenAnnotations, FlagToDocumentText(s.m_openAnnotations));
    WriteValueElement(out, kTagGoogleMapsDrawLine, FlagToDocumentText(s.m_drawLine));
    WriteValueElement(out, kTagGoogleMapsDrawLineSingleColor, FlagToDocumentText(s.m_singleColor));
    // The stored files spell this one with a single "s" where the words meet.
    WriteValueElement(out, kTagGoogleMapsingleColor, ColorToString(s.m_lineColor));
    WriteValueElement(out, kTagGoogleMapsDrawLineColumnID, IDText(s.m_lineColumnID));
    WriteValueElement(out, kTagGoogleMapsDrawLineAutoScale, FlagToDocumentText(s.m_autoScale));
    WriteValueElement(out, kTagGoogleMapsDrawLineSmooth, FlagToDocumentText(s.m_smooth));
    WriteValueElement(out, kTagGoogleMapsDrawLineMin, RealToDocumentText(s.m_minimum));
    WriteValueElement(out, kTagGoogleMapsDrawLineMax, RealToDocumentText(s.m_maximum));
    WriteEndTag(out, kTagGoogleMapsSettings, true);
}

// Children are recognised by tag alone, so their order in the element does not matter. A child
// that is absent leaves its field as it was, and of two equal children the later one wins. A new
// field needs a case here as well as a line in WriteToXKDXStream, or it is lost on reading.
bool GGoogleMaps::ProcessTag(GFileIO& reader, int32_t tag) {
    SGoogleMapsSettings& s = m_settings;
    switch (tag) {
    case kTagClose:
        return true;
    case kTagGoogleMapsLatitudeColumnID:
        s.m_latitudeColumnID = IDFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsLongitudeColumnID:
        s.m_longitudeColumnID = IDFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsShowMarkers:
        s.m_showMarkers = FlagFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsMarkerOptions:
        s.m_markerOptions = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsValueColumnID:
        s.m_valueColumnID = IDFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsOpenAnnotations:
        s.m_openAnnotations = FlagFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsDrawLine:
        s.m_drawLine = FlagFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsDrawLineSingleColor:
        s.m_singleColor = FlagFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsingleColor:
        s.m_lineColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsDrawLineColumnID:
        s.m_lineColumnID = IDFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsDrawLineAutoScale:
        s.m_autoScale = FlagFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsDrawLineSmooth:
        s.m_smooth = FlagFromText(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsDrawLineMin:
        s.m_minimum = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagGoogleMapsDrawLineMax:
        s.m_maximum = StringToDouble(reader.GetTagContent(tag));
        return true;
    default:
        // Tells the caller that the tag was not handled here; no field has changed.
        return false;
    }
}

// Each field is compared once per call, so several fields that name the same column all move
// together. Successive calls do chain: after 5 to 7, a call for 7 to 9 also moves the field that
// was 5, so the order of calls matters when old and new IDs overlap.
void GGoogleMaps::RemapColumnIDs(uint32_t oldID, uint32_t newID) {
    SGoogleMapsSettings& s = m_settings;
    for (uint32_t* id :
         {&s.m_latitudeColumnID, &s.m_longitudeColumnID, &s.m_valueColumnID, &s.m_lineColumnID})
        if (*id == oldID)
            *id = newID;
}

void GGoogleMaps::GetDrawLineVector(uint32_t latitudeColumnID, uint32_t longitudeColumnID,
                                    uint32_t lineColumnID, bool smooth, std::vector<double>* values) {
    GColumn* line = GetColumnFromID(lineColumnID);
    if (!Assert(line != nullptr && values != nullptr, kSourceFile, "GetDrawLineVector", __LINE__,
                L"No line column or no values to fill"))
        return;
    // Cleared before the remaining early returns, so that a caller without a data world or without
    // valid points gets an empty list and not the values of an earlier call. If the check above
    // fails, the caller's list is left untouched.
    values->clear();
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world == nullptr)
        return;
    std::vector<int32_t> rows;
    world->GetValidPoints(latitudeColumnID, longitudeColumnID, &rows, nullptr);
    if (rows.empty())
        return;
    values->reserve(rows.size());
    // NaN until the line column gives its first finite value, so leading points without one stay
    // recognisable as unknown.
    double previous = std::numeric_limits<double>::quiet_NaN();
    for (int32_t row : rows) {
        double value = 0.0;
        // The sign is tested before the cast, as -1 would turn into row 4294967295. A missing or
        // non-finite value leaves previous alone: readings of NaN, 3, NaN, 5 give NaN, 3, 3, 5.
        if (row >= 0 && line->GetValue(static_cast<uint32_t>(row), value, true) && std::isfinite(value))
            previous = value;
        // Runs for each row, with or without a new value, so that entry i belongs to valid point i
        // before any smoothing.
        values->push_back(previous);
    }
    // Smoothing comes after the gaps are filled, so it works on the carried-forward values and not
    // on the column's raw ones.
    if (smooth)
        *values = tv_smoothAve(ColumnValue(*values)).values;
}
