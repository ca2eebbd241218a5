// The animated display: its columns and live values, its options, its document element with the
// ranges of older documents, the mapping of values onto its area, and what reaches the pens.
#include "PageTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GTextUtils_Resources.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/meters/GUIAnimatedMeter.h"
#include "page/options/GOptionEdit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

// NaN is unequal to everything, itself included, so the tests feed it in as input but state the
// expected result as an ordinary number.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives a test a page, a data world registered with the page's application, and one data set to
// hold its columns. Tests add columns first, then a display, then pass column IDs to the display
// through its options record. The fixture deletes nothing itself.
struct AnimatedMeterTest : ::testing::Test {
    AnimatedMeterTest() {
        dataWorld = new GDataWorld(&world.App());
        world.App().InsertObject(dataWorld);
        set = dataWorld->CreateDataSet(L"Run 1");
    }
    // The values go in before the column joins the set. Their order matters to the tests: a part
    // driven by the column starts from the last value, so {1.0, 2.0} gives 2.0.
    GColumn* AddColumn(const wchar_t* name, const std::vector<double>& values) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        for (double v : values)
            column->AppendValue(v);
        set->InsertObject(column);
        return column;
    }
    // Lays out the areas and computes the mapping straight away, because some tests read
    // GetBackgroundRect or call MapPoint without drawing the display first.
    GUIAnimatedMeter* AddDisplay(const GRect& bounds = GRect(1.0, 1.0, 4.0, 4.0)) {
        auto* display = world.Add<GUIAnimatedMeter>(bounds);
        display->ResizeElementAreas(world.Page()->GetDrawingContext());
        display->ComputeMapping();
        return display;
    }
    // Options records and GetColumnList hold component IDs as int32_t, while messages carry a
    // uint32_t, hence the cast.
    static int32_t ID(const GColumn* column) { return static_cast<int32_t>(column->GetID()); }

    PageWorld world;
    GDataWorld* dataWorld = nullptr;
    GDataSet* set = nullptr;
};

// The element text also serves as a snapshot of the display: tests compare two of them to show
// that nothing changed or that a copy is equal.
std::wstring Write(GUIAnimatedMeter& display) {
    std::wostringstream out;
    display.WriteToXKDXStream(out);
    return out.str();
}

// The text without its ID element (a copy read from it takes an ID of its own).
std::wstring WithoutID(std::wstring text) {
    // Erases from the start tag up to the end tag, so "<ID>12</ID>" becomes "</ID>". Both sides of
    // a comparison keep that same remainder. A text lacking either tag comes back unchanged.
    const size_t from = text.find(L"<ID>"), to = text.find(L"</ID>");
    if (from != std::wstring::npos && to != std::wstring::npos)
        text.erase(from, to - from);
    return text;
}

// Reads the element text into the display (the start tag included).
void Read(GUIAnimatedMeter& display, const std::wstring& text) {
    // The reader works on this stream, so both must live until ReadFromFile returns.
    std::wistringstream in(text);
    GFileIO reader(in);
    // Taking the start tag here is part of the protocol: ReadFromFile begins with the content
    // after it. A failed ASSERT leaves this helper alone, not the calling test, and needs the
    // function to return void.
    ASSERT_EQ(reader.GetNextTag(), kTagPageAnimatedMeter);
    display.ReadFromFile(reader);
}

