// A text annotation on a page (type 'Q'): its options, sizing to its text, drawing, messages and
// document block. Its arrowheads and pointer lines are in GUITextAnnotation_Arrowheads.cpp.
#include "page/text/GUITextAnnotation.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataHost.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GUIGraph2D.h"
#include "page/text/GUIArrowhead.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTextMargin = 0.07;

} // namespace

GUITextAnnotation::GUITextAnnotation(GStdObject* parent) : GUIText(kTypePageTextAnnotation, parent, 2) {
    m_EdgeColor = GXColor();
    SetSGUITextAnnotationDlgOptions(GetDefaultSGUITextAnnotationDlgOptions());
    SetTransparent(false);
    PlaceAtDefaultPosition();
    CreateTextDisplayArea();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

// ---- Options.

SGUITextAnnotationDlgOptions GUITextAnnotation::GetDefaultSGUITextAnnotationDlgOptions() {
    SGUITextAnnotationDlgOptions options;
    options.m_text = GetDefaultSGUITextDlgOptions();
    options.m_text.m_justification = 1;
    options.m_text.m_bTransparent = false;
    options.m_thickness = 1;
    options.m_edgeColor = GetStandardColor(46);
    options.m_bShowEdge = true;
    options.m_arrowheadCount = 0;
    options.m_arrowheads = GUIArrowhead::GetDefaultSGUIArrowheadOptions();
    return options;
}

SGUITextAnnotationDlgOptions GUITextAnnotation::GetSGUITextAnnotationDlgOptions() const {
    SGUITextAnnotationDlgOptions options;
    options.m_text = GetSGUITextDlgOptions();
    options.m_thickness = m_EdgeThickness;
    options.m_edgeColor = m_EdgeColor;
    options.m_bShowEdge = m_ShowEdge;
    const std::vector<GUIObject*> subordinates = GetSubordinateObjects();
    options.m_arrowheadCount = static_cast<int32_t>(subordinates.size());
    const std::vector<GUIObject*> heads = GetSubordinateObjects(kTypePageArrowHead);
    if (!heads.empty()) {
        auto* first = dynamic_cast<GUIArrowhead*>(heads.front());
        if (GASSERT(first != nullptr, L"An arrowhead slot holds another object"))
            options.m_arrowheads = first->GetSGUIArrowheadOptions();
    } else {
        auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
        options.m_arrowheads.m_bOwnerIsGraph = graph != nullptr;
        if (graph != nullptr)
            options.m_arrowheads.m_bGraphHasRightYAxis = graph->IsRightYAxisShown();
    }
    return options;
}

void GUITextAnnotation::SetSGUITextAnnotationDlgOptions(const SGUITextAnnotationDlgOptions& options) {
    StSuspendBroadcasts suspend(this);
    SetSGUITextDlgOptions(options.m_text);
    m_makeAllTextVisible = false;
    if (options.m_bSetThickness)
        m_EdgeThickness = std::clamp(options.m_thickness, int32_t{0}, kLargestEdgeThickness);
    if (options.m_bSetShowEdge)
        m_ShowEdge = options.m_bShowEdge;
    if (options.m_bSetEdgeColor)
        m_EdgeColor = options.m_edgeColor;
    if (options.m_bSetArrowheadCount)
        SetArrowheadCount(options.m_arrowheadCount);
    for (GUIObject* object : GetSubordinateObjects(kTypePageArrowHead)) {
        auto* arrowhead = dynamic_cast<GUIArrowhead*>(object);
        if (!GASSERT(arrowhead != nullptr, L"An arrowhead slot holds another object"))
            continue;
        auto* graph = dynamic_cast<GUIGraph2D*>(arrowhead->GetGrandParent(false));
        if (graph != nullptr && options.m_arrowheads.m_bSetRightYAxis &&
            options.m_arrowheads.m_bRightYAxis != arrowhead->m_RightYAxis)
            graph->XSetArrowheadAnchorFromLogicalPoint(arrowhead, arrowhead->GetXBounds().GetCenter());
        arrowhead->SetSGUIArrowheadOptions(options.m_arrowheads);
    }
}

void GUITextAnnotation::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* other = dynamic_cast<GUITextAnnotation*>(source);
    if (GASSERT(other != nullptr, L"Not a text annotation"))
        SetSGUITextAnnotationDlgOptions(other->GetSGUITextAnnotationDlgOptions());
}

