// The options edits of text boxes, annotations, ovals and rectangles through the page's commands:
// what the selected objects share, what OK and Cancel do, the undo step and the messages sent.
#include "PageTestSupport.h"

#include "page/shapes/GUIOval.h"
#include "page/shapes/GUIRect.h"
#include "page/text/GUITextAnnotation.h"
#include "page/text/GUITextEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>

namespace {

// One kind of the table: its command, its dialog and undo key, how to make an object whose one
// entry takes the value n, that entry's flag in the dialog's record and the object's value.
struct SKindCase {
    const char* what;
    int32_t command;
    std::string dialog;
    std::wstring undoKey;
    std::function<GUIObject*(PageWorld&, int)> make;
    std::function<bool(const std::any&)> flag;
    std::function<int(GUIObject*)> value;
};

template <class Record> Record* RecordOf(const std::any& record) {
    return std::any_cast<Record*>(record);
}

std::vector<SKindCase> Kinds() {
    return {
        {"text box, justification", 381, "OSTextOptionsDialog", L"IDSX_ONTEXTOPTIONS",
         [](PageWorld& w, int n) {
             auto* box = w.Add<GUITextEdit>(GRect(1, 1, 2, 2));
             SGUITextDlgOptions options = box->GetSGUITextDlgOptions();
             options.m_justification = n;
             box->SetSGUITextDlgOptions(options);
             return box;
         },
         [](const std::any& r) { return RecordOf<SGUITextDlgOptions>(r)->m_bSetJustification; },
         [](GUIObject* o) { return static_cast<GUIText*>(o)->GetTextStyle().m_justification; }},
        {"annotation, thickness", 383, "OSTextAnnotationOptionsDialog", L"IDSX_ONTEXTANNOTATIONOPTIONS",
         [](PageWorld& w, int n) {
             auto* note = w.Add<GUITextAnnotation>(GRect(1, 1, 2, 2));
             note->m_EdgeThickness = n;
             return note;
         },
         [](const std::any& r) { return RecordOf<SGUITextAnnotationDlgOptions>(r)->m_bSetThickness; },
         [](GUIObject* o) { return static_cast<GUITextAnnotation*>(o)->m_EdgeThickness; }},
        {"oval, edge colour", 376, "OSOvalAndRectOptionsDialog", L"IDSX_ONOVALOPTIONS",
         [](PageWorld& w, int n) {
             auto* oval = w.Add<GUIOval>(GRect(1, 1, 2, 2));
             oval->m_EdgeColor = GetStandardColor(n);
             return oval;
         },
         [](const std::any& r) { return RecordOf<SGUIOvalAndRectDlgOptions>(r)->m_bSetEdgeColor; },
         [](GUIObject* o) {
             return FindStandardColorIndex(static_cast<GUIOval*>(o)->m_EdgeColor.red,
                                           static_cast<GUIOval*>(o)->m_EdgeColor.green,
                                           static_cast<GUIOval*>(o)->m_EdgeColor.blue);
         }},
        {"rectangle, interior transparency", 377, "OSOvalAndRectOptionsDialog", L"IDSX_ONRECTANGLEOPTIONS",
         [](PageWorld& w, int n) {
             auto* rect = w.Add<GUIRect>(GRect(1, 1, 2, 2));
             rect->m_ContentTransparent = n == 1;
             return rect;
         },
         [](const std::any& r) { return RecordOf<SGUIOvalAndRectDlgOptions>(r)->m_bSetContent; },
         [](GUIObject* o) { return static_cast<GUIRect*>(o)->m_ContentTransparent ? 1 : 2; }},
    };
}

} // namespace

