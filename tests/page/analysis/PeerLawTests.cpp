// The law of results against the peers: every figure an analysis shows equals what numpy and scipy
// make of the same data (tests/fixtures/peers, written by bench/make_peer_references.py) within the
// digits shown. The fits' rows are the program's own list of models and three custom equations from
// two starts each, on exact and on noisy points; the boxes' rows are the program's analysis boxes,
// each with the figures it shows or the reason it is not held here. Over data with holes and order
// (peers/ranges.txt), each analysis of a range dragged on a graph beside a table agrees with numpy on
// the rows whose X lies in the range.
#include "analysis/AnalysisTestSupport.h"
#include "analysis/FitFixtureSupport.h"

#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "data/GNumericalMethods.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "table/TableTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The numbers of a line of a box, each with the unit of its last digit shown.
struct SShown {
    double value;
    double unit;
};
std::vector<SShown> ShownNumbers(const std::wstring& line) {
    std::vector<SShown> numbers;
    for (size_t i = 0; i < line.size();) {
        const bool sign = line[i] == L'-' && i + 1 < line.size() && std::iswdigit(line[i + 1]);
        if (!sign && !std::iswdigit(line[i])) {
            ++i;
            continue;
        }
        size_t end = i + (sign ? 1 : 0);
        int decimals = -1;
        while (end < line.size() && (std::iswdigit(line[end]) || (line[end] == L'.' && decimals < 0))) {
            if (decimals >= 0)
                ++decimals;
            if (line[end] == L'.')
                decimals = 0;
            ++end;
        }
        int exponent = 0;
        if (end + 1 < line.size() && (line[end] == L'E' || line[end] == L'e') &&
            (std::iswdigit(line[end + 1]) || line[end + 1] == L'-' || line[end + 1] == L'+')) {
            size_t e = end + 1;
            size_t digits = e + ((line[e] == L'-' || line[e] == L'+') ? 1 : 0);
            while (digits < line.size() && std::iswdigit(line[digits]))
                ++digits;
            exponent = std::stoi(std::wstring(line.begin() + static_cast<std::ptrdiff_t>(e),
                                              line.begin() + static_cast<std::ptrdiff_t>(digits)));
            end = digits;
        }
        const double mantissa = std::stod(std::wstring(line.begin() + static_cast<std::ptrdiff_t>(i),
                                                       line.begin() + static_cast<std::ptrdiff_t>(end)));
        numbers.push_back(
            {mantissa * std::pow(10.0, exponent), std::pow(10.0, exponent - std::max(decimals, 0))});
        i = end;
    }
    return numbers;
}

// A figure shown agrees with the reference when the reference rounds to it: within half a unit of its
// last digit (and the rounding of the reference itself).
bool AgreesWithinDigitsShown(const SShown& shown, double reference) {
    return std::fabs(shown.value - reference) <= 0.5 * shown.unit * (1 + 1e-9) + 1e-12 * std::fabs(reference);
}

// The figure the box shows of a value in significant digits.
SShown ShownInSignificantDigits(double value, int32_t digits) {
    const double unit =
        value == 0 ? 0 : std::pow(10.0, std::floor(std::log10(std::fabs(value))) - (digits - 1));
    return {unit == 0 ? 0 : std::round(value / unit) * unit, unit};
}

std::string Narrow(const std::wstring& text) {
    return WideToUTF8String(text);
}

// Cases where the program's figure differs from the peers', with the reason.
const std::map<std::string, std::string> kKnownDifferences = {};

