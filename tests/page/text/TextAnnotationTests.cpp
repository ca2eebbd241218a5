// Text annotations: a new annotation, where its arrowheads go (default spots, a running collection),
// changing their count, losing the right Y axis, the pointer lines and their attach points, the
// edge of older documents, and sizing to the text near the page's right edge.
#include "graph/GraphTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "data/GDataHost.h"
#include "page/GKDXBrainQueries.h"
#include "page/shapes/GUIRect.h"
#include "page/text/GUIArrowhead.h"
#include "page/text/GUITextAnnotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <sstream>
#include <string>

namespace {

// Keeps the order of the subordinate list. A subordinate of another type comes back as a null
// entry and is not dropped, so the size counts all subordinates and a test can check entries for
// null.
std::vector<GUIArrowhead*> Arrowheads(const GUITextAnnotation& note) {
    std::vector<GUIArrowhead*> heads;
    for (GUIObject* object : note.GetSubordinateObjects())
        heads.push_back(dynamic_cast<GUIArrowhead*>(object));
    return heads;
}

// The note's right bottom corner is (2, 1.5), and the arrowhead spots expected below are counted
// from there. The owner's bounds are a parameter because they limit where new arrowheads may go.
struct AnnotationWorld {
    PageWorld world;
    GUIRect* owner;
    GUITextAnnotation* note;
    explicit AnnotationWorld(const GRect& ownerBounds = GRect(0, 0, 8, 6)) {
        owner = world.Add<GUIRect>(ownerBounds);
        note = world.Add<GUITextAnnotation>(GRect(1, 1, 2, 1.5));
        // Makes the rectangle the note's owner; without this there would be no owner's bounds to
        // pull arrowheads into.
        owner->AddSubordinateObject(note);
    }
};

// A brain whose time-based collection runs with the given current values.
class CollectingBrain : public GKDXBrainQueries {
public:
    bool IsCollecting() override { return true; }
    bool IsTimeBasedCollection() override { return true; }
    // A column without an entry in fValues answers false and leaves *value untouched, which is how
    // a test sets up a sensor that has no reading yet.
    bool GetColumnCurrentValue(uint32_t columnID, double* value) override {
        const auto found = fValues.find(columnID);
        if (found == fValues.end())
            return false;
        *value = found->second;
        return true;
    }
    // Current values by column ID, filled by the test before the brain is installed.
    std::map<uint32_t, double> fValues;
};

// A data host that answers whether the document being read is an old one.
class VersionHost : public GDataHost {
public:
    // Installs itself as the data host at once and remembers the one it replaced, which the
    // destructor puts back. Hosts must therefore end in the reverse order of their making, as
    // locals in nested scopes do.
    explicit VersionHost(bool old) : fOld(old), fPrevious(SetDataHost(this)) {}
    ~VersionHost() override { SetDataHost(fPrevious); }
    // A copy would restore the previous host a second time when it ends, perhaps while the first
    // is still meant to be in place.
    VersionHost(const VersionHost&) = delete;
    VersionHost& operator=(const VersionHost&) = delete;
    // The version asked about is ignored: every question gets the answer given to the constructor.
    bool IsFileVersionBefore(const std::wstring&, const std::wstring&, const std::wstring&) const override {
        return fOld;
    }

private:
    bool fOld;
    GDataHost* fPrevious;
};

} // namespace

TEST(TextAnnotationTest, ANewAnnotationHasABlackOnePointEdgeAndNoArrowheads) {
    PageWorld world;
    // Added without an owner and without any text, so the checks see the state a note starts with.
    auto* note = world.Add<GUITextAnnotation>(GRect(1, 1, 2.33, 1.33));
    EXPECT_TRUE(note->m_ShowEdge);
    EXPECT_EQ(note->m_EdgeThickness, 1);
    EXPECT_EQ(note->m_EdgeColor.standardIndex, 46);
    EXPECT_FALSE(note->GetMakeAllTextVisible());
    EXPECT_EQ(note->GetTextStyle().m_justification, 1);
    EXPECT_TRUE(note->GetSubordinateObjects().empty());
    EXPECT_FALSE(note->IsResizable());
}

