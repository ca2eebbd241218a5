// Editing text boxes in place on the built-in editor: starting and ending an edit, paste into a box,
// the style commands with their undo steps, the menu states and marking the document modified.
#include "PageTestSupport.h"

#include "data/OSClipboard.h"
#include "page/draw/GXMouseEvent.h"
#include "page/text/GUITextAnnotation.h"
#include "page/text/GUITextEdit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Edges are compared with a tolerance because moving a rectangle adds doubles, which can leave a
// difference in the last digits.
bool SameRect(const GRect& a, const GRect& b) {
    return std::fabs(a.left - b.left) < 1e-12 && std::fabs(a.top - b.top) < 1e-12 &&
           std::fabs(a.right - b.right) < 1e-12 && std::fabs(a.bottom - b.bottom) < 1e-12;
}

struct TextEditing : ::testing::Test {
    PageWorld world;
    GUITextEdit* box = nullptr;
    void SetUp() override {
        box = world.Add<GUITextEdit>(GRect(1, 1, 3, 3));
        GStyledText text;
        text.SetText(L"hello world", GFontSpec());
        box->SetStyledText(text);
    }
    void Click() { box->XMouseUp(GXMouseEvent(), GRealPoint(2, 2), GRealPoint(2, 2)); }
    // Gives the names of the recorded steps in their order. The cast is there because world is
    // const inside a const method and Host is called on a non-const one.
    std::vector<std::wstring> UndoKeys() const {
        std::vector<std::wstring> keys;
        for (const auto& step : const_cast<PageWorld&>(world).Host().fUndoSteps)
            keys.push_back(step.first);
        return keys;
    }
};

} // namespace

TEST_F(TextEditing, TheEditorFollowsItsBoxAndHidesWithIt) {
    Click();
    ASSERT_TRUE(box->IsLocalEditActive());
    GXEdit& editor = box->GetEditor();
    // The later positions are judged against this rectangle. The box keeps its size when it moves,
    // so the editor's expected place is this one shifted by the same amounts.
    const GRect start = editor.GetRect();
    ASSERT_FALSE(start.IsEmpty());
    EXPECT_TRUE(editor.IsShown());

    box->SetXBounds(GRect(2.0, 1.5, 4.0, 3.5)); // moved by (1, 0.5)
    GRect moved = start;
    moved.Offset(1.0, 0.5);
    EXPECT_TRUE(SameRect(editor.GetRect(), moved));

    box->SetVisible(false);
    EXPECT_TRUE(box->IsLocalEditActive()) << "hiding keeps the edit";
    EXPECT_FALSE(editor.IsShown());
    box->SetXBounds(GRect(1.0, 1.0, 3.0, 3.0));
    EXPECT_TRUE(SameRect(editor.GetRect(), start)) << "a hidden editor still follows";
    box->SetVisible(true);
    EXPECT_TRUE(editor.IsShown());

    // Another box's changes leave this editor alone.
    GUITextEdit* other = world.Add<GUITextEdit>(GRect(4, 4, 5, 5));
    other->SetXBounds(GRect(4, 4, 6, 6));
    other->SetVisible(false);
    EXPECT_TRUE(SameRect(editor.GetRect(), start));
    EXPECT_TRUE(editor.IsShown());

    // The box is back at its first bounds here, so the editor closes on start; the move that
    // follows must neither bring the closed editor along nor show it.
    box->EndLocalEdit(true);
    box->SetXBounds(GRect(2.0, 2.0, 4.0, 4.0));
    EXPECT_FALSE(editor.IsShown());
    EXPECT_TRUE(SameRect(editor.GetRect(), start)) << "a closed editor stays where it was";
}

TEST_F(TextEditing, AClickStartsAnEditAndEscapeDiscardsIt) {
    Click();
    ASSERT_TRUE(box->IsLocalEditActive());
    EXPECT_EQ(box->GetEditor().OSGetText(), L"hello world");
    box->GetEditor().OSSetText(L"typed");
    box->XHandleKeyCommand(kKeyEscape);
    EXPECT_FALSE(box->IsLocalEditActive());
    EXPECT_EQ(box->GetStyledText().m_text, L"hello world");
    EXPECT_EQ(world.Host().fModified, 0);
}

