// What the print law measures of a page drawn on the screen and of its printed raster, and the
// check that each object of a page prints where and as large as the screen draws it.
#pragma once

#include "GuiPrintSupport.h"
#include "GuiTestSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXShellUtils.h"
#include "core/GObjectRegistry.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/graph/GUIGraph2D.h"
#include "page/table/GUITable.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace printlaw {

using guiprint::Calls;
using guiprint::PrintJobTest;
using guiprint::SImage;
using guiprint::StExportTo;
using guiprint::StRecordHandlerCalls;

constexpr double kTolerance = 0.02; // of the page's width or height, and of the object's own size
constexpr double kSlop = 3.0;       // pixels a rasteriser may put an edge off by, on either raster

// The box of the pixels that are neither white nor the blank page's colour nor between the two (the
// edge of something white on the page), of the whole image or of the pixels within the rectangle;
// empty (right < left) when there are none. White is paper's colour: what an object fills white on
// screen does not show on it.
inline GRect InkBox(const SImage& image, const SImage* blank = nullptr, const GRect* within = nullptr) {
    GRect box(image.Width(), image.Height(), -1.0, -1.0);
    const int left = within != nullptr ? std::max(0, int(std::ceil(within->left))) : 0;
    const int top = within != nullptr ? std::max(0, int(std::ceil(within->top))) : 0;
    const int right = within != nullptr ? std::min(image.Width(), int(within->right)) : image.Width();
    const int bottom = within != nullptr ? std::min(image.Height(), int(within->bottom)) : image.Height();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t rgb = image.Pixel(x, y);
            const uint32_t paper = blank != nullptr ? blank->Pixel(x, y) : 0xFFFFFF;
            bool background = true;
            for (int shift : {0, 8, 16})
                background =
                    background && guiprint::Channel(rgb, shift) >= guiprint::Channel(paper, shift) - 20;
            if (background)
                continue;
            box.left = std::min<double>(box.left, x);
            box.top = std::min<double>(box.top, y);
            box.right = std::max<double>(box.right, x + 1);
            box.bottom = std::max<double>(box.bottom, y + 1);
        }
    return box;
}

inline bool HasInk(const GRect& box) {
    return box.right > box.left && box.bottom > box.top;
}

// The box as fractions of the page's rectangle on its surface.
inline GRect InPage(const GRect& box, const GRect& page) {
    return GRect((box.left - page.left) / page.GetWidth(), (box.top - page.top) / page.GetHeight(),
                 (box.right - page.left) / page.GetWidth(), (box.bottom - page.top) / page.GetHeight());
}

// The rectangle in page units on a surface that shows the page in the rectangle.
inline GRect OnSurface(const GRect& r, const GRect& page, const GRect& shown) {
    const double sx = shown.GetWidth() / page.GetWidth(), sy = shown.GetHeight() / page.GetHeight();
    return GRect(shown.left + (r.left - page.left) * sx, shown.top + (r.top - page.top) * sy,
                 shown.left + (r.right - page.left) * sx, shown.top + (r.bottom - page.top) * sy);
}

// The size of the box on the screen against its size on paper, each as fractions of its page: equal
// within the tolerance of the object's own size, or within the rasterisers' slop on the coarser of the
// two rasters (a pixel of the screen is 1 / screenWidth of its page).
inline bool AsLarge(double screen, double paper, double screenPixel, double paperPixel) {
    return std::abs(screen - paper) <=
           std::max(kTolerance * screen, kSlop * std::max(screenPixel, paperPixel));
}

// A run of raster rows with ink: [top, bottom).
struct SBand {
    int top = 0;
    int bottom = 0;
    double Centre() const { return (top + bottom) / 2.0; }
};

