// The curve-fit box on a live graph: the least-squares line, every built-in model against scipy's
// curve_fit (tests/fixtures/fit), NIST's certified nonlinear-regression sets from both starts, the
// failures a user or a document can bring, the adjustment keys of the manual method and the box's
// document element.
#include "analysis/FitFixtureSupport.h"
#include "graph/GraphTestSupport.h"

#include "NumberTestSupport.h"
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/SCurveFitDlgRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& text) {
    return WideToUTF8String(text);
}

// Matching significant digits of value against reference.
double Digits(double value, double reference) {
    if (value == reference)
        return 16;
    return -std::log10(std::fabs(value - reference) / std::fabs(reference));
}

bool HasNaNText(const std::vector<std::wstring>& lines) {
    for (const std::wstring& line : lines)
        if (line.find(L"nan") != std::wstring::npos || line.find(L"NaN") != std::wstring::npos ||
            line.find(L"inf") != std::wstring::npos)
            return true;
    return false;
}

TEST(CurveFitTest, LinearFitThroughTwoPointsAndAgainstLinregress) {
    {
        FitWorld w({0, 1}, {1, 3});
        w.model->SetModelType(1, 1, L"t");
        const std::vector<std::wstring> lines = w.Fit();
        ASSERT_TRUE(w.box->mFitValid);
        EXPECT_EQ(w.model->GetCoefficients(), (std::vector<double>{2, 1}));
        EXPECT_EQ(w.box->mCorrelation, 1);
        EXPECT_EQ(w.box->mRMSE, 0);
        // Title, equation, slope with m/s, intercept with m, correlation, RMSE ending in the units.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], L"Linear fit for: " + w.yColumn->GetFullNameForDisplay());
        EXPECT_NE(lines[2].find(L" m/s"), std::wstring::npos) << Narrow(lines[2]);
        EXPECT_EQ(lines[3].substr(lines[3].size() - 2), L" m");
        EXPECT_EQ(lines[5].substr(0, 6), L"RMSE: ");
    }
    const Record fixture = ReadRecords("fit/linear.txt").at(0);
    FitWorld w(fixture.numbers.at("x"), fixture.numbers.at("y"), L"", L"");
    w.model->SetModelType(1, 1, L"t");
    const std::vector<std::wstring> lines = w.Fit();
    ASSERT_TRUE(w.box->mFitValid);
    const std::vector<double>& c = w.model->GetCoefficients();
    const std::vector<double>& u = w.model->GetUncertainties();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(c[i], fixture.numbers.at("coefficients")[i], 1e-9);
        EXPECT_NEAR(u[i], fixture.numbers.at("uncertainties")[i], 1e-9);
    }
    EXPECT_NEAR(w.box->mCorrelation, fixture.numbers.at("correlation")[0], 1e-9);
    EXPECT_NEAR(w.box->mRMSE, fixture.numbers.at("rmse")[0], 1e-9);
    // Without units only the blank follows the RMSE; the intercept gets nothing.
    EXPECT_EQ(lines.back().back(), L' ');
    EXPECT_EQ(lines[3].find(L" m"), std::wstring::npos);
}

TEST(CurveFitTest, ANewLinearOrExponentialModelIsPlottedAgainstTheTracesXAndFitted) {
    struct SCase {
        const char* what;
        void (GUIHelperDataCurveFit::*initialize)();
        const wchar_t* nameKey;
        int32_t type;
        double (*y)(double);
        std::vector<double> coefficients;
    };
    const SCase cases[] = {
        {"linear",
         &GUIHelperDataCurveFit::InitializeLinearFit,
         L"IDSX_EQ2",
         1,
         [](double x) { return 2.0 * x + 1.0; },
         {2, 1}},
        {"exponential",
         &GUIHelperDataCurveFit::InitializeExponentialFit,
         L"IDSX_EQ14",
         13,
         [](double x) { return 2.0 * std::pow(10.0, 0.5 * x); },
         {2, 0.5}},
    };
    for (const SCase& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<double> x, y;
        for (int i = 0; i < 6; ++i) {
            x.push_back(i * 0.5);
            y.push_back(k.y(i * 0.5));
        }
        FitWorld w(x, y);
        w.box->mShowUncertainty = true;
        (w.box->*k.initialize)();
        GFunctionModel* model = w.box->GetModel();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model, w.model);
        EXPECT_EQ(model->GetName(), GetStringByKey(k.nameKey));
        EXPECT_EQ(model->GetModelType(), k.type);
        EXPECT_FALSE(w.box->mShowUncertainty);
        // A new fit's numbers read to four significant figures, whatever the model started with.
        EXPECT_EQ(w.box->GetPrecision(), 4);
        EXPECT_FALSE(w.box->IsPrecisionDecimal());
        EXPECT_EQ(w.box->FormatWithBoxPrecision(1.82173), L"1.822");
        const std::vector<uint32_t> traces = w.graph->GetYColumnIDs(false);
        EXPECT_NE(std::find(traces.begin(), traces.end(), model->GetID()), traces.end());
        EXPECT_EQ(w.graph->GetXColumnForY(model->GetID()), w.xColumn->GetID());
        ASSERT_TRUE(w.box->mFitValid);
        ASSERT_EQ(model->GetCoefficients().size(), k.coefficients.size());
        for (size_t i = 0; i < k.coefficients.size(); ++i)
            EXPECT_NEAR(model->GetCoefficients()[i], k.coefficients[i], 1e-6) << i;
    }
}

