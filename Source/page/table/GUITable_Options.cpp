// The data table's options record: reading it from the table, applying it, the default record, the
// question about a table without columns, and the table's double click.
#include "page/table/GUITable.h"

#include "core/GAppContext.h"
#include "core/GMessageIDs.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"

#include <algorithm>

namespace {

// Copies the table's columns, text style and display flags into an options record, and applies
// such a record back to the table. Each setting has its own m_set flag that is read only when
// applying, so a caller can change one setting and leave the others alone. Applying does not ask
// about an empty column list; that question is a separate call whose result tells the caller
// whether to stop. Double clicks on the heading areas open the data world's editors.
constexpr double kLargeTextFactor = 1.25;

using namespace table_areas;

} // namespace

// The column list is copied from m_columnIDs, not from the visible columns. The m_set flags are
// left as the record constructs them.
SGUITableDlgOptions GUITable::GetSGUITableDlgOptions() const {
    SGUITableDlgOptions options;
    const GFontSpec& style = GetTextStyle();
    options.m_columnIDs = m_columnIDs;
    options.m_fontName = style.m_name;
    options.m_fontSize = style.m_size;
    options.m_bold = style.m_styles[GFontSpec::kStyleBold];
    options.m_italic = style.m_styles[GFontSpec::kStyleItalic];
    options.m_blackAndWhite = m_displayBlackAndWhite;
    options.m_addNewData = GetAddNewData();
    return options;
}

// Only the text style is filled in. The columns and the other two display settings keep the values
// the record is constructed with.
SGUITableDlgOptions GUITable::GetDefaultSGUITableDlgOptions() {
    GFontSpec style;
    InitDefaultTextStyle(style, false);
    SGUITableDlgOptions options;
    options.m_fontName = style.m_name;
    options.m_fontSize = style.m_size;
    options.m_bold = style.m_styles[GFontSpec::kStyleBold];
    options.m_italic = style.m_styles[GFontSpec::kStyleItalic];
    return options;
}

void GUITable::SetSGUITableDlgOptions(const SGUITableDlgOptions& options) {
    {
        // The guard ends with this inner block, so the Broadcast at the bottom goes out at the
        // normal level.
        StLowerBroadcastLevel quiet(this);
        if (options.m_setColumns) {
            // Scrolled right, the table keeps its first column in view when it stays shown; else it
            // starts at the nearest column that is left, never past the last one.
            const std::vector<uint32_t> before = GetVisibleColumnIDs();
            // The ID has to be read before SetColumnList, since the index alone cannot tell which
            // column it meant afterwards. An index past the end gives 0.
            const uint32_t first = m_firstColumnIndex < before.size() ? before[m_firstColumnIndex] : 0;
            SetColumnList(options.m_columnIDs, true);
            const std::vector<uint32_t> after = GetVisibleColumnIDs();
            const auto at = std::find(after.begin(), after.end(), first);
            // With index 2 over columns 11, 12, 13, 14, the column to keep is 13. A new list 13,
            // 14 gives index 0; a list 11, 12 gives 1, the last one; a list 11, 12, 14 leaves 2,
            // which now shows 14.
            if (at != after.end())
                m_firstColumnIndex = static_cast<uint32_t>(at - after.begin());
            else if (m_firstColumnIndex >= after.size())
                m_firstColumnIndex = after.empty() ? 0 : static_cast<uint32_t>(after.size() - 1);
        }
        // Edited as a copy and stored whole by SetTextStyle below, so parts without a set flag
        // keep their current values.
        GFontSpec style = GetTextStyle();
        if (options.m_setFontName)
            style.SetFontName(options.m_fontName);
        // Sizes come from documents and pasted tables too.
        if (options.m_setFontSize && GASSERT(options.m_fontSize > 0, L"SetSGUITableDlgOptions")) {
            const int32_t oldSize = style.m_size;
            style.m_size = options.m_fontSize;
            if (style.m_size > oldSize) {
                // Grow so that the headings fit; the table never shrinks here.
                const double r =
                    OSLineHeightForFontSize(style.m_size) * (GetAppLargeText() ? kLargeTextFactor : 1.0);
                // The fixed minimums win for small text: r = 0.2 gives 1.5 by 2.0, while r = 0.6
                // gives 1.68 by 2.4.
                const double width = std::max(2.8 * r, 1.5);
                const double height = std::max(4.0 * r, 2.0);
                GRect bounds = GetXBounds();
                const bool wider = bounds.left + width > bounds.right;
                const bool taller = bounds.top + height > bounds.bottom;
                if (wider)
                    bounds.right = bounds.left + width;
                if (taller)
                    bounds.bottom = bounds.top + height;
                if (wider || taller)
                    SetXBoundsAtLeastMinimum(bounds, true);
            }
        }
        if (options.m_setBold)
            style.m_styles[GFontSpec::kStyleBold] = options.m_bold;
        if (options.m_setItalic)
            style.m_styles[GFontSpec::kStyleItalic] = options.m_italic;
        SetTextStyle(style);
        if (options.m_setBlackAndWhite)
            m_displayBlackAndWhite = options.m_blackAndWhite;
        if (options.m_setAddNewData)
            SetAddNewData(options.m_addNewData);
    }
    Redraw();
    Broadcast(kMsgChanged, this);
}

// True means the user declined and the options should not be applied. Without m_setColumns an
// empty list is no request to remove columns, so nothing is asked.
bool GUITable::ConfirmNoColumnsToDisplay(const SGUITableDlgOptions& options) {
    if (!options.m_setColumns || !options.m_columnIDs.empty())
        return false;
    return !YesNo(GetStringByKey(L"IDSX_NO_COLUMNS_TO_DISPLAY"));
}

bool GUITable::HandleDoubleClick(const GXMouseEvent& event) {
    if (GetHostCurrentPage() == nullptr)
        return false;
    uint32_t columnID = GetColumnAtPoint(PageToLocalPoint(event.point));
    GColumn* column = ColumnOf(columnID);
    GDataWorld* world = GetGraphDataWorld();
    if (column != nullptr && world != nullptr) {
        if (event.areaName == kAreaColumnNames) {
            world->EditColumn(&columnID);
            return true;
        }
        // A column without a parent has no data set to edit, so its click falls through to the
        // base class.
        if (event.areaName == kAreaDataSetNames && column->GetParent() != nullptr) {
            const std::vector<uint32_t> ids{column->GetParent()->GetID()};
            world->EditDataSet(&ids);
            return true;
        }
    }
    return GUIObject::HandleDoubleClick(event);
}