std::wstring GUITextAnnotation::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_TEXT_ANNOTATION");
}

// ---- Editing: the editor shows the text while the annotation hides.

bool GUITextAnnotation::ActivateLocalEdit(const std::wstring& text) {
    if (!GUIText::ActivateLocalEdit(text))
        return false;
    GetEditor().SetHidesWithOwner(false);
    SetVisible(false);
    return true;
}

void GUITextAnnotation::DeactivateLocalEdit(bool accept) {
    SetVisible(true);
    GUIText::DeactivateLocalEdit(accept);
}

bool GUITextAnnotation::IsEnabledForMessage(int32_t messageID) {
    if (messageID == kMsgTextCopy && !IsLocalEditActive())
        return false;
    return GUIText::IsEnabledForMessage(messageID);
}

// ---- Size and drawing.

void GUITextAnnotation::ResizeElementAreas(GXDrawingContext& context) {
    GPage* page = GetHostCurrentPage();
    if (!IsLocalEditActive() && !m_styledText.m_runs.empty() && page != nullptr) {
        // Following its graph, it goes where the graph puts it before it takes its size from its text
        // there: sized where it stood and then moved, its right edge would be the moved sum, which
        // the next layout (and Redo's) works out again from the text to another last digit.
        if (GetOwner() != nullptr)
            SetXBoundsForSubordinate(context);
        GRect pageRect = page->GetPageBounds();
        pageRect.Offset(-pageRect.left, -pageRect.top);
        const GRect bounds = GetXBounds();
        const double margin = OSScaleLength(kTextMargin);
        // Wrapped at the widest the annotation can be, the page's width: standing near the right edge,
        // it moves left (below) rather than break a word that fits on the page.
        const double width = pageRect.GetWidth() - 2 * margin;
        GRealPoint extent;
        {
            // A print job's pen measures the text at its printed sizes.
            const GRect wrap(0.0, 0.0, std::max(width, 0.0), 0.0);
            const GXStTextPen pen(context, GFontSpec());
            extent = pen.OSGetStyledTextExtent(m_styledText, wrap);
        }
        const GRealPoint minimum = GetMinimumSize();
        GRect sized = bounds;
        sized.right = std::max(bounds.left + minimum.x, bounds.left + 2 * margin + extent.x);
        sized.bottom = std::max(bounds.top + minimum.y, bounds.top + 2 * margin + extent.y);
        if (sized.right > pageRect.right)
            sized.Offset(-std::min(sized.right - pageRect.right, sized.left), 0.0);
        if (sized.bottom > pageRect.bottom)
            sized.Offset(0.0, -std::min(sized.bottom - pageRect.bottom, sized.top));
        // The size its text gives, added to where the annotation stands, differs in the last digits
        // from bounds a move or a document left: within rounding the annotation keeps its bounds, so
        // that it is laid out again where it stands.
        constexpr double kRounding = 1e-9;
        const bool moved = std::fabs(sized.left - bounds.left) > kRounding ||
                           std::fabs(sized.top - bounds.top) > kRounding ||
                           std::fabs(sized.right - bounds.right) > kRounding ||
                           std::fabs(sized.bottom - bounds.bottom) > kRounding;
        if (std::isfinite(sized.left) && std::isfinite(sized.right) && std::isfinite(sized.top) &&
            std::isfinite(sized.bottom) && moved) {
            SetXBounds(sized);
            if (GetOwner() != nullptr)
                XDelayedInvalidate();
        }
    }
    GUIText::ResizeElementAreas(context);
}