TEST(CurveFitTest, TheBoxsMenuFollowsItsModelAndOneCharacterNamesStandAsItsVariable) {
    FitWorld w({0, 1, 2}, {1, 3, 5});
    w.model->SetModelType(1, 1, L"t");
    EXPECT_EQ(w.box->GetRMBMenuName(), GetStringByKey(L"IDSX_RMB_HELPER_LINEAR_FIT"));
    w.model->SetModelType(2, 1, L"t");
    EXPECT_EQ(w.box->GetRMBMenuName(), GetStringByKey(L"IDSX_RMB_HELPER_CURVE_FIT"));

    const struct {
        const wchar_t* name;
        bool usable;
    } names[] = {{L"t", true},
                 {L"\u03B8", true},
                 {L"", false},
                 {L"tt", false},
                 {L"Time", false},
                 // a coefficient's name, in either case, would be read as that coefficient
                 {L"a", false},
                 {L"C", false},
                 {L"m", false},
                 {L"x", true}};
    for (const auto& n : names) {
        EXPECT_EQ(GUIHelperDataCurveFit::OSIsUsableVariableName(n.name), n.usable) << Narrow(n.name);
        w.xColumn->m_shortName = n.name;
        EXPECT_EQ(w.box->GetShortVariableName(),
                  n.usable ? std::wstring(n.name) : GetStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB"))
            << Narrow(n.name);
    }
}

TEST(CurveFitReference, ModelsMatchScipyCurveFit) {
    for (const Record& fixture : ReadRecords("fit/models.txt")) {
        const std::string name = fixture.texts.at("case");
        SCOPED_TRACE(name);
        StAngleUnit unit(fixture.numbers.at("radians")[0] != 0);
        std::srand(1234);
        FitWorld w(fixture.numbers.at("x"), fixture.numbers.at("y"), L"", L"");
        const int32_t type = static_cast<int32_t>(fixture.numbers.at("type")[0]);
        if (type == kModelTypeUser)
            w.model->SetCustomEquation(Wide(fixture.texts.at("equation")), L"x");
        else
            w.model->SetModelType(type, fixture.numbers.at("n")[0], L"t");
        w.box->mShowUncertainty = true;
        const std::vector<std::wstring> lines = w.Fit();
        ASSERT_TRUE(w.box->mFitValid) << (lines.size() > 1 ? Narrow(lines[1]) : std::string());
        const std::vector<double>& expected = fixture.numbers.at("coefficients");
        const std::vector<double>& expectedU = fixture.numbers.at("uncertainties");
        std::vector<double> c = w.model->GetCoefficients();
        ASSERT_EQ(c.size(), expected.size()) << Narrow(w.model->GetEquationString(false, false));
        // The Gaussian's width enters squared: either sign is the same curve.
        if (type == 18)
            c[2] = std::fabs(c[2]);
        for (size_t i = 0; i < c.size(); ++i) {
            EXPECT_GE(Digits(c[i], expected[i]), 6) << "coefficient " << i << " " << c[i];
            EXPECT_GE(Digits(w.model->GetUncertainties()[i], expectedU[i]), 6)
                << "uncertainty " << i << " " << w.model->GetUncertainties()[i];
        }
        EXPECT_GE(Digits(w.box->mRMSE, fixture.numbers.at("rmse")[0]), 6) << w.box->mRMSE;
        EXPECT_FALSE(HasNaNText(lines));
    }
}

TEST(CurveFitReference, NistSetsFromBothStartsMatchTheCertifiedValues) {
    StAngleUnit radians(true);
    const char* const sets[] = {"Misra1a",  "Misra1b",  "Chwirut1", "Chwirut2", "DanWood",
                                "Lanczos3", "Misra1c",  "Misra1d",  "Kirby2",   "MGH17",
                                "Lanczos1", "Lanczos2", "Roszman1"};
    for (const char* name : sets) {
        const Record set = ReadRecords(std::string("nist-strd/") + name + ".txt").at(0);
        const std::vector<double>& certified = set.numbers.at("certified");
        const std::vector<double>& certifiedSD = set.numbers.at("certified_sd");
        const double rss = set.numbers.at("rss")[0];
        std::vector<double> xs, ys;
        {
            std::istringstream in(ReadTestFile(FixturePath(std::string("nist-strd/") + name + ".txt")));
            std::string line;
            bool inData = false;
            while (std::getline(in, line)) {
                std::istringstream fields(line);
                fields.imbue(std::locale::classic());
                if (inData) {
                    double y = 0, x = 0;
                    if (fields >> y >> x) {
                        ys.push_back(y);
                        xs.push_back(x);
                    }
                } else if (line.rfind("data ", 0) == 0) {
                    inData = true;
                }
            }
        }
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(std::string(name) + " from start " + std::to_string(start + 1));
            std::srand(99);
            FitWorld w(xs, ys, L"", L"");
            w.model->SetCustomEquation(Wide(set.texts.at("model")), L"x");
            w.model->SetIterationLimit(2000);
            const std::vector<std::wstring> names = w.model->GetCoefficientNames();
            ASSERT_EQ(names.size(), certified.size());
            std::vector<size_t> parameter;
            for (const std::wstring& coefficient : names)
                parameter.push_back(std::stoul(Narrow(coefficient.substr(1))) - 1);
            const std::string startKey = start == 0 ? "start" : "start2";
            std::vector<double> a;
            for (size_t p : parameter)
                a.push_back(set.numbers.at(startKey)[p]);
            w.model->SetCoefficients(a);
            const std::vector<std::wstring> lines = w.Fit();
            ASSERT_TRUE(w.box->mFitValid) << (lines.size() > 1 ? Narrow(lines[1]) : std::string());
            const size_t n = xs.size();
            const size_t m = a.size();
            const double fitted = w.box->mRMSE * w.box->mRMSE * static_cast<double>(n - m);
            // By NIST's parameter numbers.
            std::vector<double> b(m), sd(m);
            for (size_t slot = 0; slot < m; ++slot) {
                b[parameter[slot]] = w.model->GetCoefficients()[slot];
                sd[parameter[slot]] = w.model->GetUncertainties()[slot];
            }
            std::vector<double> cb = certified, csd = certifiedSD;
            // Sums of decays are the same curve with their terms in any order: the terms (amplitude,
            // rate) of both lists are put in the order of their rates.
            const std::vector<std::pair<size_t, size_t>> terms =
                std::string(name).rfind("Lanczos", 0) == 0
                    ? std::vector<std::pair<size_t, size_t>>{{0, 1}, {2, 3}, {4, 5}}
                : std::string(name) == "MGH17" ? std::vector<std::pair<size_t, size_t>>{{1, 3}, {2, 4}}
                                               : std::vector<std::pair<size_t, size_t>>{};
            for (const auto& lists : {std::make_pair(&b, &sd), std::make_pair(&cb, &csd)}) {
                std::vector<double>* values = lists.first;
                std::vector<double>* spreads = lists.second;
                std::vector<std::pair<size_t, size_t>> order = terms;
                std::sort(order.begin(), order.end(), [values](const auto& i, const auto& j) {
                    return (*values)[i.second] < (*values)[j.second];
                });
                const std::vector<double> v = *values, e = *spreads;
                for (size_t k = 0; k < terms.size(); ++k)
                    for (auto member :
                         {&std::pair<size_t, size_t>::first, &std::pair<size_t, size_t>::second}) {
                        (*values)[terms[k].*member] = v[order[k].*member];
                        (*spreads)[terms[k].*member] = e[order[k].*member];
                    }
            }
            for (size_t p = 0; p < m; ++p) {
                EXPECT_GE(Digits(b[p], cb[p]), 6) << "b" << p + 1 << " = " << b[p];
                if (rss > 1e-20)
                    EXPECT_GE(Digits(sd[p], csd[p]), 4) << "sd of b" << p + 1 << " = " << sd[p];
            }
            if (rss < 1e-20)
                EXPECT_LT(fitted, 1e-23); // exact data: only the order of the rounding left
            else
                EXPECT_GE(Digits(fitted, rss), 4) << fitted;
        }
    }
}

