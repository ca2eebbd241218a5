// Graphs stacked by the page's automatic arrangement beside a table, on pages of several sizes: no
// two boxes overlap (a thermometer beside one of them included), and each graph draws its X tick
// labels and its X axis title whole, inside its own box, the labels on one line below a plot area
// that is not turned over (or leaves the title out).
#include "graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lets DoAutoArrange place graphs that all start in one and the same rectangle, then checks the
// resulting boxes pair by pair. In the larger test each graph is then laid out again and its X
// axis, Y axis and titles are drawn one after another into a recording target, so that the texts
// of each step can be told apart. Recorded rectangles are in device pixels and are divided by this
// scale before they are compared with boxes in page units. At 72 pixels a unit, a font size of 1
// is one pixel.
constexpr double kPixelsPerUnit = 72.0;

std::string Describe(const GRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

// Boxes that only touch do not overlap: sides at 1 to 3 and 3 to 5 share 0, which is not above the
// tolerance. Both directions must overlap. A rectangle turned over never counts, as its shared
// length comes out negative.
bool Overlap(const GRect& a, const GRect& b) {
    const double tolerance = 1e-9;
    return std::min(a.right, b.right) - std::max(a.left, b.left) > tolerance &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > tolerance;
}

// Each side is compared on its own, so a rectangle turned over can still pass: top 2 and bottom 1
// lie inside 0 to 3. Callers that care must check the order of the sides too.
bool Inside(const GRect& inner, const GRect& outer) {
    const double tolerance = 1e-6;
    return inner.left >= outer.left - tolerance && inner.top >= outer.top - tolerance &&
           inner.right <= outer.right + tolerance && inner.bottom <= outer.bottom + tolerance;
}

// Where the recording target's text of a drawn string lies in the rectangle it was drawn in, as the
// platform places it by the font's justification, in page units.
GRect InkOf(const SRecordedDrawing& text) {
    const GRect r(text.rect.left / kPixelsPerUnit, text.rect.top / kPixelsPerUnit,
                  text.rect.right / kPixelsPerUnit, text.rect.bottom / kPixelsPerUnit);
    const GFontSpec font = text.fonts.empty() ? GFontSpec() : text.fonts.front();
    // Each character counts as half the font size wide, and the line as 1.2 times the size high.
    // "Time (s)" has 8 characters, so at size 12 it is 0.5 * 12 / 72 * 8 = 0.67 wide and 0.2 high.
    const double w = 0.5 * font.m_size / 72.0 * static_cast<double>(text.text.size());
    const double h = 1.2 * font.m_size / 72.0;
    double left = r.left;
    // Centred text wider than its rectangle sticks out on both sides, and right-justified text on
    // the left, which is how the Inside checks find a cut label.
    if (font.m_justification == 1)
        left = (r.left + r.right - w) / 2;
    else if (font.m_justification == 2)
        left = r.right - w;
    double top = r.top;
    if (font.m_verticalJustification == 1)
        top = (r.top + r.bottom - h) / 2;
    else if (font.m_verticalJustification == 2)
        top = r.bottom - h;
    return GRect(left, top, left + w, top + h);
}

// The texts an operation drew (kText), each with the rectangle it was drawn (and clipped) in.
std::vector<SRecordedDrawing> TextsDrawn(const RecordingDrawingTarget& target) {
    // The operations are copied, so the result outlives a later Clear of the target.
    std::vector<SRecordedDrawing> texts;
    for (const SRecordedDrawing& op : target.Operations())
        if (op.kind == SRecordedDrawing::kText && !op.text.empty())
            texts.push_back(op);
    return texts;
}

GRect InPageUnits(const GRect& device) {
    return GRect(device.left / kPixelsPerUnit, device.top / kPixelsPerUnit, device.right / kPixelsPerUnit,
                 device.bottom / kPixelsPerUnit);
}

// A thermometer at least 1.0 high, as the page's thermometers are.
class Thermometer : public PlainObject {
public:
    explicit Thermometer(GStdObject* parent) : PlainObject(parent, kTypePageThermometer) {}
    // The least height of 1.0 matters on a tight stack, where a graph's box is hardly higher than
    // that.
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.5, 1.0); }
};

} // namespace

