/*
 * Checks how points and arrows are written as tagged text and read back, when two shapes count as
 * equal, and when a shape has no rows to report. Write gives the text of a shape, and Read feeds
 * such text through a GFileIO into another shape and returns the tag that comes next, which shows
 * whether the shape stopped exactly at its own end tag. SomePoint supplies values that are hard to
 * carry through text, and ExpectSameMob compares more fields than IsEqual does. The row test also
 * needs a live object, because shapes name their components by object ID.
 */
#include "core/GFileIO.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GVectorUtils.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace {

std::wstring Write(GFileIOObject& shape) {
    std::wostringstream out;
    shape.WriteToXKDXStream(out);
    return out.str();
}

// Reads the shape's element as its owner does: the owner takes the start tag, the shape the rest.
// Returns the tag that follows the element.
int Read(GMob& shape, const std::wstring& markup) {
    std::wistringstream in(markup);
    GFileIO reader(in);
    reader.GetNextTag();
    shape.ReadFromFile(reader);
    return reader.GetNextTag();
}

// IsEqual passes over alpha and m_hidden, so on its own it would not notice their loss in reading.
// An arrow's scale factor and m_vectorDefined are not compared here; callers with arrows check
// them separately.
void ExpectSameMob(const GMob& read, const GMob& written) {
    EXPECT_TRUE(read.IsEqual(written));
    EXPECT_EQ(read.m_color.alpha, written.m_color.alpha);
    EXPECT_EQ(read.m_color.standardIndex, written.m_color.standardIndex);
    EXPECT_EQ(read.m_hidden, written.m_hidden);
}

// The name holds characters that would break the markup if written raw, and one outside ASCII. The
// two fixed flags differ, so that swapping them shows, and the values 0.1 and -2.5e-300 test the
// number format.
GPoint SomePoint() {
    GPoint point;
    point.m_xComponentID = 104;
    point.m_yComponentID = 2000000000;
    point.m_name = L"Ball <1> & \"friends\" é";
    // Must come before the alpha and the index are set, since the assignment replaces the whole
    // colour.
    point.m_color = GXColor(0x1000, 0x2000, 0x3000);
    point.m_color.alpha = 0x8000;
    point.m_color.standardIndex = kCustomColor;
    point.m_fixedX = false;
    point.m_fixedY = true;
    point.m_fixedXValue = 0.1;
    point.m_fixedYValue = -2.5e-300;
    point.m_hidden = true;
    return point;
}

} // namespace

TEST(VectorShapeTest, DefaultsOfPointsAndArrows) {
    GPoint point;
    EXPECT_EQ(point.m_name, L"P0");
    EXPECT_EQ(point.m_color.standardIndex, 46);
    // The index and the colour components are stored side by side, so each is checked.
    EXPECT_TRUE(AreColorsEqual(point.m_color, GetStandardColor(46)));
    EXPECT_TRUE(point.m_fixedX && point.m_fixedY);
    EXPECT_EQ(point.m_fixedXValue, 0.0);

    GArrow arrow;
    EXPECT_EQ(arrow.m_name, L"A");
    EXPECT_EQ(arrow.m_color.standardIndex, 2);
    EXPECT_EQ(arrow.m_scaleFactor, 1.0);
    EXPECT_FALSE(arrow.m_vectorDefined);
    EXPECT_FALSE(arrow.m_hidden);

    // The cast picks the constructor that takes any GMob, the way a point is made from an arrow.
    GPoint fromArrow(static_cast<const GMob&>(SomePoint()));
    ExpectSameMob(fromArrow, SomePoint());
}

