// Editing a text box in place under Xvfb through the shell's native editor: a click opens it with the
// box's text, Escape discards what was typed, a bold selection records its undo step, and the
// accepted text replaces the box's and marks the document modified.
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXEdit.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GUITextEdit.h"
#include "page/GXMouseEvent.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/main.h>

#include <memory>

namespace {

void Pump() {
    for (int i = 0; i < 50 && Gtk::Main::events_pending(); ++i)
        Gtk::Main::iteration(false);
}

class RecordingHost : public GPageHost {
public:
    GPage* GetCurrentPage() override { return page; }
    void RecordUndoStep(const std::wstring& nameKey, bool) override { undoSteps.push_back(nameKey); }
    bool IsBrainWaitingForUser() override { return false; }
    void SetDocumentModified() override { ++modified; }
    GPage* page = nullptr;
    std::vector<std::wstring> undoSteps;
    int modified = 0;
};

class TextEditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        fApp = std::make_unique<GStdObject>(kTypeAppBrain, nullptr);
        fDocument = new GStdObject(kTypeDocument, fApp.get());
        fApp->InsertObject(fDocument);
        fPage = new GPage(fDocument);
        fDocument->InsertObject(fPage);
        fPage->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
        fHost.page = fPage;
        fPreviousHost = SetPageHost(&fHost);
        fBox = new GUITextEdit(fPage);
        fPage->InsertObject(fBox);
        fBox->SetXBounds(GRect(1.0, 1.0, 4.0, 3.0));
        GStyledText text;
        text.SetText(L"hello world", GFontSpec());
        fBox->SetStyledText(text);
        fBox->ResizeElementAreas(fDrawing.Context());
    }
    void TearDown() override {
        fApp.reset();
        SetPageHost(fPreviousHost);
    }
    Gtk::Entry* Click() {
        fBox->XMouseUp(GXMouseEvent(), GRealPoint(2.0, 2.0), GRealPoint(2.0, 2.0));
        Gtk::Entry* entry = nullptr;
        for (uintptr_t handle = 1; handle < 1000 && entry == nullptr; ++handle)
            entry = fEditors.GetEntry(handle);
        if (entry != nullptr && entry->get_toplevel() != nullptr)
            entry->get_toplevel()->show_all();
        Pump();
        return entry;
    }
    void Press(Gtk::Entry* entry, guint keyValue) {
        GdkEventKey key{};
        key.type = GDK_KEY_PRESS;
        key.window = entry->get_window() ? entry->get_window()->gobj() : nullptr;
        key.send_event = TRUE;
        key.keyval = keyValue;
        entry->event(reinterpret_cast<GdkEvent*>(&key));
        Pump();
    }
    void Type(Gtk::Entry* entry, const std::string& text) {
        entry->delete_selection();
        int position = entry->get_position();
        entry->insert_text(text, static_cast<int>(text.size()), position);
        entry->set_position(position);
        Pump();
    }

    OffscreenDrawing fDrawing{600, 600, 72.0};
    LXEdit fEditors;
    RecordingHost fHost;
    GPageHost* fPreviousHost = nullptr;
    std::unique_ptr<GStdObject> fApp;
    GStdObject* fDocument = nullptr;
    GPage* fPage = nullptr;
    GUITextEdit* fBox = nullptr;
};

} // namespace

TEST_F(TextEditFixture, EscapeDiscardsTheTypedText) {
    Gtk::Entry* entry = Click();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(UTF8ToWideString(entry->get_text()), L"hello world");
    entry->select_region(0, -1);
    Type(entry, "gone");
    Press(entry, GDK_Escape);
    EXPECT_FALSE(fBox->IsLocalEditActive());
    EXPECT_FALSE(fEditors.IsEditOpen());
    EXPECT_EQ(fBox->GetStyledText().m_text, L"hello world");
    EXPECT_EQ(fHost.modified, 0);
}

TEST_F(TextEditFixture, BoldOnASelectionAndAnAcceptedChange) {
    Gtk::Entry* entry = Click();
    ASSERT_NE(entry, nullptr);
    entry->set_position(-1);
    Type(entry, "!");
    entry->select_region(0, 5);
    Pump();
    fBox->Message(kMsgTextBold, nullptr);
    EXPECT_EQ(fHost.undoSteps, std::vector<std::wstring>{L"IDSX_TEXT_ACTION_FONT_FEATURE"});
    fBox->Message(kMsgTextDeselect, nullptr);
    EXPECT_FALSE(fEditors.IsEditOpen());
    EXPECT_EQ(fBox->GetStyledText().m_text, L"hello world!");
    ASSERT_EQ(fBox->GetStyledText().m_runs.size(), 2u);
    EXPECT_TRUE(fBox->GetStyledText().m_runs[0].m_font.m_styles[GFontSpec::kStyleBold]);
    EXPECT_EQ(fBox->GetStyledText().m_runs[1].m_end, 12u);
    EXPECT_EQ(fHost.modified, 1);
}
