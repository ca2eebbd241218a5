// The map page's text: the records of the points, their line colours and the escaping of the texts.
#include "app/LaunchGoogleMaps.h"

#include "collect/gps/GGoogleMaps.h"
#include "collect/gps/SGoogleMapsSettings.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GRealPoint.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <iterator>

namespace {

// The two wavelength settings, read at their first use and kept for the run.
double Wavelength(bool maximum) {
    static const double lowest = GetStringNumberByKey(L"IDSX_GOOGLE_MAPS_DRAW_LINE_WAVELENGTH_MIN", 400.0);
    static const double highest = GetStringNumberByKey(L"IDSX_GOOGLE_MAPS_DRAW_LINE_WAVELENGTH_MAX", 700.0);
    return maximum ? highest : lowest;
}

// The page form of a colour, as ColorToHTMLString writes it, into a text kept from one point to the
// next.
void SetHTMLColorText(std::wstring& text, const GXColor& color) {
    static const wchar_t kDigits[] = L"0123456789abcdef";
    text.assign(L"#");
    for (uint16_t component : {color.red, color.green, color.blue}) {
        const unsigned level = static_cast<unsigned>(component) * 255u / 65535u;
        text += kDigits[level >> 4];
        text += kDigits[level & 15];
    }
}

// The line colour of each point in turn: from the line column's value over the range, the colour
// before it where the value is not finite, the line colour before the first and for a single-colour
// line.
class LineColors {
public:
    explicit LineColors(const SGoogleMapsSettings& s) : fSettings(s) {
        if (!s.m_drawLine || GetColumnFromID(s.m_lineColumnID) == nullptr)
            return;
        GGoogleMaps::GetDrawLineVector(s.m_latitudeColumnID, s.m_longitudeColumnID, s.m_lineColumnID,
                                       s.m_smooth, &fValues);
        SetHTMLColorText(fCurrent, s.m_lineColor);
    }
    // The colour of point i; white past the values (no line).
    const std::wstring& ColorOf(size_t i) {
        if (i >= fValues.size())
            return fWhite;
        const double value = fValues[i];
        const SGoogleMapsSettings& s = fSettings;
        // The dialog lets the line be drawn only over a range whose minimum is below its maximum.
        if (!s.m_singleColor && std::isfinite(value) && s.m_minimum < s.m_maximum) {
            const double lowest = Wavelength(false);
            const double highest = Wavelength(true);
            const double v = std::clamp(value, s.m_minimum, s.m_maximum);
            const double wavelength =
                lowest + (highest - lowest) * (v - s.m_minimum) / (s.m_maximum - s.m_minimum);
            SetHTMLColorText(fCurrent, GUIGraph2D::GetWavelengthColor(wavelength));
        }
        return fCurrent;
    }

private:
    const SGoogleMapsSettings& fSettings;
    std::vector<double> fValues;
    std::wstring fCurrent;
    const std::wstring fWhite = L"#ffffff";
};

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

// A whole number in decimal.
void SetDecimalText(std::wstring& text, uint64_t value) {
    wchar_t digits[24];
    wchar_t* first = digits + 24;
    do {
        *--first = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    text.assign(first, static_cast<size_t>(digits + 24 - first));
}

// A coordinate as FormatNumber(value, 9, 1, true) writes it: fixed with nine places and "." for
// the point. Coordinates are below 1000 in size, where that text is the plain fixed one (no
// grouping, no scientific form), so it is made here without the general formatter's passes.
void SetCoordinateText(std::wstring& text, double value) {
    if (!(std::fabs(value) < 1000.0)) {
        text = FormatNumber(value, 9, 1, true);
        return;
    }
    char buffer[32];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 9);
    const char* first = buffer;
    const char* const end = written.ptr;
    // A value that shows as zero never shows a sign.
    if (*first == '-' && std::find_if(first, end, [](char c) { return c >= '1' && c <= '9'; }) == end)
        ++first;
    wchar_t wide[32];
    size_t count = 0;
    for (const char* c = first; c != end; ++c)
        wide[count++] = static_cast<wchar_t>(*c);
    text.assign(wide, count);
}

// A record line taken apart once: its texts, and where the number and the value go.
struct SPiece {
    enum Kind { kText, kNumber, kValue };
    Kind kind = kText;
    std::wstring text;
};

// The line's number tokens first, then the value tokens of the text between them, each left to
// right, as the replacing of the tokens one after the other finds them.
std::vector<SPiece> SplitLine(const std::wstring& line, const std::wstring& numSub,
                              const std::wstring& valueSub) {
    std::vector<SPiece> pieces;
    auto addText = [&](const std::wstring& text) {
        size_t from = 0;
        if (!valueSub.empty()) {
            for (size_t at = text.find(valueSub); at != std::wstring::npos; at = text.find(valueSub, from)) {
                if (at > from)
                    pieces.push_back({SPiece::kText, text.substr(from, at - from)});
                pieces.push_back({SPiece::kValue, valueSub});
                from = at + valueSub.size();
            }
        }
        if (from < text.size())
            pieces.push_back({SPiece::kText, text.substr(from)});
    };
    size_t from = 0;
    if (!numSub.empty()) {
        for (size_t at = line.find(numSub); at != std::wstring::npos; at = line.find(numSub, from)) {
            addText(line.substr(from, at - from));
            pieces.push_back({SPiece::kNumber, numSub});
            from = at + numSub.size();
        }
    }
    addText(line.substr(from));
    return pieces;
}

// Every occurrence of find in text from the offset on, left to right, replaced in place (the inserted
// text is not searched again).
void ReplaceFrom(std::wstring& text, size_t offset, const std::wstring& find,
                 const std::wstring& replacement) {
    if (find.empty())
        return;
    for (size_t at = text.find(find, offset); at != std::wstring::npos; at = text.find(find, at)) {
        text.replace(at, find.size(), replacement);
        at += replacement.size();
    }
}

// The version tag and one record per valid point, appended to out.
void AppendMapRecords(std::wstring& out, const SGoogleMapsSettings& s) {
    std::vector<int32_t> rows;
    std::vector<GRealPoint> points;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world != nullptr)
        points = world->GetValidPoints(s.m_latitudeColumnID, s.m_longitudeColumnID, &rows, nullptr);
    GColumn* valueColumn = GetColumnFromID(s.m_valueColumnID);
    LineColors colors(s);

