// The map page's text: the records of the points, their line colours and the escaping of the texts.
#include "app/LaunchGoogleMaps.h"

#include "collect/GGoogleMaps.h"
#include "collect/SGoogleMapsSettings.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GRealPoint.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>

namespace {

// The two wavelength settings, read at their first use and kept for the run.
double Wavelength(bool maximum) {
    static const double lowest = GetStringNumberByKey(L"IDSX_GOOGLE_MAPS_DRAW_LINE_WAVELENGTH_MIN", 400.0);
    static const double highest = GetStringNumberByKey(L"IDSX_GOOGLE_MAPS_DRAW_LINE_WAVELENGTH_MAX", 700.0);
    return maximum ? highest : lowest;
}

std::vector<std::wstring> LineColors(const SGoogleMapsSettings& s) {
    std::vector<std::wstring> colors;
    if (!s.m_drawLine || GetColumnFromID(s.m_lineColumnID) == nullptr)
        return colors;
    std::vector<double> values;
    GGoogleMaps::GetDrawLineVector(s.m_latitudeColumnID, s.m_longitudeColumnID, s.m_lineColumnID, s.m_smooth,
                                   &values);
    std::wstring current = ColorToHTMLString(s.m_lineColor);
    const double lowest = Wavelength(false);
    const double highest = Wavelength(true);
    colors.reserve(values.size());
    for (double value : values) {
        // The dialog lets the line be drawn only over a range whose minimum is below its maximum.
        if (!s.m_singleColor && std::isfinite(value) && s.m_minimum < s.m_maximum) {
            const double v = std::clamp(value, s.m_minimum, s.m_maximum);
            const double wavelength =
                lowest + (highest - lowest) * (v - s.m_minimum) / (s.m_maximum - s.m_minimum);
            current = ColorToHTMLString(GUIGraph2D::GetWavelengthColor(wavelength));
        }
        colors.push_back(current);
    }
    return colors;
}

// Every occurrence of find in text, left to right, replaced in place (the inserted text is not
// searched again).
void ReplaceAllInPlace(std::wstring& text, const std::wstring& find, const std::wstring& replacement) {
    if (find.empty())
        return;
    size_t at = text.find(find);
    if (at == std::wstring::npos)
        return;
    std::wstring result;
    result.reserve(text.size() + replacement.size());
    size_t from = 0;
    for (; at != std::wstring::npos; at = text.find(find, from)) {
        result.append(text, from, at - from);
        result += replacement;
        from = at + find.size();
    }
    result.append(text, from, std::wstring::npos);
    text.swap(result);
}

// The key percent-encoded for the page's address.
std::wstring EncodeForAddress(const std::wstring& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::wstring encoded;
    for (unsigned char c : WideToUTF8String(text)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            encoded += static_cast<wchar_t>(c);
        } else {
            encoded += L'%';
            encoded += static_cast<wchar_t>(kHex[c >> 4]);
            encoded += static_cast<wchar_t>(kHex[c & 15]);
        }
    }
    return encoded;
}

} // namespace

std::wstring EscapeForMapPage(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 8);
    for (wchar_t c : text) {
        switch (c) {
        // HTML first: the note is shown as HTML, so markup in it stays text.
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&#39;";
            break;
        // Then the script string: nothing ends it or leaves it.
        case L'\\':
            out += L"\\\\";
            break;
        case L'\n':
            out += L"<br>";
            break;
        case L'\r':
            break;
        case 0x2028:
        case 0x2029:
        default:
            if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) {
                wchar_t code[8];
                std::swprintf(code, 8, L"\\u%04x", static_cast<unsigned>(c));
                out += code;
            } else {
                out += c;
            }
            break;
        }
    }
    return out;
}

std::wstring BuildGoogleMapsPage(const std::wstring& pageTemplate, const SGoogleMapsSettings& s) {
    std::vector<int32_t> rows;
    std::vector<GRealPoint> points;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world != nullptr)
        points = world->GetValidPoints(s.m_latitudeColumnID, s.m_longitudeColumnID, &rows, nullptr);
    GColumn* valueColumn = GetColumnFromID(s.m_valueColumnID);
    const std::vector<std::wstring> colors = LineColors(s);

    const std::wstring numSub = GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_NUM_SUB");
    const std::wstring valueSub = GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_VALUE_SUB");
    static const wchar_t* const kLineKeys[8] = {
        L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE1", L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE2",
        L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE3", L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE4",
        L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE5", L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE6",
        L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE7", L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE8"};
    std::array<std::wstring, 8> lines;
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = GetStringByKey(kLineKeys[i]);

    std::wstring records = GetStringByKey(L"IDSX_GOOGLE_MAPS_VERSION_TAG");
    std::wstring record;
    std::wstring line;
    auto add = [&](const std::wstring& templateLine, const std::wstring& number, const std::wstring* value) {
        line = templateLine;
        ReplaceAllInPlace(line, numSub, number);
        record += line;
        if (value != nullptr)
            ReplaceAllInPlace(record, valueSub, *value);
    };
    const std::wstring drawLine = s.m_drawLine ? L"1" : L"0";
    const std::wstring showMarkers = s.m_showMarkers ? L"1" : L"0";
    const std::wstring white = L"#ffffff";
    // One record per valid point: the annotations were made one per point.
    const size_t count = std::min(s.m_annotations.size(), points.size());
    for (size_t i = 0; i < count; ++i) {
        const auto row = static_cast<uint32_t>(rows[i]);
        const std::wstring n = std::to_wstring(i + 1);
        record.clear();
        const std::wstring longitude = FormatNumber(points[i].y, 9, 1, true);
        const std::wstring latitude = FormatNumber(points[i].x, 9, 1, true);
        add(lines[0], n, &longitude);
        add(lines[1], n, &latitude);
        add(lines[2], n, &drawLine);
        add(lines[3], n, &showMarkers);
        add(lines[4], n, i < colors.size() ? &colors[i] : &white);
        const std::wstring note = EscapeForMapPage(s.m_annotations[i]);
        add(lines[5], n, &note);
        if (s.m_markerOptions == 1) {
            const std::wstring rowNumber = FormatNumber(static_cast<double>(row) + 1.0, 0, 1, true);
            add(lines[6], n, &rowNumber);
        } else if (s.m_markerOptions == 2 && valueColumn != nullptr) {
            const std::wstring cell = row < valueColumn->GetNumRows()
                                          ? EscapeForMapPage(valueColumn->GetCellText(row, false))
                                          : std::wstring();
            add(lines[6], n, &cell);
        }
        if (s.m_openAnnotations)
            add(lines[7], n, nullptr);
        records += record;
    }
    std::wstring page = pageTemplate;
    ReplaceAllInPlace(page, L"ReplaceMapKey", EncodeForAddress(GetStringByKey(L"IDSX_GOOGLE_MAPS_API_KEY")));
    ReplaceAllInPlace(page, L"ReplaceMe", records);
    return page;
}