TEST_F(AnimatedMeterTest, ANewDisplayShowsABlackPointAtTheOriginOnWhite) {
    GUIAnimatedMeter* display = AddDisplay();
    EXPECT_EQ(display->GetPoint().m_name, L"P0");
    EXPECT_TRUE(AreColorsEqual(display->GetPoint().m_color, GetStandardColor(46)));
    EXPECT_TRUE(display->GetPoint().m_fixedX && display->GetPoint().m_fixedY);
    EXPECT_TRUE(display->GetVectors().empty());
    EXPECT_EQ(display->GetHorizontalMin(), -50.0);
    EXPECT_EQ(display->GetVerticalMax(), 50.0);
    EXPECT_TRUE(display->GetEqualSpacing());
    EXPECT_FALSE(display->GetTransparent());
    EXPECT_TRUE(AreColorsEqual(display->GetBackgroundColor(), GetStandardColor(41)));
    // A new display counts as waiting for the conversion of older ranges. Later tests check that
    // reading an element with range tags such as AnimatedMeterVMin ends this state.
    EXPECT_TRUE(display->GetLegacyRangesPending());
}

TEST_F(AnimatedMeterTest, ColumnsDriveTheirPartsAndVanishedColumnsFixThem) {
    GColumn* x = AddColumn(L"X", {1.0, 2.0});
    GColumn* y = AddColumn(L"Y", {5.0, 6.0});
    GColumn* other = AddColumn(L"Other", {9.0});
    GUIAnimatedMeter* display = AddDisplay();
    SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
    // A part follows its column when its fixed flag is off; the component ID says which column.
    // Both are needed for X and Y here.
    options.m_point.m_fixedX = options.m_point.m_fixedY = false;
    options.m_point.m_xComponentID = ID(x);
    options.m_point.m_yComponentID = ID(y);
    options.m_vectors[0].m_vectorDefined = true;
    options.m_vectors[0].m_fixedY = false;
    options.m_vectors[0].m_yComponentID = ID(y);
    options.m_vectors[1].m_vectorDefined = true;
    options.m_vectors[1].m_xComponentID = ID(other); // fixed, yet it registers
    display->SetSGUIAnimatedMeterDlgOptions(options);

    // Registered with the columns, the parts start from the columns' last values.
    EXPECT_TRUE(x->IsListener(display->GetID()));
    EXPECT_TRUE(other->IsListener(display->GetID()));
    // X holds {1.0, 2.0} and Y holds {5.0, 6.0}, so the point starts at (2, 6). The fixed-value
    // fields double as the store for the current live value.
    EXPECT_EQ(display->GetPoint().m_fixedXValue, 2.0);
    EXPECT_EQ(display->GetPoint().m_fixedYValue, 6.0);
    EXPECT_EQ(display->GetVectors()[0].m_fixedYValue, 6.0);
    // This component names the column but is still flagged as fixed, so it keeps 0 and does not
    // take the column's 9.
    EXPECT_EQ(display->GetVectors()[1].m_fixedXValue, 0.0);
    // The list runs through the point's X and Y and then the vectors in order. Y appears twice
    // because two parts use it, and components without a column are left out.
    EXPECT_EQ(display->GetColumnList(), (std::vector<int32_t>{ID(x), ID(y), ID(y), ID(other)}));
    EXPECT_TRUE(display->UsesColumn(ID(other)));

    // Live readings: finite ones move the parts, NaN and infinities leave them.
    struct Case {
        // The rows build on one another: 7.5 is stored by the first, must survive NaN and
        // infinity, and is then replaced by -1.
        double value;
        double expectedY;
    } cases[] = {{7.5, 7.5}, {kNaN, 7.5}, {std::numeric_limits<double>::infinity(), 7.5}, {-1.0, -1.0}};
    for (const Case& c : cases) {
        SLiveValueInfo reading;
        reading.m_value = c.value;
        reading.m_columnID = y->GetID();
        // One message has to reach both parts that name the Y column, the point and the first
        // vector.
        display->Message(kMsgAnimatedLiveReading, &reading);
        EXPECT_EQ(display->GetPoint().m_fixedYValue, c.expectedY) << c.value;
        EXPECT_EQ(display->GetVectors()[0].m_fixedYValue, c.expectedY) << c.value;
    }

    // The Y column goes away: only the Y parts become fixed at 0.
    uint32_t gone = y->GetID();
    // The message carries the address of the ID, so the ID needs a variable of its own. The column
    // object still exists; the display reacts to the message alone.
    display->Message(kMsgObjectDeleted, &gone);
    EXPECT_TRUE(display->GetPoint().m_fixedY);
    // The last live reading was -1, so a 0 here shows that the value is reset as well as the flag.
    EXPECT_EQ(display->GetPoint().m_fixedYValue, 0.0);
    EXPECT_FALSE(display->GetPoint().m_fixedX);
    EXPECT_EQ(display->GetPoint().m_xComponentID, ID(x));
    // An ID of 0 stands for no column, and UsesColumn then no longer finds Y in any part.
    EXPECT_EQ(display->GetVectors()[0].m_yComponentID, 0);
    EXPECT_FALSE(display->UsesColumn(ID(y)));
}

