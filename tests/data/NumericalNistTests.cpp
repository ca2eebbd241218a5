// The NIST StRD nonlinear-regression sets (tests/fixtures/nist-strd) fitted from both certified starts
// by the loop the program's fits run: MarquardtFitStep until HasFitConverged, or until the step cap,
// which counts as a fit that did not converge.

#include "NumericalTestSupport.h"
#include "TestSupport.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"
#include "data/GNumericalMethods.h"
#include "data/GTreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct NistSet {
    std::string name;
    std::wstring model;
    std::vector<std::vector<double>> starts; // NIST's start 1, then start 2
    std::vector<double> certified;
    double rss = 0;
    std::vector<double> x, y;
};

NistSet ReadNistSet(const std::string& name) {
    NistSet set;
    std::istringstream in(ReadTestFile(FixturePath("nist-strd/" + name + ".txt")));
    std::string line;
    auto numbersOf = [](std::istringstream& fields) {
        std::vector<double> numbers;
        double number = 0;
        while (fields >> number)
            numbers.push_back(number);
        return numbers;
    };
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        std::string key;
        fields >> key;
        if (key == "name") {
            fields >> set.name;
        } else if (key == "model") {
            std::string model;
            std::getline(fields >> std::ws, model);
            set.model = Wide(model);
        } else if (key == "start") {
            set.starts.push_back(numbersOf(fields));
        } else if (key == "certified") {
            set.certified = numbersOf(fields);
        } else if (key == "rss") {
            fields >> set.rss;
        } else if (key == "data") {
            size_t rows = 0;
            fields >> rows;
            for (size_t i = 0; i < rows && std::getline(in, line); ++i) {
                std::istringstream row(line);
                row.imbue(std::locale::classic());
                double y = 0, x = 0;
                row >> y >> x;
                set.y.push_back(y);
                set.x.push_back(x);
            }
        }
    }
    return set;
}

// The model's equation and, for each coefficient slot, the index of the NIST parameter (b1 is 0) it
// holds: the parser numbers coefficients in order of first appearance.
struct ParsedModel {
    GTreeNodePtr tree;
    std::vector<size_t> parameterOfSlot;
};

ParsedModel Parse(const NistSet& set) {
    ParsedModel parsed;
    std::wstring text = set.model;
    parsed.tree.reset(ParseFunctionEquation(text, L"x"));
    for (int32_t slot = 0; parsed.tree && slot < kMaxCoefficients; ++slot) {
        GTreeNode* node = nullptr;
        FindLastNodeOfType(kNodeCoefficient1 + slot, parsed.tree.get(), node);
        if (node != nullptr)
            parsed.parameterOfSlot.push_back(std::stoul(node->m_name.substr(1)) - 1);
    }
    return parsed;
}

// Digits of value that agree with the certified one (the log relative error).
double LRE(double value, double certified) {
    if (value == certified)
        return 16;
    return -std::log10(std::fabs(value - certified) / std::fabs(certified));
}

// The document's angle unit, radians as NIST's models take them, for the life of the object.
class StRadians {
public:
    StRadians() : fSaved(GetUseRadians()) { SetUseRadians(true); }
    ~StRadians() { SetUseRadians(fSaved); }

private:
    bool fSaved;
};

const char* const kSets[] = {"Misra1a",  "Chwirut2", "Chwirut1", "Lanczos3", "DanWood", "Misra1b",
                             "Kirby2",   "Misra1c",  "Misra1d",  "Roszman1", "MGH17",   "BoxBOD",
                             "Eckerle4", "Rat42",    "MGH09",    "MGH10",    "Rat43",   "Bennett5"};

// More steps than any set here needs from either start (Bennett5 takes nearly 1000).
constexpr int kStepCap = 1500;

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(NistStrd, FitsFromBothStartsMatchTheCertifiedValues) {
    StRadians radians;
    GDataWorld world(nullptr); // the equations are read against it (they name no column)
    for (const char* name : kSets) {
        const NistSet set = ReadNistSet(name);
        ASSERT_EQ(set.name, name);
        ASSERT_EQ(set.starts.size(), 2u) << name;
        ASSERT_FALSE(set.x.empty()) << name;
        ParsedModel parsed = Parse(set);
        ASSERT_NE(parsed.tree, nullptr) << name;
        bool valid = true;
        IsTreeValid(parsed.tree.get(), &valid);
        ASSERT_TRUE(valid) << name;
        const std::vector<size_t> parameterOfSlot = parsed.parameterOfSlot;
        ASSERT_EQ(parameterOfSlot.size(), set.certified.size()) << name;
        GFunctionModel model(nullptr);
        model.SetEquationTree(std::move(parsed.tree));

        for (size_t s = 0; s < 2; ++s) {
            std::vector<double> a;
            for (size_t parameter : parameterOfSlot)
                a.push_back(set.starts[s][parameter]);
            const FitRun run = RunFit(set.x, set.y, model, a, kStepCap);
            const std::string which = std::string(name) + " from start " + std::to_string(s + 1);
            if (run.end != FitEnd::kConverged) {
                // A fit that ends otherwise is reported as such and shows no coefficients. Only these
                // first starts may end so: from them a step drives an exponential's rate so far that
                // its term vanishes (MGH17, BoxBOD) and the curvature matrix loses that coefficient,
                // or the peak widens away from the data (Eckerle4), or the path is too long (MGH10).
                EXPECT_TRUE(s == 0 && IsOneOf(name, {"MGH10", "MGH17", "BoxBOD", "Eckerle4"}))
                    << which << " did not converge";
                continue;
            }
            for (size_t slot = 0; slot < a.size(); ++slot) {
                const size_t parameter = parameterOfSlot[slot];
                EXPECT_GE(LRE(run.a[slot], set.certified[parameter]), 6.0)
                    << which << ": b" << parameter + 1 << " = " << run.a[slot];
            }
            EXPECT_GE(LRE(run.chisq, set.rss), 6.0) << which << ": residual sum of squares " << run.chisq;
        }
    }
}

TEST(NistStrd, SevenCoefficientsAreRefused) {
    // Thurber's rational model has seven coefficients, one more than an equation can hold: the
    // seventh stays unset, the tree is invalid and no fit can start on it.
    GDataWorld world(nullptr);
    const NistSet set = ReadNistSet("Thurber");
    ASSERT_EQ(set.certified.size(), 7u);
    std::wstring text = set.model;
    GTreeNodePtr tree(ParseFunctionEquation(text, L"x"));
    ASSERT_NE(tree, nullptr);
    bool valid = true;
    IsTreeValid(tree.get(), &valid);
    EXPECT_FALSE(valid);
    std::vector<GTreeNode*> unset;
    GTreeNode::FindNodesOfType(kNodeUnset, tree.get(), unset);
    ASSERT_EQ(unset.size(), 1u);
    EXPECT_EQ(unset[0]->m_name, "b7");

    GFunctionModel model(nullptr);
    model.SetEquationTree(std::move(tree));
    const FitRun run = RunFit(
        set.x, set.y, model, std::vector<double>(set.starts[0].begin(), set.starts[0].begin() + 6), kStepCap);
    EXPECT_EQ(run.end, FitEnd::kFailed);
}

} // namespace
