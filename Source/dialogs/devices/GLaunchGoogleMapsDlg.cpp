// The map-export dialog's logic: its controls, the point rows and annotations, the line range and OK.
#include "dialogs/devices/GLaunchGoogleMapsDlg.h"

#include "collect/gps/GGoogleMaps.h"
#include "collect/gps/SGoogleMapsSettings.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/GDialogs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kSourceFile[] = "GLaunchGoogleMapsDlg.cpp";

GDataWorld* DataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// The column a popup shows by its qualified name; null (traced) when none has it.
GColumn* ColumnOfPopup(SPlatformDialog* dialog, int32_t popup) {
    std::wstring name;
    OSGetControlText(dialog, popup, name);
    GDataWorld* world = DataWorld();
    GColumn* column = world != nullptr ? world->GetColumnFromQualifiedName(name) : nullptr;
    if (column == nullptr)
        Trace(L"No column is named " + name, kSourceFile, "ColumnOfPopup", __LINE__);
    return column;
}

std::wstring RangeText(double value) {
    return FormatNumber(value, 9, 2);
}

} // namespace

void GLaunchGoogleMapsDlg::Initialize(SPlatformDialog* dialog, SGoogleMapsSettings* settings) {
    m_dialog = dialog;
    m_settings = settings;
    if (!Assert(settings != nullptr, kSourceFile, "Initialize", __LINE__, L"No map settings"))
        return;
    SGoogleMapsSettings& s = *settings;
    GColumn* latitude = GetColumnFromID(s.m_latitudeColumnID);
    GColumn* longitude = GetColumnFromID(s.m_longitudeColumnID);
    GColumn* line = GetColumnFromID(s.m_lineColumnID);
    GColumn* value = GetColumnFromID(s.m_valueColumnID);
    Assert(latitude != nullptr && longitude != nullptr && line != nullptr && value != nullptr, kSourceFile,
           "Initialize", __LINE__, L"A map column is missing");

    fAllColumnNames.clear();
    fValidColumnNames.clear();
    if (GDataWorld* world = DataWorld()) {
        for (uint32_t id : world->GetColumnIDs()) {
            GColumn* column = GetColumnFromID(id);
            if (column == nullptr)
                continue;
            fAllColumnNames.push_back(column->GetFullName());
            if (column->HasValidValues())
                fValidColumnNames.push_back(fAllColumnNames.back());
        }
    }
    // A chosen column without valid values is not listed: its popup selects the first entry.
    auto nameOf = [](GColumn* column) { return column != nullptr ? column->GetFullName() : std::wstring(); };
    OSSetPopupItems(m_dialog, kLatitudePopup, fValidColumnNames, nameOf(latitude), 0);
    OSSetPopupItems(m_dialog, kLongitudePopup, fValidColumnNames, nameOf(longitude), 0);
    OSSetPopupItems(m_dialog, kLineColumnPopup, fValidColumnNames, nameOf(line), 0);

    OSSetCheckState(m_dialog, kSmoothCheck, s.m_smooth);
    SetRadioGroup(m_dialog, {kAutoScaleRadio, kManualScaleRadio},
                  s.m_autoScale ? kAutoScaleRadio : kManualScaleRadio);
    OSSetPopupItems(m_dialog, kMarkerOptionsPopup,
                    {GetStringByKey(L"IDSX_GOOGLE_MAPS_MARKER_STD"),
                     GetStringByKey(L"IDSX_GOOGLE_MAPS_MARKER_ROW"),
                     GetStringByKey(L"IDSX_GOOGLE_MAPS_MARKER_VALUE")},
                    std::wstring(), s.m_markerOptions);
    OSSetPopupItems(m_dialog, kValueColumnPopup, fAllColumnNames, nameOf(value), 0);
    SetRadioGroup(m_dialog, {kSingleColorRadio, kLineColumnRadio},
                  s.m_singleColor ? kSingleColorRadio : kLineColumnRadio);
    FillColorPopup(m_dialog, kLineColorPopup, false);
    OSSetColorButtonColor(m_dialog, kLineColorSwatch, s.m_lineColor);
    SelectColorInPopup(m_dialog, kLineColorPopup, s.m_lineColor, false);
    UpdateLineRange();
    OSSetCheckState(m_dialog, kOpenAnnotationsCheck, s.m_openAnnotations);
    OnMarkerOptions();
    fRowIDs.clear();
    for (int32_t k = 0; k < kPointRows; ++k)
        fRowIDs.push_back(kFirstPointRow + k);
    OSSetCheckState(m_dialog, kMarkersCheck, s.m_showMarkers);
    OSSetCheckState(m_dialog, kDrawLineCheck, s.m_drawLine);
    OSSetControlText(m_dialog, kMapKeyEdit, s.m_mapKey);
    UpdateControls();
    fFirstVisiblePoint = 0;
    fCurrentPoint = 0;
    ResetControls();
}