TEST_F(AnimatedMeterTest, OptionsReplaceVectorsByTheirDefinedFlags) {
    GUIAnimatedMeter* display = AddDisplay();
    // The defaults come from the class, not from the display, so the record starts without any of
    // the display's own settings.
    SGUIAnimatedMeterDlgOptions options = GUIAnimatedMeter::GetDefaultSGUIAnimatedMeterDlgOptions();
    EXPECT_EQ(options.m_columnMenuNames.back(), GetStringByKey(L"IDSX_FIXED_COMPONENT"));
    // The record has a fixed set of vector slots, and the flag in each decides whether the display
    // keeps a vector for it. With all flags on, the display holds three.
    for (GArrow& vector : options.m_vectors)
        vector.m_vectorDefined = true;
    options.m_vectors[0].m_fixedXValue = 10.0;
    display->SetSGUIAnimatedMeterDlgOptions(options);
    ASSERT_EQ(display->GetVectors().size(), 3u);
    EXPECT_EQ(display->GetVectors()[2].m_name, L"C");

    // Vector 1 not defined removes the first vector; 2 and 3 follow their own flags.
    options.m_vectors[0].m_vectorDefined = false;
    options.m_vectors[2].m_vectorDefined = false;
    display->SetSGUIAnimatedMeterDlgOptions(options);
    // The flags are now off, on, off. The display's list shrinks from three to one, and B moves
    // from index 2 of the slots' count to the front, so an index in the list need not match its
    // slot.
    ASSERT_EQ(display->GetVectors().size(), 1u);
    EXPECT_EQ(display->GetVectors()[0].m_name, L"B");

    // A record read back from the display and applied changes nothing.
    const std::wstring before = Write(*display);
    display->SetSGUIAnimatedMeterDlgOptions(display->GetSGUIAnimatedMeterDlgOptions());
    EXPECT_EQ(Write(*display), before);
}

