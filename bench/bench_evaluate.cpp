// Evaluating a calculated column's tree over a long column, against the same formula written as a
// plain loop; and the formulas bench/numpy_compare.py times with numpy on the same rows.

#include "data/GMathEngine.h"
#include "data/GTreeNode.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Builds formula trees by nesting node makers and times EvaluateTree on them over a million rows,
// with hand-written loops beside some of the formulas. Inputs pair a column number with its
// values, and the names in the column nodes, such as "!7.", must match those numbers. Trees and
// inputs are made once before timing and reused. Each iteration makes a fresh result, as the loops
// make a fresh output vector, so both sides pay for their storage.
constexpr size_t kRows = 1000000;
// Used by the trees and by the plain loop alike, so a change here keeps the two computing the same
// formula.
constexpr double kA = 2.5, kB = 0.37, kC = -1.25;

// Runs from 0 to 9.99999 in steps of 0.00001, so row 100000 holds x = 1.
std::vector<double> TimeColumn() {
    std::vector<double> x(kRows);
    for (size_t i = 0; i < kRows; ++i)
        x[i] = static_cast<double>(i) * 1.0e-5;
    return x;
}

// A*exp(-B*x)+C, x being column 7.
GTreeNodePtr DecayTree() {
    // The minus sign is applied to B before the product, as in the plain loop. Row 0 gives 2.5 * 1
    // - 1.25 = 1.25, and row 100000, where x = 1, gives 2.5 * 0.6907 - 1.25 = 0.4768.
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
        // Allocated and zero-filled inside the timed loop, so the figure covers more than the
        // arithmetic.
        std::vector<double> out(x.size());
        for (size_t i = 0; i < x.size(); ++i)
            out[i] = kA * std::exp(-kB * x[i]) + kC;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_DirectLoop)->Unit(benchmark::kMillisecond);

GTreeNode* Num(double value) {
    return MakeNumberNode(value, "");
}
// Calls the node maker at every use, so a formula that mentions x several times does not hand one
// pointer to several parents.
GTreeNode* X() {
    return MakeColumnNode("!7.");
}
GTreeNode* Y() {
    return MakeColumnNode("!8.");
}

// The rows numpy_compare.py builds: x = i * 1e-5, y = 1 - i * 2e-6.
EvaluationInputList FormulaInputs() {
    // Falls from 1 to -0.999998 and passes zero at row 500000, so formulas over y meet both signs.
    std::vector<double> y(kRows);
    for (size_t i = 0; i < kRows; ++i)
        y[i] = 1.0 - static_cast<double>(i) * 2.0e-6;
    return {{7, TimeColumn()}, {8, std::move(y)}};
}

// Wraps the raw root in a GTreeNodePtr, so callers pass a newly built tree and do not touch it
// afterwards. Both columns are supplied even when the formula reads x alone, and building them is
// not timed.
void RunFormula(benchmark::State& state, GTreeNode* root) {
    const EvaluationInputList inputs = FormulaInputs();
    GTreeNodePtr tree(root);
    for (auto _ : state) {
        GTreeValue out;
        EvaluateTree(tree.get(), inputs, &out);
        benchmark::DoNotOptimize(out.values.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}

// A*exp(-B*x)+C*sin(x)^2
void BM_FormulaDecayAndSine(benchmark::State& state) {
    GTreeNode* decay = MakeMultiplyNode(
        Num(kA), MakeFunctionNode1(kNodeExp, MakeMultiplyNode(MakeNegateNode(Num(kB)), X())));
    // The sine is squared first and then scaled by C. At x = 1 this term is -1.25 * 0.7081 =
    // -0.8851, and with the decay term of 1.7268 the row comes to 0.8417.
    GTreeNode* sine = MakeMultiplyNode(Num(kC), MakePowerNode(MakeFunctionNode1(kNodeSin, X()), Num(2)));
    RunFormula(state, MakeAddNode(decay, sine));
}
BENCHMARK(BM_FormulaDecayAndSine)->Unit(benchmark::kMillisecond);

// sqrt(x^2+y^2)
void BM_FormulaHypotenuse(benchmark::State& state) {
    // Row 0 has x = 0 and y = 1 and gives 1; row 100000 has x = 1 and y = 0.8 and gives the root
    // of 1.64, about 1.2806.
    RunFormula(state, MakeFunctionNode1(kNodeSqrt,
                                        MakeAddNode(MakePowerNode(X(), Num(2)), MakePowerNode(Y(), Num(2)))));
}
BENCHMARK(BM_FormulaHypotenuse)->Unit(benchmark::kMillisecond);

// 3*x^3-2*x^2+x-5
GTreeNode* Cubic() {
    GTreeNode* cube = MakeMultiplyNode(Num(3), MakePowerNode(X(), Num(3)));
    GTreeNode* square = MakeMultiplyNode(Num(2), MakePowerNode(X(), Num(2)));
    // Nested to group from the left, as the written formula reads: ((cube - square) + x) - 5. For
    // x = 2 that is 24 - 8 + 2 - 5 = 13.
    return MakeSubtractNode(MakeAddNode(MakeSubtractNode(cube, square), X()), Num(5));
}
void BM_FormulaCubic(benchmark::State& state) {
    RunFormula(state, Cubic());
}
BENCHMARK(BM_FormulaCubic)->Unit(benchmark::kMillisecond);

void BM_CubicHandLoop(benchmark::State& state) {
    const std::vector<double> x = TimeColumn();
    for (auto _ : state) {
        // The powers below are written out as repeated multiplications, so this loop makes no call
        // to a power function, while the tree holds power nodes.
        std::vector<double> out(x.size());
        for (size_t i = 0; i < x.size(); ++i)
            out[i] = 3 * x[i] * x[i] * x[i] - 2 * x[i] * x[i] + x[i] - 5;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_CubicHandLoop)->Unit(benchmark::kMillisecond);

// ("x" - mean("x")) / stddev("x"): column statistics used row by row.
void BM_FormulaStandardised(benchmark::State& state) {
    // The mean is a node inside the row formula, taking the whole column as its argument and
    // yielding one value to subtract from each row.
    GTreeNode* centred = MakeParenthesesNode(MakeSubtractNode(X(), MakeFunctionNode1(kNodeMean, X())));
    RunFormula(state, MakeDivisionNode(centred, MakeFunctionNode1(kNodeStddev, X())));
}
BENCHMARK(BM_FormulaStandardised)->Unit(benchmark::kMillisecond);

void BM_StandardisedHandLoop(benchmark::State& state) {
    const std::vector<double> x = TimeColumn();
    const double n = static_cast<double>(x.size());
    for (auto _ : state) {
        // Needs separate passes: the squares can be summed only once the mean is final, and the
        // rows scaled only once the deviation is.
        double sum = 0.0;
        for (double v : x)
            sum += v;
        const double mean = sum / n;
        double squares = 0.0;
        for (double v : x)
            squares += (v - mean) * (v - mean);
        // Divides by n - 1, the sample form, so it needs at least two rows. For 1, 2, 3 the mean
        // is 2, the squares sum to 2, the deviation is 1 and the results are -1, 0, 1.
        const double deviation = std::sqrt(squares / (n - 1.0));
        std::vector<double> out(x.size());
        for (size_t i = 0; i < x.size(); ++i)
            out[i] = (x[i] - mean) / deviation;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_StandardisedHandLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
