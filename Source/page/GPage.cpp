/*
 * Holds a page's settings and bounds, and moves the page with its objects to and from the
 * document's tagged text. Writing emits the page's own elements first and then lets the children
 * write themselves inside the same page element. Reading runs tag by tag through ProcessTag, which
 * sets a field, reads a nested group into this page, creates a page object, or passes the tag to
 * the base class. The view and the two timers are tied to the page's lifetime: the constructor
 * sets them up and the destructor ends them. Some answers, such as the page number and the
 * recorded screen size, are asked of the parent by message, with a fallback when it gives none.
 */
#include "page/GPage.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelperData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

namespace {

// Turns the default page size into inches: 640 by 440 pixels become about 8.89 by 6.11.
constexpr double kPixelsPerInch = 72.0;

// The type letter of a page-object element; 0 for any other tag.
int32_t PageObjectTypeOfTag(int32_t tag) {
    switch (tag) {
    case kTagPageGraphCartesian:
        return kTypePageGraphCartesian;
    case kTagPageGraphHistogram:
        return kTypePageGraphHistogram;
    case kTagPageGraphFFT:
        return kTypePageGraphFFT;
    case kTagPageOval:
        return kTypePageOval;
    case kTagPageRectangle:
        return kTypePageRectangle;
    case kTagPagePicture:
        return kTypePageQTPicture;
    case kTagPageMovie:
        return kTypePageQTMovie;
    case kTagPageMeter:
        return kTypePageDigitalMeter;
    case kTagPageThermometer:
        return kTypePageThermometer;
    case kTagPageGauge:
        return kTypePageGauge;
    case kTagPageText:
        return kTypePageText;
    case kTagPageTable:
        return kTypePageTable;
    case kTagPageHelperLegend:
        return kTypePageHelperLegend;
    case kTagPageHelperPhotoDistance:
        return kTypePageHelperPhotoDistance;
    case kTagPageHelperDataIntegral:
        return kTypePageHelperDataIntegral;
    case kTagPageHelperDataInterpCalc:
        return kTypePageHelperDataInterpCalc;
    case kTagPageHelperDataGCPeakIntegral:
        return kTypePageHelperDataGCPeakIntegral;
    case kTagPageHelperGCPeakIntegralSummary:
        return kTypePageHelperGCPeakIntegralSummary;
    case kTagPageHelperPointsTangent:
        return kTypePageHelperPointsTangent;
    case kTagPageHelperDataStatistics:
        return kTypePageHelperDataStatistics;
    case kTagPageHelperDataCurveFit:
        return kTypePageHelperDataCurveFit;
    case kTagPageTextAnnotation:
        return kTypePageTextAnnotation;
    case kTagPageArrowhead:
        return kTypePageArrowHead;
    case kTagPageAnimatedMeter:
        return kTypePageAnimatedMeter;
    case kTagPageConstant:
        return kTypePageConstant;
    default:
        return 0;
    }
}

// Page groups read into the page itself, one read loop per level: nesting deeper than this is
// dropped, so that a damaged file cannot exhaust the stack.
constexpr int32_t kMostGroupLevels = 32;
// Shared by all pages and counted up only around the nested read in ProcessTag, so it is 0 when no
// group is being read.
int32_t gGroupLevel = 0;

// Only the number 1 means true; any other number reads as false.
bool ReadFlag(GFileIO& reader, int32_t tag) {
    return StringToInt(reader.GetTagContent(tag)) == 1;
}

} // namespace

int32_t PageObjectTypeOfElementTag(int32_t tag) {
    return PageObjectTypeOfTag(tag);
}

SGPageDlgOptions::SGPageDlgOptions()
    : m_title(GetStringByKey(L"IDSX_BLANK")), m_pageColor(GetStandardColor(29)),
      m_pageInfo(GetStringByKey(L"IDSX_BLANK")), m_graphPaperLineColor(GetStandardColor(30)) {}

