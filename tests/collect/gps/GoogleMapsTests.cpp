// The map-export settings: their document element (byte-identical round trip, flags, partial and
// unreadable children), renumbered columns and the per-point line values.
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GGoogleMaps.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "TestSupport.h"
#include "ValueColumn.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// NaN never compares equal, even to itself, so expected vectors that hold it go through
// ExpectSameValues and not a plain comparison.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The indent level is global and outlasts a single write. Starting from 0 makes the text depend on
// the settings alone, which the byte-for-byte comparisons need.
std::wstring Written(GGoogleMaps& maps) {
    gTagIndentLevel = 0;
    std::wostringstream out;
    maps.WriteToXKDXStream(out);
    return out.str();
}

// Reads a whole "GoogleMapsSettings" element as the brain hands it over after its start tag.
void Read(GGoogleMaps& maps, const std::wstring& element) {
    std::wistringstream in(element);
    GFileIO reader(in);
    // The start tag must be consumed first, because ReadFromFile begins at the children. A failed
    // assertion here leaves only this helper: the calling test runs on with the settings unread.
    ASSERT_EQ(reader.GetNextTag(), kTagGoogleMapsSettings);
    maps.ReadFromFile(reader);
}

// The children bring their own line ends; an empty string gives an element with no children.
std::wstring Element(const std::wstring& children) {
    return L"<GoogleMapsSettings>\n" + children + L"</GoogleMapsSettings>\n";
}

GColumn* AddColumn(GDataSet* set, const std::wstring& name, const std::vector<double>& values) {
    return AddValueColumn(set, name, values);
}

// The size check comes first and returns on a mismatch, so the loop never indexes past the shorter
// vector. NaN matches only NaN; other values may differ by a few units in the last place.
void ExpectSameValues(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << "value " << i;
        else
            EXPECT_DOUBLE_EQ(actual[i], expected[i]) << "value " << i;
    }
}

} // namespace

TEST(GoogleMapsSettings, TheElementRoundTripsByteIdenticalUnderTheStoredSpellings) {
    const std::string fixture = ReadTestFile(FixturePath("maps/settings_element.xml"));
    ASSERT_FALSE(fixture.empty());
    const std::wstring text = UTF8ToWideString(fixture);
    GGoogleMaps maps;
    Read(maps, text);
    const SGoogleMapsSettings& s = maps.GetSettings();
    EXPECT_EQ(s.m_latitudeColumnID, 12u);
    EXPECT_EQ(s.m_longitudeColumnID, 13u);
    EXPECT_FALSE(s.m_showMarkers);
    EXPECT_EQ(s.m_markerOptions, 2);
    // An ID this large does not fit in 16 bits, so a narrower type on the way in or out would show
    // here.
    EXPECT_EQ(s.m_valueColumnID, 4000000u);
    EXPECT_TRUE(s.m_openAnnotations);
    EXPECT_TRUE(s.m_drawLine);
    EXPECT_TRUE(s.m_singleColor);
    EXPECT_EQ(s.m_lineColor.red, 0xffff);
    EXPECT_EQ(s.m_lineColor.green, 0x8000);
    EXPECT_EQ(s.m_lineColor.blue, 0);
    EXPECT_EQ(s.m_lineColumnID, 15u);
    EXPECT_FALSE(s.m_autoScale);
    EXPECT_FALSE(s.m_smooth);
    // Exact equality is meant: 0.1 has no exact binary form, so the text must parse to the same
    // double as the literal. The minimum also lies above the maximum, which shows that reading
    // neither swaps nor rejects such a pair.
    EXPECT_EQ(s.m_minimum, 0.1);
    EXPECT_EQ(s.m_maximum, -2.5e-7);
    EXPECT_EQ(Written(maps), text);
    // The tag has a single "s" where its two words meet. Since the output equals this text, the
    // check pins that spelling in both, even if fixture and writer were changed together.
    EXPECT_NE(text.find(L"<GoogleMapsingleColor>"), std::wstring::npos);

    // The annotations stay in memory only.
    maps.GetSettings().m_annotations = {L"first", L"second"};
    EXPECT_EQ(Written(maps), text);
}