    const std::wstring numSub = GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_NUM_SUB");
    const std::wstring valueSub = GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_VALUE_SUB");
    static const wchar_t* const kLineKeys[8] = {
        L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE1", L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE2",
        L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE3", L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE4",
        L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE5", L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE6",
        L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE7", L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE8"};
    std::array<std::wstring, 8> lines;
    std::array<std::vector<SPiece>, 8> pieces;
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i] = GetStringByKey(kLineKeys[i]);
        pieces[i] = SplitLine(lines[i], numSub, valueSub);
    }

    out += GetStringByKey(L"IDSX_GOOGLE_MAPS_VERSION_TAG");
    size_t recordStart = out.size();
    // Where the record may still hold a value token: the text before it is known to hold none, so
    // the search of each line need not start again at the record's start.
    size_t pending = recordStart;
    std::wstring n;
    // A line: its template with the number token replaced, then the value token replaced in the
    // whole record so far.
    // Whether the program's own values (numbers, flags and colours) can hold no character of the
    // value token; texts from the document are always looked at.
    const bool plainValuesSafe =
        valueSub.find_first_of(L"0123456789+-.#abcdefinf" + GetStringByKey(L"IDSX_NOT_A_NUMBER")) ==
        std::wstring::npos;
    const wchar_t tokenStart = valueSub.empty() ? L'\0' : valueSub[0];
    auto add = [&](size_t k, const std::wstring* value, bool typed = false) {
        const std::wstring& templateLine = lines[k];
        const size_t lineStart = out.size();
        const size_t overlap = valueSub.empty() ? 0 : valueSub.size() - 1;
        // The usual case: nothing before the line can hold or begin a token, so the line is written
        // from its pieces with the number and the value in place.
        if (plainValuesSafe && !valueSub.empty() && pending >= lineStart &&
            out.find(tokenStart, std::max(recordStart, lineStart >= overlap ? lineStart - overlap : 0)) ==
                std::wstring::npos) {
            bool tokenKept = false;
            for (const SPiece& piece : pieces[k]) {
                if (piece.kind == SPiece::kNumber) {
                    out += n;
                } else if (piece.kind == SPiece::kValue && value != nullptr) {
                    out += *value;
                } else {
                    out += piece.text;
                    tokenKept = tokenKept || piece.kind == SPiece::kValue;
                }
            }
            pending = typed || tokenKept ? lineStart : out.size();
            return;
        }
        size_t from = 0;
        if (!numSub.empty()) {
            for (size_t at = templateLine.find(numSub); at != std::wstring::npos;
                 at = templateLine.find(numSub, from)) {
                out.append(templateLine, from, at - from);
                out += n;
                from = at + numSub.size();
            }
        }
        out.append(templateLine, from, std::wstring::npos);
        // A token may also begin just before the known clean text ends.
        const size_t clean = std::min(pending, lineStart);
        const size_t scan = std::max(recordStart, clean >= overlap ? clean - overlap : 0);
        if (value == nullptr) {
            pending = clean;
            return;
        }
        ReplaceFrom(out, scan, valueSub, *value);
        // A text from the document may hold the token or make one with the text beside it, so the
        // next line looks at it again; the program's own values hold no character of ours.
        pending = typed || (!plainValuesSafe && value->find_first_of(valueSub) != std::wstring::npos)
                      ? scan
                      : out.size();
    };
    const std::wstring drawLine = s.m_drawLine ? L"1" : L"0";
    const std::wstring showMarkers = s.m_showMarkers ? L"1" : L"0";
    std::wstring note, cell, longitude, latitude, rowNumber;
    // One record per valid point: the annotations were made one per point.
    const size_t count = std::min(s.m_annotations.size(), points.size());
    const size_t firstRecord = out.size();
    for (size_t i = 0; i < count; ++i) {
        const auto row = static_cast<uint32_t>(rows[i]);
        SetDecimalText(n, i + 1);
        recordStart = out.size();
        pending = recordStart;
        if (i == 1)
            out.reserve(out.size() + (out.size() - firstRecord) * (count - 1) * 11 / 10);
        SetCoordinateText(longitude, points[i].y);
        SetCoordinateText(latitude, points[i].x);
        add(0, &longitude);
        add(1, &latitude);
        add(2, &drawLine);
        add(3, &showMarkers);
        add(4, &colors.ColorOf(i));
        note.clear();
        AppendEscapedForMapPage(note, s.m_annotations[i]);
        add(5, &note, true);
        if (s.m_markerOptions == 1) {
            // A whole number below a billion is its digits in fixed notation without places.
            if (row < 999999999u)
                SetDecimalText(rowNumber, row + 1u);
            else
                rowNumber = FormatNumber(static_cast<double>(row) + 1.0, 0, 1, true);
            add(6, &rowNumber);
        } else if (s.m_markerOptions == 2 && valueColumn != nullptr) {
            cell.clear();
            if (row < valueColumn->GetNumRows())
                AppendEscapedForMapPage(cell, valueColumn->GetCellText(row, false));
            add(6, &cell, true);
        }
        if (s.m_openAnnotations)
            add(7, nullptr);
    }
}