GPage::GPage(GStdObject* parent) : GStdObject(kTypePage, parent) {
    SetPageOptions(SGPageDlgOptions());
    SetPageBounds(GRect(0.0, 0.0, 640.0 / kPixelsPerInch, 440.0 / kPixelsPerInch));
    // The qualified call runs the base class's handler directly, without going through an override
    // of Message.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    // Both timers hold a pointer to this page, which is why the destructor stops them.
    m_redrawTimer.Init(100, this, kMsgPageRedrawTimer, nullptr);
    m_tooltipTimer.Init(500, this, kMsgPageToolTipTimer, nullptr);
    // Comes last, so the view host receives a page whose options, bounds and timers are already
    // set. Without a host the page simply has no view.
    if (GPageViewHost* views = GetPageViewHost())
        views->CreatePageView(*this);
}

GPage::~GPage() {
    // The view goes first, then the timers, before the page objects.
    if (GPageViewHost* views = GetPageViewHost())
        views->DestroyPageView(*this);
    m_tooltipTimer.Stop();
    m_redrawTimer.Stop();
}

// Calls OSPageRectChanged even when the bounds are the same; ChangePageBounds is the way in that
// skips equal bounds.
void GPage::SetPageBounds(const GRect& bounds) {
    m_pageBounds = bounds;
    OSPageRectChanged();
}

void GPage::ChangePageBounds(const GRect& bounds) {
    Trace(L" GPage::ChangePageBounds");
    if (!bounds.IsEqual(m_pageBounds))
        SetPageBounds(bounds);
}

// The cached bitmaps are marked stale before the frame is invalidated, so a redraw does not reuse
// old ones. Children that are not GUIObjects are passed over.
void GPage::InvalidateAll() {
    for (GStdObject* child : GetChildList())
        if (auto* object = dynamic_cast<GUIObject*>(child))
            object->SetCachedBitmapStale();
    OS_XInvalidateFrame();
}

void GPage::OSObjectsChanged() {}

void GPage::OSPageRectChanged() {}

std::vector<uint32_t> GPage::GetObjectIDsOfType(int32_t type) const {
    return GetChildIDsOfType(type);
}

// With writing off nothing is emitted, neither the page's tags nor its children.
void GPage::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    WriteStartTag(out, kTagPage, true);
    GStdObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagPageTitle, CopyWithCharactersEscaped(m_strTitle, true));
    WriteValueElement(out, kTagPageColor, ColorToString(m_pageColor));
    // The flag elements come before those that depend on them when read back: ProcessTag consults
    // the graph paper flag while it reads the line spacing.
    WriteValueElement(out, kTagPageDisplayPageInfo, FlagToDocumentText(m_bDisplayPageInfo) + space);
    WriteValueElement(out, kTagPagePageInfo, CopyWithCharactersEscaped(m_strPageInfo, true));
    WriteValueElement(out, kTagPageGraphPaper, FlagToDocumentText(m_bGraphPaper) + space);
    WriteValueElement(out, kTagPageGraphPaperLineSpacing, RealToDocumentText(m_graphPaperSpacing) + space);
    WriteValueElement(out, kTagPageGraphPaperLineColor, ColorToString(m_graphPaperLineColor));
    // A rectangle never set (bottom 0) is written as where the replay window stands now.
    GIntRect r = m_replayWindowRect;
    // Only the local copy is filled in, so writing does not change the page. Without a page host
    // the zeros are written.
    if (r.bottom == 0)
        if (GPageHost* host = GetPageHost())
            host->GetReplayWindowRect(r);
    // The order shown, left, top, right, bottom is the one ReadReplayWindowPosition extracts, for
    // example "1 100 50 740 490".
    WriteValueElement(out, kTagPageReplayWindowPosition,
                      FlagToDocumentText(m_bReplayWindowShown) + space + LongToString(r.left) + space +
                          LongToString(r.top) + space + LongToString(r.right) + space +
                          LongToString(r.bottom));
    // The children receive the address of the stream itself and write before the end tag, which
    // places their elements inside the page's.
    std::wostream* stream = &out;
    MessageToAllChildren(kMsgPageWriteToStream, stream, false);
    WriteEndTag(out, kTagPage, true);
}