TEST(CurveFitReference, PeersFitEveryModelAndCustomEquationOnExactAndNoisyPoints) {
    const std::vector<Record> fixtures = ReadRecords("peers/fits.txt");
    // Every model of the program's list has its exact and noisy cases, and the custom equations
    // theirs from two starts each.
    std::map<int32_t, std::set<std::string>> kinds;
    for (const Record& fixture : fixtures) {
        const std::string name = fixture.texts.at("case");
        kinds[static_cast<int32_t>(fixture.numbers.at("type")[0])].insert(
            name.find("exact") != std::string::npos ? "exact" : "noisy");
    }
    for (int32_t type = 0; type < kBuiltInModelTypes; ++type)
        EXPECT_EQ(kinds[type].size(), 2u) << "model type " << type << " has no exact or no noisy case";
    EXPECT_EQ(std::count_if(fixtures.begin(), fixtures.end(),
                            [](const Record& r) { return r.numbers.at("type")[0] == kModelTypeUser; }),
              12);

    for (const Record& fixture : fixtures) {
        const std::string name = fixture.texts.at("case");
        SCOPED_TRACE(name);
        if (kKnownDifferences.count(name) != 0)
            continue;
        StAngleUnit radians(true);
        std::srand(1234);
        const std::vector<double>& xs = fixture.numbers.at("x");
        const std::vector<double>& ys = fixture.numbers.at("y");
        FitWorld w(xs, ys, L"", L"");
        const int32_t type = static_cast<int32_t>(fixture.numbers.at("type")[0]);
        if (type == kModelTypeUser) {
            w.model->SetCustomEquation(Wide(fixture.texts.at("equation")), L"t");
            w.model->SetCoefficients(fixture.numbers.at("start"));
        } else {
            w.model->SetModelType(type, fixture.numbers.at("n")[0], L"t");
        }
        const std::vector<std::wstring> lines = w.Fit();
        ASSERT_TRUE(w.box->mFitValid) << (lines.size() > 1 ? Narrow(lines[1]) : std::string());
        const int32_t digits = w.box->GetPrecision();
        std::vector<double> c = w.model->GetCoefficients();
        const std::vector<double>& expected = fixture.numbers.at("coefficients");
        ASSERT_EQ(c.size(), expected.size());
        // The Gaussian's width enters squared: either sign is the same curve.
        if (type == 18)
            c[2] = std::fabs(c[2]);
        for (size_t i = 0; i < c.size(); ++i)
            EXPECT_TRUE(AgreesWithinDigitsShown(ShownInSignificantDigits(c[i], digits), expected[i]))
                << "coefficient " << i << ": " << c[i] << " against " << expected[i];
        // The RMSE of exact points is the rounding of their values, on either side.
        double scale = 0;
        for (double y : ys)
            scale = std::max(scale, std::fabs(y));
        const double rmse = fixture.numbers.at("rmse")[0];
        if (rmse < 1e-9 * scale)
            EXPECT_LT(w.box->mRMSE, 1e-9 * scale) << w.box->mRMSE;
        else
            EXPECT_TRUE(AgreesWithinDigitsShown(ShownInSignificantDigits(w.box->mRMSE, digits), rmse))
                << "RMSE " << w.box->mRMSE << " against " << rmse;
    }
}

// ---- The analysis boxes ----

// The figures of one box over a case's points: checks them against the case and says whether it ran.
using BoxRow = void (*)(const Record&);

void StatisticsRow(const Record& fixture) {
    for (const char* key : {"", "sorted_"}) {
        SCOPED_TRACE(std::string("statistics, ") + (*key ? "rows sorted by value" : "rows in time order"));
        AnalysisWorld w(fixture.numbers.at(std::string(key) + "x"),
                        fixture.numbers.at(std::string(key) + "y"));
        auto* box = w.Add<GUIHelperDataStatistics>(0, 0, true);
        box->UpdateCalculation();
        ASSERT_EQ(box->mContentLines.size(), 4u);
        // min (at), max (at); mean, median; standard deviation, count.
        const std::vector<SShown> extremes = ShownNumbers(box->mContentLines[1]);
        const std::vector<SShown> middle = ShownNumbers(box->mContentLines[2]);
        const std::vector<SShown> spread = ShownNumbers(box->mContentLines[3]);
        ASSERT_EQ(extremes.size(), 4u) << Narrow(box->mContentLines[1]);
        ASSERT_EQ(middle.size(), 2u) << Narrow(box->mContentLines[2]);
        ASSERT_EQ(spread.size(), 2u) << Narrow(box->mContentLines[3]);
        const std::vector<double>& s = fixture.numbers.at("statistics");
        const SShown shown[] = {extremes[0], extremes[2], middle[0], middle[1], spread[0], spread[1]};
        const char* const names[] = {"min", "max", "mean", "median", "standard deviation", "count"};
        for (size_t i = 0; i < 6; ++i)
            EXPECT_TRUE(AgreesWithinDigitsShown(shown[i], s[i]))
                << names[i] << ": " << shown[i].value << " against " << s[i];
    }
}

