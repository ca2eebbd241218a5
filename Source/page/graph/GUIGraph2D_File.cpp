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

// Only the integer 1 counts as set: an element holding 2 reads as false just as 0 does. ProcessTag
// reads every on/off element through here.
bool IsOne(GFileIO& reader, int32_t tag) {
    return StringToInt(reader.GetTagContent(tag)) == 1;
}

// A number that does not read, or reads as no finite number, leaves the field as it was.
bool ReadReal(GFileIO& reader, int32_t tag, double* value) {
    const double read = StringToDouble(reader.GetTagContent(tag));
    // Rejects both infinities as well as NaN, so that none of them reaches an axis range or a
    // hint.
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
    // Blank text has no count word and gives an empty list.
    if (!(in >> word))
        return pairs;
    const int64_t count = StringToInt(word);
    // Caps the loop whatever count the text claims. The ten characters of "2 5 7 5 9 " allow 10 /
    // 4 = 2 pairs, just what it holds, while "1000000 5 7 " allows at most 3 rounds and stops
    // after the one pair present. A zero or negative count runs no round at all.
    const int64_t fits = static_cast<int64_t>(text.size() / 4);
    for (int64_t k = 0; k < count && k < fits; ++k) {
        std::wstring base;
        std::wstring trace;
        // A base id with no trace id after it is dropped, and the complete pairs read before it
        // are kept.
        if (!(in >> base >> trace))
            break;
        pairs.push_back(
            {static_cast<uint32_t>(StringToInt(base)), static_cast<uint32_t>(StringToInt(trace))});
    }
    return pairs;
}

} // namespace