TEST(GraphStackTest, AThermometerBesideAStackedGraphKeepsBothInThatGraphsBox) {
    GraphWorld world;
    GPage* sheet = world.Page().Page();
    // Six boxes stacked in a height of 6.16 get at most about 1.03 each, just above the
    // thermometer's least height of 1.0.
    sheet->SetPageBounds(GRect(0.0, 0.0, 8.89, 6.16));
    std::vector<GUIObject*> arranged;
    for (int i = 0; i < 6; ++i)
        arranged.push_back(world.AddGraphWithoutLayout(GRect(1.0, 1.0, 3.0, 2.5)));
    GUIObject* thermometer = world.Page().Add<Thermometer>(GRect(1.0, 1.0, 1.5, 2.0));
    // The link to the third graph must be set before the arrangement, which is to put the
    // thermometer beside that graph.
    thermometer->SetYLinkIDs({arranged[2]->GetID()});
    arranged.push_back(thermometer);
    sheet->DoAutoArrange();
    // Guards the case itself: if the boxes were 1.2 or higher, the stack would no longer be tight
    // enough to test anything.
    EXPECT_LT(arranged[2]->GetXBounds().GetHeight(), 1.2)
        << "the stack is lower than the graphs' least height";
    EXPECT_NEAR(thermometer->GetXBounds().top, arranged[2]->GetXBounds().top, 1e-9) << "beside its graph";
    for (size_t i = 0; i < arranged.size(); ++i)
        for (size_t j = i + 1; j < arranged.size(); ++j)
            EXPECT_FALSE(Overlap(arranged[i]->GetXBounds(), arranged[j]->GetXBounds()))
                << Describe(arranged[i]->GetXBounds()) << " over " << Describe(arranged[j]->GetXBounds());
}