TEST(GoogleMapsSettings, AFlagIsTrueOnlyForTheNumberOne) {
    const struct {
        const wchar_t* text;
        bool flag;
    } cases[] = {{L"1", true}, {L"2", false}, {L"0", false}, {L"-1", false}, {L"yes", false}, {L"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GGoogleMaps maps;
        // Both flags start opposite to the expected result, so a child that was skipped would fail
        // the case. For "2" they start true and must become false; an empty text also clears them,
        // unlike a missing child.
        maps.GetSettings().m_drawLine = !c.flag;
        maps.GetSettings().m_smooth = !c.flag;
        Read(maps, Element(std::wstring(L"<GoogleMapsDrawLine>") + c.text + L"</GoogleMapsDrawLine>\n" +
                           L"<GoogleMapsDrawLineSmooth>" + c.text + L"</GoogleMapsDrawLineSmooth>\n"));
        EXPECT_EQ(maps.GetSettings().m_drawLine, c.flag);
        EXPECT_EQ(maps.GetSettings().m_smooth, c.flag);
    }
}

TEST(GoogleMapsSettings, AnElementChangesOnlyTheFieldsItHoldsAndUnreadableTextsFallBack) {
    GGoogleMaps maps;
    // A reference into the live settings, so the checks below see what each Read changed.
    SGoogleMapsSettings& s = maps.GetSettings();
    s.m_latitudeColumnID = 5;
    s.m_longitudeColumnID = 6;
    s.m_lineColumnID = 7;
    s.m_maximum = 3.0;
    // Children in another order, an unknown child between them, unreadable numbers.
    Read(maps, Element(L"<GoogleMapsDrawLineMin>many</GoogleMapsDrawLineMin>\n"
                       L"<ID>9</ID>\n"
                       L"<GoogleMapsLongitudeColumnID>north</GoogleMapsLongitudeColumnID>\n"
                       L"<GoogleMapsMarkerOptions>1</GoogleMapsMarkerOptions>\n"));
    EXPECT_EQ(s.m_latitudeColumnID, 5u);
    // Unreadable text does not keep the old 6: a column ID falls back to 0, and a limit such as
    // the minimum to NaN. The fields without a child keep their 5, 7 and 3.0.
    EXPECT_EQ(s.m_longitudeColumnID, 0u);
    EXPECT_EQ(s.m_lineColumnID, 7u);
    EXPECT_TRUE(std::isnan(s.m_minimum));
    EXPECT_EQ(s.m_maximum, 3.0);
    // This child follows the unknown one, so reading it proves that the unknown child was passed
    // over whole and did not end the element.
    EXPECT_EQ(s.m_markerOptions, 1);
    EXPECT_TRUE(s.m_showMarkers) << "untouched";

    // An empty element, as older documents hold it, changes nothing.
    const SGoogleMapsSettings before = s;
    Read(maps, L"<GoogleMapsSettings></GoogleMapsSettings>\n");
    EXPECT_EQ(s.m_longitudeColumnID, before.m_longitudeColumnID);
    EXPECT_EQ(s.m_markerOptions, before.m_markerOptions);
}

TEST(GoogleMapsSettings, RenumberedColumnsMoveEveryIDThatNamedThem) {
    GGoogleMaps maps;
    SGoogleMapsSettings& s = maps.GetSettings();
    s.m_latitudeColumnID = 20;
    s.m_longitudeColumnID = 21;
    s.m_valueColumnID = 22;
    // The line shares the latitude's column on purpose: a remap that stopped at its first match
    // would leave this 20 behind.
    s.m_lineColumnID = 20;
    // No field names 99, so nothing may change, and 100 must not appear anywhere.
    maps.RemapColumnIDs(99, 100);
    EXPECT_EQ(std::vector<uint32_t>(
                  {s.m_latitudeColumnID, s.m_longitudeColumnID, s.m_valueColumnID, s.m_lineColumnID}),
              std::vector<uint32_t>({20, 21, 22, 20}));
    maps.RemapColumnIDs(20, 30);
    EXPECT_EQ(std::vector<uint32_t>(
                  {s.m_latitudeColumnID, s.m_longitudeColumnID, s.m_valueColumnID, s.m_lineColumnID}),
              std::vector<uint32_t>({30, 21, 22, 30}));

    // The brain's ID-change message reaches its settings the same way.
    TestApplication app;
    GKDXBrain brain(&app);
    brain.GetGoogleMaps().m_settings.m_latitudeColumnID = 40;
    brain.GetGoogleMaps().m_settings.m_lineColumnID = 40;
    brain.GetGoogleMaps().m_settings.m_valueColumnID = 41;
    // The pair holds the old ID, then the new one. The checks follow the call directly, so the
    // change has to happen within Message and not through a queued delivery.
    ObjectIDPair pair(40, 50);
    brain.Message(kMsgReplaceListenerID, &pair);
    EXPECT_EQ(brain.GetGoogleMaps().m_settings.m_latitudeColumnID, 50u);
    EXPECT_EQ(brain.GetGoogleMaps().m_settings.m_lineColumnID, 50u);
    EXPECT_EQ(brain.GetGoogleMaps().m_settings.m_valueColumnID, 41u);
}

// Six rows with one invalid point give five values. In the second case the 3 stands in the dropped
// row 2, so it is neither output nor remembered: rows 3 and 4 repeat the 1 from row 0.
TEST(GoogleMapsLineValues, OneValuePerValidPointRepeatingTheLastReadableOne) {
    TestApplication app;
    GDataSet* set = app.GetDataWorld()->CreateDataSet(L"Run 1");
    // Row 2 has no longitude: not a point.
    GColumn* latitude = AddColumn(set, L"Lat", {45, 45.1, 45.2, 45.3, 45.4, 45.5});
    GColumn* longitude = AddColumn(set, L"Long", {6, 6.1, kNaN, 6.3, 6.4, 6.5});
    const struct {
        const char* what;
        std::vector<double> line;
        std::vector<double> expected;
    } cases[] = {
        {"every cell readable", {1, 2, 3, 4, 5, 6}, {1, 2, 4, 5, 6}},
        {"empty cells repeat the value before", {1, kNaN, 3, kNaN, kNaN, 6}, {1, 1, 1, 1, 6}},
        {"NaN until the first readable value", {kNaN, kNaN, 3, kNaN, 5, 6}, {kNaN, kNaN, kNaN, 5, 6}},
        {"a shorter column repeats its last value", {1, 2}, {1, 2, 2, 2, 2}},
        {"an empty column gives NaN throughout", {}, {kNaN, kNaN, kNaN, kNaN, kNaN}},
    };
    int32_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GColumn* line = AddColumn(set, L"Line " + std::to_wstring(++n), c.line);
        // The leftover 99 checks that the call replaces the vector's contents; appending would
        // give six values.
        std::vector<double> values{99};
        GGoogleMaps::GetDrawLineVector(latitude->GetID(), longitude->GetID(), line->GetID(), false, &values);
        ExpectSameValues(values, c.expected);
    }
}