// The first spot lies 0.5 to the right of the note's right bottom corner, (2.5, 1.5), and each
// next one 0.25 further right and down. In the owner that ends at (2.6, 1.6) the second spot,
// (2.75, 1.75), is pulled back to that corner and the third lands on the same point, so arrowheads
// may coincide.
TEST(TextAnnotationTest, NewArrowheadsTakeTheNextSpotsPulledInsideTheOwner) {
    const struct {
        const char* what;
        GRect owner;
        std::vector<GRealPoint> centres;
    } cases[] = {
        {"inside a large owner", GRect(0, 0, 8, 6), {{2.5, 1.5}, {2.75, 1.75}, {3.0, 2.0}}},
        {"pulled inside a small one", GRect(0, 0, 2.6, 1.6), {{2.5, 1.5}, {2.6, 1.6}, {2.6, 1.6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnnotationWorld w(c.owner);
        w.note->SetArrowheadCount(3);
        const std::vector<GUIArrowhead*> heads = Arrowheads(*w.note);
        ASSERT_EQ(heads.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Arrowheads() gives null for a subordinate that is no arrowhead, so this must come
            // before the centre is read.
            ASSERT_NE(heads[i], nullptr);
            EXPECT_NEAR(heads[i]->GetXBounds().GetCenter().x, c.centres[i].x, 1e-9) << i;
            EXPECT_NEAR(heads[i]->GetXBounds().GetCenter().y, c.centres[i].y, 1e-9) << i;
        }
    }
}

TEST(TextAnnotationTest, CountChangesDeleteTheLastAndNumberNewSpotsOnward) {
    AnnotationWorld w;
    w.note->SetArrowheadCount(2);
    const std::vector<GUIArrowhead*> two = Arrowheads(*w.note);
    w.note->SetArrowheadCount(1);
    // Comparing pointers shows that the first arrowhead itself survived and was not made anew.
    // two[1] is deleted by now and must not be dereferenced.
    EXPECT_EQ(Arrowheads(*w.note), std::vector<GUIArrowhead*>{two[0]});
    w.note->SetArrowheadCount(2); // the new one takes spot 1
    const std::vector<GUIArrowhead*> again = Arrowheads(*w.note);
    ASSERT_EQ(again.size(), 2u);
    // Spots are numbered by the arrowheads present, not by how many were ever made: with one left,
    // the new one goes to 2.5 + 0.25 = 2.75, not on to 3.0.
    EXPECT_NEAR(again[1]->GetXBounds().GetCenter().x, 2.75, 1e-9);
    w.note->SetArrowheadCount(1000); // bounded
    EXPECT_EQ(Arrowheads(*w.note).size(), static_cast<size_t>(kMostArrowheads));
    w.note->SetArrowheadCount(0);
    EXPECT_TRUE(Arrowheads(*w.note).empty());
}

TEST(TextAnnotationTest, LosingTheRightAxisDeletesItsArrowheadsAndKeepsTheOrder) {
    AnnotationWorld w;
    w.note->SetArrowheadCount(5);
    std::vector<GUIArrowhead*> heads = Arrowheads(*w.note);
    // The marked ones stand at the start and side by side in the middle, so a removal that skips
    // an element after deleting its neighbour would leave heads[3] behind.
    for (size_t i : {0u, 2u, 3u})
        heads[i]->m_RightYAxis = true;
    w.note->RightYAxisRemoved();
    // heads still holds the addresses of the three deleted arrowheads; just the two survivors are
    // used here.
    EXPECT_EQ(Arrowheads(*w.note), (std::vector<GUIArrowhead*>{heads[1], heads[4]}));
}

TEST(TextAnnotationTest, DuringATimeBasedCollectionAnArrowheadPointsAtTheCurrentValues) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1", true);
    GColumn* time = world.AddColumn(set, L"Time", L"s", {0, 1});
    GColumn* idle = world.AddColumn(set, L"Idle", L"", {0, 1});
    GColumn* force = world.AddColumn(set, L"Force", L"N", {0, 1});
    GColumn* position = world.AddColumn(set, L"Position", L"m", {0, 1});
    // The idle column is marked as a sensor too, so that it is passed over for its missing value
    // and not for its kind.
    for (GColumn* column : {idle, force, position})
        column->m_bSensorColumn = true;
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(time->GetID(), true);
    // The expected point is computed through the graph's mapping from data to page, so the graph
    // is laid out before the arrowhead is placed.
    world.LayOut(graph);
    auto* note = world.Page().Add<GUITextAnnotation>(GRect(1, 1, 2, 1.5));
    graph->AddSubordinateObject(note);
    CollectingBrain brain;
    // The readings lie far from the stored values 0 and 1, so an arrowhead placed from the stored
    // data would miss the expected point. Position has a reading as well, which makes the order of
    // the columns matter: 25 must win over 70.
    brain.fValues = {{time->GetID(), 40.0}, {force->GetID(), 25.0}, {position->GetID(), 70.0}};
    GKDXBrainQueries* previous = SetKDXBrainQueries(&brain);
    note->SetArrowheadCount(1);
    // The brain is a local of this test, so the previous one goes back as soon as the arrowhead
    // has been placed.
    SetKDXBrainQueries(previous);
    const std::vector<GUIArrowhead*> heads = Arrowheads(*note);
    ASSERT_EQ(heads.size(), 1u);
    // The idle column has no current value: the first one with a finite value is the force.
    const GRealPoint expected = graph->LocalToPagePoint(graph->DataPointToPagePoint({40.0, 25.0}, false));
    EXPECT_NEAR(heads[0]->GetXBounds().GetCenter().x, expected.x, 1e-9);
    EXPECT_NEAR(heads[0]->GetXBounds().GetCenter().y, expected.y, 1e-9);
    EXPECT_FALSE(heads[0]->m_RightYAxis);
}

TEST(TextAnnotationTest, PointerLinesStartAtTheEdgeFacingTheArrowhead) {
    PageWorld world;
    // The midpoints of this box are left (2, 2.5), top (3, 2), right (4, 2.5) and bottom (3, 3).
    // From (4.5, 1.9) the right one is about 0.78 away and the top one about 1.5, so the line
    // attaches at the right.
    auto* note = world.Add<GUITextAnnotation>(GRect(2, 2, 4, 3));
    const struct {
        const char* what;
        GRealPoint point;
        GRealPoint attach;
    } cases[] = {
        {"straight above", {2.1, 0.5}, {3, 2}},
        {"straight below", {3.9, 5}, {3, 3}},
        {"to the left", {0, 2.5}, {2, 2.5}},
        {"to the right, nearest the top", {4.5, 1.9}, {4, 2.5}},
        {"off a corner, nearest the right middle", {5, 4}, {4, 2.5}},
        {"left and top middles as far: left", {2.5 - 0.5, 2.5 - 0.5 + 0.25}, {2, 2.5}},
    };
    for (const auto& c : cases) {
        const GRealPoint attach = note->GetPointerAttachPoint(c.point);
        EXPECT_DOUBLE_EQ(attach.x, c.attach.x) << c.what;
        EXPECT_DOUBLE_EQ(attach.y, c.attach.y) << c.what;
    }
}

TEST(TextAnnotationTest, PointerLinesAreDrawnOnlyToArrowheadsOutsideTheAnnotation) {
    AnnotationWorld w;
    w.note->SetArrowheadCount(2);
    std::vector<GUIArrowhead*> heads = Arrowheads(*w.note);
    // The first arrowhead stays at its default spot (2.5, 1.5), outside the note, so exactly one
    // of the two should get a line.
    heads[1]->SetXBounds(GRect(1.4, 1.1, 1.6, 1.3)); // inside the annotation
    std::shared_ptr<RecordingDrawingTarget> target;
    // MakeRecordingContext also sets target, which is null until this call.
    GXDrawingContext context = MakeRecordingContext(target, 8, 6);
    w.note->XDrawSubordinateData(context);
    const std::vector<SRecordedDrawing> pens = target->Pens();
    ASSERT_EQ(pens.size(), 1u);
    ASSERT_EQ(pens[0].shapes.size(), 1u);
    const std::vector<GRealPoint>& line = pens[0].shapes[0].points;
    ASSERT_EQ(line.size(), 2u);
    // ToDevice converts rectangles, so a single point is passed as a rectangle of no size. The
    // line runs from the arrowhead to the note: its first point is the tip, its second the attach
    // point.
    const GRealPoint tip = context.ToDevice(GRect(2.5, 1.5, 2.5, 1.5)).GetCenter();
    EXPECT_NEAR(line[0].x, tip.x, 1e-6);
    EXPECT_NEAR(line[1].x, context.ToDevice(GRect(2, 1.25, 2, 1.25)).left, 1e-6); // the right middle
    EXPECT_NEAR(line[1].y, context.ToDevice(GRect(2, 1.25, 2, 1.25)).top, 1e-6);
}

TEST(TextAnnotationTest, AnOldDocumentsEdgeInTheBackgroundColourReadsAsHidden) {
    const struct {
        const char* what;
        bool old;
        const wchar_t* edge;
        bool shown;
        // Index of the standard colour expected after reading, or -1 where the colour is not
        // checked. The hidden white edge also changes its colour, to 46, while the same edge in a
        // current document stays white.
        int32_t colour;
    } cases[] = {
        {"old, white edge on a rectangle", true, L"0xffff 0xffff 0xffff", false, 46},
        {"old, red edge", true, L"0xffff 0x0 0x0", true, -1},
        {"current, white edge", false, L"0xffff 0xffff 0xffff", true, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be in place before ProcessTag runs, since the answer about the document's age
        // decides how the edge is read.
        VersionHost host(c.old);
        AnnotationWorld w;
        std::wistringstream in(std::wstring(L"<EdgeColor>") + c.edge + L"</EdgeColor>\n");
        GFileIO reader(in);
        // Takes the opening tag from the stream, so that ProcessTag finds the reader at the
        // colour's value.
        const int32_t tag = reader.GetNextTag();
        ASSERT_EQ(tag, kTagEdgeColor);
        w.note->ProcessTag(reader, tag);
        EXPECT_EQ(w.note->m_ShowEdge, c.shown);
        if (c.colour >= 0)
            EXPECT_TRUE(AreColorsEqual(w.note->m_EdgeColor, GetStandardColor(c.colour)));
    }
}

TEST(TextAnnotationTest, WritingPutsTheVisibleFlagTwiceAndReadingLeavesItOff) {
    AnnotationWorld w;
    std::wostringstream out;
    w.note->WriteToXKDXStream(out);
    const std::wstring text = out.str();
    // The two entries differ in the spaces around the value as well as in the value, so each
    // search can match just its own form.
    const size_t first = text.find(L"<TextMakeAllTextVisible> 0 </TextMakeAllTextVisible>");
    const size_t second = text.find(L"<TextMakeAllTextVisible>1</TextMakeAllTextVisible>");
    // npos is the largest size_t, so a missing second entry would still pass the order check
    // below; both are therefore tested for presence first.
    EXPECT_NE(first, std::wstring::npos);
    EXPECT_NE(second, std::wstring::npos);
    EXPECT_LT(first, second);
}

// Hidden behind its in-place editor, the annotation is still a visible part of the document: what a
// save or an undo step writes while the edit runs says so.
TEST(TextAnnotationTest, WhileItsTextIsEditedInPlaceItIsWrittenVisible) {
    AnnotationWorld w;
    ASSERT_TRUE(w.note->ActivateLocalEdit(L"note"));
    ASSERT_FALSE(w.note->IsVisible()) << "the editor shows in its place";
    std::wostringstream out;
    // Written while IsVisible() is false, so the 1 expected in the stream cannot be a plain copy
    // of the current flag.
    w.note->WriteToXKDXStream(out);
    EXPECT_NE(out.str().find(L"<Visible>1</Visible>"), std::wstring::npos) << WideToUTF8String(out.str());
    w.note->DeactivateLocalEdit(true);
    EXPECT_TRUE(w.note->IsVisible());
}

// An annotation is sized to its text: a word that fits on the page is never broken, however close to
// the page's right edge the annotation stands; it moves left instead. Text wider than the page still
// wraps at the page's width.
TEST(TextAnnotationTest, AWordIsKeptWholeAndTheAnnotationMovesLeftNearThePagesRightEdge) {
    // The expected sizes come from these figures: a line is 1.2 * 12 / 72 = 0.2 high and a
    // character 0.5 * 12 / 72, about 0.083, wide. They hold for the 12-point font set below, so
    // the two must change together.
    const double line = 1.2 * 12 / 72.0;    // one line of the recording target at 12 points
    const double advance = 0.5 * 12 / 72.0; // one character
    const double margin = OSScaleLength(0.07);
    const struct {
        const wchar_t* text;
        double left;
        int lines;
    } cases[] = {
        {L"peak", 1.0, 1},
        {L"peak", 7.75, 1},
        {L"first peak", 7.3, 1},
        {L"a line of text wider than the page itself, so that it wraps once at the page's width and only "
         L"there, twice",
         0.5, 2},
    };
    for (const auto& c : cases) {
        AnnotationWorld w;
        GStyledText text;
        GFontSpec font;
        font.m_size = 12;
        text.SetText(c.text, font);
        w.note->SetStyledText(text);
        // The starting box is 1.33 wide whatever the text, so the width checked below has to come
        // from the sizing; from 7.75 it even reaches beyond the page.
        w.note->SetXBounds(GRect(c.left, 2.0, c.left + 1.33, 2.33));
        std::shared_ptr<RecordingDrawingTarget> target;
        GXDrawingContext context = MakeRecordingContext(target, 8, 6);
        w.note->ResizeElementAreas(context);
        const GRect b = w.note->GetXBounds();
        const std::string what = WideToUTF8String(c.text) + " from " + std::to_string(c.left);
        // No side is expected to be smaller than 0.33, however little text there is.
        EXPECT_NEAR(b.GetHeight(), std::max(0.33, c.lines * line + 2 * margin), 1e-9) << what;
        EXPECT_LE(b.right, 8.0 + 1e-9) << what;
        EXPECT_GE(b.left, -1e-9) << what;
        // The width of wrapped text depends on where its lines break, so it is checked for single
        // lines and otherwise just held within the page.
        if (c.lines == 1)
            EXPECT_NEAR(b.GetWidth(), std::max(0.33, std::wcslen(c.text) * advance + 2 * margin), 1e-9)
                << what;
    }
}
