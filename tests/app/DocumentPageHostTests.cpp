// The document's answers to the page layer: the user fit equations that the curve-fit command reads
// and writes back.
#include "DocumentTestSupport.h"

#include "app/GDocument.h"
#include "app/GDocumentPageHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DocumentPageHostTest, UserFitEquationsAreReadAndReplacedAndAChangeMarksTheDocument) {
    STestApplication app;
    ASSERT_NE(app.document, nullptr);
    GDocument& document = *app.document;
    document.ClearCustomCurveFits();
    document.AddCustomCurveFit(L"A*x^3", L"Cubic");
    document.SetModified(false);

    GDocumentPageHost host;
    std::vector<std::wstring> equations{L"stale"};
    std::vector<std::wstring> names;
    host.GetUserFitEquations(equations, names);
    EXPECT_EQ(equations, std::vector<std::wstring>{L"A*x^3"});
    EXPECT_EQ(names, std::vector<std::wstring>{L"Cubic"});

    host.SetUserFitEquations(equations, names);
    EXPECT_FALSE(document.IsModified()) << "the same lists change nothing";

    equations.push_back(L"A*sin(x)");
    names.push_back(L"Wave");
    host.SetUserFitEquations(equations, names);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetCustomCurveFits(), equations);
    EXPECT_EQ(document.GetCustomCurveFitDescriptions(), names);

    // Lists of different lengths keep the pairs they share.
    host.SetUserFitEquations({L"A*x", L"B*x"}, {L"Line"});
    EXPECT_EQ(document.GetCustomCurveFits(), std::vector<std::wstring>{L"A*x"});
    EXPECT_EQ(document.GetCustomCurveFitDescriptions(), std::vector<std::wstring>{L"Line"});
}

} // namespace