// Each failure shows the title and one message line, never a NaN, and leaves the box usable.
TEST(CurveFitTest, FailuresShowAMessageLine) {
    struct Case {
        const char* what;
        std::vector<double> x, y;
        int32_t type;
        const wchar_t* equation;
        int32_t limit;
        int32_t error;
    };
    const Case cases[] = {
        {"one point", {1}, {2}, 11, nullptr, 0, kFitErrorTooFewPoints},
        {"all x equal", {2, 2, 2}, {1, 2, 3}, 1, nullptr, 0, kFitErrorEqualX},
        {"sine with equal first x", {0, 0, 1, 2, 3}, {0, 1, 0, -1, 0}, 16, nullptr, 0, kFitErrorSineTooFast},
        {"cannot be evaluated",
         {-1, -2, -3, -4},
         {1, 2, 3, 4},
         kModelTypeUser,
         L"A*ln(t)+B",
         0,
         kFitErrorCannotEvaluate},
        {"overflows",
         {1e300, 2e300, 3e300},
         {1, 2, 3},
         kModelTypeUser,
         L"A*exp(t)+B",
         0,
         kFitErrorCannotEvaluate},
        {"stopped unconverged", Ramp(30, 0, 0.2), {}, 11, nullptr, 2, kFitErrorNotConverged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::srand(7);
        std::vector<double> y = c.y;
        if (y.empty())
            for (double x : c.x)
                y.push_back(3 * std::exp(-1.1 * x) + 0.5 + 0.01 * std::sin(9 * x));
        FitWorld w(c.x, y);
        if (c.equation != nullptr)
            w.model->SetCustomEquation(c.equation, L"t");
        else
            w.model->SetModelType(c.type, 1, L"t");
        if (c.limit != 0) {
            w.model->SetIterationLimit(c.limit);
            w.box->mNumTrialIterations = 1; // the final fit starts far from the minimum
        }
        const std::vector<std::wstring> lines = w.Fit();
        EXPECT_FALSE(w.box->mFitValid);
        EXPECT_EQ(w.model->GetFitError(), c.error);
        EXPECT_TRUE(w.box->mHasFitError);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FALSE(lines[1].empty());
        EXPECT_FALSE(HasNaNText(lines));
    }

    // A typed coefficient that is not a number becomes 1 at the next calculation, manual method too.
    FitWorld w({0, 1, 2}, {1, 2, 3});
    w.model->SetModelType(1, 1, L"t");
    w.box->SetFitMode(0);
    w.model->SetCoefficients({NAN, 1});
    const std::vector<std::wstring> lines = w.Fit();
    EXPECT_TRUE(w.box->mFitValid);
    EXPECT_EQ(w.model->GetCoefficients(), (std::vector<double>{1, 1}));
    EXPECT_FALSE(HasNaNText(lines));
}

TEST(CurveFitTest, PointsTheModelLeavesOutAreNotFittedAndFallingXKeepTheirOrder) {
    // An inverse fit leaves out x = 0, whose y would dominate any fit that took it.
    FitWorld w({0, 1, 2, 4}, {1000, 2, 1, 0.5});
    w.model->SetModelType(8, 1, L"t");
    w.Fit();
    ASSERT_TRUE(w.box->mFitValid);
    EXPECT_NEAR(w.model->GetCoefficients()[0], 2, 1e-9);

    FitWorld falling({3, 2, 1, 0}, {7, 5, 3, 1});
    falling.model->SetModelType(1, 1, L"t");
    falling.Fit();
    EXPECT_NEAR(falling.model->GetCoefficients()[0], 2, 1e-12);
    EXPECT_NEAR(falling.model->GetCoefficients()[1], 1, 1e-12);
}

TEST(CurveFitTest, ASineSampledFarFasterThanTheRankingStrideIsFoundFromTheSpectrumOfAllItsPoints) {
    // Evenly sampled noisy sines whose period is a whole number of ranking strides, or near one: the
    // points a stride apart look constant, or like a slow alias of the sine.
    struct Case {
        const char* what;
        size_t points;
        double spacing;
        double a, b, c, d;
    };
    const Case cases[] = {
        {"3 Hz at 1 kHz", 100000, 0.001, 2.5, 18.85, 0.4, 0.3},
        {"a third of a hertz at 100 Hz", 60000, 0.01, 1.2, 2.0, 2.1, -4.0},
    };
    StAngleUnit radians(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::srand(11);
        std::mt19937 random(2024);
        std::normal_distribution<double> noise(0.0, 0.3);
        std::vector<double> t, y;
        for (size_t i = 0; i < c.points; ++i) {
            t.push_back(static_cast<double>(i) * c.spacing);
            y.push_back(c.d + c.a * std::sin(c.b * t.back() + c.c) + noise(random));
        }
        FitWorld w(t, y);
        w.model->SetModelType(16, 1, L"t");
        w.Fit();
        ASSERT_TRUE(w.box->mFitValid);
        const std::vector<double> found = w.model->GetCoefficients();
        ASSERT_EQ(found.size(), 4u);
        EXPECT_NEAR(found[0], c.a, 0.01);
        EXPECT_NEAR(found[1], c.b, 1e-4);
        EXPECT_NEAR(found[2], c.c, 0.01);
        EXPECT_NEAR(found[3], c.d, 0.01);
        EXPECT_NEAR(w.box->mRMSE, 0.3, 0.01); // the noise, nothing of the sine left
    }
}

TEST(CurveFitTest, TheStartingFrequencyIsTheLargestPeakBelowTheNyquistFrequency) {
    // 200 points at 10 Hz: a sine of 1.5 Hz and an alternation at the Nyquist frequency, whose term
    // there stands higher than the sine's peak. A sine fit starts from the sine, never from the
    // Nyquist term.
    std::vector<double> t, y;
    for (size_t i = 0; i < 200; ++i) {
        t.push_back(0.1 * static_cast<double>(i));
        y.push_back(std::sin(2 * M_PI * 1.5 * t.back()) + (i % 2 == 0 ? 0.6 : -0.6));
    }
    FitWorld w(t, y);
    w.model->SetModelType(16, 1, L"t");
    EXPECT_NEAR(w.box->GetDominantFrequency(t, y), 1.5, 0.05);
}

TEST(CurveFitTest, AQuadraticOfExactlyLinearPointsConverges) {
    // 1.035 t over 0 to 9.8 s: the chi-square goes on halving at the rounding of the values, and the
    // fit ends there as converged, A = 0, B = 1.035, C = 0.
    std::vector<double> t, y;
    for (int i = 0; i <= 98; ++i) {
        t.push_back(0.1 * i);
        y.push_back(1.035 * t.back());
    }
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        FitWorld w(t, y);
        w.model->SetModelType(2, 1, L"t");
        const std::vector<std::wstring> lines = w.Fit();
        ASSERT_TRUE(w.box->mFitValid) << (lines.size() > 1 ? Narrow(lines[1]) : std::string());
        EXPECT_EQ(w.model->GetFitError(), kFitErrorNone);
        const std::vector<double> c = w.model->GetCoefficients();
        ASSERT_EQ(c.size(), 3u);
        EXPECT_NEAR(c[0], 0.0, 1e-12);
        EXPECT_NEAR(c[1], 1.035, 1e-12);
        EXPECT_NEAR(c[2], 0.0, 1e-12);
        EXPECT_LT(w.box->mRMSE, 1e-12);
    }
}