TEST_F(AnimatedMeterTest, TheElementWritesItsTagsInOrderAndReadsBack) {
    GColumn* x = AddColumn(L"X", {1.0});
    GUIAnimatedMeter* display = AddDisplay();
    SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
    options.m_point.m_fixedX = false;
    options.m_point.m_xComponentID = ID(x);
    options.m_vectors[0].m_vectorDefined = true;
    // The name contains characters that have a meaning in markup, so it survives the round trip
    // only if writing escapes them and reading restores them.
    options.m_vectors[0].m_name = L"v<1>&";
    options.m_vectors[1].m_vectorDefined = true;
    // The sum is 0.30000000000000004 as a double, not 0.3. The exact comparison after reading
    // fails if the writer rounds to too few digits.
    options.m_vectors[1].m_scaleFactor = 0.1 + 0.2;
    // A horizontal range of 0 to 10 with a vertical range of -5 to 5 is what yields origin mode 1
    // in the expected text. The older Max and Min tags come out as 10 and 0.
    options.m_horizontalMin = 0.0;
    options.m_horizontalMax = 10.0;
    options.m_verticalMin = -5.0;
    options.m_verticalMax = 5.0;
    options.m_bTrace = options.m_bShowFootprints = true;
    options.m_footprintInterval = 7;
    display->SetSGUIAnimatedMeterDlgOptions(options);
    const std::wstring text = Write(*display);

    // Pieces without a value check that the tag is present in its place. Those with a value end in
    // "<", which pins the whole number: "1<" cannot match the beginning of "10<".
    const std::vector<std::wstring> order = {L"<Bounds>",
                                             L"<AnimatedMeterShowNames>",
                                             L"<AnimatedMeterShowXYValues>",
                                             L"<AnimatedMeterShowComponents>",
                                             L"<AnimatedMeterSymmetricSpace>",
                                             L"<AnimatedMeterVMin>-5<",
                                             L"<AnimatedMeterVMax>5<",
                                             L"<AnimatedMeterHMin>0<",
                                             L"<AnimatedMeterHMax>10<",
                                             L"<AnimatedMeterShowFootprints>1<",
                                             L"<AnimatedMeterMax>10<",
                                             L"<AnimatedMeterMin>0<",
                                             L"<AnimatedMeterOrigin>1<",
                                             L"<AnimatedMeterFootprintInterval>7<",
                                             L"<AnimatedMeterTrace>1<",
                                             L"<AnimatedMeterShowAxes>",
                                             L"<AnimatedMeterPoint>",
                                             L"<AnimatedMeterArrow>",
                                             L"<AnimatedMeterArrow>",
                                             L"<AnimatedMeterLinkedMovieID>0<"};
    size_t at = 0;
    for (const std::wstring& piece : order) {
        const size_t found = text.find(piece, at);
        ASSERT_NE(found, std::wstring::npos) << piece.c_str() << " after " << at;
        // Moving one character past the match makes the second arrow entry find a second element;
        // searching again from the match itself would accept the same one twice.
        at = found + 1;
    }

    GUIAnimatedMeter* copy = AddDisplay();
    Read(*copy, text);
    EXPECT_FALSE(copy->GetLegacyRangesPending());
    ASSERT_EQ(copy->GetVectors().size(), 2u);
    EXPECT_EQ(copy->GetVectors()[0].m_name, L"v<1>&");
    EXPECT_EQ(copy->GetVectors()[1].m_scaleFactor, 0.1 + 0.2);
    // The vectors are fixed in both components, so the point's X is the one column the copy uses.
    EXPECT_EQ(copy->GetColumnList(), (std::vector<int32_t>{ID(x)}));
    // Comparing the complete texts also covers the settings that have no check of their own above.
    EXPECT_EQ(WithoutID(Write(*copy)), WithoutID(text));
}

TEST_F(AnimatedMeterTest, OriginModeFollowsTheRanges) {
    struct Case {
        // The mode depends on which limits are 0. With the horizontal range starting at 0 and the
        // vertical one symmetric it is 1; with both starting at 0 it is 7; with both ending at 0
        // it is 8.
        double hMin, hMax, vMin, vMax;
        int32_t mode;
    } cases[] =
        {
            {-50, 50, -50, 50, 0}, {0, 10, -5, 5, 1}, {-5, 5, -10, 0, 2}, {-10, 0, -5, 5, 3},
            {-5, 5, 0, 10, 4},     {0, 0, 3, 7, 5},   {0, 10, 0, 5, 7},   {-10, 0, -5, 0, 8},
            {kNaN, 1, 2, 3, 8}, // no condition holds: unchanged from the case before
        };
    // All rows share this display on purpose: the NaN row expects the 8 left by the row before it,
    // so the order of the rows matters.
    GUIAnimatedMeter* display = AddDisplay();
    for (const Case& c : cases) {
        SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
        options.m_horizontalMin = c.hMin;
        options.m_horizontalMax = c.hMax;
        options.m_verticalMin = c.vMin;
        options.m_verticalMax = c.vMax;
        display->SetSGUIAnimatedMeterDlgOptions(options);
        // The mode is brought up to date explicitly after the ranges are set, before it is read.
        display->UpdateOriginMode();
        EXPECT_EQ(display->GetOriginMode(), c.mode)
            << c.hMin << " " << c.hMax << " " << c.vMin << " " << c.vMax;
    }
}

