// The statistics, integral, interpolation, peak and examine boxes: their numbers against numpy, their
// lines, their edge cases, their options edits and their elements written, read and written again.
#include "analysis/AnalysisTestSupport.h"
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "data/SColumnOptions.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperGCPeakIntegralSummary.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStTextPen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ReadInto(GraphWorld& world, const std::wstring& text) {
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    ASSERT_EQ(reader.GetNextTag(), kTagPage);
    world.Page().Page()->ReadFromFile(reader);
    ApplyObjectIDRemapping();
}

std::wstring WriteOf(GraphWorld& world) {
    std::wostringstream out;
    world.Page().Page()->WriteToXKDXStream(out);
    return out.str();
}

std::vector<std::wstring> Split(const std::wstring& line, wchar_t sep) {
    std::vector<std::wstring> parts;
    std::wstringstream in(line);
    std::wstring part;
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

std::vector<std::string> FixtureLines(const std::string& name) {
    std::istringstream in(ReadTestFile(FixturePath("graph/" + name)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

// ---- Statistics ----

TEST(StatisticsBoxTest, MatchesNumpyWithStruckBlankAndFirstExtremes) {
    const std::vector<std::string> lines = FixtureLines("statistics_rows.txt");
    std::istringstream head(lines.front());
    std::string word;
    double expect[7] = {};
    size_t n = 0;
    head >> word;
    for (double& v : expect)
        head >> v;
    head >> n;
    std::vector<double> xs, ys;
    std::vector<uint32_t> struck;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::istringstream row(lines[i]);
        std::string kind;
        double a = 0, b = 0;
        row >> kind >> a >> b;
        xs.push_back(kind == "blankx" ? kNaN : a);
        ys.push_back(kind == "blanky" ? kNaN : b);
        if (kind == "struck")
            struck.push_back(static_cast<uint32_t>(i - 1));
    }
    AnalysisWorld w(xs, ys);
    for (uint32_t row : struck)
        w.y->StrikeThroughOrRestoreRows(row, row, true, false);
    auto* box = w.Add<GUIHelperDataStatistics>(0.0, 0.0, true);

    std::vector<GRealPoint> points;
    w.world.Data()->GetValidPointsInRange(&points, w.x->GetID(), w.y->GetID(), kNaN, kNaN, 0);
    const SStatisticsSummary s = ComputeStatistics(points);
    EXPECT_EQ(s.m_count, n);
    EXPECT_EQ(s.m_min, expect[0]);
    EXPECT_EQ(s.m_minX, expect[1]);
    EXPECT_EQ(s.m_max, expect[2]);
    EXPECT_EQ(s.m_maxX, expect[3]);
    EXPECT_NEAR(s.m_mean, expect[4], 1e-14);
    EXPECT_EQ(s.m_median, expect[5]);
    EXPECT_NEAR(s.m_stdDev, expect[6], 1e-13);

    // The box shows the same, four lines, with the count and the first maximum's X.
    ASSERT_EQ(box->mContentLines.size(), 4u);
    EXPECT_NE(box->mContentLines[0].find(L"Statistics for: "), std::wstring::npos);
    EXPECT_NE(box->mContentLines[3].find(L"count: " + std::to_wstring(n)), std::wstring::npos);
    EXPECT_NE(box->mContentLines[1].find(L"max: 9.500 at 4.804"), std::wstring::npos)
        << box->mContentLines[1];
    // The screen reader hears each statistic as its own item.
    const std::wstring spoken = box->GetJAWSText();
    for (const wchar_t* item : {L"|min: ", L"|max: ", L"|mean: ", L"|median: ", L"|std dev: ", L"|count: "})
        EXPECT_NE(spoken.find(item), std::wstring::npos) << item;
}

TEST(StatisticsBoxTest, SmallRangesAndTextX) {
    struct Case {
        std::vector<double> ys;
        SStatisticsSummary expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{3.0}, {1, 3.0, 1.0, 3.0, 1.0, 3.0, 3.0, 0.0}},
        {{1.0, 4.0}, {2, 1.0, 1.0, 4.0, 2.0, 2.5, 2.5, 3.0 / std::sqrt(2.0)}},
        {{2.0, 5.0, 5.0, 2.0}, {4, 2.0, 1.0, 5.0, 2.0, 3.5, 3.5, std::sqrt(3.0)}},
    };
    for (const Case& c : cases) {
        std::vector<GRealPoint> points;
        for (size_t i = 0; i < c.ys.size(); ++i)
            points.emplace_back(static_cast<double>(i + 1), c.ys[i]);
        const SStatisticsSummary s = ComputeStatistics(points);
        EXPECT_EQ(s.m_count, c.expected.m_count);
        EXPECT_EQ(s.m_minX, c.expected.m_minX);
        EXPECT_EQ(s.m_maxX, c.expected.m_maxX);
        EXPECT_DOUBLE_EQ(s.m_mean, c.expected.m_mean);
        EXPECT_DOUBLE_EQ(s.m_median, c.expected.m_median);
        EXPECT_DOUBLE_EQ(s.m_stdDev, c.expected.m_stdDev);
    }

    // A range that takes no point: the title and the need-more-points line.
    AnalysisWorld w({0, 1, 2, 3}, {5, 6, 7, 8});
    auto* empty = w.Add<GUIHelperDataStatistics>(10.0, 20.0);
    ASSERT_EQ(empty->mContentLines.size(), 2u);
    EXPECT_NE(empty->mContentLines[1].find(L"No points"), std::wstring::npos);

    // A text X column: the extremes are located by the text of their rows.
    GColumn* names = new GColumn(w.run);
    names->SetName(L"Sample", false);
    for (const wchar_t* text : {L"alpha", L"beta", L"gamma", L"delta"})
        names->AppendText(text);
    names->SetDataType(kColumnText);
    w.run->InsertObject(names);
    w.graph->SetXColumn(names->GetID(), true);
    auto* located = w.Add<GUIHelperDataStatistics>(0.0, 0.0, true);
    ASSERT_EQ(located->mContentLines.size(), 4u);
    EXPECT_NE(located->mContentLines[1].find(L"at alpha"), std::wstring::npos) << located->mContentLines[1];
    EXPECT_NE(located->mContentLines[1].find(L"at delta"), std::wstring::npos) << located->mContentLines[1];
}

// ---- Integral ----

TEST(IntegralBoxTest, TrapezoidAreasAndInterpolatedEnds) {
    struct Case {
        const char* what;
        std::vector<double> xs, ys;
        double from, to;
        bool entire;
        double area;
    };
    const Case cases[] = {
        {"y = x on [0, 2]", {0, 1, 2, 3}, {0, 1, 2, 3}, 0.0, 2.0, false, 2.0},
        {"y = 1 on [0, 3]", {0, 1, 2, 3}, {1, 1, 1, 1}, 3.0, 0.0, false, 3.0},
        {"ends between rows", {0, 1, 2, 3}, {0, 1, 2, 3}, 0.5, 1.5, false, 1.0},
        {"below zero", {0, 1, 2}, {-1, -1, -1}, 0.0, 2.0, false, -2.0},
        {"falling X: taken in order of X", {3, 2, 1, 0}, {3, 2, 1, 0}, 0.0, 2.0, false, 2.0},
        {"entire range", {0, 1, 2, 3}, {0, 1, 2, 3}, 1.0, 2.0, true, 4.5},
        {"between two rows", {0, 1, 2}, {5, 5, 5}, 0.2, 0.8, false, 3.0},
        {"no points", {0, 1}, {5, 5}, 4.0, 6.0, false, 0.0},
    };
    for (const Case& c : cases) {
        AnalysisWorld w(c.xs, c.ys);
        auto* box = w.Add<GUIHelperDataIntegral>(c.from, c.to, c.entire);
        EXPECT_NEAR(box->GetArea(), c.area, 1e-12) << c.what;
    }

    // A struck row leaves one trapezoid joining its neighbours; the outline closes along y = 0.
    AnalysisWorld w({0, 1, 2}, {0, 10, 2});
    w.y->StrikeThroughOrRestoreRows(1, 1, true, false);
    auto* box = w.Add<GUIHelperDataIntegral>(0.0, 0.0, true);
    EXPECT_DOUBLE_EQ(box->GetArea(), 2.0);
    const std::vector<GRealPoint>& outline = box->GetShadedOutline();
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline.front().y, 0.0);
    EXPECT_EQ(outline.back().y, 0.0);
    ASSERT_EQ(box->mContentLines.size(), 2u);
    EXPECT_EQ(box->mContentLines[1], L"integral: 2.000 m*s");
}

// ---- Interpolation calculator ----

// y = x² - 1 whatever its coefficients.
class ParabolaModel : public GFunctionModel {
public:
    using GFunctionModel::GFunctionModel;
    double CalculateValue(double x) const override { return x * x - 1.0; }
};

TEST(InterpCalcBoxTest, XFromYFindsTheFirstCrossingAndEndsOnEveryRange) {
    AnalysisWorld w({-2, -1, 0, 1, 2}, {3, 0, -1, 0, 3});
    GDataSet* fits = GetOrCreateCurveFitDataSet(); // where a fit box looks for its model
    auto* model = new ParabolaModel(fits);
    fits->InsertObject(model);
    auto* fit = w.Add<GUIHelperDataCurveFit>(-2.0, 2.0);
    fit->mFunctionModelID = model->GetID();
    const uint32_t fitID = fit->GetID();

    struct Case {
        const char* what;
        double y, from, to, expected;
    };
    const Case cases[] = {
        {"two crossings: the one nearest the start", 0.0, -2.0, 2.0, -1.0},
        {"from the other end", 0.0, 2.0, -2.0, kNaN}, // reversed: the scan never starts
        {"outside every step", -5.0, -2.0, 2.0, kNaN},
        {"zero width", 5.0, 1.0, 1.0, kNaN},
        {"zero width at the crossing", 0.0, -1.0, -1.0, -1.0},
        {"NaN range", 0.0, kNaN, 2.0, kNaN},
    };
    for (const Case& c : cases) {
        std::wstring text = L"{NAME}: {VALUE} {UNITS}";
        const double x = CalculateXFromYFunctionModel(&text, w.y->GetID(), fitID, w.graph, c.y, c.from, c.to);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(x)) << c.what << " " << x;
            EXPECT_EQ(text, L"No value in the range") << c.what;
        } else {
            EXPECT_NEAR(x, c.expected, 1e-9) << c.what;
        }
    }
    // Y from X: inside the range the model's value, outside it the bad-value line; no fit, no text.
    std::wstring text = L"{VALUE}";
    EXPECT_DOUBLE_EQ(CalculateYFromXFunctionModel(&text, w.y->GetID(), fitID, w.graph, 0.5, -2, 2), -0.75);
    EXPECT_TRUE(std::isnan(CalculateYFromXFunctionModel(&text, w.y->GetID(), fitID, w.graph, 3.0, -2, 2)));
    EXPECT_EQ(text, L"No value in the range");
    EXPECT_TRUE(std::isnan(CalculateYFromXFunctionModel(&text, w.y->GetID(), 0, w.graph, 0.5, -2, 2)));
    EXPECT_TRUE(text.empty());

    // The box: four lines, the computed X kept; without its fit the invalid line.
    auto* calc = w.Add<GUIHelperDataInterpCalc>(-2.0, 2.0);
    SGUIHelperDataInterpCalcDlgOptions record = calc->GetSGUIHelperDataInterpCalcDlgOptions();
    record.m_curveFitHelperID = static_cast<int32_t>(fitID);
    record.m_yValue = 3.0;
    calc->SetSGUIHelperDataInterpCalcDlgOptions(record);
    calc->UpdateCalculation();
    ASSERT_EQ(calc->mContentLines.size(), 4u);
    EXPECT_NEAR(calc->mXValue, -2.0, 1e-9);
    EXPECT_EQ(calc->mContentLines[2], w.y->GetFullNameForDisplay() + L": 3 m");
    calc->mCurveFitHelperID = 0;
    calc->UpdateCalculation();
    EXPECT_EQ(calc->mContentLines, std::vector<std::wstring>{L"The curve fit is no longer available"});
}

