// Evaluating an expression tree at a single x: arithmetic, the elementary functions in both angle
// units, domain errors that abandon their node, and nodes that cannot be evaluated at x.

#include "TreeNodeTests.h"

#include "NumberTestSupport.h"
#include "TestSupport.h"

#include "core/GUtils.h"
#include "data/GMathEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using treetest::Tree;

namespace {

constexpr double kKept = 7.0; // the caller's preset value, to tell "left alone" from NaN

// The angle unit is shared by all evaluations, so it has to be put back even when a test ends
// early. The destructor sets radians rather than the previous unit, so these objects must not be
// nested.
class StDegrees {
public:
    StDegrees() { SetUseRadians(false); }
    ~StDegrees() { SetUseRadians(true); }
};

} // namespace

TEST(TreeNodeAtX, ValuesAndDomainErrors) {
    // Where a failure happens decides the outcome. If the root fails, the result is left alone, as
    // with (/ 1 x) at 0; if an operand of a sum fails, the sum is written as NaN. The coefficients
    // are assigned from A onwards, so (- (* F x) E) at x 2 reads entries 5 and 4 and gives 3 * 2 -
    // 1 = 5.
    const struct {
        const char* tree;
        double x;
        std::vector<double> coefficients;
        bool degrees;
        double expected; // kKept: the result is left as it was; NaN: NaN written
    } cases[] = {
        {"(^ x 2)", 3, {}, false, 9},
        {"(^ x 0.5)", -4, {}, false, kKept},
        {"(^ x 3)", -2, {}, false, -8},
        {"(^ 0 -1)", 0, {}, false, kKept},
        {"(^ 10 200)", 0, {}, false, 1e99},
        {"(^ -10 201)", 0, {}, false, -1e99},
        {"(^ 2 -400)", 0, {}, false, 1.1e-99},
        {"(^ (ln 0) 0)", 0, {}, false, 1}, // the failed ln leaves NaN, and NaN^0 is 1
        {"(/ 1 x)", 0, {}, false, kKept},
        {"(/ 1 (- x x))", 3, {}, false, kKept},
        {"(+ 1 (/ 1 x))", 0, {}, false, kNaN}, // a failure inside the tree gives NaN
        {"(ln x)", 0, {}, false, kKept},
        {"(log x)", 1000, {}, false, 3},
        {"(sqrt x)", -1, {}, false, kKept},
        {"(sqrt x)", 0, {}, false, 0},
        {"(sqrt x)", kNaN, {}, false, kNaN},
        {"(exp x)", 1, {}, false, std::exp(1.0)},
        {"(asin x)", 1.0000001, {}, false, kKept},
        {"(asin x)", 1, {}, true, 90},
        {"(acos x)", -1, {}, false, M_PI},
        {"(atan x)", 1, {}, true, 45},
        {"(sin x)", 90, {}, true, 1},
        {"(sin x)", 90, {}, false, std::sin(90.0)},
        {"(cos x)", 60, {}, true, std::cos(M_PI / 3)},
        {"(tan x)", 0.5, {}, false, std::tan(0.5)},
        {"(sinh x)", 90, {}, true, std::sinh(M_PI / 2)},
        {"(cosh x)", 0.5, {}, false, std::cosh(0.5)},
        {"(tanh x)", 0.5, {}, false, std::tanh(0.5)},
        {"(neg A)", 0, {2}, false, -2},
        {"(neg (/ 1 (- x 2)))", 2, {}, false, kKept}, // a failed operand is not negated
        {"(par (+ A B))", 0, {1, 2}, false, 3},
        {"(+ (* A x) B)", 100, {1.8, 32}, false, 212},
        {"(- (* F x) E)", 2, {0, 0, 0, 0, 1, 3}, false, 5},
        {"(* C x)", 1, {1}, false, kNaN}, // a coefficient the caller did not give
        {"C", 1, {1}, false, kKept},
        {"z0", 0, {}, false, M_PI},
        {"(mean x)", 1, {}, false, kKept},
        {"(atan2 1 1)", 1, {}, false, kKept},
        {"(+ 1 !3.)", 1, {}, false, kNaN},
        {"?", 1, {}, false, kKept},
    };
    std::wostringstream trace;
    SetTraceCapture(&trace);
    for (const auto& c : cases) {
        // Created only for degree cases and destroyed at the end of each pass, so the next case
        // starts in radians again.
        std::unique_ptr<StDegrees> degrees(c.degrees ? new StDegrees : nullptr);
        double result = kKept;
        EvaluateTreeAtX(Tree(c.tree).get(), c.x, c.coefficients, &result);
        // NaN needs its own branch because no comparison with it succeeds. For numbers the
        // tolerance is 1e-12 up to a magnitude of 1 and relative above that.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result)) << c.tree << " at " << c.x << " gave " << result;
        else
            EXPECT_NEAR(result, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)))
                << c.tree << " at " << c.x;
    }
    // The capture holds a pointer to the local stream, so it must be released before the stream
    // goes out of scope.
    SetTraceCapture(nullptr);
    EXPECT_NE(trace.str().find(L"Bad Node in EvaluateTreeAtX"), std::wstring::npos);

    double untouched = kKept;
    // A null tree leaves the value unchanged, whereas a null result pointer raises an assertion.
    EvaluateTreeAtX(nullptr, 1, {}, &untouched);
    EXPECT_EQ(untouched, kKept);
    StRecordAssertions assertions;
    EvaluateTreeAtX(Tree("x").get(), 1, {}, nullptr);
    EXPECT_EQ(assertions.Count(), 1u);
}

// The recursive form throws where EvaluateTreeAtX leaves its result alone. The codes group the
// causes: 0 for division by zero, including 0 to a negative power, 1 for ln, log and sqrt, 2 for
// asin and acos, and 3 for a negative base with a fractional exponent.
TEST(TreeNodeAtX, DomainErrorsCarryTheirCode) {
    const struct {
        const char* tree;
        double x;
        int32_t code;
    } cases[] = {
        {"(/ 1 x)", 0, 0},   {"(^ x -1)", 0, 0}, {"(ln x)", 0, 1},      {"(log x)", -1, 1},
        {"(sqrt x)", -1, 1}, {"(asin x)", 2, 2}, {"(acos x)", -1.5, 2}, {"(^ x 0.5)", -4, 3},
    };
    for (const auto& c : cases) {
        GTreeNodePtr tree = Tree(c.tree);
        double out = kKept;
        try {
            RecursiveEvaluateTreeAtX(tree.get(), c.x, {}, out);
            ADD_FAILURE() << c.tree << " gave no domain error";
        } catch (const GCurveFitException& error) {
            EXPECT_EQ(error.GetCode(), c.code) << c.tree;
        }
        // The exception must leave the output as it was, which callers that keep the old value
        // depend on.
        EXPECT_EQ(out, kKept) << c.tree;
    }
}

TEST(TreeNodeAtX, EachXKeepsTheEntriesThatFail) {
    std::vector<double> values{2, 0, 4};
    // The vector is both input and output: each x is replaced by its result. The 0 cannot be
    // divided by and stays in place as the x it was.
    EvaluateTreeAtEachX(Tree("(/ 1 x)").get(), values);
    EXPECT_EQ(values, (std::vector<double>{0.5, 0, 0.25}));

    std::vector<double> negated{2, 3};
    // At 2 the division fails and the entry stays 2, not -2, so the negation is skipped as well.
    // At 3 the result is -(1 / 1) = -1.
    EvaluateTreeAtEachX(Tree("(neg (/ 1 (- x 2)))").get(), negated);
    EXPECT_EQ(negated, (std::vector<double>{2, -1}));
}
