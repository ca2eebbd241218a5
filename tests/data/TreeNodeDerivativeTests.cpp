// Partial-derivative trees of curve-fit equations: the shape each chain-rule step builds, and values
// that agree with central differences for every differentiable function.

#include "TreeNodeTests.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using treetest::Prefix;
using treetest::Tree;

namespace {

// The derivative tree of text with respect to the last node of the coefficient type (the root when
// type is 0).
std::string DerivativeOf(const std::string& text, int32_t type) {
    // Type 0 differentiates with respect to the root itself, which suits a tree of a single node.
    // Otherwise one leaf is enough to name the coefficient, because the derivative covers every
    // occurrence of it.
    GTreeNodePtr tree = Tree(text);
    GTreeNode* leaf = tree.get();
    if (type != 0) {
        leaf = nullptr;
        // The leaf is passed by reference and is cleared beforehand, so that the root is not used
        // by mistake when the type does not occur.
        FindLastNodeOfType(type, tree.get(), leaf);
    }
    std::vector<GTreeNode*> derivatives;
    BuildPartialDerivativeTrees(tree.get(), {leaf}, derivatives);
    // A function that returns a value cannot use the ASSERT macros of gtest, so a wrong count is
    // reported but does not stop the helper.
    EXPECT_EQ(derivatives.size(), 1u);
    // Freeing the expression before printing matters: a node shared by both trees would already be
    // deleted when Prefix walks the derivative.
    tree.reset(); // the derivative shares no node with the expression
    const std::string prefix = Prefix(derivatives[0]);
    EXPECT_EQ(derivatives[0]->m_parent, nullptr);
    for (GTreeNode* derivative : derivatives)
        DeleteTree(derivative);
    // The text is taken before the deletion, since the caller of BuildPartialDerivativeTrees owns
    // the trees and has to free them.
    return prefix;
}

// The coefficient types are consecutive numbers, which PartialsAgreeWithCentralDifferences also
// relies on when it turns a type into an index.
constexpr int32_t A = kNodeCoefficient1, B = kNodeCoefficient1 + 1;

} // namespace