// The runs of rows of the rectangle that hold a pixel other than the rectangle's commonest colour (its
// fill).
inline std::vector<SBand> InkRows(const SImage& image, const GRect& r) {
    const int left = std::max(0, int(std::ceil(r.left))), right = std::min(image.Width(), int(r.right));
    const int top = std::max(0, int(std::ceil(r.top))), bottom = std::min(image.Height(), int(r.bottom));
    std::vector<SBand> bands;
    if (right <= left || bottom <= top)
        return bands;
    std::vector<std::pair<uint32_t, int>> counts;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t rgb = image.Pixel(x, y);
            auto it =
                std::find_if(counts.begin(), counts.end(), [rgb](const auto& c) { return c.first == rgb; });
            if (it == counts.end())
                counts.emplace_back(rgb, 1);
            else
                ++it->second;
        }
    const uint32_t fill = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first;
    bool open = false;
    for (int y = top; y < bottom; ++y) {
        bool ink = false;
        for (int x = left; x < right && !ink; ++x) {
            const uint32_t rgb = image.Pixel(x, y);
            for (int shift : {0, 8, 16})
                ink = ink || std::abs(guiprint::Channel(rgb, shift) - guiprint::Channel(fill, shift)) > 40;
        }
        if (ink && !open)
            bands.push_back(SBand{y, y + 1});
        else if (ink)
            bands.back().bottom = y + 1;
        open = ink;
    }
    return bands;
}

// The legend's rows on a surface that shows the page in the rectangle: the ink of its line samples,
// in the strip left of the names, and of its names, between the title strip and the frame (raster
// rows).
struct SLegendRows {
    std::vector<SBand> samples;
    std::vector<SBand> names;
    double bottom = 0.0;
};

inline SLegendRows LegendRows(const SImage& image, const GRect& b, const GRect& page, const GRect& shown) {
    const double inch = shown.GetWidth() / page.GetWidth();
    const double top = b.top + OSScaleLength(kHelperTitleStripHeight) + 1.5 / inch;
    // Above the frame: a line of one device unit, as wide as a pixel of either raster, one in from the
    // box's edge.
    const double bottom = b.bottom - 1.5 / inch;
    // The samples run from the text margin to a quarter inch, their markers on its end.
    const GRect samples(b.left + 0.06, top, b.left + 0.18, bottom);
    const GRect names(b.left + 0.32, top, b.right - 0.05, bottom);
    return SLegendRows{InkRows(image, OnSurface(samples, page, shown)),
                       InkRows(image, OnSurface(names, page, shown)), OnSurface(names, page, shown).bottom};
}

// The name row each sample's middle lies in: from the top of the name's ink to the top of the next
// name's (to the frame for the last); -1 outside every row.
inline std::vector<int> RowsOfSamples(const SLegendRows& rows) {
    std::vector<int> found;
    for (const SBand& sample : rows.samples) {
        int row = -1;
        for (size_t i = 0; i < rows.names.size(); ++i) {
            const double end = i + 1 < rows.names.size() ? rows.names[i + 1].top : rows.bottom;
            if (sample.Centre() >= rows.names[i].top - 1.0 && sample.Centre() < end)
                row = int(i);
        }
        found.push_back(row);
    }
    return found;
}

// On paper as on the screen, each line sample's middle lies in its own name's row.
inline void ExpectSamplesInTheirRows(const SLegendRows& printed, const SLegendRows& screen) {
    const std::vector<int> onScreen = RowsOfSamples(screen);
    for (size_t i = 0; i < onScreen.size(); ++i)
        ASSERT_EQ(onScreen[i], int(i))
            << "on screen, sample " << i + 1 << " in the row of name " << onScreen[i] + 1;
    EXPECT_EQ(printed.names.size(), screen.names.size()) << "the names printed";
    EXPECT_EQ(RowsOfSamples(printed), onScreen) << "the name row of each printed sample";
}