TEST(GoogleMapsLineValues, SmoothingTakesTheWholeVectorAndNoPointGivesNothing) {
    TestApplication app;
    GDataSet* set = app.GetDataWorld()->CreateDataSet(L"Run 1");
    // The NaN latitude drops row 2, so its line value 9 must stay out of the smoothing: (2 + 5) /
    // 2 = 3.5 for both points.
    GColumn* latitude = AddColumn(set, L"Lat", {45, 45.1, kNaN});
    GColumn* longitude = AddColumn(set, L"Long", {6, 6.1, 6.2});
    GColumn* line = AddColumn(set, L"Line", {2, 5, 9});
    GColumn* none = AddColumn(set, L"None", {kNaN, kNaN, kNaN});

    // Two points smoothed: both become their mean.
    std::vector<double> values;
    GGoogleMaps::GetDrawLineVector(latitude->GetID(), longitude->GetID(), line->GetID(), true, &values);
    ExpectSameValues(values, {3.5, 3.5});

    // Five points smoothed over a window of three: each value a weighted mean of its neighbours.
    latitude->SetValue(2, 45.2);
    for (double v : {46.0, 46.1}) {
        latitude->AppendValue(v);
        longitude->AppendValue(v - 40);
    }
    line->AppendValue(9);
    line->AppendValue(9);
    app.Host().smoothingPoints = 3;
    GGoogleMaps::GetDrawLineVector(latitude->GetID(), longitude->GetID(), line->GetID(), true, &values);
    ASSERT_EQ(values.size(), 5u);
    // The window around this point holds 2, 5 and 9. The bounds accept any positive weights, so
    // the test does not depend on the exact weighting.
    EXPECT_GT(values[1], 2.0);
    EXPECT_LT(values[1], 9.0);
    // At the end of the line the values in reach are all 9, so their weighted mean stays 9 however
    // the window is cut off there.
    EXPECT_DOUBLE_EQ(values[4], 9.0);

    // No valid point: empty, smoothing or not.
    for (bool smooth : {false, true}) {
        // The vector is filled again on each pass, so an early return that left old contents in
        // place would fail.
        values = {1.0};
        GGoogleMaps::GetDrawLineVector(none->GetID(), longitude->GetID(), line->GetID(), smooth, &values);
        EXPECT_TRUE(values.empty()) << smooth;
    }
}
