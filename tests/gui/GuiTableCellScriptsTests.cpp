// Table cells show every character their text holds, in any script, as a text object shows it: a
// character the cell's font lacks is drawn from a font of the desktop's that has it, never as a box;
// and bad texts draw without harm.
#include "GuiPageWorld.h"
#include "GuiTestSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXPangoText.h"
#include "Linux/gtk/LXShellUtils.h"

#include "core/GStyledText.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/draw/GXDrawingContext.h"
#include "page/table/GUITable.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// A cairo target that keeps the font and the size correction each cell's text is drawn with.
class FontKeepingTarget : public LXCairoDrawingTarget {
public:
    using LXCairoDrawingTarget::LXCairoDrawingTarget;
    void DrawStringInRect(const GXDrawingContext& context, const GFontSpec& font, const std::wstring& text,
                          const GRect& rect) override {
        fonts.push_back(font);
        fonts.back().m_size *= context.GetTextSizeCorrection();
        texts.push_back(text);
        LXCairoDrawingTarget::DrawStringInRect(context, font, text, rect);
    }
    std::vector<GFontSpec> fonts;
    std::vector<std::wstring> texts;
};

double ThreadCPUms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct SInk {
    int left = 0, top = 0, right = -1, bottom = -1; // right, bottom inclusive; right < left: none
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// The box of the pixels drawn (any alpha) inside the rectangle of the surface.
SInk InkIn(cairo_surface_t* surface, int x0, int y0, int x1, int y1) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    SInk ink;
    ink.left = x1;
    ink.top = y1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24 != 0) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// What a text object shows of the text in the font (its own layout of style runs, at the font's size
// in device units): the ink's width and height in pixels, and the glyphs no font had.
struct SReference {
    double width = 0.0, height = 0.0;
    int unknown = 0;
};
SReference TextObjectInk(const std::wstring& text, const GFontSpec& font) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    UnhintTextMetrics(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72.0); // points are pixels
    pango_layout_context_changed(layout);
    GStyledText styled;
    styled.SetText(text, font);
    ApplyStyleRunsToLayout(layout, styled);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    SReference reference{double(ink.width), double(ink.height),
                         pango_layout_get_unknown_glyphs_count(layout)};
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return reference;
}

// One cell of a table in the font family holding the text (in a text column, or among the numbers
// of a number column), drawn with cairo: the ink in the cell, the font it was drawn with, whether the
// context is still fit to draw, and the drawing's CPU time on this thread (ms).
struct SDrawnCell {
    SInk ink;
    GFontSpec font;
    size_t texts = 0;
    bool drew = false;
    double ms = 0.0;
};
SDrawnCell DrawCell(const std::wstring& text, const wchar_t* family, bool textColumn) {
    GuiPageWorld pageWorld;
    GDataSet* set = pageWorld.world->CreateDataSet(L"Run 1");
    auto* column = new GColumn(set);
    column->SetName(L"Note", false);
    if (textColumn) {
        column->SetDataType(kColumnText);
        column->AppendText(text);
    } else {
        column->AppendValue(1.0);
        column->SetCellFromText(0, text);
    }
    set->InsertObject(column);
    auto* table = new GUITable(pageWorld.page);
    pageWorld.page->InsertObject(table);
    table->SetXBounds(GRect(0.0, 0.0, 4.0, 2.0));
    table->SetColumnList({column->GetID()}, true);
    SGUITableDlgOptions options;
    options.m_setColumns = false;
    options.m_fontName = family;
    options.m_fontSize = 14;
    table->SetSGUITableDlgOptions(options);
    table->SetColumnWidth(column->GetID(), 3.0);

    constexpr double kScale = 100.0; // pixels a page unit
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 200);
    cairo_t* cr = cairo_create(surface);
    UnhintTextMetrics(cr);
    auto target = std::make_shared<FontKeepingTarget>(cr);
    GXDrawingContext context;
    context.SetTarget(target);
    context.SetTransformation(GRect(0.0, 0.0, 4.0, 2.0), GRect(0.0, 0.0, 400.0, 200.0));
    context.SetOnScreen(false);
    table->ResizeElementAreas(context);
    SDrawnCell drawn;
    const double before = ThreadCPUms();
    table->XDrawCellValues(context);
    drawn.ms = ThreadCPUms() - before;
    context.SetTarget(nullptr);
    drawn.texts = target->texts.size();
    if (!target->fonts.empty() && target->texts[0] == text)
        drawn.font = target->fonts[0];
    drawn.drew = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    const GRect cell = table->GetCellRect(0, column->GetID());
    drawn.ink =
        InkIn(surface, static_cast<int>(cell.left * kScale) + 1, static_cast<int>(cell.top * kScale) + 1,
              static_cast<int>(cell.right * kScale) - 1, static_cast<int>(cell.bottom * kScale) - 1);
    target.reset();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return drawn;
}