// A calculator read back, as Redo and opening a document read it, is the one written although the
// document keeps no mode: given its X it keeps that X, given its Y it keeps the X it found.
TEST(InterpCalcBoxTest, ReadBackKeepsTheValueGivenItsLinesAndItsElement) {
    struct Case {
        const char* what;
        bool xGiven;
        double y, x; // as the options window leaves them, the computed value as it was shown
    };
    const Case cases[] = {
        {"X given, no Y in the range", true, kNaN, 3.0},
        {"X given, its Y found", true, -0.51, 0.7},
        {"Y given", false, 0.5, kNaN},
    };
    for (const Case& c : cases) {
        AnalysisWorld w({0, 1, 2}, {-1, 0, 3});
        GDataSet* fits = GetOrCreateCurveFitDataSet();
        auto* model = new ParabolaModel(fits);
        fits->InsertObject(model);
        auto* fit = w.Add<GUIHelperDataCurveFit>(0.0, 2.0);
        fit->mFunctionModelID = model->GetID();
        auto* calc = w.Add<GUIHelperDataInterpCalc>(0.0, 2.0);
        SGUIHelperDataInterpCalcDlgOptions record = calc->GetSGUIHelperDataInterpCalcDlgOptions();
        record.m_curveFitHelperID = static_cast<int32_t>(fit->GetID());
        record.m_yValue = c.y;
        record.m_xValue = c.x;
        record.m_computeXFromY = !c.xGiven;
        calc->SetSGUIHelperDataInterpCalcDlgOptions(record);
        calc->UpdateCalculation();
        ASSERT_EQ(calc->mContentLines.size(), 4u) << c.what;
        const std::vector<std::wstring> lines = calc->mContentLines;
        const std::wstring written = w.Write();

        w.ReadBack(written);
        const auto calcs = w.All<GUIHelperDataInterpCalc>();
        ASSERT_EQ(calcs.size(), 1u);
        calcs[0]->Message(kMsgObjectRead, nullptr); // as its fit, computed again, tells it
        EXPECT_EQ(calcs[0]->mContentLines, lines) << c.what;
        EXPECT_EQ(w.Write(), written) << c.what;
    }
}