// An older element: one range, an origin mode and two vectors of scale 1.
std::wstring OlderElement(const wchar_t* origin) {
    // The text has no horizontal or vertical range tags, which is what leaves the conversion
    // pending. Its arrow carries a defined flag of 0. The first literal is wrapped in std::wstring
    // because wide character pointers cannot be joined with +.
    return std::wstring(L"<PageAnimatedMeter>\n<AnimatedMeterMax>10</AnimatedMeterMax>\n"
                        L"<AnimatedMeterMin>-10</AnimatedMeterMin>\n<AnimatedMeterOrigin>") +
           origin +
           L"</AnimatedMeterOrigin>\n<AnimatedMeterArrow><AnimateMeterScaleFactor>1</AnimateMeterScaleFactor>"
           L"<AnimatedMeterVectorDefined>0</AnimatedMeterVectorDefined></AnimatedMeterArrow>\n"
           L"</PageAnimatedMeter>\n";
}

TEST_F(AnimatedMeterTest, OlderRangesConvertOnceByTheDisplaysShape) {
    struct Case {
        // Here r is height divided by width. For 4 by 2 the vertical range shrinks by 0.5, from
        // ±10 to ±5. For 2 by 4 the horizontal range grows by 2 to ±20, and so does the vector
        // scale. With the origin at the left, the span of 20 is kept but starts at 0.
        const char* what;
        GRect bounds;
        const wchar_t* origin;
        double hMin, hMax, vMin, vMax, scale;
        bool equalSpacing;
    } cases[] = {
        {"twice as wide (r = 0.5)", GRect(0, 0, 4, 2), L"0", -10, 10, -5, 5, 1, false},
        {"twice as high (r = 2)", GRect(0, 0, 2, 4), L"0", -20, 20, -10, 10, 2, false},
        {"square, origin at the left", GRect(0, 0, 3, 3), L"1", 0, 20, -10, 10, 1, true},
        {"origin mode out of range acts as 0", GRect(0, 0, 3, 3), L"12", -10, 10, -10, 10, 1, true},
    };
    for (const Case& c : cases) {
        // The checks below do not print the row themselves; the trace names it in a failure.
        SCOPED_TRACE(c.what);
        GUIAnimatedMeter* display = AddDisplay(c.bounds);
        Read(*display, OlderElement(c.origin));
        EXPECT_TRUE(display->GetLegacyRangesPending());
        // Reading stores the old range and the conversion waits for this message, so the ranges
        // may be checked only after it.
        display->Message(kMsgAnimatedDocumentOpened, nullptr);
        EXPECT_EQ(display->GetHorizontalMin(), c.hMin);
        EXPECT_EQ(display->GetHorizontalMax(), c.hMax);
        EXPECT_EQ(display->GetVerticalMin(), c.vMin);
        EXPECT_EQ(display->GetVerticalMax(), c.vMax);
        EXPECT_EQ(display->GetEqualSpacing(), c.equalSpacing);
        ASSERT_EQ(display->GetVectors().size(), 1u);
        // The element gave a defined flag of 0, yet a vector read from an older element counts as
        // defined.
        EXPECT_TRUE(display->GetVectors()[0].m_vectorDefined);
        EXPECT_EQ(display->GetVectors()[0].m_scaleFactor, c.scale);

        // The user's ranges survive a later open.
        SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
        // Any value that the conversion would not produce will do; 99 would be overwritten if the
        // ranges were converted again.
        options.m_horizontalMax = 99.0;
        display->SetSGUIAnimatedMeterDlgOptions(options);
        display->Message(kMsgAnimatedDocumentOpened, nullptr);
        EXPECT_EQ(display->GetHorizontalMax(), 99.0);
        // In the row with r = 2, doubling the scale a second time would show here as 4.
        EXPECT_EQ(display->GetVectors()[0].m_scaleFactor, c.scale);
    }
}