void GLaunchGoogleMapsDlg::UpdateControls() {
    if (m_settings == nullptr)
        return;
    SGoogleMapsSettings& s = *m_settings;
    s.m_showMarkers = OSGetCheckState(m_dialog, kMarkersCheck);
    s.m_drawLine = OSGetCheckState(m_dialog, kDrawLineCheck);
    auto enable = [this](std::initializer_list<int32_t> ids, bool on) {
        for (int32_t id : ids)
            OSEnableControl(m_dialog, id, on);
    };
    enable({kDisplayText, kMarkerOptionsPopup, kValueColumnText, kValueColumnPopup, kOpenAnnotationsCheck,
            kAnnotationGroup, kInfoText, kScrollBar, kAnnotation},
           s.m_showMarkers);
    for (int32_t k = 0; k < kPointRows; ++k)
        OSEnableControl(m_dialog, kFirstPointRow + k, s.m_showMarkers);
    const bool line = s.m_drawLine;
    enable({kSingleColorRadio, kLineColumnRadio}, line);
    enable({kLineColorSwatch, kLineColorPopup}, line && s.m_singleColor);
    enable({kLineColumnText, kLineColumnPopup, kSmoothCheck, kAutoScaleRadio, kManualScaleRadio},
           line && !s.m_singleColor);
    enable({kMinimumText, kMinimumEdit, kMaximumText, kMaximumEdit},
           line && !s.m_singleColor && !s.m_autoScale);
    OSEnableControl(m_dialog, kOKButton, s.m_showMarkers || s.m_drawLine);
}

void GLaunchGoogleMapsDlg::UpdateLineRange() {
    if (m_settings == nullptr)
        return;
    SGoogleMapsSettings& s = *m_settings;
    if (s.m_autoScale) {
        s.m_smooth = OSGetCheckState(m_dialog, kSmoothCheck);
        GetColumnIDsFromControls();
        std::vector<double> values;
        if (GetColumnFromID(s.m_lineColumnID) != nullptr)
            GGoogleMaps::GetDrawLineVector(s.m_latitudeColumnID, s.m_longitudeColumnID, s.m_lineColumnID,
                                           s.m_smooth, &values);
        if (!values.empty()) {
            double lowest = NAN, highest = NAN;
            for (double v : values) {
                if (!std::isfinite(v))
                    continue;
                lowest = std::isnan(lowest) ? v : std::min(lowest, v);
                highest = std::isnan(highest) ? v : std::max(highest, v);
            }
            s.m_minimum = lowest;
            s.m_maximum = highest;
        }
    }
    OSSetControlText(m_dialog, kMinimumEdit, RangeText(s.m_minimum));
    OSSetControlText(m_dialog, kMaximumEdit, RangeText(s.m_maximum));
}

void GLaunchGoogleMapsDlg::GetColumnIDsFromControls() {
    if (m_settings == nullptr)
        return;
    SGoogleMapsSettings& s = *m_settings;
    // A popup without entries (no column holds a valid value) leaves its ID as it was.
    const std::pair<int32_t, uint32_t*> popups[] = {{kLatitudePopup, &s.m_latitudeColumnID},
                                                    {kLongitudePopup, &s.m_longitudeColumnID},
                                                    {kLineColumnPopup, &s.m_lineColumnID},
                                                    {kValueColumnPopup, &s.m_valueColumnID}};
    for (const auto& [popup, id] : popups)
        if (GColumn* column = ColumnOfPopup(m_dialog, popup))
            *id = column->GetID();
}