// ---- Peaks and their summary ----

struct PeakFixture {
    struct Peak {
        int number;
        std::wstring name;
        double lo, hi;
        int left, right;
        double area, percent, retention;
    };
    PeakFixture() {
        for (const std::string& line : FixtureLines("chromatogram.txt")) {
            std::istringstream in(line);
            if (line.rfind("peak", 0) == 0) {
                std::string word, name;
                Peak p;
                in >> word >> p.number >> name >> p.lo >> p.hi >> p.left >> p.right >> p.area >> p.percent >>
                    p.retention;
                p.name.assign(name.begin(), name.end());
                peaks.push_back(p);
            } else {
                double a = 0, b = 0;
                in >> a >> b;
                xs.push_back(a);
                ys.push_back(b);
            }
        }
    }
    std::vector<Peak> peaks;
    std::vector<double> xs, ys;
};

// The fixture's peaks on their graph, with the summary table listing them.
struct PeakWorld {
    PeakWorld() : w(data.xs, data.ys, L"min", L"mV") {
        for (const PeakFixture::Peak& p : data.peaks) {
            auto* box = w.Add<GUIHelperDataGCPeakIntegral>(p.lo, p.hi);
            box->mPeakNumber = static_cast<uint16_t>(p.number);
            box->mCompoundName = p.name;
            boxes.push_back(box);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->mGroupLeftmostID = static_cast<int32_t>(boxes[data.peaks[i].left]->GetID());
            boxes[i]->mGroupRightmostID = static_cast<int32_t>(boxes[data.peaks[i].right]->GetID());
            boxes[i]->UpdateCalculation();
        }
        summary = new GUIHelperGCPeakIntegralSummary(w.world.Page().Page());
        w.world.Page().Page()->InsertObject(summary);
        w.graph->AddSubordinateObject(summary);
        std::vector<uint32_t> ids;
        for (auto* box : boxes)
            ids.push_back(box->GetID());
        summary->SetPeakIntegralIDs(ids);
    }
    PeakFixture data;
    AnalysisWorld w;
    std::vector<GUIHelperDataGCPeakIntegral*> boxes;
    GUIHelperGCPeakIntegralSummary* summary = nullptr;
};

TEST(PeakBoxTest, AreasAndPercentagesMatchTheFixtureWithABaselineBelowZero) {
    PeakWorld p;
    for (size_t i = 0; i < p.boxes.size(); ++i) {
        const PeakFixture::Peak& expected = p.data.peaks[i];
        EXPECT_NEAR(p.boxes[i]->GetArea(), expected.area, 1e-9) << expected.number;
        EXPECT_NEAR(p.boxes[i]->GetPeakPoint().x, expected.retention, 1e-12) << expected.number;
        EXPECT_TRUE(p.boxes[i]->IsLocked());
        EXPECT_EQ(p.boxes[i]->mContentLines, std::vector<std::wstring>{std::to_wstring(expected.number)});
    }
    EXPECT_LT(p.boxes[2]->GetBaselineIntercept() + p.boxes[2]->GetBaselineSlope() * 7.5, 0.0);
    // The shaded outline of a peak closes along its baseline, not along y = 0.
    const std::vector<GRealPoint>& outline = p.boxes[2]->GetShadedOutline();
    EXPECT_NEAR(outline.front().y, p.boxes[2]->GetBaselineSlope() * 6.0 + p.boxes[2]->GetBaselineIntercept(),
                1e-12);

    const std::vector<std::wstring>& lines = p.summary->mContentLines;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], L"Peaks of " + p.w.y->GetFullName());
    for (size_t i = 0; i < p.boxes.size(); ++i) {
        const std::vector<std::wstring> cells = Split(lines[i + 2], L'\t');
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_EQ(cells[1], p.data.peaks[i].name);
        EXPECT_NEAR(std::stod(cells[3]), p.data.peaks[i].area, 0.005);
        EXPECT_NEAR(std::stod(cells[4]), p.data.peaks[i].percent, 0.005);
    }
}

TEST(PeakBoxTest, SummaryEdgeCasesRemappingAndDeletion) {
    PeakWorld p;
    // A group end that names nothing leaves the box its own end.
    p.boxes[2]->mGroupLeftmostID = 99999;
    EXPECT_EQ(p.boxes[2]->GetGroupLeftmost(), p.boxes[2]);
    // A remapped peak keeps its row.
    const uint32_t old = p.boxes[0]->GetID();
    ObjectIDPair pair{old, 4242};
    p.summary->Message(kMsgReplaceListenerID, &pair);
    EXPECT_EQ(p.summary->GetPeakIntegralIDs().front(), 4242u);
    // An ID naming no peak leaves the total; a first ID naming nothing empties the table.
    p.summary->RebuildContent();
    ASSERT_EQ(p.summary->mContentLines.empty(), true);
    p.summary->SetPeakIntegralIDs({p.boxes[1]->GetID(), 4242u});
    ASSERT_EQ(p.summary->mContentLines.size(), 3u);
    EXPECT_EQ(Split(p.summary->mContentLines[2], L'\t')[4], L"100.00");
    // Deleting an untagged table deletes its peaks through the application.
    auto& app = p.w.world.Page().App();
    const int before = app.Count(kMsgPageDeleteObject);
    p.summary->Message(kMsgAboutToDelete, nullptr);
    EXPECT_EQ(app.Count(kMsgPageDeleteObject), before + 2);
    EXPECT_TRUE(p.summary->GetPeakIntegralIDs().empty());
}

// ---- Examine readout ----

namespace {

// The graph's examine and tangent readout turned on: its one box.
GUIHelperPointsTangent* ExamineBoxOf(AnalysisWorld& w) {
    w.graph->mShowPoints = true;
    w.graph->mShowTangent = true;
    w.graph->CreateOrDestroyPointsTangent();
    std::vector<GUIObject*> boxes = w.graph->GetSubordinateObjects(kTypePageHelperPointsTangent);
    return boxes.size() == 1u ? dynamic_cast<GUIHelperPointsTangent*>(boxes[0]) : nullptr;
}

} // namespace

TEST(ExamineBoxTest, PlacementAndLinesBeforeAndAfterAnExamine) {
    AnalysisWorld w({0, 1, 2}, {0, 10, 20});
    GUIHelperPointsTangent* box = ExamineBoxOf(w);
    ASSERT_NE(box, nullptr);
    const GRect graph = w.graph->GetXBounds();
    EXPECT_DOUBLE_EQ(box->GetXBounds().left, graph.left + 1.5);
    EXPECT_DOUBLE_EQ(box->GetXBounds().top, graph.top + 0.25);
    // Nothing examined yet: one X line and one Y line, in their columns' colours.
    ASSERT_EQ(box->mContentLines.size(), 2u);
    EXPECT_EQ(box->mLineColors.size(), 2u);
    w.graph->SetExaminePosition(GRealPoint(1.0, 10.0));
    ASSERT_EQ(box->mContentLines.size(), 2u);
    EXPECT_NE(box->mContentLines[1].find(L"slope: "), std::wstring::npos) << box->mContentLines[1];
    EXPECT_EQ(box->mExaminedValues, std::vector<double>{10.0});
    // Interpolating at an X outside the data: no value, and the X shows "--" for NaN.
    w.graph->mInterpolate = true;
    box->RebuildPointTangentStrings(kNaN);
    EXPECT_NE(box->mContentLines[0].find(L": --"), std::wstring::npos) << box->mContentLines[0];
    EXPECT_NE(box->mContentLines[1].find(L"slope: no value"), std::wstring::npos) << box->mContentLines[1];
    // With a title the box sits lower.
    w.graph->mTitle = L"Motion";
    box->SetInitialBounds();
    EXPECT_DOUBLE_EQ(box->GetXBounds().top, graph.top + 0.4);
}