// The entity that stands for a character that HTML text or a quoted attribute cannot hold as it
// is; none for any other character.
const wchar_t* HTMLEntityFor(wchar_t c) {
    switch (c) {
    case L'&':
        return L"&amp;";
    case L'<':
        return L"&lt;";
    case L'>':
        return L"&gt;";
    case L'"':
        return L"&quot;";
    case L'\'':
        return L"&#39;";
    default:
        return nullptr;
    }
}

// A text made safe as HTML text or the value of a quoted attribute.
void AppendEscapedHTML(std::wstring& out, const std::wstring& text) {
    for (wchar_t c : text) {
        if (const wchar_t* entity = HTMLEntityFor(c))
            out += entity;
        else
            out += c;
    }
}

// The template with the parts for the other case left out: what stands between "<!--MapKeyOnly-->"
// and "<!--/MapKeyOnly-->" is kept only with a key, what stands between "<!--NoMapKeyOnly-->" and
// "<!--/NoMapKeyOnly-->" only without one. The marks themselves are dropped, each with the line end
// that follows it. A part without its closing mark is kept as it stands.
std::wstring KeepSections(const std::wstring& pageTemplate, bool withKey) {
    struct SSection {
        const wchar_t* open;
        const wchar_t* close;
        bool keep;
    };
    const SSection sections[] = {{L"<!--MapKeyOnly-->", L"<!--/MapKeyOnly-->", withKey},
                                 {L"<!--NoMapKeyOnly-->", L"<!--/NoMapKeyOnly-->", !withKey}};
    std::wstring page;
    page.reserve(pageTemplate.size());
    size_t from = 0;
    for (;;) {
        size_t at = std::wstring::npos;
        const SSection* section = nullptr;
        for (const SSection& candidate : sections) {
            const size_t found = pageTemplate.find(candidate.open, from);
            if (found < at) {
                at = found;
                section = &candidate;
            }
        }
        if (section == nullptr)
            break;
        const std::wstring open = section->open;
        const size_t close = pageTemplate.find(section->close, at + open.size());
        if (close == std::wstring::npos) {
            GTRACE(L"The map page template opens a part it does not close: " + open);
            break;
        }
        auto afterLineEnd = [&pageTemplate](size_t end) {
            if (end < pageTemplate.size() && pageTemplate[end] == L'\r')
                ++end;
            if (end < pageTemplate.size() && pageTemplate[end] == L'\n')
                ++end;
            return end;
        };
        page.append(pageTemplate, from, at - from);
        const size_t inside = afterLineEnd(at + open.size());
        if (section->keep && inside < close)
            page.append(pageTemplate, inside, close - inside);
        from = afterLineEnd(close + std::wcslen(section->close));
    }
    page.append(pageTemplate, from, std::wstring::npos);
    return page;
}

