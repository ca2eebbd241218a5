// The columns a new graph may take by itself, the word when there is none, and the note a plot
// shows in place of traces it cannot draw.
#include "page/graph/GraphDefaultColumns.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/draw/GXStTextPen.h"

#include <cmath>
#include <string>
#include <vector>

bool IsShownColumn(const GColumn* column) {
    return column != nullptr && column->IsVisible();
}

bool IsShownColumnOfNumbers(const GColumn* column) {
    return IsShownColumn(column) && column->GetDataType() == kColumnNumber && !column->IsTextColumn();
}

bool AnyShownDataSetHoldsAColumn(const GDataWorld& world) {
    for (GStdObject* child : world.GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child);
            set != nullptr && set->m_bShowInDataBrowser && !set->GetColumnIDs(true).empty())
            return true;
    return false;
}

void TellNoColumnToPlot() {
    MessageBox(GetStringByKey(L"IDSX_NO_COLUMN_TO_PLOT"));
}

void DrawPlotNote(GXDrawingContext& context, const GRect& rect, const std::wstring& text) {
    GFontSpec font;
    font.m_justification = 1;
    font.m_verticalJustification = 1;
    GXStTextPen pen(context, font);
    // Broken between words into lines as wide as the rectangle (a word wider stands alone), the lines
    // centred together.
    const double width = std::fabs(rect.right - rect.left);
    std::vector<std::wstring> lines;
    std::wstring line;
    std::vector<std::wstring> words(1);
    for (wchar_t c : text)
        if (c == L' ')
            words.emplace_back();
        else
            words.back().push_back(c);
    for (const std::wstring& word : words) {
        const std::wstring longer = line.empty() ? word : line + L" " + word;
        if (!line.empty() && pen.OSGetStringExtent(longer).x > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    const double height = pen.OSGetStringExtent(text).y;
    double top = (rect.top + rect.bottom - height * static_cast<double>(lines.size())) / 2;
    for (const std::wstring& each : lines) {
        pen.OSDrawStringInRect(each, GRect(rect.left, top, rect.right, top + height));
        top += height;
    }
}