TEST_F(AnimatedMeterTest, DamagedElementsKeepSaneSettings) {
    GUIAnimatedMeter* display = AddDisplay();
    // The unreadable and out-of-range values each stand for a different kind of damage: text in
    // place of a number, a number too large for a double, and negative settings.
    Read(*display, L"<PageAnimatedMeter>\n<AnimatedMeterVMin>none</AnimatedMeterVMin>\n"
                   L"<AnimatedMeterHMax>1e999</AnimatedMeterHMax>\n"
                   L"<AnimatedMeterFootprintInterval>-3</AnimatedMeterFootprintInterval>\n"
                   L"<AnimatedMeterOrigin>-4</AnimatedMeterOrigin>\n"
                   L"<AnimatedMeterMin>x</AnimatedMeterMin>\n</PageAnimatedMeter>\n");
    EXPECT_EQ(display->GetVerticalMin(), -50.0);
    // 1e999 lies beyond the largest double, about 1.8e308, so it is not taken over and the
    // starting value of 50 remains.
    EXPECT_EQ(display->GetHorizontalMax(), 50.0);
    // An interval of -3 becomes 1, the smallest step that still moves forward through the rows.
    EXPECT_EQ(display->GetFootprintInterval(), 1);
    EXPECT_EQ(display->GetOriginMode(), 0);
    // Only the vertical minimum's tag was given: no conversion, the other ranges stay.
    EXPECT_FALSE(display->GetLegacyRangesPending());
    // With no conversion pending, the message must leave the ranges as they are.
    display->Message(kMsgAnimatedDocumentOpened, nullptr);
    EXPECT_EQ(display->GetHorizontalMin(), -50.0);
}

TEST_F(AnimatedMeterTest, EqualSpacingMapsTheVerticalRangeFromTheHorizontalScale) {
    GUIAnimatedMeter* display = AddDisplay(GRect(0.0, 0.0, 4.0, 2.0));
    const GRect area = display->GetBackgroundRect();
    // Horizontal -50 to 50 over the width: the top shows -50 + height / (width / 100), near 0 for a
    // field twice as wide as high, whatever the stored vertical maximum (50).
    const double top = -50.0 + area.GetHeight() / (area.GetWidth() / 100.0);
    // An area of exactly 4 by 2 gives -50 + 2 / (4 / 100) = 0. The tolerance of 2 allows for a
    // background rectangle that differs slightly from the bounds.
    EXPECT_NEAR(top, 0.0, 2.0);
    struct Case {
        // Page coordinates grow downwards, so the lowest value belongs to area.bottom. The third
        // row is the centre: with top near 0, its y value is about -25.
        double x, y, pageX, pageY;
    } cases[] = {{-50, -50, area.left, area.bottom},
                 {50, top, area.right, area.top},
                 {0, (top - 50) / 2, 0.5 * (area.left + area.right), 0.5 * (area.top + area.bottom)}};
    for (const Case& c : cases) {
        const GRealPoint p = display->MapPoint(c.x, c.y);
        EXPECT_NEAR(p.x, c.pageX, 1e-12) << c.x;
        EXPECT_NEAR(p.y, c.pageY, 1e-12) << c.y;
    }
}

// Every coordinate that reached a pen.
std::vector<GRealPoint> PenPoints(const RecordingDrawingTarget& target) {
    std::vector<GRealPoint> points;
    for (const SRecordedDrawing& op : target.Pens())
        for (const SXPenShape& shape : op.shapes) {
            // Points and rectangle corners are both collected whatever the kind of shape, so the
            // result covers lines as well as ovals.
            points.insert(points.end(), shape.points.begin(), shape.points.end());
            points.push_back(GRealPoint(shape.rect.left, shape.rect.top));
            points.push_back(GRealPoint(shape.rect.right, shape.rect.bottom));
        }
    return points;
}