TEST(CurveFitTest, ACustomSineFromItsStartEndsInItsBasinNotAtAnAlias) {
    // A*sin(B*t)+C*t+D over 99 noisy points 0.1 s apart from B = 5: every B + 2 pi k / 0.1 fits the
    // points as well, and the random trial vectors reach some of them. The fit ends at scipy's B, from
    // either start, whatever the trial vectors.
    for (const Record& fixture : ReadRecords("peers/fits.txt")) {
        const std::string name = fixture.texts.at("case");
        if (name.rfind("sine and drift, noisy", 0) != 0)
            continue;
        for (unsigned seed : {1u, 2u, 3u, 7u, 1234u}) {
            SCOPED_TRACE(name + ", seed " + std::to_string(seed));
            std::srand(seed);
            StAngleUnit radians(true);
            FitWorld w(fixture.numbers.at("x"), fixture.numbers.at("y"));
            w.model->SetCustomEquation(L"A*sin(B*t)+C*t+D", L"t");
            w.model->SetCoefficients(fixture.numbers.at("start"));
            w.Fit();
            ASSERT_TRUE(w.box->mFitValid);
            const std::vector<double> c = w.model->GetCoefficients();
            const std::vector<double>& expected = fixture.numbers.at("coefficients");
            ASSERT_EQ(c.size(), 4u);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_GE(Digits(c[i], expected[i]), 6) << "coefficient " << i << " " << c[i];
        }
    }
}