// A box built before its graph has examined its traces (a document just opened, the pointer not yet
// over the graph) shows the point an examine at its x finds, not zeros.
TEST(ExamineBoxTest, BeforeAnyExamineTheBoxShowsThePointAtItsX) {
    AnalysisWorld w({1, 2, 3}, {5, 10, 20});
    GUIHelperPointsTangent* box = ExamineBoxOf(w);
    ASSERT_NE(box, nullptr);
    box->RebuildPointTangentStrings(0.0);
    EXPECT_EQ(box->mExaminedValues, std::vector<double>{5.0});
    ASSERT_EQ(box->mContentLines.size(), 2u);
    EXPECT_EQ(box->mContentLines[0].find(L": 0"), std::wstring::npos) << box->mContentLines[0];
}

// The readout after "slope: " is a number or the text of no value, never nothing, and never a cell's
// text: over texts (whose rows plot at their place, in a column of texts or in a number column that
// holds only typed texts, as Y or as X), a trace of one valid point, before any examine and off the
// data, examined and interpolated. A point of texts shows its text, never its place.
TEST(ExamineBoxTest, TheSlopeReadsANumberOrNoValueInEveryState) {
    const std::vector<double> up{1, 2, 3, 4}, one{kNaN, 5.0, kNaN}, none{};
    enum class ETexts { kNone, kTextColumn, kTypedY, kTypedX };
    const struct {
        const char* what;
        std::vector<double> xs;
        std::vector<double> ys;
        ETexts texts; // the texts "a" to "d" put into the Y (or X) column instead of its numbers
        bool interpolate;
        double examined; // NaN: no examine, the box built at x 0
        const wchar_t* slope;
        const wchar_t* shown; // the value the point's Y (or for texts of X, X) line shows; null: unchecked
    } cases[] = {
        {"texts, examined", up, none, ETexts::kTextColumn, false, 2.0, L"no value", L"b"},
        {"texts, interpolated", up, none, ETexts::kTextColumn, true, 2.4, L"no value", L"b"},
        {"texts falling (a slope naming no row)",
         {4, 3, 2, 1},
         none,
         ETexts::kTextColumn,
         false,
         2.0,
         L"no value",
         L"c"},
        {"texts, before an examine", up, none, ETexts::kTextColumn, false, kNaN, L"no value", nullptr},
        {"number column holding typed texts, examined", up, none, ETexts::kTypedY, false, 2.0, L"no value",
         L"b"},
        {"number column holding typed texts, interpolated", up, none, ETexts::kTypedY, true, 2.4, L"no value",
         L"b"},
        {"number column holding typed texts, before an examine", up, none, ETexts::kTypedY, false, kNaN,
         L"no value", nullptr},
        {"X a number column holding typed texts",
         none,
         {4, 5, 6, 7},
         ETexts::kTypedX,
         false,
         2.0,
         L"no value",
         L"b"},
        {"one valid point", {1, 2, 3}, one, ETexts::kNone, false, 2.0, L"no value", nullptr},
        {"one valid point, interpolated", {1, 2, 3}, one, ETexts::kNone, true, 2.0, L"no value", nullptr},
        {"before an examine, off the data",
         up,
         {4, 5, 6, 7},
         ETexts::kNone,
         true,
         kNaN,
         L"no value",
         nullptr},
        {"no rows", none, none, ETexts::kNone, false, kNaN, L"no value", nullptr},
        {"a straight line", up, {4, 5, 6, 7}, ETexts::kNone, false, 2.0, L"1", L"5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisWorld w(c.xs, c.ys);
        GColumn* texts = c.texts == ETexts::kTypedX ? w.x : w.y;
        if (c.texts == ETexts::kTextColumn)
            texts->SetDataType(kColumnText);
        uint32_t row = 0;
        for (const wchar_t* text : {L"a", L"b", L"c", L"d"}) {
            if (c.texts == ETexts::kTextColumn)
                texts->AppendText(text);
            else if (c.texts != ETexts::kNone)
                EXPECT_FALSE(texts->SetCellFromTypedText(row++, text).empty()); // "kept as text"
        }
        w.graph->mInterpolate = c.interpolate;
        GUIHelperPointsTangent* box = ExamineBoxOf(w);
        ASSERT_NE(box, nullptr);
        if (std::isnan(c.examined))
            box->RebuildPointTangentStrings(0.0);
        else
            w.graph->SetExaminePosition(GRealPoint(c.examined, 1.0));
        ASSERT_EQ(box->mContentLines.size(), 2u);
        const std::wstring& line = box->mContentLines[1];
        const size_t at = line.find(L"slope: ");
        ASSERT_NE(at, std::wstring::npos) << testing::PrintToString(line);
        EXPECT_EQ(line.substr(at + 7, line.find(L" m/s") - at - 7), c.slope) << testing::PrintToString(line);
        EXPECT_EQ(box->mContentLines[0].find(L":  "), std::wstring::npos)
            << testing::PrintToString(box->mContentLines[0]);
        // Nor is a tangent drawn at a point of texts.
        if (c.texts != ETexts::kNone)
            EXPECT_TRUE(w.graph->mTangentData.empty());
        if (c.shown != nullptr) {
            const std::wstring& shownLine = box->mContentLines[c.texts == ETexts::kTypedX ? 0 : 1];
            const size_t from = shownLine.find(L": ") + 2;
            EXPECT_EQ(shownLine.substr(from, shownLine.find(L' ', from) - from), c.shown)
                << testing::PrintToString(shownLine);
        }
    }
}

// An analysis box of every kind its graph adds, each added to the graph as the graph's commands add it.
struct SBox {
    const char* what;
    int32_t type; // the box's object type
    std::function<void(AnalysisWorld&)> add;
};

std::vector<SBox> AnalysisBoxKinds() {
    const auto readout = [](bool points, bool tangent, bool interpolate) {
        return [=](AnalysisWorld& w) {
            w.graph->mShowPoints = points;
            w.graph->mShowTangent = tangent;
            w.graph->CreateOrDestroyPointsTangent();
            if (interpolate)
                w.graph->Message(kMsgGraphInterpolateOn, nullptr);
            // The mouse over the graph at x = 1.5: the box's lines at that position.
            GRealPoint point(1.5, 0.0);
            w.graph->SetExaminePosition(point);
            for (GUIObject* box : w.graph->GetSubordinateObjects(kTypePageHelperPointsTangent))
                box->Message(kMsgExamineRebuild, &point);
        };
    };
    return {
        {"examine", kTypePageHelperPointsTangent, readout(true, false, false)},
        {"tangent", kTypePageHelperPointsTangent, readout(false, true, false)},
        {"interpolation", kTypePageHelperPointsTangent, readout(false, false, true)},
        {"integral", kTypePageHelperDataIntegral,
         [](AnalysisWorld& w) { w.Add<GUIHelperDataIntegral>(0.0, 3.0, true); }},
        {"statistics", kTypePageHelperDataStatistics,
         [](AnalysisWorld& w) { w.Add<GUIHelperDataStatistics>(0.0, 3.0, true); }},
        {"curve fit", kTypePageHelperDataCurveFit,
         [](AnalysisWorld& w) { w.Add<GUIHelperDataCurveFit>(0.0, 3.0, true)->InitializeLinearFit(); }},
        {"interpolation calculator", kTypePageHelperDataInterpCalc,
         [](AnalysisWorld& w) {
             auto* fit = w.Add<GUIHelperDataCurveFit>(0.0, 3.0, true);
             fit->InitializeLinearFit();
             auto* calc = w.Add<GUIHelperDataInterpCalc>(0.0, 3.0, true);
             calc->SetCurveFitHelperID(static_cast<int32_t>(fit->GetID()));
             calc->UpdateCalculation();
         }},
        {"legend", kTypePageHelperLegend,
         [](AnalysisWorld& w) { w.graph->Message(kMsgGraphLegendOn, nullptr); }},
        {"peak summary", kTypePageHelperGCPeakIntegralSummary,
         [](AnalysisWorld& w) {
             auto* peak = w.Add<GUIHelperDataGCPeakIntegral>(0.0, 3.0);
             peak->mGroupLeftmostID = peak->mGroupRightmostID = static_cast<int32_t>(peak->GetID());
             peak->UpdateCalculation();
             auto* summary = new GUIHelperGCPeakIntegralSummary(w.world.Page().Page());
             w.world.Page().Page()->InsertObject(summary);
             w.graph->AddSubordinateObject(summary);
             summary->SetPeakIntegralIDs({peak->GetID()});
         }},
    };
}

// Every readout box that names its columns, on every analysis its graph adds: after a rename or a
// units change of the plotted column, its lines show the new name or units at once, with the
// examined position kept (no mouse move rebuilds them).
TEST(ReadoutBoxTest, EveryBoxFollowsARenameOrAUnitsChangeOfItsColumn) {
    const std::vector<SBox> boxes = AnalysisBoxKinds();
    // Every box type of the page has its row, but the two that name no column: a peak box shows its
    // number, a photo-distance box is only kept as read.
    for (int32_t type = kTypePageHelperPointsTangent; type <= kTypePageHelperGCPeakIntegralSummary; ++type)
        if (type != kTypePageHelperDataGCPeakIntegral && type != kTypePageHelperPhotoDistance)
            EXPECT_TRUE(std::any_of(std::begin(boxes), std::end(boxes), [&](const SBox& b) {
                return b.type == type;
            })) << type;
    // Every box names its column; the units only where its lines show them.
    struct SChange {
        const char* what;
        std::function<void(SColumnOptions&)> change;
        const wchar_t* before;
        const wchar_t* after;
        bool everyBox;
    };
    const SChange changes[] = {
        {"rename",
         [](SColumnOptions& o) {
             o.m_bUseName = true;
             o.m_name = L"pos2";
         },
         L"Position", L"pos2", true},
        {"units",
         [](SColumnOptions& o) {
             o.m_bUseUnits = true;
             o.m_units = L"inch";
         },
         L"metre", L"inch", false},
    };
    // The lines the box draws (a legend builds them as it draws).
    const auto joined = [](AnalysisWorld& w, GUIObject* box) {
        GXDrawingContext context = MakeRecordingContext(w.world.Target(), 8.0, 6.0);
        box->XDrawSelf(context);
        std::wstring text;
        for (const std::wstring& line : dynamic_cast<GUIHelper*>(box)->GetContentLines())
            text += line + L"|";
        return text;
    };
    for (const SBox& b : boxes)
        for (const SChange& c : changes) {
            SCOPED_TRACE(std::string(b.what) + ", " + c.what);
            AnalysisWorld w({0, 1, 2, 3}, {0, 10, 20, 30}, L"s", L"metre");
            b.add(w);
            DeliverAllPendingMessages();
            const std::vector<GUIObject*> found = w.graph->GetSubordinateObjects(b.type);
            ASSERT_EQ(found.size(), 1u);
            const std::wstring before = joined(w, found[0]);
            if (before.find(c.before) == std::wstring::npos) {
                EXPECT_FALSE(c.everyBox) << before;
                continue;
            }
            SColumnOptions options = w.y->GetColumnOptions(false);
            options.m_bUseName = options.m_bUseUnits = false;
            c.change(options);
            w.y->SetColumnOptions(options);
            DeliverAllPendingMessages();
            const std::wstring after = joined(w, found[0]);
            EXPECT_NE(after.find(c.after), std::wstring::npos) << after;
            EXPECT_EQ(after.find(c.before), std::wstring::npos) << after;
            // The examined position stays: no value turned into "--".
            EXPECT_EQ(after.find(L"--") == std::wstring::npos, before.find(L"--") == std::wstring::npos)
                << after;
        }
}

// A column renamed to 300 characters: every kind of box that names it stays within its page, a legend
// within its graph, its long lines cut at its edge rather than widening it past the page.
TEST(ReadoutBoxTest, EveryBoxStaysWithinThePageAfterALongRename) {
    for (const SBox& b : AnalysisBoxKinds()) {
        SCOPED_TRACE(b.what);
        AnalysisWorld w({0, 1, 2, 3}, {0, 10, 20, 30}, L"s", L"metre");
        b.add(w);
        DeliverAllPendingMessages();
        SColumnOptions options = w.y->GetColumnOptions(false);
        options.m_bUseName = true;
        options.m_bUseUnits = false;
        options.m_name = std::wstring(300, L'P');
        w.y->SetColumnOptions(options);
        DeliverAllPendingMessages();
        w.world.LayOut(w.graph);
        const std::vector<GUIObject*> found = w.graph->GetSubordinateObjects(b.type);
        ASSERT_EQ(found.size(), 1u);
        GUIObject* box = found[0];
        GXDrawingContext context = MakeRecordingContext(w.world.Target(), 8.0, 6.0);
        box->SetXBoundsForSubordinate(context);
        std::wstring lines;
        for (const std::wstring& line : dynamic_cast<GUIHelper*>(box)->GetContentLines())
            lines += line;
        EXPECT_NE(lines.find(options.m_name), std::wstring::npos) << "the box does not name the column";
        const GRect r = box->GetXBounds();
        const GRect within =
            b.type == kTypePageHelperLegend ? w.graph->GetXBounds() : w.world.Page().Page()->GetXBounds();
        EXPECT_TRUE(within.left - 1e-9 <= r.left && r.right <= within.right + 1e-9 &&
                    within.top - 1e-9 <= r.top && r.bottom <= within.bottom + 1e-9)
            << "box (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ") within ("
            << within.left << ", " << within.top << ", " << within.right << ", " << within.bottom << ")";
    }
}

// The graph laid out as a redraw lays it out, and each of its boxes placed.
void LayOutGraphAndBoxes(AnalysisWorld& w, GXDrawingContext& context) {
    DeliverAllPendingMessages();
    w.world.LayOut(w.graph);
    for (GUIObject* box : w.graph->GetSubordinateObjects())
        box->SetXBoundsForSubordinate(context);
}

// A box lies over another when they overlap and its top is less than a step of the graph's staggered
// places from the other's: beside one a step lower or higher, it leaves the other's lines above or
// below it.
bool LiesOver(const GRect& r, const GRect& o) {
    return r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom &&
           std::fabs(o.top - r.top) < 0.75 - 1e-9;
}

// Two analysis boxes added one after the other to one graph, with the column's short name or a long
// one: the second never hides the first under it (no two data-bound boxes share a top-left corner,
// as the graph's staggered places for new boxes keep them), and each box lies within its graph where
// it fits.
TEST(ReadoutBoxTest, ABoxAddedAfterAnotherNeverLiesOnItsCorner) {
    const std::vector<SBox> kinds = AnalysisBoxKinds();
    // Boxes narrower than the graph, wider than it, as wide as the page.
    const std::wstring names[] = {
        L"", L"Position of the trolley on the track ABC, sensor 2",
        L"Position of the trolley measured by the ultrasonic motion sensor on the track ABC"};
    for (const SBox& first : kinds)
        for (const SBox& second : kinds)
            for (const std::wstring& name : names) {
                SCOPED_TRACE(std::string(first.what) + ", then " + second.what + ", name of " +
                             std::to_string(name.size()));
                AnalysisWorld w({0, 1, 2, 3}, {0, 10, 20, 30}, L"s", L"metre");
                if (!name.empty()) {
                    SColumnOptions options = w.y->GetColumnOptions(false);
                    options.m_bUseName = true;
                    options.m_name = name;
                    w.y->SetColumnOptions(options);
                    DeliverAllPendingMessages();
                }
                GXDrawingContext context = MakeRecordingContext(w.world.Target(), 8.0, 6.0);
                const auto layOut = [&] { LayOutGraphAndBoxes(w, context); };
                first.add(w);
                layOut();
                second.add(w);
                layOut();
                const std::vector<GUIObject*> boxes = w.graph->GetSubordinateObjects();
                const GRect g = w.graph->GetXBounds();
                for (size_t i = 0; i < boxes.size(); ++i) {
                    const GRect r = boxes[i]->GetXBounds();
                    if (r.GetWidth() <= g.GetWidth() && r.GetHeight() <= g.GetHeight())
                        EXPECT_TRUE(g.left - 1e-9 <= r.left && r.right <= g.right + 1e-9 &&
                                    g.top - 1e-9 <= r.top && r.bottom <= g.bottom + 1e-9)
                            << i << " (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                            << ")";
                    // The data-bound boxes take the graph's staggered places (a peak summary table
                    // has its own at the graph's corner).
                    for (size_t j = 0; j < i && dynamic_cast<GUIHelperData*>(boxes[i]) != nullptr; ++j) {
                        if (dynamic_cast<GUIHelperData*>(boxes[j]) == nullptr)
                            continue;
                        EXPECT_FALSE(LiesOver(r, boxes[j]->GetXBounds()))
                            << i << " lies on " << j << " at (" << r.left << ", " << r.top << ")";
                    }
                }
            }
}