// The rows of the table's first shown column on a surface that shows the page in the rectangle, over
// the cells as the table last laid them out: the runs of two raster rows or more between its grid
// lines (raster rows inked across nine tenths of the column's width).
inline int TableRows(const SImage& image, GUITable& table, const GRect& page, const GRect& shown) {
    const std::vector<uint32_t> ids = table.GetVisibleColumnIDs();
    if (ids.size() <= table.GetFirstColumnIndex())
        return 0;
    const GRect bounds = table.GetXBounds();
    const GRect cells = table.GetArea(table_areas::kAreaCells).rect;
    const double left = bounds.left + cells.left;
    const GRect strip = OnSurface(GRect(left, bounds.top + cells.top,
                                        left + table.GetColumnWidth(ids[table.GetFirstColumnIndex()]),
                                        bounds.top + cells.bottom),
                                  page, shown);
    const int x0 = std::max(0, int(std::ceil(strip.left)) + 3);
    const int x1 = std::min(image.Width(), int(strip.right) - 3);
    const int y0 = std::max(0, int(std::floor(strip.top)));
    const int y1 = std::min(image.Height(), int(std::floor(strip.bottom)));
    int rows = 0;
    int lastLine = y0 - 1; // the top and the foot of the strip bound its rows as its lines do
    for (int y = y0; y <= y1; ++y) {
        int inked = 0;
        for (int x = x0; x < x1 && y < y1; ++x) {
            const uint32_t rgb = image.Pixel(x, y);
            bool ink = false;
            for (int shift : {0, 8, 16})
                ink = ink || guiprint::Channel(rgb, shift) < 255 - 20;
            inked += ink ? 1 : 0;
        }
        if (y < y1 && inked * 10 < (x1 - x0) * 9)
            continue;
        if (y - lastLine - 1 >= 2)
            ++rows;
        lastLine = y;
    }
    return rows;
}

// The pointer over the graph's plot, at a point whose data take more than whole numbers to read.
inline void PointIntoThePlot(GUIGraph2D& graph) {
    const GRect plot = graph.GetDataAreaRect();
    const GRect bounds = graph.GetXBounds();
    graph.XMouseMoved(GRealPoint(bounds.left + plot.left + 0.37 * plot.GetWidth(),
                                 bounds.top + plot.top + 0.61 * plot.GetHeight()));
}

inline std::string WithoutSpaces(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }),
               text.end());
    return text;
}

// The fixture's path as one name: its folders and extension run into it.
inline std::string FixtureStem(const std::string& fixture) {
    std::string name = fixture.substr(0, fixture.size() - 5);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

inline std::vector<std::string> FixtureDocuments() {
    const std::filesystem::path root = SourceDir() + "/tests/fixtures/documents";
    std::vector<std::string> fixtures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".ckdx")
            fixtures.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(fixtures.begin(), fixtures.end());
    return fixtures;
}

// Only the one object of the page is shown while alive; the others keep their visibility after.
class StShowOnly {
public:
    StShowOnly(GPage& page, GUIObject* shown) {
        for (GUIObject* object : page.GetUIObjectList())
            if (object != shown && object->IsVisible()) {
                object->SetVisible(false);
                fHidden.push_back(object);
            }
    }
    ~StShowOnly() {
        for (GUIObject* object : fHidden)
            object->SetVisible(true);
    }
    StShowOnly(const StShowOnly&) = delete;
    StShowOnly& operator=(const StShowOnly&) = delete;

private:
    std::vector<GUIObject*> fHidden;
};

// The page drawn as its view draws it on screen, into a new image of the view's size, its text measured
// as the view measures it. With words given, the objects draw straight onto the image rather than
// from their cached pictures, and the words of their texts are kept.
inline cairo_surface_t* DrawnOnScreen(GPage& page, const GRect& view,
                                      std::vector<std::wstring>* words = nullptr) {
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(view.GetWidth()), int(view.GetHeight()));
    cairo_t* cr = cairo_create(image);
    UnhintTextMetrics(cr); // as the page's view measures text
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    GXDrawingContext& context = page.GetDrawingContext();
    context.SetTransformation(page.GetPageBounds(), GRect(0.0, 0.0, view.GetWidth(), view.GetHeight()));
    const auto target = std::make_shared<guiprint::WordKeepingTarget>(cr);
    context.SetTarget(target);
    context.SetElementOrigin(GRealPoint(0.0, 0.0));
    context.SetOutputResolution(72);
    context.SetOnScreen(true);
    context.SetUpdateRect(GRect());
    std::vector<GUIObject*> cached;
    for (GUIObject* object : page.GetUIObjectList())
        if (words != nullptr && object->KeepsCachedBitmap()) {
            object->SetKeepsCachedBitmap(false);
            cached.push_back(object);
        }
    page.DrawPage(context);
    for (GUIObject* object : cached)
        object->SetKeepsCachedBitmap(true);
    if (words != nullptr)
        *words = target->words;
    context.SetTarget(nullptr);
    cairo_destroy(cr);
    return image;
}

