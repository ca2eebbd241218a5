// The application's answers to the collection layer's document constants: the photogate distance
// constant under the first free photogate constant name of the open document, with the value, step
// and units asked for; the analog output's constants changed or added, and their displays.
#include "DocumentOpenSaveTests.h"

#include "collect/brain/GCollectHost.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/SMathConstant.h"
#include "page/GPage.h"
#include "page/meters/GUIConstant.h"

namespace {

class CollectHostRuns : public DocumentFilesTest {};

} // namespace

TEST_F(CollectHostRuns, PhotogateDistanceConstantsTakeTheFirstFreeName) {
    const std::wstring first = GetStringByKey(L"IDSX_D_USER_PARAMETER_NAME1");
    const std::wstring second = GetStringByKey(L"IDSX_D_USER_PARAMETER_NAME2");
    EXPECT_EQ(GetCollectHost().AddPhotogateDistanceConstant(0.05, 0.001, L"m"), first);
    EXPECT_EQ(GetCollectHost().AddPhotogateDistanceConstant(0.1, 0.01, L"cm"), second);
    SMathConstant constant;
    ASSERT_TRUE(doc.GetMathConstant(second, &constant));
    EXPECT_EQ(constant.value, 0.1);
    EXPECT_EQ(constant.increment, 0.01);
    EXPECT_EQ(constant.units, L"cm");
}

TEST_F(CollectHostRuns, AnalogOutConstantsAreChangedAddedAndShownOnTheCurrentPage) {
    GCollectHost& host = GetCollectHost();
    EXPECT_EQ(host.AddMathConstant(L"amplitude", 2.0, 1.0, L"V"), L"amplitude");
    host.SetMathConstantValue(L"amplitude", 3.0, 0.25, L"");
    SMathConstant constant;
    ASSERT_TRUE(doc.GetMathConstant(L"amplitude", &constant));
    EXPECT_EQ(constant.value, 3.0);
    EXPECT_EQ(constant.increment, 0.25);
    EXPECT_TRUE(constant.units.empty());
    host.SetMathConstantValue(L"missing", 1.0, 1.0, L""); // changes nothing, adds nothing
    EXPECT_FALSE(doc.GetMathConstant(L"missing", nullptr));

    GPage* page = doc.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const size_t before = page->GetChildVectorOfType(kTypePageConstant).size();
    EXPECT_TRUE(host.ShowConstantOnCurrentPage(L"amplitude"));
    const std::vector<GStdObject*> displays = page->GetChildVectorOfType(kTypePageConstant);
    ASSERT_EQ(displays.size(), before + 1);
    auto* display = dynamic_cast<GUIConstant*>(displays.back());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetConstantName(), L"amplitude");
}
