// The 2-D graph's document elements: the X column, the traces, the three axes, the drawing flags, the
// tick styles, the labels and the right Y axis with its column list.
#include "page/graph/GUIGraph2D.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/StLowerBroadcastLevel.h"

#include <cmath>
#include <sstream>

namespace {

bool IsOne(GFileIO& reader, int32_t tag) {
    return StringToInt(reader.GetTagContent(tag)) == 1;
}

// A number that does not read, or reads as no finite number, leaves the field as it was.
bool ReadReal(GFileIO& reader, int32_t tag, double* value) {
    const double read = StringToDouble(reader.GetTagContent(tag));
    if (!std::isfinite(read))
        return false;
    *value = read;
    return true;
}

// A count of pairs read from a document is bounded by what the text can hold: each pair takes at
// least four characters.
std::vector<STraceIDPair> ParseTracePairs(const std::wstring& text) {
    std::vector<STraceIDPair> pairs;
    std::wistringstream in(text);
    std::wstring word;
    if (!(in >> word))
        return pairs;
    const int64_t count = StringToInt(word);
    const int64_t fits = static_cast<int64_t>(text.size() / 4);
    for (int64_t k = 0; k < count && k < fits; ++k) {
        std::wstring base;
        std::wstring trace;
        if (!(in >> base >> trace))
            break;
        pairs.push_back(
            {static_cast<uint32_t>(StringToInt(base)), static_cast<uint32_t>(StringToInt(trace))});
    }
    return pairs;
}

} // namespace

void GUIGraph2D::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    GUIGraph::WriteToXKDXStream(out);
    const auto flag = [&out](int32_t tag, bool value) {
        WriteValueElement(out, tag, FlagToDocumentText(value));
    };
    const auto real = [&out](int32_t tag, double value) {
        WriteValueElement(out, tag, RealToDocumentText(value));
    };
    const auto integer = [&out](int32_t tag, int32_t value) {
        WriteValueElement(out, tag, std::to_wstring(value));
    };

    WriteValueElement(out, kTagGraphPlotBaseColumnID,
                      std::to_wstring(m_XColumnID) + GetStringByKey(L"IDSX_SPACE"));
    std::wstring pairs = std::to_wstring(m_tracePairs.size()) + L" ";
    for (const STraceIDPair& pair : m_tracePairs)
        pairs += std::to_wstring(pair.m_BaseColumnID) + L" " + std::to_wstring(pair.m_TraceID) + L" ";
    WriteValueElement(out, kTagGraphPlotTraceIDPairs, pairs);
    flag(kTagLogXAxis, m_XAxis.m_IsLog);
    flag(kTagLogYAxis, m_YAxis.m_IsLog);
    flag(kTagLogRightYAxis, m_rightYAxis.m_IsLog);
    flag(kTagGraphShowTraceErrorBars, m_showTraceErrorBars);
    flag(kTagGraphShowBaseErrorBars, m_showBaseErrorBars);
    flag(kTagGraphConnectLines, m_connectLines);
    flag(kTagGraphBarGraph, m_barGraph);
    flag(kTagBinGraphStackColumns, m_stackColumns);
    flag(kTagGraphShowPointProtectors, m_showPointProtectors);
    integer(kTagGraphMajorTickStyle, m_majorTickStyle);
    WriteValueElement(out, kTagGraphMajorTickColor, ColorToString(m_majorTickColor));
    integer(kTagGraphMinorTickStyle, m_minorTickStyle);
    WriteValueElement(out, kTagGraphMinorTickColor, ColorToString(m_minorTickColor));
    integer(kTagGraphPlotXAutoscale, m_XAutoscaleMode);
    integer(kTagGraphPlotYAutoscale, m_YAutoscaleMode);
    integer(kTagGraphPlotDoubleYAutoscale, m_rightYAutoscaleMode);
    flag(kTagGraphPlotXAutoscaleOnFirstData, m_XAutoscaleOnFirstData);
    flag(kTagGraphPlotYAutoscaleOnFirstData, m_YAutoscaleOnFirstData);
    flag(kTagGraphPlotDoubleYAutoscaleOnFirstData, m_rightYAutoscaleOnFirstData);
    real(kTagGraphPlotXAutoscaleHint, m_XAutoscaleHint);
    real(kTagGraphPlotYAutoscaleHint, m_YAutoscaleHint);
    real(kTagGraphPlotDoubleYAutoscaleHint, m_rightYAutoscaleHint);
    real(kTagGraphPlotXMin, m_XAxis.m_Min);
    real(kTagGraphPlotXMax, m_XAxis.m_Max);
    real(kTagGraphPlotXTicksRotatedAngle, m_XAxis.m_TicksRotatedAngle);
    flag(kTagShowAllValuesAsMajorTicks,
         m_XAxis.m_AllValuesColumnID != 0 && GetObjectByID(m_XAxis.m_AllValuesColumnID) != nullptr);
    real(kTagGraphPlotYMin, m_YAxis.m_Min);
    real(kTagGraphPlotYMax, m_YAxis.m_Max);
    real(kTagGraphPlotDefaultXMin, m_XAxis.m_DefaultMin);
    real(kTagGraphPlotDefaultXMax, m_XAxis.m_DefaultMax);
    real(kTagGraphPlotDefaultYMin, m_YAxis.m_DefaultMin);
    real(kTagGraphPlotDefaultYMax, m_YAxis.m_DefaultMax);
    WriteValueElement(out, kTagGraphPlotXLabel, CopyWithCharactersEscaped(m_XLabel, true));
    WriteValueElement(out, kTagGraphPlotYLabel, CopyWithCharactersEscaped(m_YLabel, true));
    flag(kTagGraphDrawRainbow, m_drawRainbow);
    flag(kTagGraphPlotDoubleYAxis, m_showRightYAxis);
    if (m_showRightYAxis) {
        std::vector<uint32_t> ids = m_rightYColumnIDs;
        WriteValueElement(out, kTagGraphPlotDoubleTraceIDs, IDVectorToString(ids, true, false));
        real(kTagGraphPlotDoubleYMin, m_rightYAxis.m_Min);
        real(kTagGraphPlotDoubleYMax, m_rightYAxis.m_Max);
        WriteValueElement(out, kTagGraphPlotDoubleYLabel, CopyWithCharactersEscaped(m_rightYLabel, true));
    }
}