TEST(CurveFitTest, EveryModelOnBadPointsGivesAFitOrAMessageAndNothingThatIsNotANumber) {
    // A column of one value, a column of NaNs but for two rows, and values of 1e300 (kept at 1e99 by
    // the column): each model fits them or says why not, without an assertion, and shows no NaN or
    // infinity, not even for an uncertainty the points leave undetermined.
    struct Case {
        const char* what;
        std::vector<double> y;
    };
    const std::vector<double> t = Ramp(20, 0.5, 0.25);
    std::vector<double> nans(20, NAN);
    nans[3] = 1.0;
    nans[11] = 2.0;
    std::vector<double> huge;
    for (size_t i = 0; i < t.size(); ++i)
        huge.push_back(1e300 * (1 + 0.01 * static_cast<double>(i)));
    const Case cases[] = {{"one value", std::vector<double>(20, 4.25)}, {"NaNs", nans}, {"1e300", huge}};
    StAngleUnit radians(true);
    for (const Case& c : cases) {
        for (int32_t type = 0; type < kBuiltInModelTypes; ++type) {
            SCOPED_TRACE(std::string(c.what) + ", model type " + std::to_string(type));
            std::srand(5);
            StRecordAssertions record;
            FitWorld w(t, c.y);
            w.model->SetModelType(type, 2, L"t");
            w.box->mShowUncertainty = true;
            const std::vector<std::wstring> lines = w.Fit();
            EXPECT_EQ(record.Count(), 0u);
            std::string shown;
            for (const std::wstring& line : lines)
                shown += Narrow(line) + " | ";
            EXPECT_FALSE(HasNaNText(lines)) << shown;
            if (w.box->mFitValid) {
                for (double coefficient : w.model->GetCoefficients())
                    EXPECT_TRUE(std::isfinite(coefficient));
                EXPECT_TRUE(std::isfinite(w.box->mRMSE));
            } else {
                EXPECT_NE(w.model->GetFitError(), kFitErrorNone);
                ASSERT_EQ(lines.size(), 2u);
                EXPECT_FALSE(lines[1].empty());
            }
        }
    }
}