TEST(TreeNodeDerivative, ChainRuleSteps) {
    // The texts must match exactly, and nothing is simplified: the exponent stays (- 2 1) and
    // factors of 1 remain. Terms without the coefficient are dropped instead of adding a 0, so (-
    // A x) gives just 1. For (/ x A) with x 6 and A 2 the tree gives -1 * 6 / 4 = -1.5. The
    // constant in the log case is 1 / ln 10.
    const struct {
        const char* tree;
        int32_t leaf;
        const char* derivative;
    } cases[] = {
        {"A", 0, "1"},
        {"(* A x)", A, "(* 1 x)"},
        {"(* x A)", A, "(* 1 x)"},
        {"(/ A x)", A, "(/ 1 x)"},
        {"(/ x A)", A, "(* (* -1 1) (/ x (^ A 2)))"},
        {"(^ (par (+ A x)) 2)", A, "(* 1 (* 2 (^ (par (+ A x)) (- 2 1))))"},
        {"(^ 2 A)", A, "(* 1 (* (ln 2) (exp (* A (ln 2)))))"},
        {"(- A x)", A, "1"},
        {"(- x A)", A, "(* -1 1)"},
        {"(neg A)", A, "(neg 1)"},
        {"(+ (* A x) A)", A, "(+ (* 1 x) 1)"}, // every occurrence of the coefficient, in tree order
        {"(* (sin (* B x)) (cos (* B x)))", B,
         "(+ (* (* (* 1 x) (cos (* B x))) (cos (* B x))) (* (* (* 1 x) (* -1 (sin (* B x)))) (sin (* B "
         "x))))"},
        {"(sin A)", A, "(* 1 (cos A))"},
        {"(cos A)", A, "(* 1 (* -1 (sin A)))"},
        {"(tan A)", A, "(/ 1 (* (cos A) (cos A)))"},
        {"(exp A)", A, "(* 1 (exp A))"},
        {"(ln (* A x))", A, "(/ (* 1 x) (* A x))"},
        {"(log A)", A, "(* 1 (/ 0.4342944819032518 A))"},
        {"(asin A)", A, "(* 1 (/ 1 (^ (- 1 (^ A 2)) 0.5)))"},
        {"(acos A)", A, "(* 1 (* -1 (/ 1 (^ (- 1 (^ A 2)) 0.5))))"},
        {"(atan A)", A, "(* 1 (/ 1 (+ 1 (^ A 2))))"},
        {"(sqrt A)", A, "(* (* 0.5 1) (^ A -0.5))"},
        {"(sinh A)", A, "(* 1 (cosh A))"},
        {"(cosh A)", A, "(* 1 (sinh A))"},
        {"(tanh A)", A, "(/ 1 (* (cosh A) (cosh A)))"},
        {"(* A (exp (* B x)))", B, "(* (* (* 1 x) (exp (* B x))) A)"},
        {"(atan2 A x)", A, "1"},
        {"(* 2 (abs A))", A, "(* 1 2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DerivativeOf(c.tree, c.leaf), c.derivative) << c.tree;

    // Without leaves there is nothing to derive, and the output stays empty.
    std::vector<GTreeNode*> none;
    BuildPartialDerivativeTrees(Tree("(* A x)").get(), {}, none);
    EXPECT_TRUE(none.empty());
}

TEST(TreeNodeDerivative, PartialsAgreeWithCentralDifferences) {
    const char* const trees[] = {
        "(+ (* A (exp (* (neg B) x))) C)",
        "(* A (sin (+ (* B x) C)))",
        "(/ A (+ 1 (^ x B)))",
        "(* A (cos (* B x)))",
        "(- (* A (tan (* B x))) C)",
        "(+ A (ln (* B x)))",
        "(* A (log (+ B x)))",
        "(+ (asin (* A x)) (acos (* B x)))",
        "(atan (* A (- x B)))",
        "(sqrt (+ A (* B x)))",
        "(* (sinh (* A x)) (cosh (* B x)))",
        "(neg (tanh (par (* A x))))",
        "(+ (^ B A) (/ C x))",
        "(- x (/ x (* A B)))",
        "(neg (* A (^ x B)))",
        // Coefficients that occur more than once: the partial covers every occurrence.
        "(+ (* A x) A)",
        "(+ (* A (sin (* B x))) (* A (cos (* B x))))",
        "(* (/ 1 (* A (sqrt 6.283185307179586))) (exp (neg (/ (^ (- x B) 2) (* 2 (^ A 2))))))",
        "(* (/ A B) (exp (* -0.5 (^ (par (/ (- x C) B)) 2))))",
    };
    // The values belong to A, B and C in that order and keep the functions within their domains at
    // the x values used below: A * x reaches at most 0.88, under the limit of 1 for asin.
    const std::vector<double> coefficients{0.8, 0.6, 0.4};
    for (const char* text : trees) {
        GTreeNodePtr tree = Tree(text);
        std::vector<GTreeNode*> leaves;
        GetCoefficientNodes(tree.get(), leaves);
        // Without this check a tree with no coefficients found would pass without a single
        // comparison.
        ASSERT_FALSE(leaves.empty()) << text;
        std::vector<GTreeNode*> derivatives;
        BuildPartialDerivativeTrees(tree.get(), leaves, derivatives);
        // The loop below uses one index for both vectors, so a difference in length has to stop
        // the test here.
        ASSERT_EQ(derivatives.size(), leaves.size());
        for (size_t i = 0; i < leaves.size(); ++i) {
            // The index comes from the node type and not from i, because the leaves need not come
            // in the order A, B, C.
            const size_t k = static_cast<size_t>(leaves[i]->m_nodeType - kNodeCoefficient1);
            for (double x : {0.3, 0.7, 1.1}) {
                const double h = 1e-6;
                std::vector<double> up = coefficients, down = coefficients;
                up[k] += h;
                down[k] -= h;
                // A failed evaluation leaves its result unwritten, so the NaN stays and makes the
                // comparison fail.
                double fUp = NAN, fDown = NAN, symbolic = NAN;
                EvaluateTreeAtX(tree.get(), x, up, &fUp);
                EvaluateTreeAtX(tree.get(), x, down, &fDown);
                EvaluateTreeAtX(derivatives[i], x, coefficients, &symbolic);
                // For (+ (* A x) A) at x 0.3, raising and lowering A by 1e-6 changes the value by
                // 2.6e-6 in total, and dividing by 2e-6 gives 1.3. A partial that covered only one
                // of the two occurrences would give 0.3 or 1.
                const double numeric = (fUp - fDown) / (2 * h);
                EXPECT_NEAR(symbolic, numeric, 1e-6 * std::max(1.0, std::fabs(numeric)))
                    << text << " coefficient " << k << " at x = " << x;
            }
        }
        // Only the derivatives are freed by hand. The leaves are nodes of the expression and go
        // with its smart pointer.
        for (GTreeNode* derivative : derivatives)
            DeleteTree(derivative);
    }
}