TEST_F(AnimatedMeterTest, TraceAndFootprintsFollowTheRowsAndBadRangesDrawNothingNonFinite) {
    std::vector<double> xs, ys;
    // Row i lies at (i, -i), so the rows run from (0, 0) to (24, -24), inside the starting ranges
    // of -50 to 50.
    for (int i = 0; i < 25; ++i) {
        xs.push_back(i);
        ys.push_back(-i);
    }
    GColumn* x = AddColumn(L"X", xs);
    GColumn* y = AddColumn(L"Y", ys);
    GUIAnimatedMeter* display = AddDisplay();
    SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
    options.m_point.m_fixedX = options.m_point.m_fixedY = false;
    options.m_point.m_xComponentID = ID(x);
    options.m_point.m_yComponentID = ID(y);
    options.m_vectors[0].m_vectorDefined = true;
    // The vector has a length, so there is something to draw for it; the polyline count below must
    // still come from the trace alone.
    options.m_vectors[0].m_fixedXValue = 5.0;
    options.m_bTrace = options.m_bShowFootprints = true;
    options.m_bTransparent = true; // no frame among the pens
    options.m_footprintInterval = 10;
    display->SetSGUIAnimatedMeterDlgOptions(options);

    std::shared_ptr<RecordingDrawingTarget> target;
    // The call fills in the target, which later gives access to what was drawn.
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    display->XDrawSelf(context);
    size_t polylinePoints = 0, ovals = 0;
    for (const SRecordedDrawing& op : target->Pens())
        for (const SXPenShape& shape : op.shapes) {
            if (shape.kind == SXPenShape::kPolyline)
                polylinePoints += shape.points.size();
            if (shape.kind == SXPenShape::kOval)
                ++ovals;
        }
    EXPECT_EQ(polylinePoints, 25u); // the trace through every row
    EXPECT_EQ(ovals, 4u);           // footprints at rows 0, 10 and 20, and the point

    // A range from 5 to 5 or from 3 to 3 has a span of 0, and dividing by it would give infinities
    // or NaN. The first element spells out the array type so that the list can be deduced.
    for (const auto& [vMin, vMax, hMin, hMax] : {std::array<double, 4>{5, 5, -50, 50}, {-50, 50, 3, 3}}) {
        options.m_verticalMin = vMin;
        options.m_verticalMax = vMax;
        options.m_horizontalMin = hMin;
        options.m_horizontalMax = hMax;
        // Equal spacing derives the vertical scale from the horizontal one, which would hide the
        // empty vertical range.
        options.m_bEqualSpacing = false;
        // Axes and components add further coordinates that depend on the mapping.
        options.m_bShowAxes = options.m_bShowComponents = true;
        display->SetSGUIAnimatedMeterDlgOptions(options);
        // Without this, the pens of the previous drawing would be checked again along with the new
        // ones.
        target->Clear();
        display->XDrawSelf(context);
        for (const GRealPoint& p : PenPoints(*target))
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << vMin << " " << hMin;
    }
}