TEST(CurveFitTest, NyquistCheck) {
    StAngleUnit degrees(false);
    EXPECT_TRUE(IsAboveNyquistFrequency(10, 0));
    EXPECT_FALSE(IsAboveNyquistFrequency(180, 1));
    EXPECT_TRUE(IsAboveNyquistFrequency(181, 1));
    EXPECT_TRUE(IsAboveNyquistFrequency(181, -1));
    EXPECT_FALSE(IsAboveNyquistFrequency(180, -1));
    EXPECT_FALSE(IsAboveNyquistFrequency(-1000, 1));
    EXPECT_FALSE(IsAboveNyquistFrequency(NAN, 1));
}

// The manual method's keys on a selected coefficient.
TEST(CurveFitTest, AdjustmentKeys) {
    FitWorld w({0, 1, 2}, {1, 2, 3});
    w.model->SetModelType(11, 1, L"t");
    w.box->SetFitMode(0);
    w.model->SetCoefficients({-0.9999995, 2, 4});
    w.Fit();
    ASSERT_EQ(w.box->mManualIncrements.size(), 3u);
    w.box->mManualIncrements[0] = 1;
    auto key = [&w](int32_t code) { return w.box->Message(kMsgCurveFitKey, &code); };
    // No coefficient selected: nothing.
    EXPECT_EQ(key(3), 0);
    w.box->mSelectedCoefficient = 0;
    auto& undo = w.world.Page().Host().fUndoSteps;

    EXPECT_EQ(key(3), 1); // Up by 1 from -0.9999995: the rounding left is exactly 0
    EXPECT_EQ(w.model->GetCoefficients()[0], 0.0);
    EXPECT_EQ(undo.size(), 1u);
    key(3); // the same key again: no further undo step
    EXPECT_EQ(w.model->GetCoefficients()[0], 1.0);
    EXPECT_EQ(undo.size(), 1u);
    key(10); // Page Down: ten increments down, a new undo step
    EXPECT_EQ(w.model->GetCoefficients()[0], -9.0);
    EXPECT_EQ(undo.size(), 2u);

    key(1); // Left halves, Right doubles the increment; neither records a step
    EXPECT_EQ(w.box->mManualIncrements[0], 0.5);
    key(2);
    key(2);
    EXPECT_EQ(w.box->mManualIncrements[0], 2.0);
    EXPECT_EQ(undo.size(), 2u);

    key(14); // Shift+Tab on the first wraps to the last; Tab on the last to the first
    EXPECT_EQ(w.box->mSelectedCoefficient, 2);
    key(8);
    EXPECT_EQ(w.box->mSelectedCoefficient, 0);
    key(8);
    EXPECT_EQ(w.box->mSelectedCoefficient, 1);

    // Delete, Home, End and space open no editor.
    for (int32_t code : {5, 11, 12, 13}) {
        EXPECT_EQ(key(code), 1);
        EXPECT_FALSE(w.box->IsEditing()) << code;
    }
    EXPECT_EQ(w.model->GetCoefficients()[1], 2.0);
}

// The box's own elements, from the range on (the page-object elements hold the box's own ID).
std::string BoxElements(GUIHelperDataCurveFit* box) {
    std::wostringstream out;
    box->WriteToXKDXStream(out);
    const std::string text = Narrow(out.str());
    return text.substr(text.find("<GUIHelperRangeMin>"));
}

TEST(CurveFitTest, BoxRoundTripsByteIdentical) {
    FitWorld w({0, 1, 2}, {1, 2.5, 3});
    w.model->SetModelType(2, 1, L"t");
    w.box->SetFitMode(0);
    w.box->mManualIncrements = {0.1, 1.0 / 3, 2e-7};
    w.box->mShowUncertainty = false;
    w.box->mShowRMSE = false;
    w.box->mRMSE = 0.1 + 0.2;
    w.box->mFitColumnID = 77;
    std::wostringstream out;
    w.box->WriteToXKDXStream(out);

    auto* copy = new GUIHelperDataCurveFit(w.world.Page().Page());
    w.world.Page().Page()->InsertObject(copy);
    std::wistringstream in(out.str());
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagPageHelperDataCurveFit);
    copy->ReadFromFile(reader);
    EXPECT_EQ(copy->GetFitMode(), 0);
    EXPECT_FALSE(copy->mShowRMSE); // the saved flag wins over the one the method sets
    EXPECT_EQ(copy->mManualIncrements[1], 1.0 / 3);
    EXPECT_EQ(copy->mRMSE, 0.1 + 0.2);
    EXPECT_EQ(BoxElements(copy), BoxElements(w.box));
}

} // namespace