// A box standing a little off the graph's staggered places, as a file or a drag leaves it: a box
// added after it takes a place that does not hide it, as it would on the place it nearly stands on.
TEST(ReadoutBoxTest, ABoxAddedBesideOneOffItsPlaceDoesNotHideIt) {
    const std::vector<SBox> kinds = AnalysisBoxKinds();
    const GRealPoint shifts[] = {{0.0, -0.09}, {0.3, 0.2}, {-0.2, 0.1}};
    for (const SBox& first : kinds)
        for (const SBox& second : kinds)
            for (const GRealPoint& shift : shifts) {
                SCOPED_TRACE(std::string(first.what) + ", then " + second.what + ", shifted by " +
                             std::to_string(shift.x) + ", " + std::to_string(shift.y));
                AnalysisWorld w({0, 1, 2, 3}, {0, 10, 20, 30}, L"s", L"metre");
                GXDrawingContext context = MakeRecordingContext(w.world.Target(), 8.0, 6.0);
                const auto layOut = [&] { LayOutGraphAndBoxes(w, context); };
                first.add(w);
                layOut();
                std::vector<GUIObject*> boxes = w.graph->GetSubordinateObjects();
                ASSERT_FALSE(boxes.empty());
                GUIObject* moved = boxes.back();
                if (dynamic_cast<GUIHelperData*>(moved) == nullptr)
                    continue;
                const GRealPoint at = moved->GetSubordinateOffset();
                moved->SetSubordinateOffset(GRealPoint(at.x + shift.x, at.y + shift.y));
                layOut();
                second.add(w);
                layOut();
                boxes = w.graph->GetSubordinateObjects();
                const GRect o = moved->GetXBounds();
                for (GUIObject* box : boxes) {
                    if (box == moved || dynamic_cast<GUIHelperData*>(box) == nullptr)
                        continue;
                    const GRect r = box->GetXBounds();
                    EXPECT_FALSE(LiesOver(r, o) && std::fabs(o.left - r.left) < 0.75 - 1e-9)
                        << "(" << r.left << ", " << r.top << ") lies on (" << o.left << ", " << o.top << ")";
                }
            }
}

