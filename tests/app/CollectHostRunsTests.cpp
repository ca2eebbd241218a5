// The application's answer to the collection layer's photogate distance constant: the first free
// photogate constant name of the open document, with the value, step and units asked for.
#include "DocumentOpenSaveTests.h"

#include "collect/GCollectHost.h"
#include "core/GTextUtils_Resources.h"
#include "data/SMathConstant.h"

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