// The words of the texts that show a tick label of one of the graph's axes, each as often as it shows.
inline std::map<std::wstring, int> TickLabelWords(GUIGraph2D& graph, const std::vector<std::wstring>& words) {
    std::set<std::wstring> labels;
    for (const GAxis* axis : {&graph.mXAxis, &graph.mYAxis, &graph.mRightYAxis})
        if (axis != &graph.mRightYAxis || graph.mShowRightYAxis)
            for (const std::wstring& label : axis->GetTickLabels())
                labels.insert(label);
    std::map<std::wstring, int> counts;
    for (const std::wstring& word : words)
        if (labels.count(word) != 0)
            ++counts[word];
    return counts;
}

inline std::string Listed(const std::map<std::wstring, int>& counts) {
    std::string listed;
    for (const auto& [word, count] : counts)
        listed += " " + WideToUTF8String(word) + (count > 1 ? " x" + std::to_string(count) : "");
    return listed;
}

class PrintedDocumentTest : public PrintJobTest {
protected:
    // The document printed into the PDF file; the sheet's draw call.
    guiprint::SHandlerCall Printed(int sheet, const std::string& pdf) {
        StExportTo exporting(pdf);
        StRecordHandlerCalls recording;
        window->PrintPages();
        for (const guiprint::SHandlerCall& call : Calls())
            if (!call.begin && call.sheet == sheet)
                return call;
        return guiprint::SHandlerCall();
    }
};