TEST(GraphStackTest, StackedGraphsKeepTheirBoxesApartAndTheirXLabelsAndTitleInside) {
    const struct { double width, height; } pages[] = {{8.89, 6.16}, {10.0, 7.5}, {6.4, 4.4}, {12.0, 9.0}};
    for (const auto& page : pages) {
        for (int count = 2; count <= 8; ++count) {
            const std::string what = std::to_string(count) + " graphs on a page " +
                                     std::to_string(page.width) + " by " + std::to_string(page.height);
            GraphWorld world;
            GPage* sheet = world.Page().Page();
            sheet->SetPageBounds(GRect(0.0, 0.0, page.width, page.height));
            // The page gets its context before the arrangement, at the same scale as the draws
            // below, so layout and drawing work in the same pixels.
            std::shared_ptr<RecordingDrawingTarget> pageTarget;
            sheet->GetDrawingContext() =
                MakeRecordingContext(pageTarget, page.width, page.height, kPixelsPerUnit);
            auto* table = new PlainObject(sheet, kTypePageTable);
            sheet->InsertObject(table);
            table->SetXBounds(GRect(1.0, 1.0, 2.0, 2.0));
            std::vector<GUIGraph2D*> graphs;
            for (int i = 0; i < count; ++i) {
                GUIGraph2D* graph = world.AddGraphWithoutLayout(GRect(1.0, 1.0, 3.0, 2.5));
                // Set before the arrangement, so the title is already there when the boxes are
                // laid out.
                graph->mXLabel = L"Time (s)";
                graphs.push_back(graph);
            }
            sheet->DoAutoArrange();

            // The table joins the list so that the pair loop compares it with each graph as well.
            std::vector<GUIObject*> arranged{table};
            arranged.insert(arranged.end(), graphs.begin(), graphs.end());
            for (size_t i = 0; i < arranged.size(); ++i) {
                const GRect a = arranged[i]->GetXBounds();
                EXPECT_TRUE(Inside(a, sheet->GetPageBounds()))
                    << what << ": " << Describe(a) << " off the page";
                for (size_t j = i + 1; j < arranged.size(); ++j)
                    EXPECT_FALSE(Overlap(a, arranged[j]->GetXBounds()))
                        << what << ": " << Describe(a) << " over " << Describe(arranged[j]->GetXBounds());
            }

            for (size_t i = 0; i < graphs.size(); ++i) {
                GUIGraph2D* graph = graphs[i];
                const std::string which = what + ", graph " + std::to_string(i + 1);
                // The graph draws in its own coordinates: its box starts at (0, 0).
                const GRect box(0.0, 0.0, graph->GetXBounds().GetWidth(), graph->GetXBounds().GetHeight());
                // A new target for each graph keeps the texts of the graph before out of the
                // lists.
                std::shared_ptr<RecordingDrawingTarget> target;
                GXDrawingContext context =
                    MakeRecordingContext(target, page.width, page.height, kPixelsPerUnit);
                // The graphs were added without layout and have since been given new boxes, so
                // their areas must be worked out for the final size before anything is drawn or
                // the plot area is read.
                graph->ResizeElementAreas(context);
                graph->mXAxis.XDraw(context);
                // Only the X axis has been drawn so far, so these texts are its tick labels. They
                // are kept as copies because the target is cleared twice before the titles are
                // compared with them.
                const std::vector<SRecordedDrawing> labels = TextsDrawn(*target);
                // Without this, a graph that drew no labels would pass the loops below unnoticed.
                EXPECT_FALSE(labels.empty()) << which << ": no X tick labels";
                for (const SRecordedDrawing& label : labels) {
                    const GRect rect = InPageUnits(label.rect);
                    EXPECT_TRUE(Inside(rect, box))
                        << which << ": label " << Describe(rect) << " out of the box";
                    // With the check above, this puts the text itself inside the box: the ink lies
                    // in its rectangle, and the rectangle in the box.
                    EXPECT_TRUE(Inside(InkOf(label), rect)) << which << ": label cut by its rectangle";
                    // Equal tops mean one line; a label shifted down to make room for its
                    // neighbour fails.
                    EXPECT_NEAR(label.rect.top, labels.front().rect.top, 1e-9) << which << ": label moved";
                }

                // The plot area lies in the box, not turned over, above the labels.
                const GRect plot = graph->GetDataAreaRect();
                // Inside alone would accept a plot area whose top is below its bottom, so the
                // order is checked too. Equal sides pass: a plot squeezed to no height is allowed.
                EXPECT_TRUE(Inside(plot, box) && plot.top <= plot.bottom + 1e-9)
                    << which << ": plot area " << Describe(plot) << " in " << Describe(box);
                // Y grows downward, so a label below the plot has its ink's top at or past the
                // plot's bottom.
                for (const SRecordedDrawing& label : labels)
                    EXPECT_GE(InkOf(label).top, plot.bottom - 1e-9) << which << ": a label over the plot";

                // A Y label drawn lies whole in its axis's band, which cuts what lies outside.
                target->Clear();
                graph->mYAxis.XDraw(context);
                for (const SRecordedDrawing& label : TextsDrawn(*target))
                    EXPECT_TRUE(Inside(InPageUnits(label.rect), graph->mYAxis.m_AxisRect))
                        << which << ": Y label " << Describe(InPageUnits(label.rect)) << " cut by "
                        << Describe(graph->mYAxis.m_AxisRect);

                target->Clear();
                graph->XDrawAxisLabels(context);
                // No title at all is accepted, since a low graph may leave it out; the loop then
                // checks nothing.
                for (const SRecordedDrawing& title : TextsDrawn(*target)) {
                    const GRect rect = InPageUnits(title.rect);
                    EXPECT_TRUE(Inside(rect, box))
                        << which << ": title " << Describe(rect) << " out of the box";
                    EXPECT_TRUE(Inside(InkOf(title), rect)) << which << ": title cut by its rectangle";
                    // Ink is compared, not rectangles: the two rectangles may overlap as long as
                    // the texts in them do not.
                    for (const SRecordedDrawing& label : labels)
                        EXPECT_FALSE(Overlap(InkOf(title), InkOf(label))) << which << ": title over a label";
                }
            }
        }
    }
}