void IntegralRow(const Record& fixture) {
    const struct {
        const char* what;
        const char* x;
        const char* y;
        const char* reference;
    } orders[] = {{"in time order", "x", "y", "integral"},
                  {"after a sort by value", "sorted_x", "sorted_y", "sorted_integral"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(std::string("integral ") + order.what);
        AnalysisWorld w(fixture.numbers.at(order.x), fixture.numbers.at(order.y));
        auto* box = w.Add<GUIHelperDataIntegral>(0, 0, true);
        box->UpdateCalculation();
        ASSERT_GE(box->mContentLines.size(), 2u);
        const std::vector<SShown> shown = ShownNumbers(box->mContentLines[1]);
        ASSERT_EQ(shown.size(), 1u) << Narrow(box->mContentLines[1]);
        EXPECT_TRUE(AgreesWithinDigitsShown(shown[0], fixture.numbers.at(order.reference)[0]))
            << shown[0].value << " against " << fixture.numbers.at(order.reference)[0];
    }
}

void SpectrumRow(const Record& fixture) {
    // What the FFT graph shows: the heights and frequencies of its columns (3 significant digits for
    // the heights, 2 decimals for the frequencies).
    for (const char* window : {"plain", "hann"}) {
        SCOPED_TRACE(std::string("spectrum, ") + window);
        StReplaceKeyText setting(L"IDSX_FFT_WINDOW_TYPE", std::string(window) == "hann" ? L"Hann" : L"");
        const auto spectrum =
            GetAmplitudeSpectrum(fixture.numbers.at("x"), fixture.numbers.at("y"), kFFTApplyWindow);
        const std::vector<double>& peaks = fixture.numbers.at(std::string("peaks_") + window);
        for (size_t p = 0; p + 1 < peaks.size(); p += 2) {
            // The largest term within 2 Hz of the tone.
            size_t best = spectrum.first.size();
            for (size_t k = 0; k < spectrum.first.size(); ++k)
                if (std::fabs(spectrum.first[k] - peaks[p]) < 2.0 &&
                    (best == spectrum.first.size() || spectrum.second[k] > spectrum.second[best]))
                    best = k;
            ASSERT_LT(best, spectrum.first.size()) << "no term near " << peaks[p] << " Hz";
            EXPECT_TRUE(
                AgreesWithinDigitsShown({std::round(spectrum.first[best] * 100) / 100, 0.01}, peaks[p]))
                << "frequency " << spectrum.first[best] << " against " << peaks[p];
            EXPECT_TRUE(
                AgreesWithinDigitsShown(ShownInSignificantDigits(spectrum.second[best], 3), peaks[p + 1]))
                << "height " << spectrum.second[best] << " against " << peaks[p + 1];
        }
        ASSERT_FALSE(spectrum.first.empty());
        EXPECT_DOUBLE_EQ(spectrum.first.back(),
                         fixture.numbers.at(std::string("last_frequency_") + window)[0]);
        // The ends, 0 Hz and the Nyquist frequency: their heights (|X| over the weights, the terms
        // without a mirror) within the rounding of the transforms, 1e-12 of the largest height.
        const std::vector<double>& ends = fixture.numbers.at(std::string("ends_") + window);
        ASSERT_EQ(ends.size(), 4u);
        const double largest = *std::max_element(spectrum.second.begin(), spectrum.second.end());
        const size_t at[] = {0, spectrum.first.size() - 1};
        for (size_t e = 0; e < 2; ++e) {
            EXPECT_DOUBLE_EQ(spectrum.first[at[e]], ends[2 * e]);
            EXPECT_NEAR(spectrum.second[at[e]], ends[2 * e + 1], 1e-12 * largest)
                << "height at " << ends[2 * e] << " Hz";
        }
    }
}

void HistogramRow(const Record& fixture) {
    std::vector<double> centres, counts;
    histogram(fixture.numbers.at("bin_width")[0], fixture.numbers.at("bin_start")[0], fixture.numbers.at("y"),
              centres, counts);
    const std::vector<double>& expectedCentres = fixture.numbers.at("bin_centres");
    ASSERT_EQ(centres.size(), expectedCentres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        EXPECT_NEAR(centres[i], expectedCentres[i], 1e-12) << "bin " << i;
        EXPECT_EQ(counts[i], fixture.numbers.at("counts")[i]) << "bin " << i;
    }
}

TEST(PeerLaw, EveryAnalysisBoxShowsThePeersFiguresWithinTheDigitsShown) {
    // Each analysis box of the program, with the cases its figures are checked on, or why it has none
    // here. A box added later fails here until it has its row.
    struct Row {
        int32_t type;
        BoxRow check;
        std::vector<std::string> cases;
        const char* why;
    };
    const Row rows[] = {
        {kTypePageHelperPointsTangent,
         nullptr,
         {},
         "the derivative column's weighted slope, held against numpy.gradient (3 points) by the derivative "
         "built-ins' reference tests; wider windows weigh the points the program's own way"},
        {kTypePageHelperDataIntegral, IntegralRow, {"line", "noisy wave"}, nullptr},
        {kTypePageHelperDataGCPeakIntegral,
         nullptr,
         {},
         "a peak's area over a baseline numpy has no peer of"},
        {kTypePageHelperDataInterpCalc,
         nullptr,
         {},
         "the fitted model at x: its coefficients are held by the fits' law"},
        {kTypePageHelperDataStatistics, StatisticsRow, {"line", "noisy wave"}, nullptr},
        {kTypePageHelperDataCurveFit, nullptr, {}, "held by CurveFitReference.PeersFit..."},
        {kTypePageHelperLegend, nullptr, {}, "shows no figure"},
        {kTypePageHelperPhotoDistance, nullptr, {}, "a placeholder: kept, not shown"},
        {kTypePageHelperGCPeakIntegralSummary, nullptr, {}, "lists the peak boxes' areas"},
    };
    // The FFT and histogram graphs show the data of their columns.
    const Row graphs[] = {
        {kTypePageGraphFFT,
         SpectrumRow,
         {"two sines", "two sines, noisy", "level and Nyquist tone"},
         nullptr},
        {kTypePageGraphHistogram, HistogramRow, {"histogram"}, nullptr},
    };
    for (int32_t type = kTypePageHelperPointsTangent; type <= kTypePageHelperGCPeakIntegralSummary; ++type)
        EXPECT_TRUE(
            std::any_of(std::begin(rows), std::end(rows), [type](const Row& r) { return r.type == type; }))
            << "analysis box type " << type << " has no row";

    std::map<std::string, Record> cases;
    for (const Record& record : ReadRecords("peers/analyses.txt"))
        cases[record.texts.at("case")] = record;
    for (const Row* list : {rows, graphs}) {
        const size_t count = list == rows ? std::size(rows) : std::size(graphs);
        for (size_t r = 0; r < count; ++r) {
            const Row& row = list[r];
            if (row.check == nullptr) {
                EXPECT_NE(row.why, nullptr) << "type " << row.type;
                continue;
            }
            for (const std::string& name : row.cases) {
                SCOPED_TRACE(name);
                ASSERT_EQ(cases.count(name), 1u);
                row.check(cases.at(name));
            }
        }
    }
}

// ---- Ranges dragged over data with holes and order ----

// A graph and a table of one data set, the rows in the order the fixture gives (a sort by another column
// leaves them so), with a text typed into the Y cells of "text_rows" and the rows of "struck_rows"
// struck out.
struct RangeWorld {
    explicit RangeWorld(const Record& fixture) {
        GDataSet* set = world.AddDataSet(L"Run 1");
        x = world.AddColumn(set, L"Time", L"s", fixture.numbers.at("x"));
        y = world.AddColumn(set, L"Temperature", L"", fixture.numbers.at("y"));
        for (double row : fixture.numbers.at("text_rows"))
            y->SetCellFromText(static_cast<uint32_t>(row), L"n/a");
        for (double row : fixture.numbers.at("struck_rows"))
            for (GColumn* column : {x, y})
                column->SetCellStatus(static_cast<uint32_t>(row), kCellStruckOut);
        graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        world.GraphWorld::LayOut(graph);
        table = world.AddTable({x, y}, GRect(6.6, 0.5, 7.9, 5.5));
    }
    // A drag from lo to hi: the graph's range, and the rows it selects passed to the page's objects as
    // the application passes them on.
    void Drag(double lo, double hi) {
        graph->SetSelectionRect(GRect(lo, 1e9, hi, -1e9), true);
        ASSERT_FALSE(world.Page().App().fSelectedRows.empty());
        SSelectedRows rows = world.Page().App().fSelectedRows.back();
        for (GUIObject* object : world.Page().Page()->GetUIObjectList())
            if (object != graph)
                object->Message(kMsgGraphSelectedRows, &rows);
    }
    template <class Box> Box* Command(int32_t messageID) {
        graph->DoAnalysisCommand(messageID);
        Box* found = nullptr;
        for (GUIObject* object : world.Page().Page()->GetUIObjectList())
            if (auto* box = dynamic_cast<Box*>(object))
                found = box;
        return found;
    }
    TableWorld world;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIGraphCartesian* graph = nullptr;
    GUITable* table = nullptr;
};

void ExpectFit(GUIHelperDataCurveFit* box, const Record& fixture, const std::string& key) {
    SCOPED_TRACE(key);
    const std::vector<double>& expected = fixture.numbers.at(key);
    if (expected.empty()) {
        // Fewer points than coefficients: no fit, and the box says why.
        EXPECT_FALSE(box->mFitValid);
        ASSERT_NE(box->GetModel(), nullptr);
        EXPECT_EQ(box->GetModel()->GetFitError(), kFitErrorTooFewPoints);
        return;
    }
    ASSERT_TRUE(box->mFitValid);
    const int32_t digits = box->GetPrecision();
    const std::vector<double> c = box->GetModel()->GetCoefficients();
    ASSERT_EQ(c.size(), expected.size());
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_TRUE(AgreesWithinDigitsShown(ShownInSignificantDigits(c[i], digits), expected[i]))
            << "coefficient " << i << ": " << c[i] << " against " << expected[i];
    const double rmse = fixture.numbers.at(key + "_rmse")[0];
    EXPECT_TRUE(AgreesWithinDigitsShown(ShownInSignificantDigits(box->mRMSE, digits), rmse))
        << "RMSE " << box->mRMSE << " against " << rmse;
}

TEST(PeerLaw, EveryAnalysisOfARangeDraggedOverHolesOrSortedRowsShowsThePeersFigures) {
    const std::vector<Record> fixtures = ReadRecords("peers/ranges.txt");
    ASSERT_EQ(fixtures.size(), 7u);
    for (const Record& fixture : fixtures) {
        const std::string name = fixture.texts.at("case");
        SCOPED_TRACE(name);
        RangeWorld w(fixture);
        for (double row : fixture.numbers.at("text_rows"))
            ASSERT_TRUE(w.y->IsTextCell(static_cast<uint32_t>(row)));
        ASSERT_FALSE(w.y->IsTextColumn());
        const double lo = fixture.numbers.at("range")[0];
        const double hi = fixture.numbers.at("range")[1];
        w.Drag(lo, hi);
        // The range is the one dragged, whatever rows it holds, and the commands on it are offered.
        ASSERT_TRUE(w.graph->HasSelection());
        EXPECT_DOUBLE_EQ(w.graph->GetSelectionRect().left, lo);
        EXPECT_DOUBLE_EQ(w.graph->GetSelectionRect().right, hi);
        EXPECT_TRUE(w.graph->IsEnabledForMessage(kMsgGraphStrike));

        auto* statistics = w.Command<GUIHelperDataStatistics>(kMsgGraphStatistics);
        ASSERT_NE(statistics, nullptr);
        EXPECT_DOUBLE_EQ(std::min(statistics->mRangeMin, statistics->mRangeMax), lo);
        EXPECT_DOUBLE_EQ(std::max(statistics->mRangeMin, statistics->mRangeMax), hi);
        const std::vector<double>& s = fixture.numbers.at("statistics");
        if (s.empty()) {
            EXPECT_EQ(statistics->mContentLines.size(), 2u);
        } else {
            ASSERT_EQ(statistics->mContentLines.size(), 4u);
            const std::vector<SShown> extremes = ShownNumbers(statistics->mContentLines[1]);
            const std::vector<SShown> middle = ShownNumbers(statistics->mContentLines[2]);
            const std::vector<SShown> spread = ShownNumbers(statistics->mContentLines[3]);
            ASSERT_EQ(extremes.size(), 4u) << Narrow(statistics->mContentLines[1]);
            ASSERT_EQ(middle.size(), 2u) << Narrow(statistics->mContentLines[2]);
            ASSERT_EQ(spread.size(), 2u) << Narrow(statistics->mContentLines[3]);
            const SShown shown[] = {extremes[0], extremes[2], middle[0], middle[1], spread[0], spread[1]};
            const char* const names[] = {"min", "max", "mean", "median", "standard deviation", "count"};
            for (size_t i = 0; i < 6; ++i)
                EXPECT_TRUE(AgreesWithinDigitsShown(shown[i], s[i]))
                    << names[i] << ": " << shown[i].value << " against " << s[i];
        }

        auto* integral = w.Command<GUIHelperDataIntegral>(kMsgGraphIntegral);
        ASSERT_NE(integral, nullptr);
        ASSERT_GE(integral->mContentLines.size(), 2u);
        const std::vector<SShown> area = ShownNumbers(integral->mContentLines[1]);
        ASSERT_EQ(area.size(), 1u) << Narrow(integral->mContentLines[1]);
        EXPECT_TRUE(AgreesWithinDigitsShown(area[0], fixture.numbers.at("integral")[0]))
            << "integral " << area[0].value << " against " << fixture.numbers.at("integral")[0];

        auto* fit = w.Command<GUIHelperDataCurveFit>(kMsgGraphLinearFit);
        ASSERT_NE(fit, nullptr);
        ExpectFit(fit, fixture, "linear");
        fit->GetModel()->SetModelType(2, 0, L"t");
        fit->UpdateCalculation();
        ExpectFit(fit, fixture, "quadratic");
    }
}

} // namespace
