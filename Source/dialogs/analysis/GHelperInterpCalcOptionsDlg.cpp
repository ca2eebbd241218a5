// The interpolation calculator's options dialog logic: the fit choice, the two value fields that
// compute each other, the text appearance and OK.
#include "dialogs/analysis/GHelperInterpCalcOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "page/STextAppearance.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/graph/GUIGraph2D.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr const char* kSource = "GHelperInterpCalcOptionsDlg";

GColumn* ColumnByID(uint32_t id) {
    return id == 0 ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(id));
}

// The column's last value as the Y field offers it: one digit more than the column shows; nothing when
// the column has no value yet.
std::wstring LastValueText(const GColumn& trace) {
    if (!std::isfinite(trace.m_cachedValue))
        return std::wstring();
    return FormatNumberWithPrecision(trace.m_cachedValue, trace.m_precision + 1, trace.m_bPrecisionDecimal);
}

} // namespace

double GHelperInterpCalcOptionsDlg::ColumnValueFromString(const std::wstring& text, uint32_t columnID) {
    GColumn* column = ColumnByID(columnID);
    if (column == nullptr) {
        // The graph's X column may be gone from a document whose data was lost: read a plain number.
        Trace(L"No column to read the value for", kSource, "ColumnValueFromString", __LINE__);
        return TypedTextToDouble(text);
    }
    const int32_t type = column->GetDataType();
    if (type >= kColumnTimeOfDay1 && type <= kColumnTimeOfDay3)
        return column->ParseTimeOfDayValue(0.0, text);
    return TypedTextToDouble(text);
}

GUIGraph2D* GHelperInterpCalcOptionsDlg::Graph(const char* function) const {
    auto* graph = fRecord != nullptr && fRecord->m_graphID > 0
                      ? dynamic_cast<GUIGraph2D*>(GetObjectByID(static_cast<uint32_t>(fRecord->m_graphID)))
                      : nullptr;
    // A calculator that a document left without its graph offers no fit: traced, not asserted.
    if (graph == nullptr && std::string(function) == "Initialize")
        Trace(L"The calculator's graph is missing", kSource, function, __LINE__);
    return graph;
}

std::vector<uint32_t> GHelperInterpCalcOptionsDlg::GetFits(const GUIGraph2D& graph, bool traceSkipped) const {
    std::vector<uint32_t> fits;
    for (uint32_t id : graph.GetSubordinateObjectIDs(kTypePageHelperDataCurveFit)) {
        auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(id));
        if (fit != nullptr && fit->GetModel() != nullptr && ColumnByID(fit->GetColumnID()) != nullptr)
            fits.push_back(id);
        else if (traceSkipped)
            Trace(L"A curve fit without its model or column is not offered: " + std::to_wstring(id), kSource,
                  "Initialize", __LINE__);
    }
    return fits;
}

uint32_t GHelperInterpCalcOptionsDlg::ChosenFit(const char* function) {
    GUIGraph2D* graph = Graph(function);
    if (graph == nullptr)
        return 0;
    const std::vector<uint32_t> fits = GetFits(*graph, false);
    const int32_t row = OSGetPopupIndex(m_dialog, kCurveFitPopup);
    return row >= 0 && static_cast<size_t>(row) < fits.size() ? fits[static_cast<size_t>(row)] : 0;
}

uint32_t GHelperInterpCalcOptionsDlg::GetTraceID(const char* function) {
    const uint32_t fitID = ChosenFit(function);
    if (fitID == 0)
        return 0;
    auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(fitID));
    GColumn* column = fit != nullptr ? ColumnByID(fit->GetColumnID()) : nullptr;
    if (!Assert(column != nullptr, kSource, "GetTraceID", __LINE__))
        return 0;
    return column->GetID();
}

uint32_t GHelperInterpCalcOptionsDlg::GetBaseID(const char* function) {
    const uint32_t traceID = GetTraceID(function);
    GUIGraph2D* graph = traceID != 0 ? Graph("GetBaseID") : nullptr;
    return graph != nullptr ? graph->GetXColumnForY(traceID) : 0;
}

double GHelperInterpCalcOptionsDlg::GetRealValueFromXControl() {
    double shown = 0.0;
    if (fShown.Recall(m_dialog, kXValueEdit, shown))
        return shown;
    std::wstring text;
    OSGetControlText(m_dialog, kXValueEdit, text);
    GUIGraph2D* graph = Graph("GetRealValueFromXControl");
    return ColumnValueFromString(text, graph != nullptr ? graph->GetXColumnID() : 0);
}

double GHelperInterpCalcOptionsDlg::GetRealValueFromYControl() {
    double shown = 0.0;
    if (fShown.Recall(m_dialog, kYValueEdit, shown))
        return shown;
    std::wstring text;
    OSGetControlText(m_dialog, kYValueEdit, text);
    return ColumnValueFromString(text, GetTraceID("GetRealValueFromYControl"));
}

void GHelperInterpCalcOptionsDlg::ShowColumns(uint32_t traceID, uint32_t baseID) {
    if (GColumn* trace = ColumnByID(traceID)) {
        OSSetControlText(m_dialog, kYNameLabel, trace->GetFullNameForDisplay());
        OSSetControlText(m_dialog, kYUnitsLabel, trace->GetUnits());
    }
    if (GColumn* base = ColumnByID(baseID)) {
        OSSetControlText(m_dialog, kXNameLabel, base->GetFullNameForDisplay());
        OSSetControlText(m_dialog, kXUnitsLabel, base->GetUnits());
    }
}