void GUIGraph2D::PrepareToRead() {
    GUIGraph::PrepareToRead();
    ClearAxisColumnLists();
}

bool GUIGraph2D::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagGraphPlotBaseColumnID:
        SetXColumn(static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag))), false);
        return true;
    case kTagGraphPlotTraceIDPairs:
        SetTraces(ParseTracePairs(reader.GetTagContent(tag)), false);
        return true;
    case kTagLogXAxis:
        SetXLog(IsOne(reader, tag));
        return true;
    case kTagLogYAxis:
        SetYLog(IsOne(reader, tag));
        return true;
    case kTagLogRightYAxis:
        SetRightYLog(IsOne(reader, tag));
        return true;
    case kTagGraphShowTraceErrorBars:
        m_showTraceErrorBars = IsOne(reader, tag);
        return true;
    case kTagGraphShowBaseErrorBars:
        m_showBaseErrorBars = IsOne(reader, tag);
        return true;
    case kTagGraphConnectLines:
        m_connectLines = IsOne(reader, tag);
        return true;
    case kTagGraphBarGraph:
        m_barGraph = IsOne(reader, tag);
        return true;
    case kTagBinGraphStackColumns:
    case kTagGraphPlotHistogramStackColumns:
        m_stackColumns = IsOne(reader, tag);
        return true;
    case kTagGraphShowPointProtectors:
        m_showPointProtectors = IsOne(reader, tag);
        return true;
    case kTagGraphMajorTickStyle:
        m_majorTickStyle = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphMajorTickColor:
        m_majorTickColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagGraphMinorTickStyle:
        m_minorTickStyle = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphMinorTickColor:
        m_minorTickColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotXAutoscale: {
        // The log flag was read before the mode: a strip chart read keeps the X axis it was written
        // with (a linked log axis), which only choosing the mode turns off.
        const bool log = m_XAxis.m_IsLog;
        SetAutoscaleMode(StringToInt(reader.GetTagContent(tag)));
        SetXLog(log);
        return true;
    }
    case kTagGraphPlotYAutoscale:
        m_YAutoscaleMode = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotDoubleYAutoscale:
        m_rightYAutoscaleMode = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotXAutoscaleOnFirstData:
        m_XAutoscaleOnFirstData = IsOne(reader, tag);
        return true;
    case kTagGraphPlotYAutoscaleOnFirstData:
        m_YAutoscaleOnFirstData = IsOne(reader, tag);
        return true;
    case kTagGraphPlotDoubleYAutoscaleOnFirstData:
        m_rightYAutoscaleOnFirstData = IsOne(reader, tag);
        return true;
    case kTagGraphPlotXAutoscaleHint:
        ReadReal(reader, tag, &m_XAutoscaleHint);
        return true;
    case kTagGraphPlotYAutoscaleHint:
        ReadReal(reader, tag, &m_YAutoscaleHint);
        return true;
    case kTagGraphPlotDoubleYAutoscaleHint:
        ReadReal(reader, tag, &m_rightYAutoscaleHint);
        return true;
    case kTagGraphPlotXMin:
        if (double v = 0.0; ReadReal(reader, tag, &v))
            SetXAxisMin(v, true);
        return true;
    case kTagGraphPlotXMax:
        if (double v = 0.0; ReadReal(reader, tag, &v))
            SetXAxisMax(v, true);
        return true;
    case kTagGraphPlotXTicksRotatedAngle:
        ReadReal(reader, tag, &m_XAxis.m_TicksRotatedAngle);
        return true;
    case kTagShowAllValuesAsMajorTicks:
        SetShowAllValuesAsMajorTicks(IsOne(reader, tag));
        return true;
    case kTagGraphPlotYMin:
        if (double v = 0.0; ReadReal(reader, tag, &v))
            SetYAxisMin(v, true, true);
        return true;
    case kTagGraphPlotYMax:
        if (double v = 0.0; ReadReal(reader, tag, &v))
            SetYAxisMax(v, true, true);
        return true;
    case kTagGraphPlotDefaultXMin:
        if (ReadReal(reader, tag, &m_XAxis.m_DefaultMin))
            m_XAxis.m_DefaultMin = ClampToValidRange(m_XAxis.m_DefaultMin);
        return true;
    case kTagGraphPlotDefaultXMax:
        if (ReadReal(reader, tag, &m_XAxis.m_DefaultMax))
            m_XAxis.m_DefaultMax = ClampToValidRange(m_XAxis.m_DefaultMax);
        return true;
    case kTagGraphPlotDefaultYMin:
        if (ReadReal(reader, tag, &m_YAxis.m_DefaultMin))
            m_YAxis.m_DefaultMin = ClampToValidRange(m_YAxis.m_DefaultMin);
        return true;
    case kTagGraphPlotDefaultYMax:
        if (ReadReal(reader, tag, &m_YAxis.m_DefaultMax))
            m_YAxis.m_DefaultMax = ClampToValidRange(m_YAxis.m_DefaultMax);
        return true;
    case kTagGraphPlotXLabel:
        m_XLabel = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotYLabel:
        m_YLabel = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagGraphDrawRainbow:
        m_drawRainbow = IsOne(reader, tag);
        return true;
    case kTagGraphPlotDoubleYAxis:
        SetRightYAxis(IsOne(reader, tag));
        return true;
    case kTagGraphPlotDoubleTraceIDs:
        SetRightYAxisColumns(ParseIDList(reader.GetTagContent(tag)));
        AddYColumns(GetRightYAxisColumnIDs());
        return true;
    case kTagGraphPlotDoubleYMin:
        if (double v = 0.0; ReadReal(reader, tag, &v))
            SetRightYAxisMin(v, true);
        return true;
    case kTagGraphPlotDoubleYMax:
        if (double v = 0.0; ReadReal(reader, tag, &v))
            SetRightYAxisMax(v, true);
        return true;
    case kTagGraphPlotDoubleYLabel:
        m_rightYLabel = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    default:
        return GUIGraph::ProcessTag(reader, tag);
    }
}