TEST(VectorShapeTest, EqualityLeavesOutHiddenAndArrowSettings) {
    GArrow a;
    GArrow b = a;
    // Everything set on b here must not count; a single comparison covers all four fields.
    b.m_hidden = true;
    b.m_scaleFactor = 3;
    b.m_vectorDefined = true;
    b.m_color.alpha = 1;
    EXPECT_TRUE(a.IsEqual(b));

    // Each change touches one field that must count.
    const std::function<void(GMob&)> changes[] = {
        [](GMob& m) { m.m_name = L"B"; },      [](GMob& m) { m.m_fixedX = false; },
        [](GMob& m) { m.m_fixedY = false; },   [](GMob& m) { m.m_fixedXValue = 1; },
        [](GMob& m) { m.m_fixedYValue = 1; },  [](GMob& m) { m.m_xComponentID = 9; },
        [](GMob& m) { m.m_yComponentID = 9; }, [](GMob& m) { m.m_color.green = 1; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // A fresh copy each round, so that the changed field is the only difference.
        GArrow changed = a;
        changes[i](changed);
        EXPECT_FALSE(changed.IsEqual(a)) << "change " << i;
    }

    GPoint nan;
    nan.m_fixedXValue = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from itself, so a shape holding one is not even equal to itself. Code that uses
    // IsEqual to detect changes would see one every time.
    EXPECT_FALSE(nan.IsEqual(nan));

    // Assignment copies everything, the arrow's own fields included.
    GArrow assigned;
    assigned = b;
    EXPECT_TRUE(assigned.m_hidden);
    EXPECT_EQ(assigned.m_scaleFactor, 3);
    EXPECT_TRUE(assigned.m_vectorDefined);
    EXPECT_EQ(assigned.m_color.alpha, 1);
}

TEST(VectorShapeTest, WrittenShapesReadBackUnchanged) {
    GPoint point = SomePoint();
    std::wstring text = Write(point);
    GPoint readPoint;
    // The extra Stop element proves that the shape consumed its own end tag and nothing after it.
    EXPECT_EQ(Read(readPoint, text + L"<Stop>end</Stop>"), kTagStop);
    ExpectSameMob(readPoint, point);
    EXPECT_EQ(Write(readPoint), text);

    GArrow arrow;
    // Assigns the GMob part only; the arrow's own fields keep their defaults until they are set
    // below.
    static_cast<GMob&>(arrow) = point;
    // A third has no finite decimal form, so the exact comparison below holds only if enough
    // digits are written.
    arrow.m_scaleFactor = 1.0 / 3.0;
    arrow.m_vectorDefined = true;
    text = Write(arrow);
    GArrow readArrow;
    Read(readArrow, text);
    ExpectSameMob(readArrow, arrow);
    EXPECT_EQ(readArrow.m_scaleFactor, arrow.m_scaleFactor);
    EXPECT_TRUE(readArrow.m_vectorDefined);
    // Writing again catches a lost field that the comparisons above do not look at.
    EXPECT_EQ(Write(readArrow), text);
}

TEST(VectorShapeTest, WritesEveryTagOnOneLineEach) {
    GArrow arrow;
    arrow.m_xComponentID = 101;
    arrow.m_yComponentID = 102;
    arrow.m_name = L"v<1>";
    arrow.m_fixedXValue = 1.5;
    arrow.m_scaleFactor = 2;
    // The first child follows the start tag on the same line. The scale factor's tag starts with
    // AnimateMeter, without the "d" of the others, and the reader expects the same spelling, so
    // changing it on one side would lose the value. In the name, < and > become &#60; and &#62;.
    EXPECT_EQ(Write(arrow),
              L"<AnimatedMeterArrow><AnimatedMeterComponents>101 102</AnimatedMeterComponents>\n"
              L"<AnimatedMeterColor>" +
                  ColorToString(arrow.m_color) +
                  L"</AnimatedMeterColor>\n"
                  L"<AnimatedMeterName>v&#60;1&#62;</AnimatedMeterName>\n"
                  L"<AnimatedMeterFixedXandY>1 1</AnimatedMeterFixedXandY>\n"
                  L"<AnimatedMeterXY>1.5 0</AnimatedMeterXY>\n"
                  L"<AnimatedMeterHidden>0</AnimatedMeterHidden>\n"
                  L"<AnimateMeterScaleFactor>2</AnimateMeterScaleFactor>\n"
                  L"<AnimatedMeterVectorDefined>0</AnimatedMeterVectorDefined>\n"
                  L"</AnimatedMeterArrow>\n");
}

TEST(VectorShapeTest, ElementContentsRead) {
    // Only 1 counts as true: "2 1" gives false and true, and an empty element clears both flags
    // although they start as true. A word that is no number reads as 0 and still uses up its
    // place, so "x 5" gives 0 and 5.
    const struct {
        const wchar_t* children;
        std::function<bool(const GArrow&)> holds;
    } cases[] = {
        {L"<AnimatedMeterFixedXandY>1 0</AnimatedMeterFixedXandY>",
         [](const GArrow& a) { return a.m_fixedX && !a.m_fixedY; }},
        {L"<AnimatedMeterFixedXandY> 2 1 </AnimatedMeterFixedXandY>",
         [](const GArrow& a) { return !a.m_fixedX && a.m_fixedY; }},
        {L"<AnimatedMeterFixedXandY></AnimatedMeterFixedXandY>",
         [](const GArrow& a) { return !a.m_fixedX && !a.m_fixedY; }},
        {L"<AnimatedMeterComponents> 7\t-3 </AnimatedMeterComponents>",
         [](const GArrow& a) { return a.m_xComponentID == 7 && a.m_yComponentID == -3; }},
        {L"<AnimatedMeterComponents>x 5</AnimatedMeterComponents>",
         [](const GArrow& a) { return a.m_xComponentID == 0 && a.m_yComponentID == 5; }},
        {L"<AnimatedMeterXY>2.5e3 -0.125</AnimatedMeterXY>",
         [](const GArrow& a) { return a.m_fixedXValue == 2500 && a.m_fixedYValue == -0.125; }},
        {L"<AnimatedMeterHidden>1 0</AnimatedMeterHidden>", [](const GArrow& a) { return a.m_hidden; }},
        {L"<AnimatedMeterHidden>true</AnimatedMeterHidden>", [](const GArrow& a) { return !a.m_hidden; }},
        // names written before names were escaped still read
        {L"<AnimatedMeterName>Fx & Fy</AnimatedMeterName>",
         [](const GArrow& a) { return a.m_name == L"Fx & Fy"; }},
        {L"<AnimatedMeterVectorDefined>1</AnimatedMeterVectorDefined>",
         [](const GArrow& a) { return a.m_vectorDefined; }},
        {L"<AnimateMeterScaleFactor> 0.5 </AnimateMeterScaleFactor>",
         [](const GArrow& a) { return a.m_scaleFactor == 0.5; }},
        // an element without the scale factor keeps the one the arrow had
        {L"<AnimatedMeterHidden>0</AnimatedMeterHidden>",
         [](const GArrow& a) { return a.m_scaleFactor == 4; }},
        // other elements, the Stop element among them, are dropped and the reading goes on
        {L"<Bogus>1</Bogus><Stop>x</Stop><Size>3</Size><AnimatedMeterName>n</AnimatedMeterName>",
         [](const GArrow& a) { return a.m_name == L"n"; }},
    };
    for (const auto& c : cases) {
        GArrow arrow;
        // Differs from the default 1.0, so the row without a scale factor can tell a kept value
        // from a reset one.
        arrow.m_scaleFactor = 4;
        // The tag after the element must be the next one read, whatever the children held.
        EXPECT_EQ(Read(arrow, std::wstring(L"<AnimatedMeterArrow>") + c.children +
                                  L"</AnimatedMeterArrow><AnimatedMeterPoint>"),
                  kTagAnimatedMeterPoint)
            << c.children;
        EXPECT_TRUE(c.holds(arrow)) << c.children;
    }

    // A point leaves the arrow's elements alone.
    GPoint point;
    Read(point, L"<AnimatedMeterPoint><AnimatedMeterVectorDefined>1</AnimatedMeterVectorDefined>"
                L"<AnimatedMeterName>p</AnimatedMeterName></AnimatedMeterPoint>");
    EXPECT_EQ(point.m_name, L"p");
}

TEST(VectorShapeTest, TruncatedElementsEndTheReading) {
    GPoint point;
    // Input that ends inside the name must end the loop over the children too; the text read so
    // far is kept.
    EXPECT_EQ(Read(point, L"<AnimatedMeterPoint><AnimatedMeterName>cut"), kTagEndOfFile);
    EXPECT_EQ(point.m_name, L"cut");
}

TEST(VectorShapeTest, RowsComeOnlyFromAColumnComponent) {
    // A live page object, so its ID does lead to something, only not to a column.
    GStdObject notAColumn(kTypePage, nullptr);
    const uint32_t id = notAColumn.GetID();
    const struct {
        bool fixedX, fixedY;
        uint32_t x, y;
    } cases[] = {
        {true, true, id, id},     // both fixed: no rows whatever the IDs name
        {false, true, 99999, id}, // an ID that names nothing
        {false, true, id, 0},     // an object that is no column
        {true, false, 0, id},
    };
    for (const auto& c : cases) {
        GPoint point;
        point.m_fixedX = c.fixedX;
        point.m_fixedY = c.fixedY;
        // Objects give unsigned IDs, while the shapes store signed ones.
        point.m_xComponentID = static_cast<int32_t>(c.x);
        point.m_yComponentID = static_cast<int32_t>(c.y);
        // -1 stands for no row count, unlike 0, which would be an empty column.
        EXPECT_EQ(point.GetNumberOfRows(), -1);
    }
}