// One table row per valid point, in row order, from the row template: the point number and its
// latitude and longitude, as the records give them.
void AppendFixRows(std::wstring& out, const SGoogleMapsSettings& s) {
    std::vector<GRealPoint> points;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world != nullptr)
        points = world->GetValidPoints(s.m_latitudeColumnID, s.m_longitudeColumnID, nullptr, nullptr);
    const std::wstring row = GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_TABLE_ROW");
    const std::array<std::wstring, 3> tokens = {GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_NUM_SUB"),
                                                GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_LAT_SUB"),
                                                GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_LONG_SUB")};
    // The row taken apart once: its texts, and which value goes between them.
    std::vector<std::wstring> texts(1);
    std::vector<size_t> values;
    for (size_t from = 0;;) {
        size_t at = std::wstring::npos, which = 0;
        for (size_t k = 0; k < tokens.size(); ++k) {
            const size_t found = tokens[k].empty() ? std::wstring::npos : row.find(tokens[k], from);
            if (found < at) {
                at = found;
                which = k;
            }
        }
        texts.back().append(row, from, at == std::wstring::npos ? std::wstring::npos : at - from);
        if (at == std::wstring::npos)
            break;
        values.push_back(which);
        texts.emplace_back();
        from = at + tokens[which].size();
    }
    out.reserve(out.size() + points.size() * (row.size() + 24));
    std::array<std::wstring, 3> shown;
    for (size_t i = 0; i < points.size(); ++i) {
        SetDecimalText(shown[0], i + 1);
        SetCoordinateText(shown[1], points[i].x);
        SetCoordinateText(shown[2], points[i].y);
        out += texts[0];
        for (size_t k = 0; k < values.size(); ++k) {
            out += shown[values[k]];
            out += texts[k + 1];
        }
    }
}

} // namespace