TEST_F(TextEditing, AnAcceptedChangeReplacesTheTextAndMarksTheDocumentModified) {
    const struct {
        const char* what;
        const wchar_t* typed; // null: nothing typed
        int modified;
        const wchar_t* after;
    } cases[] = {{"unchanged", nullptr, 0, L"hello world"},
                 {"changed", L"hello there world", 1, L"hello there world"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.Host().fModified = 0;
        Click();
        if (c.typed != nullptr)
            box->GetEditor().OSSetText(c.typed);
        box->GetEditor().OSSetSelection(2, 4);
        // Deselecting ends the edit and accepts it. fModified stays 0 when nothing was typed, so
        // opening and leaving a box does not make the document count as changed.
        box->Message(kMsgTextDeselect, nullptr);
        EXPECT_FALSE(box->IsLocalEditActive());
        EXPECT_EQ(world.Host().fModified, c.modified);
        EXPECT_EQ(box->GetStyledText().m_text, c.after);
        EXPECT_TRUE(UndoKeys().empty()) << "typing is not an undo step here";
        // The next edit starts with the selection the last one ended with.
        Click();
        int32_t start = 0, end = 0;
        box->GetEditor().OSGetSelection(start, end);
        EXPECT_EQ(start, 2);
        EXPECT_EQ(end, 4);
        // Ends the edit that was opened just to look at the selection; left open, it would still
        // be active when the next case clicks.
        box->EndLocalEdit(true);
    }
}

TEST_F(TextEditing, PasteIntoABoxNotBeingEditedStartsAnEditWithTheClipboardText) {
    ASSERT_TRUE(OSTextDataToClipboard(L"pasted", true));
    EXPECT_TRUE(box->IsEnabledForMessage(kMsgTextPaste));
    // Paste opens the edit and replaces the whole old text, and both together leave one undo step.
    // The single run ends at 6, the length of "pasted", so nothing of the 11 old characters is
    // left.
    EXPECT_EQ(box->Message(kMsgTextPaste, nullptr), 1);
    ASSERT_TRUE(box->IsLocalEditActive());
    EXPECT_EQ(box->GetEditor().OSGetText(), L"pasted");
    EXPECT_EQ(UndoKeys(), std::vector<std::wstring>{L"IDSX_TEXT_ACTION_PASTE"});
    box->EndLocalEdit(true);
    EXPECT_EQ(box->GetStyledText().m_text, L"pasted");
    ASSERT_EQ(box->GetStyledText().m_runs.size(), 1u);
    EXPECT_EQ(box->GetStyledText().m_runs[0].m_end, 6u);
    OSClearClipboard();
}

TEST_F(TextEditing, StyleCommandsOnASelectionRecordTheirUndoStep) {
    Click();
    // The three cases run in one open edit and their styles add up: bold on 0-5 and italic on 6-11
    // leave the blank at 5-6 plain, which gives the three runs checked at the end. An empty
    // selection has no characters to change and records no step.
    const struct {
        const char* what;
        int32_t message;
        int32_t start, end;
        std::vector<std::wstring> undo;
    } cases[] = {
        {"bold, empty selection", kMsgTextBold, 3, 3, {}},
        {"bold on a selection", kMsgTextBold, 0, 5, {L"IDSX_TEXT_ACTION_FONT_FEATURE"}},
        {"italic on a selection", kMsgTextItalic, 6, 11, {L"IDSX_TEXT_ACTION_FONT_FEATURE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.Host().fUndoSteps.clear();
        box->GetEditor().OSSetSelection(c.start, c.end);
        box->Message(c.message, nullptr);
        EXPECT_EQ(UndoKeys(), c.undo);
    }
    box->EndLocalEdit(true);
    const std::vector<GStyleRun>& runs = box->GetStyledText().m_runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].m_font.m_styles[GFontSpec::kStyleBold]);
    EXPECT_EQ(runs[0].m_end, 5u);
    EXPECT_FALSE(runs[1].m_font.m_styles[GFontSpec::kStyleBold] ||
                 runs[1].m_font.m_styles[GFontSpec::kStyleItalic]);
    EXPECT_TRUE(runs[2].m_font.m_styles[GFontSpec::kStyleItalic]);
}

TEST_F(TextEditing, MenuStatesFollowTheEditAndTheSelection) {
    EXPECT_TRUE(box->IsEnabledForMessage(kMsgTextCopy)); // the box itself is copied
    EXPECT_FALSE(box->IsEnabledForMessage(kMsgTextBold));
    Click();
    // Cut needs a selection. Clear also works with a bare caret at 4, where a character follows,
    // but not at 11, the end of "hello world". Bold stays enabled without a selection, although
    // the test above shows that the command then records no undo step.
    const struct {
        int32_t start, end;
        bool cut, clear;
    } cases[] = {{0, 5, true, true}, {11, 11, false, false}, {4, 4, false, true}};
    for (const auto& c : cases) {
        box->GetEditor().OSSetSelection(c.start, c.end);
        EXPECT_EQ(box->IsEnabledForMessage(kMsgTextCut), c.cut) << c.start << "-" << c.end;
        EXPECT_EQ(box->IsEnabledForMessage(kMsgTextClear), c.clear) << c.start << "-" << c.end;
        EXPECT_TRUE(box->IsEnabledForMessage(kMsgTextBold));
    }
    box->EndLocalEdit(true);
}

TEST_F(TextEditing, ALockedBoxStartsNoEditAndTakesNoSymbol) {
    box->SetLocked(true);
    Click();
    EXPECT_FALSE(box->IsLocalEditActive());
    std::wstring symbol = L"\u00b0";
    // The symbol is passed by address, so the string has to live through the call. The locked box
    // must turn the message down before anything is recorded, or the undo list would hold a step
    // without a change.
    box->Message(kMsgTextInsertSymbol, &symbol);
    EXPECT_TRUE(world.Host().fUndoSteps.empty());
    EXPECT_EQ(box->GetStyledText().m_text, L"hello world");
}

TEST_F(TextEditing, AnAnnotationHidesWhileEditedAndNeverCopiesUnlessEditing) {
    auto* note = world.Add<GUITextAnnotation>(GRect(4, 4, 5, 4.5));
    // Copy is off here, unlike for a text box, which can be copied as an object while no edit is
    // open.
    EXPECT_FALSE(note->IsEnabledForMessage(kMsgTextCopy));
    note->XMouseUp(GXMouseEvent(), GRealPoint(4.5, 4.2), GRealPoint(4.5, 4.2));
    ASSERT_TRUE(note->IsLocalEditActive());
    // The annotation is hidden while its editor is shown. With a text box hidden by SetVisible it
    // is different: there the editor hides as well.
    EXPECT_FALSE(note->IsVisible());
    EXPECT_TRUE(note->GetEditor().IsShown()) << "the editor stands in for the hidden annotation";
    note->EndLocalEdit(true);
    EXPECT_TRUE(note->IsVisible());
}

// Insert > Text opens the new box's edit on its placeholder selected whole: what the user types first
// takes its place, and the placeholder never runs on after it.
TEST(TextInsertion, TypingIntoANewTextBoxReplacesItsPlaceholder) {
    PageWorld world;
    world.Page()->OnInsertCommand(398, nullptr);
    GUITextEdit* box = nullptr;
    for (GUIObject* object : world.Page()->GetUIObjectList())
        if (auto* text = dynamic_cast<GUITextEdit*>(object))
            box = text;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsLocalEditActive());
    // OSInsertText acts at the selection, while OSSetText would replace the whole text and prove
    // nothing here. Were the caret merely placed in the placeholder, its characters would still
    // stand beside the new text.
    box->GetEditor().OSInsertText(L"Hello text");
    box->EndLocalEdit(true);
    EXPECT_EQ(box->GetStyledText().m_text, L"Hello text");
}
