// Where an inserted graph goes on a page its table and graph fill, as a new document's do: with no
// free place left it takes its cell of the page's arrangement beside them, the binned graphs (whose
// sources compute their outputs as they are made) as well as a Cartesian graph, and no object covers
// another.
#include "LongCommandLaw.h"

#include <gtest/gtest.h>

namespace {

class InsertedGraphPlacement : public LongCommandLaw {
public:
    InsertedGraphPlacement() { fRows = 3000; }
};

TEST_F(InsertedGraphPlacement, AGraphInsertedOnAFullPageCoversNoOtherObject) {
    const auto overlap = [](const GRect& a, const GRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    GPage* page = doc.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    if (ObjectsOfType(kTypePageTable).empty())
        page->OnInsertCommand(397, nullptr);
    if (ObjectsOfType(kTypePageGraphCartesian).empty())
        page->OnInsertCommand(197, nullptr);
    DeliverAllPendingMessages();
    // A Cartesian graph, a histogram, an FFT graph, each on the page the one before filled.
    for (const int32_t command : {197, 198, 199}) {
        SCOPED_TRACE(command);
        page->DoAutoArrange();
        const size_t before = page->GetUIObjectList().size();
        {
            CancellingHost host(0);
            StScriptMessageBoxes boxes;
            page->OnInsertCommand(command, nullptr);
            DeliverAllPendingMessages();
        }
        const std::vector<GUIObject*> objects = page->GetUIObjectList();
        ASSERT_EQ(objects.size(), before + 1);
        const GRect bounds = page->GetXBounds();
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->IsSubordinate() || !objects[i]->IsVisible())
                continue;
            const GRect a = objects[i]->GetXBounds();
            EXPECT_TRUE(bounds.left <= a.left && a.right <= bounds.right && bounds.top <= a.top &&
                        a.bottom <= bounds.bottom)
                << i;
            for (size_t j = 0; j < i; ++j)
                if (!objects[j]->IsSubordinate() && objects[j]->IsVisible())
                    EXPECT_FALSE(overlap(a, objects[j]->GetXBounds())) << i << " covers " << j;
        }
    }
}

} // namespace