// A row per script, in the table's sans-serif font and in its serif one (which lacks Arabic and the
// emoji): each shows in a cell as wide and as high as in a text object.
TEST(TableCellScriptsTest, ACellShowsEveryScriptAsATextObjectDoes) {
    StartGtk();
    const struct {
        const char* script;
        const wchar_t* text;
    } rows[] = {
        {"Latin", L"Daten"}, {"Greek", L"δεδομένα"},    {"Cyrillic", L"данные"},
        {"CJK", L"数据表"},  {"Arabic", L"بيانات ٣٫٥"}, {"emoji", L"\U0001F680\U0001F980"},
    };
    for (const wchar_t* family : {L"DejaVu Sans", L"DejaVu Serif"}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.script) + " in " + WideToUTF8String(family));
            const SDrawnCell drawn = DrawCell(row.text, family, true);
            ASSERT_EQ(drawn.texts, 1u);
            ASSERT_EQ(drawn.font.m_name, family);
            const SReference reference = TextObjectInk(row.text, drawn.font);
            ASSERT_EQ(reference.unknown, 0) << "the desktop has no font for the text";
            ASSERT_GE(drawn.ink.right, drawn.ink.left) << "nothing drawn";
            // Within what hinting and the rounding of glyph positions may change (a box in place of a
            // glyph changes far more).
            EXPECT_NEAR(drawn.ink.Width(), reference.width, std::max(2.0, 0.06 * reference.width));
            EXPECT_NEAR(drawn.ink.Height(), reference.height, std::max(2.0, 0.06 * reference.height));
        }
    }
}

// Bad cell texts draw, in a text column and among numbers, and leave the context fit to draw on: a
// text of 100,000 characters (in little time: only what the cell can show is laid out), right-to-left
// text mixed with numbers, a lone combining mark, what invalid UTF-8 decodes to, and noncharacters.
TEST(TableCellScriptsTest, BadCellTextsDrawAndLeaveTheContextFitToDraw) {
    StartGtk();
    const std::wstring texts[] = {
        std::wstring(100000, L'\u05D0') + L" 12",
        std::wstring(100000, L'7') + L"x",
        L"\u05E9\u05DC\u05D5\u05DD 42 \u05E2\u05D5\u05DC\u05DD 3.5",
        L"\u0645\u0631\u062D\u0628\u0627 \u0661\u0662\u0663 abc 45",
        L"\u0301",
        UTF8ToWideString("\xff\xfe 12 \xc3"),
        L"\uFDD0\U0010FFFF",
    };
    for (bool textColumn : {true, false}) {
        for (const std::wstring& text : texts) {
            SCOPED_TRACE(testing::Message() << (textColumn ? "text column " : "number column ")
                                            << WideToUTF8String(text.substr(0, 20)));
            const SDrawnCell drawn = DrawCell(text, L"DejaVu Sans", textColumn);
            EXPECT_EQ(drawn.texts, 1u);
            EXPECT_TRUE(drawn.drew);
            EXPECT_LT(drawn.ms, 1000.0);
            if (text.size() > 2)
                EXPECT_GE(drawn.ink.right, drawn.ink.left) << "nothing drawn";
        }
    }
}

} // namespace
