// Curve fits: Levenberg-Marquardt steps of a user-defined equation, A * exp(-B * x) + C, evaluated
// through its expression tree and partial-derivative trees; and the automatic fit of a curve-fit box
// (the built-in A * exp(-C * x) + B, trial search included) on 10,000 points against a plain loop
// making as many evaluations of the model with its partials; and the automatic fit of every built-in
// equation on 1,000,000 points, the reference for which is scipy's curve_fit in numpy_compare.py.
#include "BenchSupport.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GNumericalMethods.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

GTreeNodePtr DecayTree() {
    GTreeNode* decay =
        MakeFunctionNode1(kNodeExp, MakeMultiplyNode(MakeNegateNode(MakeNameNode(kNodeCoefficient1 + 1, "B")),
                                                     MakeNameNode(kNodeVariable, "x")));
    return GTreeNodePtr(MakeAddNode(MakeMultiplyNode(MakeNameNode(kNodeCoefficient1, "A"), decay),
                                    MakeNameNode(kNodeCoefficient1 + 2, "C")));
}

// A model of its own class, which the fit asks point by point (a user equation of the model class
// itself is evaluated over blocks of points).
class PointByPointModel : public GFunctionModel {
public:
    using GFunctionModel::GFunctionModel;
};

// A fit from a rough start: the start call and 19 further steps, then the covariance.
template <class Model> void DecayFit(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::vector<double> x(n), y(n), sig(n, 0.05);
    for (int32_t i = 0; i < n; ++i) {
        x[i] = 5.0 * i / n;
        y[i] = 3.2 * std::exp(-1.3 * x[i]) + 0.7 + 0.01 * std::sin(7.0 * i);
    }
    Model model(nullptr);
    model.SetEquationTree(DecayTree());
    const std::vector<int32_t> mask{1, 1, 1};
    for (auto _ : state) {
        std::vector<double> a{2.0, 1.0, 0.0}, atry(3), beta(3), da(3);
        GFitMatrix covar(3, std::vector<double>(3)), alpha = covar, oneda(3, std::vector<double>(1));
        double chisq = 0.0;
        double lambda = -1.0;
        for (int step = 0; step < 20; ++step)
            MarquardtFitStep(x, y, sig, n, a, mask, 3, covar, alpha, chisq, model, lambda, atry, beta, da,
                             oneda);
        lambda = 0.0;
        MarquardtFitStep(x, y, sig, n, a, mask, 3, covar, alpha, chisq, model, lambda, atry, beta, da, oneda);
        benchmark::DoNotOptimize(covar[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * n * 20);
}
void BM_DecayFit(benchmark::State& state) {
    DecayFit<GFunctionModel>(state);
}
BENCHMARK(BM_DecayFit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
void BM_DecayFitPointByPoint(benchmark::State& state) {
    DecayFit<PointByPointModel>(state);
}
BENCHMARK(BM_DecayFitPointByPoint)->Arg(100000)->Unit(benchmark::kMillisecond);

// A model that counts its evaluations with partials.
class CountingModel : public GFunctionModel {
public:
    using GFunctionModel::GFunctionModel;
    bool CalculateValueAndPartials(double x, const std::vector<double>& coefficients, double& value,
                                   std::vector<double>& partials) const override {
        ++fCount;
        return GFunctionModel::CalculateValueAndPartials(x, coefficients, value, partials);
    }
    mutable int64_t fCount = 0;
};

constexpr int64_t kFitPoints = 10000;

// A graph over 10,000 points of a decay with a little ripple, and a curve-fit box on them.
struct SFitWorld {
    SFitWorld() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        world = new GDataWorld(&app);
        app.InsertObject(world);
        GDataSet* set = world->CreateDataSet(L"Run 1");
        auto* x = new GColumn(set);
        x->SetName(L"Time", false);
        auto* y = new GColumn(set);
        y->SetName(L"Reading", false);
        std::vector<double> xs, ys;
        for (int64_t i = 0; i < kFitPoints; ++i) {
            xs.push_back(5.0 * static_cast<double>(i) / kFitPoints);
            ys.push_back(3.2 * std::exp(-1.3 * xs.back()) + 0.7 +
                         0.01 * std::sin(7.0 * static_cast<double>(i)));
        }
        x->SetValues(xs, 0, kFitPoints - 1);
        y->SetValues(ys, 0, kFitPoints - 1);
        set->InsertObject(x);
        set->InsertObject(y);
        points = xs;
        auto* page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 10.0, 8.0));
        auto* graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 8.5, 6.5));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, y->GetID());
        box->SetUseEntireRange(true);
        model = new CountingModel(GetOrCreateCurveFitDataSet());
        GetOrCreateCurveFitDataSet()->AddNewFunctionModel(model, false);
        model->SetModelType(11, 1, L"x");
        box->mFunctionModelID = model->GetID();
    }
    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    GUIHelperDataCurveFit* box = nullptr;
    CountingModel* model = nullptr;
    std::vector<double> points;
};