namespace {

// The curve-fit command on a graph with one visible column, the dialog played by a script that makes
// and fits a natural log A ln(B t), which has no value for t <= 0; then the fitted curve as the graph
// draws it.
TEST(CurveFitTest, CurveFitCommandFitsTheOneVisibleColumnAndTheGraphDrawsTheCurve) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    const std::vector<double> x = Ramp(11, -5);
    std::vector<double> y;
    for (double t : x)
        y.push_back(t > 0 ? 2 * std::log(t) : 0);
    GColumn* xColumn = world.AddColumn(set, L"Time", L"s", x);
    GColumn* yColumn = world.AddColumn(set, L"Rate", L"1/s", y);
    GColumn* hidden = world.AddColumn(set, L"Hidden", L"", y);
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(xColumn->GetID(), true);
    graph->AddYColumn(yColumn->GetID(), 0);
    graph->AddYColumn(hidden->GetID(), 0);
    hidden->SetVisible(false);
    graph->SetXAxisMin(-5, true);
    graph->SetXAxisMax(5, true);
    graph->SetYAxisMin(-3, true, true);
    graph->SetYAxisMax(3, true, true);
    world.LayOut(graph);

    std::vector<std::string> dialogs;
    GUIHelperDataCurveFit* box = nullptr;
    StScriptDialogs script([&](const std::string& dialog, std::any record) {
        dialogs.push_back(dialog);
        auto* request = std::any_cast<SCurveFitDlgRecord*>(record);
        EXPECT_EQ(request->m_yColumnID, static_cast<int32_t>(yColumn->GetID()));
        EXPECT_EQ(request->m_xSpacing, 1.0);
        GPage* page = world.Page().Page();
        box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
        model->SetModelType(12, 1, L"t");
        box->mFunctionModelID = model->GetID();
        box->mFitValid = true; // what the dialog's trial fit left
        request->m_box = box;
        return true;
    });
    EXPECT_EQ(graph->Message(kMsgGraphCurveFit, nullptr), 1);
    ASSERT_EQ(dialogs, std::vector<std::string>{"OSCurveFitDialog"}); // no column choice
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetOwnerID(), graph->GetID());
    EXPECT_EQ(box->GetColumnID(), yColumn->GetID());
    GFunctionModel* model = box->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->GetCoefficients()[0], 2, 1e-9);
    EXPECT_NEAR(model->GetCoefficients()[1], 1, 1e-9);
    EXPECT_EQ(graph->GetFunctionModelTraceIDs(), std::vector<uint32_t>{model->GetID()});
    const auto& undo = world.Page().Host().fUndoSteps;
    ASSERT_FALSE(undo.empty());
    EXPECT_EQ(undo.back().first, L"IDSX_NEWHELPER");

    // Within the range [1, 3] the curve is a line; outside it single pixels; nothing for t <= 0.
    box->SetUseEntireRange(false);
    box->mRangeMin = 1;
    box->mRangeMax = 3;
    auto& target = world.Target();
    target->Clear();
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    graph->XDrawFittedCurves(context);
    size_t pixels = 0, lines = 0, pointsLeftOfZero = 0;
    const GRect area = graph->GetDataAreaRect();
    const double zeroX = graph->DataPointToPagePoint(GRealPoint(0, 0), false).x * 72.0;
    for (const SRecordedDrawing& op : target->Pens())
        for (const SXPenShape& shape : op.shapes) {
            if (shape.kind == SXPenShape::kPixel) {
                ++pixels;
                pointsLeftOfZero += shape.points[0].x < zeroX - 0.5;
            } else if (shape.kind == SXPenShape::kPolyline && shape.points.size() > 2) {
                ++lines;
                for (const GRealPoint& p : shape.points) {
                    const GRealPoint data =
                        graph->PagePointToDataPoint(GRealPoint(p.x / 72.0, p.y / 72.0), false);
                    EXPECT_GE(data.x, 1 - 0.1);
                    EXPECT_LE(data.x, 3 + 0.1);
                }
            }
        }
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(pointsLeftOfZero, 0u);
    // One pixel per device column of (0, 1) and (3, 5): three tenths of the plot's width.
    const double columns = (area.right - area.left) * 72.0;
    EXPECT_NEAR(static_cast<double>(pixels), columns * 0.3, 3);
}

} // namespace

