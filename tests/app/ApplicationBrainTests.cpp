#include "app/GApplicationBrain.h"

#include "TestSupport.h"
#include "core/GObjectRegistry.h"

#include <gtest/gtest.h>

TEST(ApplicationBrain, IsReachableOnlyWhileItLives) {
    EXPECT_EQ(GetApplicationBrain(), nullptr);
    {
        GApplicationBrain app;
        EXPECT_EQ(GetApplicationBrain(), &app);
        EXPECT_EQ(GetObjectByID(2), &app);
        EXPECT_EQ(app.GetBroadcastLevel(), 1);
    }
    EXPECT_EQ(GetApplicationBrain(), nullptr);
}

TEST(ApplicationBrain, UndoItemNamesTheNewestStep) {
    GApplicationBrain app;
    EXPECT_EQ(app.GetUndoMenuText(), L"Undo ");
    app.RecordComboUndo(L"New Data Set", true, false);
    app.RecordComboUndo(L"Sort", true, false);
    EXPECT_EQ(app.GetUndoMenuText(), L"Undo Sort");
    EXPECT_EQ(app.GetRedoMenuText(), L"Redo ");
}