void GLaunchGoogleMapsDlg::ResetControls() {
    if (m_settings == nullptr)
        return;
    SGoogleMapsSettings& s = *m_settings;
    auto listed = [this](int32_t popup) -> GColumn* {
        const int32_t index = OSGetPopupIndex(m_dialog, popup);
        if (index < 0 || static_cast<size_t>(index) >= fValidColumnNames.size())
            return nullptr;
        GDataWorld* world = DataWorld();
        return world != nullptr
                   ? world->GetColumnFromQualifiedName(fValidColumnNames[static_cast<size_t>(index)])
                   : nullptr;
    };
    GColumn* latitude = listed(kLatitudePopup);
    GColumn* longitude = listed(kLongitudePopup);
    s.m_annotations.clear();
    fPointLabels.clear();
    GDataWorld* world = DataWorld();
    if (latitude != nullptr && longitude != nullptr && world != nullptr) {
        s.m_latitudeColumnID = latitude->GetID();
        s.m_longitudeColumnID = longitude->GetID();
        std::vector<uint32_t> others;
        auto* set = dynamic_cast<GDataSet*>(latitude->GetParent());
        if (set != nullptr && set == longitude->GetParent())
            others = set->GetColumnIDs(true);
        else
            others = world->GetColumnIDs();
        others.erase(
            std::remove_if(others.begin(), others.end(),
                           [&](uint32_t id) { return id == latitude->GetID() || id == longitude->GetID(); }),
            others.end());
        std::vector<GColumn*> otherColumns;
        for (uint32_t id : others)
            if (GColumn* column = GetColumnFromID(id))
                otherColumns.push_back(column);

        std::vector<int32_t> rows;
        world->GetValidPoints(latitude->GetID(), longitude->GetID(), &rows, nullptr);
        const std::wstring labelText = GetStringByKey(L"IDSX_GOOGLE_MAPS_LAT_LONG");
        const std::wstring latSub = GetStringByKey(L"IDSX_GOOGLE_MAPS_LAT_SUB");
        const std::wstring numSub = GetStringByKey(L"IDSX_GOOGLE_MAPS_NUM_SUB");
        const std::wstring longSub = GetStringByKey(L"IDSX_GOOGLE_MAPS_LONG_SUB");
        const std::wstring dataText = GetStringByKey(L"IDSX_GOOGLE_MAPS_COLUMN_DATA");
        const std::wstring nameSub = GetStringByKey(L"IDSX_GOOGLE_MAPS_COLUMN_DATA_NAME_SUB");
        const std::wstring valueSub = GetStringByKey(L"IDSX_GOOGLE_MAPS_COLUMN_DATA_VALUE_SUB");
        fPointLabels.reserve(rows.size());
        s.m_annotations.reserve(rows.size());
        for (int32_t row : rows) {
            const auto r = static_cast<uint32_t>(row);
            std::wstring label = ReplaceAllInString(labelText, latSub, latitude->GetCellText(r, false));
            label = ReplaceAllInString(label, numSub, std::to_wstring(r + 1));
            label = ReplaceAllInString(label, longSub, longitude->GetCellText(r, false));
            std::wstring annotation = label;
            for (GColumn* column : otherColumns) {
                // An empty cell shows no text; its display form would be the not-a-number text.
                const std::wstring shown = column->GetCellDisplayText(r);
                if (shown.empty() || column->GetCellText(r, false).empty())
                    continue;
                annotation += ReplaceAllInString(ReplaceAllInString(dataText, nameSub, column->GetName()),
                                                 valueSub, shown);
            }
            fPointLabels.push_back(std::move(label));
            s.m_annotations.push_back(std::move(annotation));
        }
    }
    if (!s.m_annotations.empty())
        OSSetScrollRange(m_dialog, kScrollBar, 0, static_cast<int32_t>(s.m_annotations.size()) - 1,
                         kPointRows);
    OSSetScrollPosition(m_dialog, kScrollBar, 0);
    fFirstVisiblePoint = 0;
    ShowPointRows();
}

bool GLaunchGoogleMapsDlg::HasCurrentPoint() const {
    return fCurrentPoint >= 0 && static_cast<size_t>(fCurrentPoint) < fPointLabels.size();
}

void GLaunchGoogleMapsDlg::ShowPointRows() {
    if (m_settings == nullptr)
        return;
    const SGoogleMapsSettings& s = *m_settings;
    const size_t count = fPointLabels.size();
    for (int32_t k = 0; k < kPointRows; ++k) {
        const int32_t id = kFirstPointRow + k;
        const int32_t index = fFirstVisiblePoint + k;
        const bool present = index >= 0 && static_cast<size_t>(index) < count;
        if (present) {
            OSSetControlText(m_dialog, id, fPointLabels[static_cast<size_t>(index)]);
            OSSetCheckState(m_dialog, id, index == fCurrentPoint);
        }
        OSShowControl(m_dialog, id, present);
    }
    OSShowControl(m_dialog, kScrollBar, count > static_cast<size_t>(kPointRows));
    const bool current = HasCurrentPoint() && static_cast<size_t>(fCurrentPoint) < s.m_annotations.size();
    OSSetControlText(m_dialog, kInfoText,
                     GetStringByKey(current ? L"IDSX_GOOGLE_MAPS_INFO_TEXT_SELECT"
                                            : L"IDSX_GOOGLE_MAPS_INFO_TEXT_NOTHING_THERE"));
    OSSetControlText(m_dialog, kAnnotation,
                     current ? s.m_annotations[static_cast<size_t>(fCurrentPoint)] : std::wstring());
    OSEnableControl(m_dialog, kAnnotation, count > 0 && s.m_showMarkers);
    OSEnableControl(m_dialog, kOKButton, HasCurrentPoint() && (s.m_showMarkers || s.m_drawLine));
}