// Every page of the open document, in the window as it opens and in a large one (text keeps its share
// of the page on either): each object printed alone where and as large as the screen draws it.
inline void PrintsAsShown(LXMainWindow& window, GDocument& document, const std::string& stemBase,
                          const std::function<guiprint::SHandlerCall(int, const std::string&)>& print) {
    window.show();
    const int sheets = int(document.GetPageCount());
    for (const int width : {0, 1800}) {
        if (width > 0) {
            window.resize(width, width * 3 / 4);
            RunMainLoopFor(200);
        }
        SCOPED_TRACE(width > 0 ? "a large window" : "the window as it opens");
        for (int sheet = 0; sheet < sheets; ++sheet) {
            SCOPED_TRACE("page " + std::to_string(sheet + 1));
            document.SetCurrentPageIndex(uint32_t(sheet), true);
            DeliverAllPendingMessages();
            RunMainLoopFor(150); // the page's view laid out and drawn, its objects sized for it
            GPage* page = document.GetPage(uint32_t(sheet));
            ASSERT_NE(page, nullptr);
            const GRect view = window.GetPageViews().GetPageViewRect(*page);
            ASSERT_GT(view.GetWidth(), 1.0);
            std::unique_ptr<SImage> blank;
            {
                StShowOnly none(*page, nullptr);
                blank = std::make_unique<SImage>(DrawnOnScreen(*page, view));
            }
            for (GUIObject* object : page->GetUIObjectList()) {
                if (object == nullptr || !object->IsVisible())
                    continue;
                SCOPED_TRACE("object type " + std::to_string(object->GetType()));
                auto* graph = dynamic_cast<GUIGraph2D*>(object);
                if (graph != nullptr && graph->mShowCursorStatus)
                    PointIntoThePlot(*graph);
                StShowOnly only(*page, object);
                std::vector<std::wstring> words;
                const SImage screen(DrawnOnScreen(*page, view, &words));
                const GRect screenBounds = object->GetXBounds();
                const std::string readout =
                    graph != nullptr && graph->mShowCursorStatus
                        ? WideToUTF8String(graph->GetMousePositionText(page->GetDrawingContext()))
                        : std::string();
                auto* table = dynamic_cast<GUITable*>(object);
                // The rows the screen numbers: beside them its horizontal bar covers the foot of the
                // cells, the part of a row below the last whole one.
                const int shownRows =
                    table != nullptr && table->GetRowHeight() > 0.0
                        ? int(std::floor(table->GetArea(table_areas::kAreaRowNumbers).rect.GetHeight() /
                                             table->GetRowHeight() +
                                         1e-9))
                        : 0;
                const GRect onScreen = InkBox(screen, blank.get());
                if (!HasInk(onScreen))
                    continue;
                const std::string stem = stemBase + "-" + std::to_string(width) + "-sheet" +
                                         std::to_string(sheet + 1) + "-" + std::to_string(object->GetID());
                const guiprint::SHandlerCall call = print(sheet, stem + ".pdf");
                ASSERT_GT(call.width, 0.0) << "the sheet printed";
                const SImage printed(guiprint::Rasterise(stem + ".pdf", sheet + 1, stem));
                ASSERT_NE(printed.surface, nullptr);
                GRect fitted =
                    FitRectInRect(GRect(0.0, 0.0, call.width, call.height), page->GetPageBounds(), GRect());
                fitted.Offset(call.marginLeft, call.marginTop);
                const GRect onPaper = InkBox(printed);
                if (!HasInk(onPaper))
                    cairo_surface_write_to_png(screen.surface, (stem + "-screen.png").c_str());
                ASSERT_TRUE(HasInk(onPaper)) << "the object prints";
                const GRect a = InPage(onScreen, GRect(0.0, 0.0, view.GetWidth(), view.GetHeight()));
                const GRect b = InPage(onPaper, fitted);
                const bool near =
                    std::abs(a.left - b.left) <= kTolerance && std::abs(a.top - b.top) <= kTolerance &&
                    std::abs(a.right - b.right) <= kTolerance && std::abs(a.bottom - b.bottom) <= kTolerance;
                EXPECT_TRUE(near) << "screen (" << a.left << ", " << a.top << ", " << a.right << ", "
                                  << a.bottom << ") against print (" << b.left << ", " << b.top << ", "
                                  << b.right << ", " << b.bottom << ") of the page";
                EXPECT_TRUE(
                    AsLarge(a.GetWidth(), b.GetWidth(), 1.0 / view.GetWidth(), 1.0 / fitted.GetWidth()) &&
                    AsLarge(a.GetHeight(), b.GetHeight(), 1.0 / view.GetHeight(), 1.0 / fitted.GetHeight()))
                    << "screen " << a.GetWidth() << " by " << a.GetHeight() << " against print "
                    << b.GetWidth() << " by " << b.GetHeight() << " of the page";
                if (dynamic_cast<const GUIHelperLegend*>(object) != nullptr) {
                    const GRect shown(0.0, 0.0, view.GetWidth(), view.GetHeight());
                    const SLegendRows onScreenRows =
                        LegendRows(screen, screenBounds, page->GetPageBounds(), shown);
                    const SLegendRows printedRows =
                        LegendRows(printed, object->GetXBounds(), page->GetPageBounds(), fitted);
                    ExpectSamplesInTheirRows(printedRows, onScreenRows);
                }
                // The axes label the same ticks on paper as on the screen.
                if (graph != nullptr)
                    EXPECT_EQ(
                        Listed(TickLabelWords(*graph, guiprint::PrintedWords(stem + ".pdf", sheet + 1))),
                        Listed(TickLabelWords(*graph, words)))
                        << "the tick labels printed against those on the screen";
                if (table != nullptr)
                    EXPECT_EQ(TableRows(printed, *table, page->GetPageBounds(), fitted), shownRows)
                        << "the table's rows printed against those the screen numbers";
                if (!readout.empty())
                    EXPECT_NE(WithoutSpaces(guiprint::PdfPageText(stem + ".pdf", sheet + 1))
                                  .find(WithoutSpaces(readout)),
                              std::string::npos)
                        << "the cursor readout " << readout << " printed as the screen shows it";
                // Ink on the raster's edge is ink the sheet cut.
                EXPECT_TRUE(onPaper.left > 0 && onPaper.top > 0 && onPaper.right < printed.Width() &&
                            onPaper.bottom < printed.Height())
                    << "cut at the sheet's edge";
                if (testing::Test::HasFailure())
                    cairo_surface_write_to_png(screen.surface, (stem + "-screen.png").c_str());
            }
        }
    }
}

} // namespace printlaw