namespace {

// The options edit takes the boxes of the first box's fit kind; manual coefficients merge one by one.
TEST(CurveFitTest, OptionsEditByFitKindMergesManualCoefficients) {
    FitWorld w({0, 1, 2, 3}, {1, 3, 5, 7});
    GPage* page = w.world.Page().Page();
    auto addBox = [&](int32_t type, int32_t method, const std::vector<double>& coefficients) {
        auto* box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        w.graph->AddHelperDataObjectWithOffset(box, w.yColumn->GetID());
        GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
        model->SetModelType(type, 1, L"t");
        box->mFunctionModelID = model->GetID();
        box->SetPrecision(4);
        box->SetFitMode(method);
        model->SetCoefficients(coefficients);
        box->UpdateCalculation();
        return box;
    };
    GUIHelperDataCurveFit* linear = addBox(1, 1, {1, 1});
    GUIHelperDataCurveFit* general = addBox(11, 1, {1, 1, 1});
    std::vector<std::string> dialogs;
    StScriptDialogs script([&](const std::string& dialog, std::any record) {
        dialogs.push_back(dialog);
        std::any_cast<SHelperFitOptionsRequest*>(record)->options->m_precision = 7;
        return true;
    });
    EXPECT_TRUE(page->EditHelperDataCurveFitOptions({linear, general}, true, true));
    EXPECT_EQ(linear->GetPrecision(), 7);
    EXPECT_EQ(general->GetPrecision(), 4);
    EXPECT_TRUE(page->EditHelperDataCurveFitOptions({general, linear}, false, true));
    EXPECT_EQ(general->GetPrecision(), 7);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"OSHelperFitOptionsDialog", "OSHelperFitOptionsDialog"}));

    // Three manual fits whose first coefficient is 1, 2 and 1: undetermined, each keeps its own.
    std::vector<GUIHelperDataCurveFit*> manual{addBox(2, 0, {1, 5, 6}), addBox(2, 0, {2, 5, 6}),
                                               addBox(2, 0, {1, 5, 6})};
    StScriptDialogs manualScript([&](const std::string& dialog, std::any record) {
        dialogs.push_back(dialog);
        auto* options = std::any_cast<SGUIHelperDataCurveFitDlgOptions*>(record);
        EXPECT_TRUE(options->m_bManualFit);
        EXPECT_EQ(options->m_coefficientGiven, (std::vector<bool>{false, true, true}));
        options->m_coefficients[1] = 9;
        return true;
    });
    EXPECT_TRUE(page->EditHelperDataCurveFitOptions({manual[0], manual[1], manual[2], linear}, false, false));
    EXPECT_EQ(dialogs.back(), "OSManualCurveFitOptionsDialog");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(manual[i]->GetModel()->GetCoefficients()[0], i == 1 ? 2.0 : 1.0);
        EXPECT_EQ(manual[i]->GetModel()->GetCoefficients()[1], 9.0);
    }
}

// The boxes' text styles merge as their other entries do: a style the boxes differ in is undecided and
// each keeps its own; a style the dialog sets reaches every box.
TEST(CurveFitTest, OptionsEditMergesAndAppliesTheTextStyles) {
    FitWorld w({0, 1, 2, 3}, {1, 3, 5, 7});
    GPage* page = w.world.Page().Page();
    std::vector<GUIHelperDataCurveFit*> boxes;
    for (bool bold : {true, false}) {
        auto* box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        w.graph->AddHelperDataObjectWithOffset(box, w.yColumn->GetID());
        box->SetUseEntireRange(true);
        box->InitializeLinearFit();
        GFontSpec style = box->GetTextStyle();
        style.m_styles[GFontSpec::kStyleBold] = bold;
        box->SetTextStyle(style);
        boxes.push_back(box);
    }
    StScriptDialogs script([&](const std::string&, std::any record) {
        STextStyleChoice& styles = std::any_cast<SHelperFitOptionsRequest*>(record)->options->m_styles;
        EXPECT_FALSE(styles.given[GFontSpec::kStyleBold]);
        EXPECT_TRUE(styles.given[GFontSpec::kStyleItalic]);
        EXPECT_FALSE(styles.on[GFontSpec::kStyleItalic]);
        styles.on[GFontSpec::kStyleItalic] = true;
        return true;
    });
    EXPECT_TRUE(page->EditHelperDataCurveFitOptions({boxes[0], boxes[1]}, true, true));
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i]->GetTextStyle().m_styles[GFontSpec::kStyleBold], i == 0);
        EXPECT_TRUE(boxes[i]->GetTextStyle().m_styles[GFontSpec::kStyleItalic]);
        EXPECT_TRUE(boxes[i]->GetSGUIHelperDataCurveFitDlgOptions().m_styles.on[GFontSpec::kStyleItalic]);
    }
}

} // namespace