SFitWorld& FitWorld() {
    static SFitWorld* world = new SFitWorld;
    return *world;
}

// The evaluations one automatic fit makes (the same every time: rand is seeded before each fit).
int64_t FitOnce(SFitWorld& w) {
    std::srand(1);
    w.model->SetCoefficients({1.0, 1.0, 1.0});
    w.model->fCount = 0;
    w.box->UpdateCalculation();
    return w.model->fCount;
}

void BM_AutomaticDecayFit(benchmark::State& state) {
    SFitWorld& w = FitWorld();
    int64_t evaluations = 0;
    for (auto _ : state)
        evaluations = FitOnce(w);
    if (!w.box->mFitValid)
        state.SkipWithError("the fit failed");
    state.counters["evaluations"] = static_cast<double>(evaluations);
}
// The fit runs on a worker thread: the CPU figure is the process's.
BENCHMARK(BM_AutomaticDecayFit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_PlainDecayEvaluations(benchmark::State& state) {
    SFitWorld& w = FitWorld();
    const int64_t evaluations = FitOnce(w);
    const std::vector<double> a{3.2, 1.3, 0.7};
    std::vector<double> partials(3);
    for (auto _ : state) {
        double sum = 0;
        const size_t n = w.points.size();
        for (int64_t i = 0; i < evaluations; ++i) {
            double value = 0;
            w.model->GFunctionModel::CalculateValueAndPartials(w.points[static_cast<size_t>(i) % n], a, value,
                                                               partials);
            sum += value * partials[1];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["evaluations"] = static_cast<double>(evaluations);
}
BENCHMARK(BM_PlainDecayEvaluations)->Unit(benchmark::kMillisecond);

// ---- Every built-in equation on 1,000,000 points ----
// The same table, data and starts as numpy_compare.py: n points from x0 to x1, y the model with
// coefficients `truth` (in the model's order) plus noise times the noise amplitude, fitted from `start`.

constexpr int64_t kBuiltInPoints = 1000000;

struct SBuiltInCase {
    int32_t type;
    double power; // for the fixed-power models
    double x0, x1, noise;
    std::vector<double> truth, start;
};

const std::vector<SBuiltInCase>& BuiltInCases() {
    static const std::vector<SBuiltInCase> cases = {
        {0, 1, 0, 10, 0.05, {2.5}, {1}},
        {1, 1, 0, 10, 0.05, {1.5, -2}, {1, 1}},
        {2, 1, -5, 5, 0.05, {0.7, -1.2, 3}, {1, 1, 1}},
        {3, 1, -2, 2, 0.05, {1, -2, 0.5, 0.8}, {1, 1, 1, 1}},
        {4, 1, -2, 2, 0.05, {1, -2, 0.5, 0.8, -0.3}, {1, 1, 1, 1, 1}},
        {5, 1, -2, 2, 0.05, {1, -2, 0.5, 0.8, -0.3, 0.1}, {1, 1, 1, 1, 1, 1}},
        {6, 1, 0.1, 10, 0.05, {2, 1.5}, {1, 1}},
        {7, 2, 0.1, 10, 0.05, {0.8}, {1}},
        {8, 1, 0.5, 10, 0.05, {3}, {1}},
        {9, 1, 0.5, 10, 0.05, {3}, {1}},
        {10, 1, 0.5, 10, 0.05, {3, 0.5}, {1, 1}},
        {11, 1, 0, 5, 0.05, {3.2, 1.3, 0.7}, {1, 1, 1}},
        {12, 1, 0.1, 10, 0.05, {2, 1.5}, {1, 1}},
        {13, 1, 0, 2, 0.05, {1.5, 0.4}, {1, 1}},
        {14, 1, 0.1, 10, 0.05, {2, 1.5}, {1, 1}},
        {15, 1, 0, 5, 0.05, {2, 0.8, 0.5}, {1, 1, 1}},
        // A noisy 3 Hz sine sampled at 1 kHz for 1,000 s, from the spectrum's peak at 3 Hz.
        {16, 1, 0, 999.999, 1.0, {2.5, 18.85, 0.4, 0.3}, {1, 6 * M_PI, 0, 0}},
        {17, 1, -5, 5, 0.005, {1.2, 0.5}, {1, 1}},
        {18, 1, -5, 5, 0.05, {2, 0.5, 1.3, 0.2}, {1, 1, 1, 1}},
    };
    return cases;
}

// Noise in [-0.5, 0.5) that numpy computes alike: the fraction of sin(12.9898 i) 43758.5453.
double Noise(int64_t i) {
    const double v = std::sin(static_cast<double>(i) * 12.9898) * 43758.5453;
    return v - std::floor(v) - 0.5;
}

// A graph of one trace with a curve-fit box on the whole of it; Prepare fills the trace with a case's
// points and sets the box's model to its equation.
struct SBuiltInFitWorld {
    SBuiltInFitWorld() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        world = new GDataWorld(&app);
        app.InsertObject(world);
        GDataSet* set = world->CreateDataSet(L"Run 1");
        x = new GColumn(set);
        x->SetName(L"Time", false);
        y = new GColumn(set);
        y->SetName(L"Reading", false);
        set->InsertObject(x);
        set->InsertObject(y);
        model = new GFunctionModel(GetOrCreateCurveFitDataSet());
        GetOrCreateCurveFitDataSet()->AddNewFunctionModel(model, false);
        auto* page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 10.0, 8.0));
        auto* graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 8.5, 6.5));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, y->GetID());
        box->SetUseEntireRange(true);
        box->mFunctionModelID = model->GetID();
    }
    void Prepare(const SBuiltInCase& c) {
        model->SetModelType(c.type, c.power, L"x");
        model->SetCoefficients(c.truth);
        std::vector<double> xs(kBuiltInPoints), ys(kBuiltInPoints);
        for (int64_t i = 0; i < kBuiltInPoints; ++i) {
            xs[i] = c.x0 + (c.x1 - c.x0) * static_cast<double>(i) / static_cast<double>(kBuiltInPoints - 1);
            ys[i] = model->CalculateValue(xs[i]) + c.noise * Noise(i);
        }
        x->SetValues(xs, 0, kBuiltInPoints - 1);
        y->SetValues(ys, 0, kBuiltInPoints - 1);
    }
    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIHelperDataCurveFit* box = nullptr;
    GFunctionModel* model = nullptr;
};

