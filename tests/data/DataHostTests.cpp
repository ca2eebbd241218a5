// The data layer's host: the answers without a document, and installing a host in its place.
#include "TestDataHost.h"
#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "data/GDataHost.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks which object GetDataHost returns and what it answers. With nothing installed, a default
// host gives fixed answers; while a TestDataHost lives, it answers instead. Hosts nest by scope:
// each one puts its predecessor back when it is destroyed, so they have to end in the reverse
// order of their creation.
TEST(DataHost, WithoutADocumentEveryAnswerIsThatOfNoDocument) {
    GDataHost& host = GetDataHost();
    EXPECT_FALSE(host.RecordUndo(L"Step", true, false)) << "nothing records an undo step";
    EXPECT_FALSE(host.UseNewDataSetTemplate());
    ASSERT_EQ(host.GetMathConstants().size(), 1u);
    EXPECT_EQ(host.GetMathConstants()[0].name, GetStringByKey(L"IDSX_PI"));
    EXPECT_EQ(host.GetMathConstants()[0].value, M_PI);
    EXPECT_FALSE(host.GetMathConstants()[0].editable);
    SMathConstant record;
    // The constant is listed above, yet looking it up by the same name fails, so one answer cannot
    // be inferred from the other.
    EXPECT_FALSE(host.GetMathConstant(GetStringByKey(L"IDSX_PI"), &record)) << "no document: no substitution";
    EXPECT_EQ(host.GetNumDerivativePoints(), 7);
    EXPECT_EQ(host.GetNumSmoothingPoints(), 7);
    EXPECT_EQ(host.GetSaveMode(), kSaveOrdinary);
    EXPECT_FALSE(host.IsSavingWithUserDecimalPoint());
    EXPECT_FALSE(host.IsFileVersionBefore(L"9", L"9", L"9"));
    EXPECT_EQ(host.GetDocumentFileID(), L"");
    host.AdvanceSaveProgress(10); // nothing to advance, nothing to clear
    host.ClearNoLiveReadoutSettings();
}

TEST(DataHost, AnInstalledHostAnswersUntilItsPredecessorIsPutBack) {
    GDataHost* const before = &GetDataHost();
    {
        TestDataHost outer;
        // 5 and 9 differ from the default 7, so the number alone tells which host answered.
        outer.derivativePoints = 5;
        EXPECT_EQ(&GetDataHost(), &outer);
        {
            TestDataHost inner;
            inner.derivativePoints = 9;
            EXPECT_EQ(GetDataHost().GetNumDerivativePoints(), 9);
            EXPECT_TRUE(GetDataHost().RecordUndo(L"Step", true, false));
            EXPECT_EQ(inner.undoNames, std::vector<std::wstring>{L"Step"});
        }
        EXPECT_EQ(GetDataHost().GetNumDerivativePoints(), 5);
        EXPECT_TRUE(outer.undoNames.empty());
    }
    EXPECT_EQ(&GetDataHost(), before);
    // Null here means no installed host, although GetDataHost still returns the default one.
    EXPECT_EQ(SetDataHost(nullptr), nullptr) << "nothing installed outside a host's life";
}