// True means the tag was dealt with. False comes from a group nested too deeply, a page object
// that could not be created, or the base class.
bool GPage::ProcessTag(GFileIO& reader, int32_t tag) {
    // Stays in force for the whole call, nested group reads and object creation included, and ends
    // on whichever return is taken.
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagPageTitle:
        m_strTitle = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagPageColor:
        m_pageColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagPageDisplayPageInfo:
        m_bDisplayPageInfo = ReadFlag(reader, tag);
        return true;
    case kTagPagePageInfo:
        m_strPageInfo = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagPageGraphPaper:
        m_bGraphPaper = ReadFlag(reader, tag);
        return true;
    case kTagPageGraphPaperLineColor:
        m_graphPaperLineColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagPageGraphPaperLineSpacing: {
        double spacing = StringToDouble(reader.GetTagContent(tag));
        // This must come before the zero test, so that an unreadable spacing on graph paper also
        // ends up as 0.25.
        if (!std::isfinite(spacing))
            spacing = 0.0; // no number: as a spacing of 0
        // Graph paper needs a spacing other than 0. With the flag set, 0 becomes 0.25; with it
        // clear, 0 is kept.
        if (spacing == 0.0 && m_bGraphPaper)
            spacing = 0.25;
        m_graphPaperSpacing = spacing;
        return true;
    }
    case kTagPageReplayWindowPosition:
        ReadReplayWindowPosition(reader.GetTagContent(tag));
        return true;
    case kTagPageGroup: {
        // Levels 0 to 31 pass, so 32 groups may be open at once and the next one is refused before
        // anything of it is read.
        if (gGroupLevel >= kMostGroupLevels)
            return false;
        ++gGroupLevel;
        // Each group starts with an empty list of graph IDs, and a nested group also clears what
        // its outer group had gathered.
        m_readGraphIDs.clear();
        ReadFromFile(reader);
        --gGroupLevel;
        return true;
    }
    default:
        break;
    }
    // The type is 0 for a tag that names no page object, and such a tag goes on to the base class.
    if (const int32_t type = PageObjectTypeOfTag(tag))
        return CreateGUIObjectFromFile(this, type, reader) != nullptr;
    return GStdObject::ProcessTag(reader, tag);
}

// Restores the replay window's place, rescaled from the screen it was recorded on to the present
// one. Only the position is scaled; the size stays as written.
void GPage::ReadReplayWindowPosition(const std::wstring& text) {
    std::wistringstream in(text);
    // Extraction stops at the first number that fails and the rest stay 0. "1 100 50" gives right
    // 0 and bottom 0, hence a width of -100 and a height of -50.
    int32_t shown = 0, left = 0, top = 0, right = 0, bottom = 0;
    in >> shown >> left >> top >> right >> bottom;
    // Worked out in 64 bits, since the difference of two 32-bit edges may not fit in 32:
    // 2147483647 minus -1 is 2147483648.
    const int64_t width = static_cast<int64_t>(right) - left;
    const int64_t height = static_cast<int64_t>(bottom) - top;
    int64_t newLeft = left, newTop = top;
    GIntRect recorded;
    // Without a parent, or with an answer other than 1, the position is used as read.
    if (GetParent() != nullptr && GetParent()->Message(kMsgPageAskRecordedScreenRect, &recorded) == 1) {
        const int64_t recordedWidth = static_cast<int64_t>(recorded.right) - recorded.left;
        const int64_t recordedHeight = static_cast<int64_t>(recorded.bottom) - recorded.top;
        // Both sizes are divisors below; if either is 0, neither coordinate is scaled.
        if (recordedWidth != 0 && recordedHeight != 0) {
            const GIntRect reference = GetReferenceScreenRect();
            // With a recorded width of 1000 and a present one of 2000, left 100 becomes 200; a
            // window from 100 to 740 then runs from 200 to 840. The division drops any fraction.
            newLeft = (static_cast<int64_t>(reference.right - reference.left) * left) / recordedWidth;
            newTop = (static_cast<int64_t>(reference.bottom - reference.top) * top) / recordedHeight;
        }
    }
    // Texts from a file: every edge is kept within 32 bits.
    auto clamp32 = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    m_bReplayWindowShown = shown == 1;
    // The old width and height are added to the new corner before clamping, so the sums are still
    // exact 64-bit values when they are limited.
    m_replayWindowRect =
        GIntRect(clamp32(newLeft), clamp32(newTop), clamp32(newLeft + width), clamp32(newTop + height));
}

