/*
 * Builds small equation trees by hand, gives them to a model and compares its values and partial
 * derivatives with formulas worked out on paper. A coefficient node is tied to its number by
 * index, so the order of the vector passed in matters and the names do not.
 * CalculateValueAndPartials uses the trial coefficients of the call, while CalculateValue uses
 * those stored in the model. Trees are handed over through GTreeNodePtr, and a model can have its
 * tree replaced or removed between calls.
 */
#include "TestSupport.h"
#include "data/GFunctionModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The index is part of the node type: index 2 reads element 2 of the coefficient vector.
GTreeNode* Coefficient(int index, const char* name) {
    return MakeNameNode(kNodeCoefficient1 + index, name);
}
GTreeNode* X() {
    return MakeNameNode(kNodeVariable, "x");
}

// A * exp(-B * x) + C
GTreeNodePtr DecayTree() {
    GTreeNode* decay =
        MakeFunctionNode1(kNodeExp, MakeMultiplyNode(MakeNegateNode(Coefficient(1, "B")), X()));
    return GTreeNodePtr(MakeAddNode(MakeMultiplyNode(Coefficient(0, "A"), decay), Coefficient(2, "C")));
}

TEST(FunctionModel, ValueAndPartialDerivatives) {
    GFunctionModel model(nullptr);
    model.SetEquationTree(DecayTree());
    const std::vector<double> a{3.0, 0.5, -1.0};
    for (double x : {-2.0, 0.0, 1.5, 4.0}) {
        double value = 0;
        std::vector<double> derivatives;
        ASSERT_TRUE(model.CalculateValueAndPartials(x, a, value, derivatives)) << x;
        // With this factor the partials are e by A, -A * x * e by B and 1 by C.
        const double e = std::exp(-0.5 * x);
        EXPECT_NEAR(value, 3.0 * e - 1.0, 1e-14) << x;
        ASSERT_EQ(derivatives.size(), 3u);
        EXPECT_NEAR(derivatives[0], e, 1e-14) << x;
        // Looser than the others because the product is larger, about 16 at x = -2, and rounding
        // grows with it.
        EXPECT_NEAR(derivatives[1], -3.0 * x * e, 1e-13) << x;
        EXPECT_NEAR(derivatives[2], 1.0, 1e-14) << x;
    }
    model.SetCoefficients(a);
    EXPECT_NEAR(model.CalculateValue(2.0), 3.0 * std::exp(-1.0) - 1.0, 1e-14);
}

TEST(FunctionModel, CoefficientMissingFromTheEquationHasDerivativeZero) {
    // A * x + C: the second coefficient does not occur.
    GFunctionModel model(nullptr);
    model.SetEquationTree(
        GTreeNodePtr(MakeAddNode(MakeMultiplyNode(Coefficient(0, "A"), X()), Coefficient(2, "C"))));
    EXPECT_EQ(model.GetDerivativeTree(1), nullptr);
    double value = 0;
    std::vector<double> derivatives;
    // The unused 7 changes nothing: 5 * 2 + 1 = 11. Its partial still takes a place in the result,
    // so that indices match the coefficients.
    ASSERT_TRUE(model.CalculateValueAndPartials(2.0, {5, 7, 1}, value, derivatives));
    EXPECT_EQ(value, 11.0);
    EXPECT_EQ(derivatives, (std::vector<double>{2, 0, 1}));
}

TEST(FunctionModel, RepeatedCoefficientCountsEveryOccurrence) {
    // A * x + A at x = 0.25: the partial by A is x + 1.
    GFunctionModel line(nullptr);
    line.SetEquationTree(
        GTreeNodePtr(MakeAddNode(MakeMultiplyNode(Coefficient(0, "A"), X()), Coefficient(0, "A"))));
    double value = 0;
    std::vector<double> derivatives;
    ASSERT_TRUE(line.CalculateValueAndPartials(0.25, {2}, value, derivatives));
    // 2 * 0.25 + 2 is exact in binary, hence no tolerance.
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(derivatives, (std::vector<double>{1.25}));

    // A * sin(B * x) + A * cos(B * x): both coefficients occur twice.
    auto term = [](int32_t function) {
        return MakeMultiplyNode(Coefficient(0, "A"),
                                MakeFunctionNode1(function, MakeMultiplyNode(Coefficient(1, "B"), X())));
    };
    GFunctionModel wave(nullptr);
    wave.SetEquationTree(GTreeNodePtr(MakeAddNode(term(kNodeSin), term(kNodeCos))));
    const double a = 1.5, b = 0.7, x = 2.0;
    ASSERT_TRUE(wave.CalculateValueAndPartials(x, {a, b}, value, derivatives));
    ASSERT_EQ(derivatives.size(), 2u);
    EXPECT_NEAR(derivatives[0], std::sin(b * x) + std::cos(b * x), 1e-15);
    // The sine term adds a * x * cos and the cosine term subtracts a * x * sin; missing either
    // occurrence would leave only one of them.
    EXPECT_NEAR(derivatives[1], a * x * (std::cos(b * x) - std::sin(b * x)), 1e-14);
}

TEST(FunctionModel, CannotBeEvaluated) {
    GFunctionModel model(nullptr);
    double value = 0;
    std::vector<double> derivatives;
    EXPECT_FALSE(model.CalculateValueAndPartials(1.0, {1}, value, derivatives)) << "no equation";
    EXPECT_TRUE(std::isnan(model.CalculateValue(1.0)));

    // ln(A * x)
    model.SetEquationTree(
        GTreeNodePtr(MakeFunctionNode1(kNodeLn, MakeMultiplyNode(Coefficient(0, "A"), X()))));
    EXPECT_FALSE(model.CalculateValueAndPartials(-1.0, {1}, value, derivatives)) << "domain error";
    EXPECT_FALSE(model.CalculateValueAndPartials(1.0, {}, value, derivatives)) << "too few coefficients";
    EXPECT_NEAR(model.CalculateValue(1.5), std::log(1.5), 1e-15) << "coefficients start at 1";
    model.SetCoefficients({2});
    EXPECT_NEAR(model.CalculateValue(1.5), std::log(3.0), 1e-15);
    // The trial value 3 overrides the stored 2: the partial of ln(A * x) by A is 1 / A, whatever x
    // is.
    ASSERT_TRUE(model.CalculateValueAndPartials(2.0, {3}, value, derivatives));
    EXPECT_NEAR(derivatives[0], 1.0 / 3.0, 1e-15);

    // Replacing the equation releases the old trees (the leak check would tell).
    model.SetEquationTree(DecayTree());
    // Null is accepted and leaves the model without an equation, so evaluation fails again even
    // with enough coefficients.
    model.SetEquationTree(nullptr);
    EXPECT_EQ(model.GetEquationTree(), nullptr);
    EXPECT_FALSE(model.CalculateValueAndPartials(1.0, {1, 1, 1}, value, derivatives));
}
} // namespace