// Writes the base class's elements first, then this graph's own, each under a tag that ProcessTag
// takes back. The order matters on reading: the log flags go ahead of the X autoscale mode, and
// the right axis switch ahead of that axis's columns and range. With writing off, nothing goes
// out, not even the base class's part.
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
                      std::to_wstring(mXColumnID) + GetStringByKey(L"IDSX_SPACE"));
    // The layout ParseTracePairs expects: the count, then base id and trace id for each pair, with
    // a space after every number. Pairs (5, 7) and (5, 9) give "2 5 7 5 9 "; no pairs give "0 ".
    std::wstring pairs = std::to_wstring(mTracePairs.size()) + L" ";
    for (const STraceIDPair& pair : mTracePairs)
        pairs += std::to_wstring(pair.m_BaseColumnID) + L" " + std::to_wstring(pair.m_TraceID) + L" ";
    WriteValueElement(out, kTagGraphPlotTraceIDPairs, pairs);
    // The X flag has to come before kTagGraphPlotXAutoscale, whose case in ProcessTag saves the
    // flag already read and puts it back after setting the mode.
    flag(kTagLogXAxis, mXAxis.m_IsLog);
    flag(kTagLogYAxis, mYAxis.m_IsLog);
    flag(kTagLogRightYAxis, mRightYAxis.m_IsLog);
    flag(kTagGraphShowTraceErrorBars, mShowTraceErrorBars);
    flag(kTagGraphShowBaseErrorBars, mShowBaseErrorBars);
    flag(kTagGraphConnectLines, mConnectLines);
    flag(kTagGraphBarGraph, mBarGraph);
    flag(kTagBinGraphStackColumns, mStackColumns);
    flag(kTagGraphShowPointProtectors, mShowPointProtectors);
    integer(kTagGraphMajorTickStyle, mMajorTickStyle);
    WriteValueElement(out, kTagGraphMajorTickColor, ColorToString(mMajorTickColor));
    integer(kTagGraphMinorTickStyle, mMinorTickStyle);
    WriteValueElement(out, kTagGraphMinorTickColor, ColorToString(mMinorTickColor));
    integer(kTagGraphPlotXAutoscale, mXAutoscaleMode);
    integer(kTagGraphPlotYAutoscale, mYAutoscaleMode);
    integer(kTagGraphPlotDoubleYAutoscale, mRightYAutoscaleMode);
    flag(kTagGraphPlotXAutoscaleOnFirstData, mXAutoscaleOnFirstData);
    flag(kTagGraphPlotYAutoscaleOnFirstData, mYAutoscaleOnFirstData);
    flag(kTagGraphPlotDoubleYAutoscaleOnFirstData, mRightYAutoscaleOnFirstData);
    real(kTagGraphPlotXAutoscaleHint, mXAutoscaleHint);
    real(kTagGraphPlotYAutoscaleHint, mYAutoscaleHint);
    real(kTagGraphPlotDoubleYAutoscaleHint, mRightYAutoscaleHint);
    real(kTagGraphPlotXMin, mXAxis.m_Min);
    real(kTagGraphPlotXMax, mXAxis.m_Max);
    real(kTagGraphPlotXTicksRotatedAngle, mXAxis.m_TicksRotatedAngle);
    // Only a yes or no is written, not the column id. It is yes only while the id is nonzero and
    // still finds an object, so a column that no longer exists is written as no.
    flag(kTagShowAllValuesAsMajorTicks,
         mXAxis.m_AllValuesColumnID != 0 && GetObjectByID(mXAxis.m_AllValuesColumnID) != nullptr);
    real(kTagGraphPlotYMin, mYAxis.m_Min);
    real(kTagGraphPlotYMax, mYAxis.m_Max);
    real(kTagGraphPlotDefaultXMin, mXAxis.m_DefaultMin);
    real(kTagGraphPlotDefaultXMax, mXAxis.m_DefaultMax);
    real(kTagGraphPlotDefaultYMin, mYAxis.m_DefaultMin);
    real(kTagGraphPlotDefaultYMax, mYAxis.m_DefaultMax);
    // Label text is escaped on the way out; ProcessTag reverses this with
    // CopyWithCharacterEscapesReplaced, so the two calls must stay a pair.
    WriteValueElement(out, kTagGraphPlotXLabel, CopyWithCharactersEscaped(mXLabel, true));
    WriteValueElement(out, kTagGraphPlotYLabel, CopyWithCharactersEscaped(mYLabel, true));
    flag(kTagGraphDrawRainbow, mDrawRainbow);
    flag(kTagGraphPlotDoubleYAxis, mShowRightYAxis);
    // A hidden right axis leaves its columns, range and label out of the document, so they do not
    // survive a save and reload. Its log flag, autoscale mode, first-data flag and hint are
    // written above whether it is shown or not.
    if (mShowRightYAxis) {
        // IDVectorToString works on a local copy, so the graph's own column list and its order
        // stay as they are during a write.
        std::vector<uint32_t> ids = mRightYColumnIDs;
        WriteValueElement(out, kTagGraphPlotDoubleTraceIDs, IDVectorToString(ids, true, false));
        real(kTagGraphPlotDoubleYMin, mRightYAxis.m_Min);
        real(kTagGraphPlotDoubleYMax, mRightYAxis.m_Max);
        WriteValueElement(out, kTagGraphPlotDoubleYLabel, CopyWithCharactersEscaped(mRightYLabel, true));
    }
}

// Clears the axis column lists after the base class has prepared, so that columns named by the
// document do not join those left from an earlier state.
void GUIGraph2D::PrepareToRead() {
    GUIGraph::PrepareToRead();
    ClearAxisColumnLists();
}