// A graph holding two fit boxes as a file leaves them, a little off the staggered places, and given
// one box after another down those places until the graph's bottom brings them up: no new box lies
// over another from less than a step below or above its top wherever the graph has room for it.
TEST(ReadoutBoxTest, ABoxInACrowdedGraphTakesAFreePlaceWhereThereIsOne) {
    AnalysisWorld w({0, 1, 2, 3}, {0, 10, 20, 30}, L"s", L"metre");
    GXDrawingContext context = MakeRecordingContext(w.world.Target(), 8.0, 6.0);
    const auto layOut = [&] { LayOutGraphAndBoxes(w, context); };
    const GRealPoint read[] = {{1.5, 1.41}, {2.25, 2.115}};
    for (const GRealPoint& offset : read) {
        w.Add<GUIHelperDataCurveFit>(0.0, 3.0, true)->InitializeLinearFit();
        w.graph->GetSubordinateObjects().back()->SetSubordinateOffset(offset);
        layOut();
    }
    const std::vector<SBox> kinds = AnalysisBoxKinds();
    const char* const added[] = {"curve fit", "statistics", "integral",
                                 "curve fit", "statistics", "integral"};
    for (const char* what : added) {
        SCOPED_TRACE(what);
        const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                       [&](const SBox& b) { return std::string(b.what) == what; });
        ASSERT_NE(kind, kinds.end());
        kind->add(w);
        layOut();
        const std::vector<GUIObject*> boxes = w.graph->GetSubordinateObjects();
        const GRect r = boxes.back()->GetXBounds();
        std::vector<GRect> others;
        bool covers = false;
        for (GUIObject* box : boxes) {
            if (box == boxes.back())
                continue;
            const GRect o = box->GetXBounds();
            others.push_back(o);
            covers = covers || LiesOver(r, o);
        }
        if (covers) {
            const GRect room = NearestFreePlace(r, w.graph->GetXBounds(), others);
            EXPECT_TRUE(room.left == r.left && room.top == r.top)
                << "(" << r.left << ", " << r.top << ") covers a box where (" << room.left << ", " << room.top
                << ") was free";
        }
    }
}