TEST_F(AnimatedMeterTest, AnExaminingGraphMovesThePointToTheExaminedRow) {
    GColumn* time = AddColumn(L"Time", {0.0, 1.0, 2.0, 3.0});
    GColumn* position = AddColumn(L"Position", {10.0, 11.0, 12.0, 13.0});
    GColumn* velocity = AddColumn(L"Velocity", {20.0, 21.0, 22.0, 23.0}); // not plotted
    GUIAnimatedMeter* display = AddDisplay();
    SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
    options.m_point.m_fixedX = options.m_point.m_fixedY = false;
    // X follows a column that the graph plots, Y one that it does not, so Y can be found only
    // through the row.
    options.m_point.m_xComponentID = ID(position);
    options.m_point.m_yComponentID = ID(velocity);
    display->SetSGUIAnimatedMeterDlgOptions(options);

    auto* graph = world.Add<GUIGraphCartesian>(GRect(4.0, 0.0, 8.0, 3.0));
    graph->mShowPoints = true;
    // The entry holds the plotted values 2 and 12, the IDs of their columns and the row index 2.
    graph->mExamineData.push_back({2.0, 12.0, time->GetID(), position->GetID(), 2});
    uint32_t graphID = graph->GetID();
    display->Message(kMsgAnimatedExamineMoved, &graphID);
    EXPECT_EQ(display->GetPoint().m_fixedXValue, 12.0);
    // Velocity is not in the examine entry; 22 is its value in row 2, counted from 0.
    EXPECT_EQ(display->GetPoint().m_fixedYValue, 22.0);

    // Neither examine nor interpolate: nothing moves.
    graph->mShowPoints = false;
    // Row 1 would move the point to 11, so the 12 below shows that the message was ignored.
    graph->mExamineData[0] = {1.0, 11.0, time->GetID(), position->GetID(), 1};
    display->Message(kMsgAnimatedExamineMoved, &graphID);
    EXPECT_EQ(display->GetPoint().m_fixedXValue, 12.0);
}

TEST_F(AnimatedMeterTest, OptionEditMergesTheFirstVectorsXByItsKind) {
    GColumn* column = AddColumn(L"X", {1.0});
    GUIAnimatedMeter* a = AddDisplay();
    GUIAnimatedMeter* b = AddDisplay();
    for (GUIAnimatedMeter* display : {a, b}) {
        SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
        // Two vectors get identical settings, so that any difference in how they are merged comes
        // from their position.
        for (int i = 0; i < 2; ++i) {
            options.m_vectors[i].m_vectorDefined = true;
            options.m_vectors[i].m_fixedX = false;
            options.m_vectors[i].m_xComponentID = ID(column);
        }
        display->SetSGUIAnimatedMeterDlgOptions(options);
    }
    // The same column, different stored fixed numbers.
    b->GetVectors()[0].m_fixedXValue = 3.0;
    // Applying options would set these numbers from the column again, so they are changed directly
    // and afterwards.
    b->GetVectors()[1].m_fixedXValue = 3.0;
    SGUIAnimatedMeterDlgOptions shown;
    // The callback takes the place of the dialog. It copies the merged record before changing it,
    // and returning true accepts the edit.
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSAnimatedMeterOptionsDialog");
        shown = *std::any_cast<SGUIAnimatedMeterDlgOptions*>(record);
        auto* options = std::any_cast<SGUIAnimatedMeterDlgOptions*>(record);
        options->m_bShowNames = true;
        return true;
    });
    EXPECT_TRUE(world.Page()->EditAnimatedMeterOptions({a, b}));
    // Both first vectors follow the same column, so they count as equal although the stored
    // numbers are 1 and 3. The second vectors are compared by those numbers and count as mixed.
    EXPECT_TRUE(shown.m_vectorFlags[0].m_bX);
    EXPECT_FALSE(shown.m_vectorFlags[1].m_bX);
    // Two displays are changed in one edit, which must give one undo step. Its second member is
    // false: the step includes no data.
    ASSERT_EQ(world.Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Host().fUndoSteps[0].first, L"IDSX_ONANIMATEDMETEROPTIONS");
    EXPECT_FALSE(world.Host().fUndoSteps[0].second);
    // Driven by the column again, both first vectors take its value.
    EXPECT_EQ(b->GetVectors()[0].m_fixedXValue, 1.0);
    // The callback's change must reach the second display of the selection as well as the first.
    EXPECT_NE(Write(*b).find(L"<AnimatedMeterShowNames>1<"), std::wstring::npos);
}

} // namespace