// Takes one element and returns true once its tag is recognised, even when its number could not be
// read and the old value stands. Plain settings go straight into their fields; those that other
// state depends on go through setters.
bool GUIGraph2D::ProcessTag(GFileIO& reader, int32_t tag) {
    // Held until the function returns, so it covers every setter called below as well as the base
    // class's handling in the default case.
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
        mShowTraceErrorBars = IsOne(reader, tag);
        return true;
    case kTagGraphShowBaseErrorBars:
        mShowBaseErrorBars = IsOne(reader, tag);
        return true;
    case kTagGraphConnectLines:
        mConnectLines = IsOne(reader, tag);
        return true;
    case kTagGraphBarGraph:
        mBarGraph = IsOne(reader, tag);
        return true;
    case kTagBinGraphStackColumns:
    // Two tags feed the same field. WriteToXKDXStream writes only kTagBinGraphStackColumns; this
    // one is accepted on reading alone.
    case kTagGraphPlotHistogramStackColumns:
        mStackColumns = IsOne(reader, tag);
        return true;
    case kTagGraphShowPointProtectors:
        mShowPointProtectors = IsOne(reader, tag);
        return true;
    case kTagGraphMajorTickStyle:
        mMajorTickStyle = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphMajorTickColor:
        mMajorTickColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagGraphMinorTickStyle:
        mMinorTickStyle = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphMinorTickColor:
        mMinorTickColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotXAutoscale: {
        // The log flag was read before the mode: a strip chart read keeps the X axis it was written
        // with (a linked log axis), which only choosing the mode turns off.
        const bool log = mXAxis.m_IsLog;
        SetAutoscaleMode(StringToInt(reader.GetTagContent(tag)));
        SetXLog(log);
        return true;
    }
    // This mode and the right axis's are stored directly, with no setter that could touch a log
    // flag, so nothing needs saving around them as it does for X.
    case kTagGraphPlotYAutoscale:
        mYAutoscaleMode = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotDoubleYAutoscale:
        mRightYAutoscaleMode = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotXAutoscaleOnFirstData:
        mXAutoscaleOnFirstData = IsOne(reader, tag);
        return true;
    case kTagGraphPlotYAutoscaleOnFirstData:
        mYAutoscaleOnFirstData = IsOne(reader, tag);
        return true;
    case kTagGraphPlotDoubleYAutoscaleOnFirstData:
        mRightYAutoscaleOnFirstData = IsOne(reader, tag);
        return true;
    case kTagGraphPlotXAutoscaleHint:
        // The result is not needed: an unreadable hint leaves the present one in place.
        ReadReal(reader, tag, &mXAutoscaleHint);
        return true;
    case kTagGraphPlotYAutoscaleHint:
        ReadReal(reader, tag, &mYAutoscaleHint);
        return true;
    case kTagGraphPlotDoubleYAutoscaleHint:
        ReadReal(reader, tag, &mRightYAutoscaleHint);
        return true;
    case kTagGraphPlotXMin:
        // The value lands in a local first because the limit is applied by a setter. If the text
        // gives no finite number the setter is not called and the axis keeps its limit; the other
        // range limits follow the same pattern.
        if (double v = 0.0; ReadReal(reader, tag, &v))
            SetXAxisMin(v, true);
        return true;
    case kTagGraphPlotXMax:
        if (double v = 0.0; ReadReal(reader, tag, &v))
            SetXAxisMax(v, true);
        return true;
    case kTagGraphPlotXTicksRotatedAngle:
        ReadReal(reader, tag, &mXAxis.m_TicksRotatedAngle);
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
        // Default limits bypass the range setters, so the clamp is applied here, and only to a
        // value just read.
        if (ReadReal(reader, tag, &mXAxis.m_DefaultMin))
            mXAxis.m_DefaultMin = ClampToValidRange(mXAxis.m_DefaultMin);
        return true;
    case kTagGraphPlotDefaultXMax:
        if (ReadReal(reader, tag, &mXAxis.m_DefaultMax))
            mXAxis.m_DefaultMax = ClampToValidRange(mXAxis.m_DefaultMax);
        return true;
    case kTagGraphPlotDefaultYMin:
        if (ReadReal(reader, tag, &mYAxis.m_DefaultMin))
            mYAxis.m_DefaultMin = ClampToValidRange(mYAxis.m_DefaultMin);
        return true;
    case kTagGraphPlotDefaultYMax:
        if (ReadReal(reader, tag, &mYAxis.m_DefaultMax))
            mYAxis.m_DefaultMax = ClampToValidRange(mYAxis.m_DefaultMax);
        return true;
    case kTagGraphPlotXLabel:
        mXLabel = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotYLabel:
        mYLabel = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagGraphDrawRainbow:
        mDrawRainbow = IsOne(reader, tag);
        return true;
    case kTagGraphPlotDoubleYAxis:
        SetRightYAxis(IsOne(reader, tag));
        return true;
    case kTagGraphPlotDoubleTraceIDs:
        // The columns are set first and then fetched back, so AddYColumns gets the list the axis
        // now holds rather than the raw ids from the text. Swapping the two calls would pass on
        // the list from before this element.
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
        mRightYLabel = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    default:
        // Tags this class does not know go to the base class, whose answer is returned unchanged.
        return GUIGraph::ProcessTag(reader, tag);
    }
}