void GLaunchGoogleMapsDlg::StoreAnnotation() {
    if (m_settings == nullptr || fCurrentPoint < 0 ||
        static_cast<size_t>(fCurrentPoint) >= m_settings->m_annotations.size())
        return;
    OSGetControlText(m_dialog, kAnnotation, m_settings->m_annotations[static_cast<size_t>(fCurrentPoint)]);
}

void GLaunchGoogleMapsDlg::OnPointRow(int32_t row) {
    StoreAnnotation();
    fCurrentPoint = fFirstVisiblePoint + row;
    ShowPointRows();
}

void GLaunchGoogleMapsDlg::OnScroll() {
    fFirstVisiblePoint = OSGetScrollPosition(m_dialog, kScrollBar);
    ShowPointRows();
}

void GLaunchGoogleMapsDlg::OnMarkerOptions() {
    if (m_settings == nullptr)
        return;
    m_settings->m_markerOptions = OSGetPopupIndex(m_dialog, kMarkerOptionsPopup);
    const bool value = m_settings->m_markerOptions == 2;
    OSShowControl(m_dialog, kValueColumnPopup, value);
    OSShowControl(m_dialog, kValueColumnText, value);
}

void GLaunchGoogleMapsDlg::OnAutoScale() {
    if (m_settings == nullptr)
        return;
    m_settings->m_autoScale = true;
    UpdateLineRange();
    UpdateControls();
}

void GLaunchGoogleMapsDlg::OnManualScale() {
    if (m_settings == nullptr)
        return;
    m_settings->m_autoScale = false;
    UpdateControls();
}

void GLaunchGoogleMapsDlg::OnSingleColor(bool single) {
    if (m_settings == nullptr)
        return;
    m_settings->m_singleColor = single;
    UpdateControls();
}

void GLaunchGoogleMapsDlg::OnLineColorPopup() {
    OnColorPopupChanged(m_dialog, kLineColorPopup, kLineColorSwatch, false);
}

void GLaunchGoogleMapsDlg::OnLineColorSwatch() {
    ChooseCustomColor(m_dialog, kLineColorPopup, kLineColorSwatch, false);
}

bool GLaunchGoogleMapsDlg::OnOK() {
    if (m_settings == nullptr)
        return false;
    SGoogleMapsSettings& s = *m_settings;
    StoreAnnotation();
    GetColumnIDsFromControls();
    s.m_openAnnotations = OSGetCheckState(m_dialog, kOpenAnnotationsCheck);
    s.m_showMarkers = OSGetCheckState(m_dialog, kMarkersCheck);
    s.m_drawLine = OSGetCheckState(m_dialog, kDrawLineCheck);
    s.m_singleColor = OSGetCheckState(m_dialog, kSingleColorRadio);
    s.m_smooth = OSGetCheckState(m_dialog, kSmoothCheck);
    s.m_autoScale = OSGetCheckState(m_dialog, kAutoScaleRadio);
    std::wstring text;
    OSGetControlText(m_dialog, kMinimumEdit, text);
    s.m_minimum = StringToDouble(text);
    text.clear();
    OSGetControlText(m_dialog, kMaximumEdit, text);
    s.m_maximum = StringToDouble(text);
    GetColor(m_dialog, kLineColorPopup, kLineColorSwatch, &s.m_lineColor, nullptr);

    auto refuse = [this](const wchar_t* key, int32_t focus) {
        MessageBox(GetStringByKey(key));
        if (focus != 0)
            OSSetFocus(m_dialog, focus);
        return false;
    };
    if (s.m_drawLine) {
        if (!std::isfinite(s.m_minimum))
            return refuse(L"IDSX_GOOGLE_MAPS_DRAW_LINE_MIN_ERROR", kMinimumEdit);
        if (!std::isfinite(s.m_maximum))
            return refuse(L"IDSX_GOOGLE_MAPS_DRAW_LINE_MAX_ERROR", kMaximumEdit);
        if (!(s.m_minimum < s.m_maximum))
            return refuse(L"IDSX_GOOGLE_MAPS_DRAW_LINE_MINMAX_ERROR", kMinimumEdit);
    }
    GDataWorld* world = DataWorld();
    if (world == nullptr ||
        world->GetValidPoints(s.m_latitudeColumnID, s.m_longitudeColumnID, nullptr, nullptr).empty())
        return refuse(L"IDSX_GOOGLE_MAPS_NO_POINTS_ERROR", 0);
    // The key as typed, without the spaces a paste brings; any other character is the user's and
    // the page writer escapes it.
    text.clear();
    OSGetControlText(m_dialog, kMapKeyEdit, text);
    text = TrimMapKey(text);
    if (text.size() > kMaxMapKeyLength)
        return refuse(L"IDSX_GOOGLE_MAPS_KEY_TOO_LONG", kMapKeyEdit);
    s.m_mapKey = text;
    return true;
}

void GLaunchGoogleMapsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