void GPage::DebugTrace() {
    GStdObject::DebugTrace();
    std::wostringstream text;
    const auto flag = [](bool b) { return b ? L"true" : L"false"; };
    text << L"    Bounds: " << RealToDocumentText(m_pageBounds.left) << L' '
         << RealToDocumentText(m_pageBounds.top) << L' ' << RealToDocumentText(m_pageBounds.right) << L' '
         << RealToDocumentText(m_pageBounds.bottom) << L'\r';
    // Goes out holding the page's own ID and comes back as the page number. Without a parent, or
    // with an answer other than 1, the number is 1.
    uint32_t pageNumber = GetID();
    if (GetParent() == nullptr || GetParent()->Message(kMsgPageAskPageNumber, &pageNumber) != 1)
        pageNumber = 1;
    text << L"    Page Number: " << pageNumber << L'\r';
    text << L"    Page color RGB: " << ColorToString(m_pageColor) << L'\r';
    text << L"    is background graph paper: " << flag(m_bGraphPaper) << L'\r';
    if (m_bGraphPaper)
        text << L"    Graph paper spacing: " << RealToDocumentText(m_graphPaperSpacing) << L'\r';
    if (!m_strTitle.empty())
        text << L"    The Title of this page is: " << m_strTitle << L'\r';
    text << L"    m_bDisplayPageInfo is: " << flag(m_bDisplayPageInfo) << L'\r';
    if (!m_strPageInfo.empty())
        text << L"    pageInfo is:" << m_strPageInfo << L'\r';
    text << L"    Display list size: " << GetChildCount() << L'\r';
    Trace(text.str());
    // Sent after the page's own text has been traced, so the children's output follows it.
    MessageToAllChildren(kMsgPageDebugTrace, nullptr, false);
}

// Answers null when there is no page or no object can be made for the type; nothing has then been
// read from the file, and ProcessTag reports the tag as not handled.
GStdObject* CreateGUIObjectFromFile(GPage* page, int32_t typeCode, GFileIO& reader) {
    if (page == nullptr)
        return nullptr;
    GStdObject* object = CreateObjectOfType(typeCode, page);
    if (object == nullptr)
        return nullptr;
    // The object is read before it is inserted, so the page receives it with its content already
    // in place.
    object->ReadFromFile(reader);
    page->InsertObject(object);
    // The boxes that compute from the data compute again once the whole document has been read.
    switch (typeCode) {
    case kTypePageHelperPointsTangent:
    case kTypePageHelperDataIntegral:
    case kTypePageHelperDataStatistics:
    case kTypePageHelperDataCurveFit:
        // Addressed by ID and not by pointer, with the ID taken after the read so that it is the
        // one the object ends up with.
        PostAsyncMessageNoData(object->GetID(), kMsgHelperDocumentRead, "GPage", "CreateGUIObjectFromFile",
                               __LINE__);
        break;
    default:
        break;
    }
    return object;
}
