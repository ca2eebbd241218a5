#include "core/GProcess.h"

#include <gtest/gtest.h>

TEST(GProcessTest, LinuxNeitherFindsNorStartsPrograms) {
    EXPECT_EQ(gUpdaterProcessRecord.id, 1);
    EXPECT_FALSE(gUpdaterProcessRecord.name.empty());
    EXPECT_TRUE(gUpdaterProcessRecord.extra1.empty() && gUpdaterProcessRecord.extra2.empty());
    // The leak check of the test run sees that nothing stays allocated.
    for (bool launch : {false, true})
        EXPECT_EQ(GProcess::Create(gUpdaterProcessRecord, launch, "--update"), nullptr) << launch;
}