void GHelperInterpCalcOptionsDlg::Initialize(SPlatformDialog* dialog,
                                             SGUIHelperDataInterpCalcDlgOptions* record) {
    fIdle = true;
    m_dialog = dialog;
    fRecord = record;
    if (record == nullptr)
        return;
    fLastTypedY = record->m_computeXFromY;
    std::vector<std::wstring> texts;
    int32_t chosen = -1;
    if (GUIGraph2D* graph = Graph("Initialize")) {
        for (uint32_t id : GetFits(*graph, true)) {
            if (record->m_curveFitHelperID > 0 && id == static_cast<uint32_t>(record->m_curveFitHelperID))
                chosen = static_cast<int32_t>(texts.size());
            texts.push_back(
                dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(id))->GetCurveFitAndColumnDisplayName());
        }
    }
    OSSetPopupItems(m_dialog, kCurveFitPopup, texts, std::wstring(), chosen);
    const uint32_t traceID = GetTraceID("Initialize");
    // A calculator last given its X opens on that X, the Y computed from it, as the box shows them.
    GColumn* base = ColumnByID(GetBaseID("Initialize"));
    if (!record->m_computeXFromY && std::isfinite(record->m_xValue) && base != nullptr && chosen >= 0) {
        std::wstring text;
        FormatColumnValueText(record->m_xValue, &text, base->GetDisplayFormat());
        fShown.Show(m_dialog, kXValueEdit, record->m_xValue, text);
        ShowColumns(traceID, 0);
        OnValueX();
        ShowColumns(0, base->GetID());
        return;
    }
    if (GColumn* trace = ColumnByID(traceID)) {
        // A new calculator has no Y value yet: it starts from the trace's last value, as choosing
        // another fit does, rather than from "NaN".
        std::wstring text;
        if (std::isfinite(record->m_yValue)) {
            FormatColumnValueText(record->m_yValue, &text, trace->GetDisplayFormat());
            fShown.Show(m_dialog, kYValueEdit, record->m_yValue, text);
        } else {
            text = LastValueText(*trace);
            OSSetControlText(m_dialog, kYValueEdit, text);
        }
    }
    ShowColumns(traceID, 0);
    OnValueY();
    ShowColumns(0, GetBaseID("Initialize"));
}

void GHelperInterpCalcOptionsDlg::Compute(bool fromY, const char* function) {
    bool ok = false;
    GUIGraph2D* graph = Graph(function);
    const uint32_t fitID = graph != nullptr ? ChosenFit(function) : 0;
    if (fitID != 0 && fIdle) {
        fIdle = false;
        const uint32_t traceID = GetTraceID(function);
        const double typed = fromY ? GetRealValueFromYControl() : GetRealValueFromXControl();
        std::wstring text = GetStringByKey(L"IDSX_INTERPCALC_COLUMN_DLG");
        const double other = fromY ? CalculateXFromYFunctionModel(&text, traceID, fitID, graph, typed,
                                                                  fRecord->m_rangeStart, fRecord->m_rangeEnd)
                                   : CalculateYFromXFunctionModel(&text, traceID, fitID, graph, typed,
                                                                  fRecord->m_rangeStart, fRecord->m_rangeEnd);
        // A typed text that is no number finds nothing either.
        if (!std::isfinite(other))
            text = GetStringByKey(L"IDSX_INTERPCALC_BAD_VALUE");
        OSSetControlText(m_dialog, fromY ? kXValueEdit : kYValueEdit, text);
        ok = std::isfinite(typed);
        fLastTypedY = fromY;
        fIdle = true;
    }
    OSEnableControl(m_dialog, kOKButton, ok);
}

void GHelperInterpCalcOptionsDlg::OnValueY() {
    Compute(true, "OnValueY");
}

void GHelperInterpCalcOptionsDlg::OnValueX() {
    Compute(false, "OnValueX");
}

void GHelperInterpCalcOptionsDlg::OnCurveFit() {
    const uint32_t traceID = GetTraceID("OnCurveFit");
    if (GColumn* trace = ColumnByID(traceID))
        OSSetControlText(m_dialog, kYValueEdit, LastValueText(*trace));
    ShowColumns(traceID, GetBaseID("OnCurveFit"));
    OnValueY();
}

void GHelperInterpCalcOptionsDlg::OnAppearance() {
    if (fRecord == nullptr)
        return;
    const STextAppearanceFields fields = GetTextAppearanceFields(*fRecord);
    STextAppearance appearance = TextAppearanceFromFields(fields, 2);
    if (OSAppearanceDialog(2, appearance))
        TextAppearanceToFields(appearance, fields);
}

bool GHelperInterpCalcOptionsDlg::OnOK() {
    if (fRecord == nullptr)
        return true;
    const uint32_t fitID = ChosenFit("OnOK");
    // Without a chosen fit nothing was computed: the record keeps its fit and values.
    if (fitID == 0)
        return true;
    // The value typed is refused past the magnitudes a value keeps, never kept as 1e99; the field is
    // named by its column.
    const int32_t typedField = fLastTypedY ? kYValueEdit : kXValueEdit;
    std::wstring fieldName;
    OSGetControlText(m_dialog, fLastTypedY ? kYNameLabel : kXNameLabel, fieldName);
    if (!TypedNumberWithinMagnitudes(m_dialog, typedField, fieldName))
        return false;
    fRecord->m_curveFitHelperID = static_cast<int32_t>(fitID);
    fRecord->m_yValue = GetRealValueFromYControl();
    fRecord->m_xValue = GetRealValueFromXControl();
    fRecord->m_computeXFromY = fLastTypedY;
    return true;
}

void GHelperInterpCalcOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