void AppendEscapedForMapPage(std::wstring& out, const std::wstring& text) {
    // Runs of characters that need nothing are appended whole.
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const bool special = c < 0x20 || c == 0x7F || c == L'&' || c == L'<' || c == L'>' || c == L'"' ||
                             c == L'\'' || c == L'\\' || c == 0x2028 || c == 0x2029;
        if (!special)
            continue;
        out.append(text, run, i - run);
        run = i + 1;
        // HTML first: the note is shown as HTML, so markup in it stays text.
        if (const wchar_t* entity = HTMLEntityFor(c)) {
            out += entity;
            continue;
        }
        switch (c) {
        // Then the script string: nothing ends it or leaves it.
        case L'\\':
            out += L"\\\\";
            break;
        case L'\n':
            out += L"<br>";
            break;
        case L'\r':
            break;
        default: {
            wchar_t code[8];
            std::swprintf(code, 8, L"\\u%04x", static_cast<unsigned>(c));
            out += code;
            break;
        }
        }
    }
    out.append(text, run, std::wstring::npos);
}

std::wstring EscapeForMapPage(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 8);
    AppendEscapedForMapPage(out, text);
    return out;
}

std::wstring MapKeyForPage(const SGoogleMapsSettings& settings) {
    // A key longer than any key counts as none.
    auto usable = [](const std::wstring& text, const wchar_t* whose) {
        std::wstring key = TrimMapKey(text);
        if (key.size() > kMaxMapKeyLength) {
            GTRACE(std::wstring(whose) + L" map key is longer than a key can be; it is not used");
            key.clear();
        }
        return key;
    };
    const std::wstring own = usable(settings.m_mapKey, L"The user's");
    return !own.empty() ? own : usable(GetStringByKey(L"IDSX_GOOGLE_MAPS_API_KEY"), L"The installation's");
}

std::wstring BuildGoogleMapsPage(const std::wstring& pageTemplate, const SGoogleMapsSettings& s) {
    const std::wstring key = MapKeyForPage(s);
    const std::wstring skeleton = KeepSections(pageTemplate, !key.empty());
    // Each placeholder is replaced where the template has it; what is put in is never searched
    // again, so no text of the user's can make a placeholder.
    enum EPlace { kRecords, kKey, kNotice, kRows };
    static const std::array<std::wstring, 4> kPlaces = {L"ReplaceMe", L"ReplaceMapKey", L"ReplaceNoKeyNotice",
                                                        L"ReplaceFixRows"};
    std::wstring page;
    size_t from = 0, recordsStart = 0, recordsEnd = 0;
    bool recordsMade = false;
    for (;;) {
        size_t at = std::wstring::npos;
        size_t which = 0;
        for (size_t k = 0; k < kPlaces.size(); ++k) {
            const size_t found = skeleton.find(kPlaces[k], from);
            if (found < at) {
                at = found;
                which = k;
            }
        }
        if (at == std::wstring::npos)
            break;
        page.append(skeleton, from, at - from);
        switch (which) {
        case kRecords:
            // The records are made once, in place at the first placeholder, and copied to the others.
            if (!recordsMade) {
                recordsStart = page.size();
                AppendMapRecords(page, s);
                recordsEnd = page.size();
                recordsMade = true;
            } else {
                page.append(page, recordsStart, recordsEnd - recordsStart);
            }
            break;
        case kKey:
            // Percent-encoded for the address, which leaves nothing the markup could take.
            AppendEscapedHTML(page, EncodeForAddress(key));
            break;
        case kNotice:
            AppendEscapedHTML(page, GetStringByKey(L"IDSX_GOOGLE_MAPS_NO_KEY_NOTICE"));
            break;
        case kRows:
            AppendFixRows(page, s);
            break;
        }
        from = at + kPlaces[which].size();
    }
    page.append(skeleton, from, std::wstring::npos);
    return page;
}
