// Curve fits: Levenberg-Marquardt steps of a user-defined equation, A * exp(-B * x) + C, evaluated
// through its expression tree and partial-derivative trees.
#include "data/GFunctionModel.h"
#include "data/GNumericalMethods.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

GTreeNodePtr DecayTree() {
    GTreeNode* decay =
        MakeFunctionNode1(kNodeExp, MakeMultiplyNode(MakeNegateNode(MakeNameNode(kNodeCoefficient1 + 1, "B")),
                                                     MakeNameNode(kNodeVariable, "x")));
    return GTreeNodePtr(MakeAddNode(MakeMultiplyNode(MakeNameNode(kNodeCoefficient1, "A"), decay),
                                    MakeNameNode(kNodeCoefficient1 + 2, "C")));
}

// A fit from a rough start: the start call and 19 further steps, then the covariance.
void BM_DecayFit(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::vector<double> x(n), y(n), sig(n, 0.05);
    for (int32_t i = 0; i < n; ++i) {
        x[i] = 5.0 * i / n;
        y[i] = 3.2 * std::exp(-1.3 * x[i]) + 0.7 + 0.01 * std::sin(7.0 * i);
    }
    GFunctionModel model(nullptr);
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
BENCHMARK(BM_DecayFit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