// The examine window allows 8 to 72 points: at every size the box lies within the page, wherever it
// stands on its graph; a box that fits keeps the size its lines need.
TEST(ExamineBoxTest, AtEverySizeTheWindowAllowsTheBoxStaysWithinThePage) {
    AnalysisWorld w({0, 1, 2}, {0, 10, 20});
    GUIHelperPointsTangent* box = ExamineBoxOf(w);
    ASSERT_NE(box, nullptr);
    w.graph->SetExaminePosition(GRealPoint(1.0, 10.0));
    const GRect page = w.world.Page().Page()->GetXBounds();
    const GRealPoint offsets[] = {{1.5, 0.25}, {5.5, 3.5}, {-0.4, -0.3}};
    for (int32_t size : {8, 24, 72}) {
        SGUIHelperPointsTangentDlgOptions options = box->GetSGUIHelperPointsTangentDlgOptions();
        options.m_size = size;
        box->SetSGUIHelperPointsTangentDlgOptions(options);
        for (const GRealPoint& offset : offsets) {
            SCOPED_TRACE(std::to_string(size) + " points at " + std::to_string(offset.x) + ", " +
                         std::to_string(offset.y));
            box->SetSubordinateOffset(offset);
            GXDrawingContext context = MakeRecordingContext(w.world.Target(), 8.0, 6.0);
            box->SetXBoundsForSubordinate(context);
            const GRect b = box->GetXBounds();
            EXPECT_GE(b.left, page.left - 1e-9);
            EXPECT_GE(b.top, page.top - 1e-9);
            EXPECT_LE(b.right, page.right + 1e-9);
            EXPECT_LE(b.bottom, page.bottom + 1e-9);
            // What the lines need: the widest line and the lines' heights, with the box's margins.
            GRealPoint wanted = box->GetExtentsPadding();
            double widest = 0.0;
            GXStTextPen pen(context, box->GetTextStyle());
            for (const std::wstring& line : box->mContentLines) {
                widest = std::max(widest, pen.OSGetStringExtent(line).x);
                wanted.y += pen.OSGetStringExtent(line).y;
            }
            wanted.x += widest + OSScaleLength(0.076);
            if (size == 8)
                EXPECT_LT(wanted.x, page.GetWidth());
            if (size == 72)
                EXPECT_GT(wanted.x, page.GetWidth());
            EXPECT_NEAR(b.GetWidth(), std::min(wanted.x, page.GetWidth()), 1e-9);
            EXPECT_NEAR(b.GetHeight(), std::min(wanted.y, page.GetHeight()), 1e-9);
        }
    }
}

// ---- Options edits ----

TEST(AnalysisBoxOptionsTest, IntegralAndStatisticsMergeAndInterpCalcCancelLeavesNothing) {
    AnalysisWorld w({0, 1, 2}, {0, 1, 2});
    auto* a = w.Add<GUIHelperDataIntegral>(0, 2);
    auto* b = w.Add<GUIHelperDataIntegral>(0, 1);
    a->SetTextColor(100, 0, 0);
    b->SetTextColor(0, 100, 0);
    b->SetPrecision(6);
    {
        StScriptDialogs dialogs([](const std::string& name, std::any record) {
            EXPECT_EQ(name, "OSHelperIntegralOptionsDialog");
            EXPECT_FALSE(std::any_cast<SGUIHelperDataIntegralDlgOptions*>(record)->m_precisionGiven);
            return true;
        });
        EXPECT_TRUE(w.world.Page().Page()->EditHelperDataIntegralOptions({a, b}));
    }
    EXPECT_EQ(b->GetTextStyle().m_color.red, 100);
    EXPECT_EQ(b->GetPrecision(), 6);
    EXPECT_EQ(a->GetPrecision(), 4);

    // The statistics box: an entire-range change recalculates.
    auto* s = w.Add<GUIHelperDataStatistics>(5, 6);
    ASSERT_EQ(s->mContentLines.size(), 2u);
    {
        StScriptDialogs dialogs([](const std::string&, std::any record) {
            std::any_cast<SGUIHelperDataStatisticsDlgOptions*>(record)->m_entireRange = true;
            return true;
        });
        EXPECT_TRUE(w.world.Page().Page()->EditHelperDataStatisticsOptions({s}));
    }
    EXPECT_EQ(s->mContentLines.size(), 4u);

    auto* calc = w.Add<GUIHelperDataInterpCalc>(0, 2);
    calc->mYValue = 7.0;
    StScriptDialogs cancel([](const std::string&, std::any record) {
        std::any_cast<SGUIHelperDataInterpCalcDlgOptions*>(record)->m_yValue = 1.0;
        return false;
    });
    EXPECT_FALSE(w.world.Page().Page()->EditHelperDataInterpCalcOptions({calc}, true));
    EXPECT_EQ(calc->mYValue, 7.0);
}

// ---- Document ----

TEST(AnalysisBoxDocumentTest, BoxesAndTheSummaryWriteReadAndWriteAlike) {
    PeakWorld p;
    p.boxes[1]->mCompoundName = L"Iso <& propanol>";
    p.boxes[1]->mUserPositioned = true;
    auto* stats = p.w.Add<GUIHelperDataStatistics>(1.0, 2.0);
    stats->SetPrecision(3);
    stats->SetPrecisionDecimal(true);
    p.w.Add<GUIHelperDataIntegral>(0.5, 1.0 / 3, true);
    auto* calc = p.w.Add<GUIHelperDataInterpCalc>(0.0, 3.0);
    calc->mYValue = 0.1 + 0.2;
    const std::wstring first = p.w.Write();
    for (const wchar_t* part :
         {L"<PageHelperDataGCPeakIntegral>", L"<GCPeakIntegralCompoundName>Iso &#60;&#38; propanol&#62;<",
          L"<PageHelperGCPeakIntegralSummary>", L"<GCPeakIntegralSummaryPeakIDs>3 ",
          L"<PageHelperDataStatistics>", L"<PageHelperDataIntegral>", L"<PageHelperDataInterpCalc>",
          L"<GCPeakIntegralUserPositioned>1<"})
        EXPECT_NE(first.find(part), std::wstring::npos) << part;

    p.w.ReadBack(first);
    EXPECT_EQ(p.w.Write(), first);
    const auto peaks = p.w.All<GUIHelperDataGCPeakIntegral>();
    ASSERT_EQ(peaks.size(), 3u);
    EXPECT_EQ(peaks[1]->mCompoundName, L"Iso <& propanol>");
    EXPECT_TRUE(peaks[1]->IsLocked());
    const auto calcs = p.w.All<GUIHelperDataInterpCalc>();
    ASSERT_EQ(calcs.size(), 1u);
    EXPECT_EQ(calcs[0]->mYValue, 0.1 + 0.2);
    const auto tables = p.w.All<GUIHelperGCPeakIntegralSummary>();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->GetPeakIntegralIDs().size(), 3u);
}