SBuiltInFitWorld& BuiltInFitWorld() {
    static SBuiltInFitWorld* world = new SBuiltInFitWorld;
    return *world;
}

// The automatic fit of one built-in equation from the case's start, as the box runs it (trial search,
// final fit, uncertainties); the coefficients found are the counters c0, c1, ...
void BM_BuiltInFit(benchmark::State& state) {
    const SBuiltInCase& c = BuiltInCases()[static_cast<size_t>(state.range(0))];
    SBuiltInFitWorld& w = BuiltInFitWorld();
    w.Prepare(c);
    for (auto _ : state) {
        state.PauseTiming();
        std::srand(1);
        w.model->SetCoefficients(c.start);
        state.ResumeTiming();
        w.box->UpdateCalculation();
    }
    if (!w.box->mFitValid)
        state.SkipWithError("the fit failed");
    state.SetLabel("type " + std::to_string(c.type));
    const std::vector<double> found = w.model->GetCoefficients();
    for (size_t i = 0; i < found.size(); ++i)
        state.counters["c" + std::to_string(i)] = found[i];
    state.counters["rmse"] = w.box->mRMSE;
}
// The fit runs on a worker thread while this one waits: the CPU figure is the process's, as scipy's is.
BENCHMARK(BM_BuiltInFit)
    ->DenseRange(0, 18)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
