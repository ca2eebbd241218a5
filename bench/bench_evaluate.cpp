// Evaluating a calculated column's tree over a long column, against the same formula written as a
// plain loop.

#include "data/GMathEngine.h"
#include "data/GTreeNode.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr size_t kRows = 1000000;
constexpr double kA = 2.5, kB = 0.37, kC = -1.25;

std::vector<double> TimeColumn() {
    std::vector<double> x(kRows);
    for (size_t i = 0; i < kRows; ++i)
        x[i] = static_cast<double>(i) * 1.0e-5;
    return x;
}

// A*exp(-B*x)+C, x being column 7.
GTreeNodePtr DecayTree() {
    GTreeNode* exponent = MakeMultiplyNode(MakeNegateNode(MakeNumberNode(kB, "")), MakeColumnNode("!7."));
    return GTreeNodePtr(
        MakeAddNode(MakeMultiplyNode(MakeNumberNode(kA, ""), MakeFunctionNode1(kNodeExp, exponent)),
                    MakeNumberNode(kC, "")));
}

void BM_EvaluateTreeOverColumn(benchmark::State& state) {
    const EvaluationInputList inputs = {{7, TimeColumn()}};
    GTreeNodePtr tree = DecayTree();
    for (auto _ : state) {
        GTreeValue out;
        EvaluateTree(tree.get(), inputs, &out);
        benchmark::DoNotOptimize(out.values.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_EvaluateTreeOverColumn)->Unit(benchmark::kMillisecond);

void BM_DirectLoop(benchmark::State& state) {
    const std::vector<double> x = TimeColumn();
    for (auto _ : state) {
        std::vector<double> out(x.size());
        for (size_t i = 0; i < x.size(); ++i)
            out[i] = kA * std::exp(-kB * x[i]) + kC;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_DirectLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