// The golden page holds every kind of box with IDs that name no column here, as a document whose data
// was lost brings them; it is made by writing such a page read from the round trip above.
TEST(AnalysisBoxDocumentTest, GoldenBoxesPageReadsAndWritesBackByteIdentically) {
    if (const char* path = std::getenv("DP_WRITE_BOXES_FIXTURE")) {
        // IDs far above any a test run reaches, so that reading the page clashes with no live object.
        RaiseIDCounter(1000000);
        std::wstring text;
        {
            PeakWorld p;
            p.w.Add<GUIHelperDataStatistics>(1.0, 2.0);
            p.w.Add<GUIHelperDataIntegral>(0.5, 1.0 / 3, true);
            p.w.Add<GUIHelperDataInterpCalc>(0.0, 3.0)->mYValue = 0.1 + 0.2;
            p.w.graph->mShowPoints = true;
            p.w.graph->CreateOrDestroyPointsTangent();
            text = p.w.Write();
        }
        GraphWorld empty;
        ReadInto(empty, text);
        text = WriteOf(empty);
        std::ofstream(path) << std::string(text.begin(), text.end());
    }
    const std::string bytes = ReadTestFile(FixturePath("graph/analysis_boxes.ckdx"));
    const std::wstring golden(bytes.begin(), bytes.end());
    for (const wchar_t* part : {L"<PageHelperDataGCPeakIntegral>", L"<PageHelperGCPeakIntegralSummary>",
                                L"<PageHelperDataStatistics>", L"<PageHelperDataIntegral>",
                                L"<PageHelperDataInterpCalc>", L"<PageHelperPointsTangent>"})
        EXPECT_NE(golden.find(part), std::wstring::npos) << part;
    {
        GraphWorld world;
        ReadInto(world, golden);
        EXPECT_EQ(WriteOf(world), golden);
    }

    // A peak box whose document says it is unlocked stays locked.
    const std::wstring unlocked = [&] {
        std::wstring text = golden;
        const size_t peak = text.find(L"<PageHelperDataGCPeakIntegral>");
        const size_t locked = text.find(L"<Locked>1<", peak);
        return text.replace(locked, 10, L"<Locked>0<");
    }();
    GraphWorld again;
    ReadInto(again, unlocked);
    EXPECT_EQ(WriteOf(again), golden);
}

} // namespace

namespace {

// ---- Shaded areas ----

TEST(IntegralBoxTest, TheGraphShadesTheOutlineInTheTraceColourDownToTheLogAxisMinimum) {
    AnalysisWorld w({0, 1, 2, 3, 4}, {1, 2, 3, 4, 5});
    auto* box = w.Add<GUIHelperDataIntegral>(1.0, 3.0);
    const auto expected = [&] {
        std::vector<GRealPoint> points;
        for (GRealPoint p : box->GetShadedOutline()) {
            if (w.graph->mYAxis.m_IsLog && p.y <= 0)
                p.y = w.graph->mYAxis.m_Min;
            const GRealPoint q = w.graph->DataPointToPagePoint(p, false);
            points.emplace_back(q.x * 72.0, q.y * 72.0);
        }
        return points;
    };
    SShadedDrawing drawing = DrawShadedAreas(w.world, w.graph);
    ASSERT_EQ(drawing.polygons.size(), 1u);
    const GXColor color = w.world.Data()->GetColumnColor(w.y->GetID());
    EXPECT_TRUE(AreColorsEqual(drawing.polygons[0].first.fillColor, color));
    EXPECT_TRUE(AreColorsEqual(drawing.polygons[0].first.lineColor, color));
    EXPECT_FALSE(drawing.polygons[0].first.noFill);
    // The area reaches from the range's ends along x, and from the closing line to the trace.
    const auto reach = [](const std::vector<GRealPoint>& points) {
        GRect r(points.front().x, points.front().y, points.front().x, points.front().y);
        for (const GRealPoint& p : points) {
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y);
            r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    };
    const GRect linear = reach(expected());
    const GRect drawn = reach(drawing.polygons[0].second);
    EXPECT_NEAR(drawn.left, linear.left, 1e-9);
    EXPECT_NEAR(drawn.right, linear.right, 1e-9);
    EXPECT_NEAR(drawn.top, linear.top, 1e-9);
    EXPECT_NEAR(drawn.bottom, linear.bottom, 1e-9);

    // On a logarithmic axis the area closes along the axis minimum.
    w.graph->SetYLog(true);
    w.graph->SetYAxisMin(0.5, true, true);
    w.graph->SetYAxisMax(10, true, true);
    ASSERT_EQ(w.graph->mYAxis.m_Min, 0.5);
    drawing = DrawShadedAreas(w.world, w.graph);
    ASSERT_EQ(drawing.polygons.size(), 1u);
    EXPECT_NEAR(reach(drawing.polygons[0].second).bottom, reach(expected()).bottom, 1e-9);
    for (const GRealPoint& q : drawing.polygons[0].second)
        EXPECT_TRUE(std::isfinite(q.y)); // y = 0 has no place on the axis

    // A hidden trace, or a range without two points, shades nothing.
    w.y->SetVisible(false);
    EXPECT_TRUE(DrawShadedAreas(w.world, w.graph).polygons.empty());
    w.y->SetVisible(true);
    box->SetRangeAndTrace(7.0, 9.0, w.y->GetID());
    EXPECT_TRUE(DrawShadedAreas(w.world, w.graph).polygons.empty());
}

TEST(PeakBoxTest, PeaksOfOneGroupAreShadedWithSeparatorsBetweenThem) {
    PeakWorld p;
    const SShadedDrawing drawing = DrawShadedAreas(p.w.world, p.w.graph);
    ASSERT_EQ(drawing.polygons.size(), 3u);
    // The first two peaks share a group: each marks its edge towards the other; the third is alone.
    EXPECT_EQ(drawing.separators, 2u);
    // Each peak's area closes along its baseline.
    const GRealPoint start = p.w.graph->DataPointToPagePoint(p.boxes[2]->GetShadedOutline().front(), false);
    const std::vector<GRealPoint>& third = drawing.polygons[2].second;
    ASSERT_FALSE(third.empty());
    // The first column's upper and lower edge begin where the range begins and hold the baseline.
    const GRealPoint& upper = third.front();
    const GRealPoint& lower = third.back();
    EXPECT_NEAR(upper.x, start.x * 72.0, 1e-9);
    EXPECT_NEAR(lower.x, start.x * 72.0, 1e-9);
    EXPECT_LE(std::min(upper.y, lower.y), start.y * 72.0 + 1e-9);
    EXPECT_GE(std::max(upper.y, lower.y), start.y * 72.0 - 1e-9);
}

} // namespace