TEST(TextOptionEditTest, ObjectsDifferingInOneEntryKeepTheirValuesOnOK) {
    for (const SKindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.what);
        const struct {
            std::vector<int> values;
            bool common;
        } cases[] = {{{1, 1}, true}, {{1, 2}, false}, {{1, 2, 1}, false}};
        for (const auto& c : cases) {
            PageWorld world;
            std::vector<GUIObject*> objects;
            for (int n : c.values) {
                objects.push_back(kind.make(world, n));
                objects.back()->SetSelected(true);
            }
            // Another kind's selected object is not edited.
            GUIObject* other = kind.command == 377
                                   ? static_cast<GUIObject*>(world.Add<GUIOval>(GRect(5, 5, 6, 6)))
                                   : world.Add<GUIRect>(GRect(5, 5, 6, 6));
            other->SetSelected(true);
            bool shownCommon = !c.common;
            StScriptDialogs dialogs([&](const std::string&, std::any record) {
                shownCommon = kind.flag(record);
                return true;
            });
            world.Page()->Message(kind.command, nullptr);
            ASSERT_EQ(dialogs.Names(), std::vector<std::string>{kind.dialog});
            EXPECT_EQ(shownCommon, c.common);
            for (size_t i = 0; i < objects.size(); ++i)
                EXPECT_EQ(kind.value(objects[i]), c.values[i]) << i;
            ASSERT_EQ(world.Host().fUndoSteps.size(), 1u);
            EXPECT_EQ(world.Host().fUndoSteps[0].first, kind.undoKey);
            EXPECT_FALSE(world.Host().fUndoSteps[0].second);
            const std::vector<int32_t>& sent = world.App().fMessages;
            const auto at = std::find(sent.begin(), sent.end(), 52);
            ASSERT_NE(at, sent.end());
            ASSERT_NE(at + 1, sent.end());
            EXPECT_EQ(*(at + 1), 573);
        }
    }
}

TEST(TextOptionEditTest, CancelRecordsAndSendsNothing) {
    for (const SKindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.what);
        PageWorld world;
        GUIObject* object = kind.make(world, 2);
        object->SetSelected(true);
        StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
        world.App().fMessages.clear();
        world.Page()->Message(kind.command, nullptr);
        EXPECT_EQ(dialogs.Names().size(), 1u);
        EXPECT_TRUE(world.Host().fUndoSteps.empty());
        EXPECT_TRUE(world.App().fMessages.empty());
        EXPECT_EQ(kind.value(object), 2);
    }
}

TEST(TextOptionEditTest, OpeningTheOptionsEndsAnEditKeepingTheTypedText) {
    PageWorld world;
    auto* box = world.Add<GUITextEdit>(GRect(1, 1, 3, 3));
    box->SetSelected(true);
    box->BeginLocalEdit(std::wstring());
    ASSERT_TRUE(box->IsLocalEditActive());
    box->GetEditor().OSSetText(L"typed");
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    world.Page()->Message(381, nullptr);
    EXPECT_FALSE(box->IsLocalEditActive());
    EXPECT_EQ(box->GetStyledText().m_text, L"typed");
}

TEST(TextOptionEditTest, AnnotationsTakeTheFirstOnesVisibleFlagAndTheRecordsArrowheadCount) {
    PageWorld world;
    auto* owner = world.Add<GUIRect>(GRect(0, 0, 8, 6));
    std::vector<GUITextAnnotation*> notes;
    for (int i = 0; i < 2; ++i) {
        notes.push_back(world.Add<GUITextAnnotation>(GRect(1 + 2 * i, 1, 2 + 2 * i, 1.5)));
        owner->AddSubordinateObject(notes.back());
        notes.back()->SetArrowheadCount(i + 1);
        notes.back()->SetSelected(true);
    }
    bool countCommon = true;
    StScriptDialogs dialogs([&](const std::string&, std::any record) {
        auto* options = std::any_cast<SGUITextAnnotationDlgOptions*>(record);
        countCommon = options->m_bSetArrowheadCount;
        EXPECT_TRUE(options->m_text.m_bSetMakeAllTextVisible);
        options->m_bSetArrowheadCount = true;
        options->m_arrowheadCount = 3;
        return true;
    });
    world.Page()->Message(383, nullptr);
    EXPECT_FALSE(countCommon);
    for (GUITextAnnotation* note : notes) {
        EXPECT_EQ(note->GetSubordinateObjects().size(), 3u);
        EXPECT_FALSE(note->GetMakeAllTextVisible());
    }
}