void GUITextAnnotation::XDrawSelf(GXDrawingContext& context) {
    GUIText::XDrawSelf(context);
    if (!m_ShowEdge)
        return;
    GXStPen pen(context, m_EdgeColor, m_EdgeThickness / 72.0, 1, m_EdgeColor, true);
    pen.OSRectangle(GetBackgroundRect());
}

// ---- Messages.

int32_t GUITextAnnotation::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgGraphBoundsSet:
    case kMsgGraphRangeChange:
    case kMsgObjectMovedByMouse:
    case kMsgChanged:
        Invalidate();
        // Hidden behind its in-place editor, the annotation is not drawn, so not laid out by a
        // drawing: it follows its owner now, and the editor with it.
        if (IsLocalEditActive() && GetOwner() != nullptr)
            if (GPage* page = GetPage())
                SetXBoundsForSubordinate(page->GetDrawingContext());
        Broadcast(messageID, data);
        return 0;
    case kMsgTextWrite:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    default:
        return GUIText::Message(messageID, data);
    }
}

void GUITextAnnotation::DebugTrace() {
    GUIObject::DebugTrace();
    const GFontSpec& style = GetTextStyle();
    Trace(L"    TextAnnotation: " + m_styledText.m_text + L"\r" + L"    Font name: " + style.m_name +
          L" size " + std::to_wstring(style.m_size) + L" Text Color " + ColorToString(style.m_color) + L"\r" +
          L"    Bold " + std::to_wstring(style.m_styles[GFontSpec::kStyleBold]) + L" Italic " +
          std::to_wstring(style.m_styles[GFontSpec::kStyleItalic]) + L" Under " +
          std::to_wstring(style.m_styles[GFontSpec::kStyleUnderline]) + L"\r" + L"    VisibleFlag: \r");
}

// ---- Document.

void GUITextAnnotation::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageTextAnnotation, true);
    // An annotation is hidden only behind its in-place editor, and one read back is always shown: a
    // save or an undo step taken during the edit writes it as the document has it, visible. The flag
    // alone is set for the writing, so nothing is drawn or told.
    const bool hiddenForEdit = !IsVisible();
    if (hiddenForEdit)
        GStdObject::SetVisible(true);
    GUIObject::WriteToXKDXStream(out);
    if (hiddenForEdit)
        GStdObject::SetVisible(false);
    WriteTextElements(out, false);
    WriteValueElement(out, kTagEdgeThickness, std::to_wstring(m_EdgeThickness));
    WriteValueElement(out, kTagTextAnnotShowEdge, FlagToDocumentText(m_ShowEdge));
    WriteValueElement(out, kTagEdgeColor, ColorToString(m_EdgeColor));
    WriteValueElement(out, kTagTextMakeAllTextVisible, L"1");
    WriteEndTag(out, kTagPageTextAnnotation, true);
}

bool GUITextAnnotation::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagVisible:
        reader.GetTagContent(tag);
        return true;
    case kTagEdgeThickness:
        m_EdgeThickness =
            std::clamp(StringToInt(reader.GetTagContent(tag)), int32_t{0}, kLargestEdgeThickness);
        return true;
    case kTagEdgeColor: {
        m_EdgeColor = StringToColor(reader.GetTagContent(tag));
        // Older documents hid the edge by drawing it in the colour behind it.
        const std::wstring change = GetStringByKey(L"IDSX_VERSION_BLACKARROWS_CHANGE");
        if (GetDataHost().IsFileVersionBefore(change, change, change)) {
            auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
            const GXColor behind = graph != nullptr ? graph->GetBackgroundColor() : GetStandardColor(41);
            if (AreColorsEqual(m_EdgeColor, behind)) {
                m_EdgeColor = GetStandardColor(46);
                m_ShowEdge = false;
            }
        }
        return true;
    }
    case kTagTextAnnotShowEdge:
        m_ShowEdge = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagTextMakeAllTextVisible:
        reader.GetTagContent(tag);
        m_makeAllTextVisible = false;
        return true;
    default:
        return GUIText::ProcessTag(reader, tag);
    }
}
