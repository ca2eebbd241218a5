// Editing a text box in place under Xvfb through the shell's native editor, a multi-line text view: a
// click opens it with the box's text, Escape discards what was typed, a bold selection records its
// undo step, lines typed with Enter between them stay lines, and the accepted text replaces the box's
// and marks the document modified.
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXEdit.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GXMouseEvent.h"
#include "page/text/GUITextEdit.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/main.h>
#include <gtkmm/textview.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

// Plays a user's in-place edit of a text box and checks what reaches the box and its page host.
// The fixture builds an application object, a document, a page and one box, and installs a host
// that records undo steps and modified calls. Click opens the editor and finds its GTK view, Press
// and Type feed that view, and the tests then compare the view, the box's styled text and the
// host's records. Pending GTK events are run after each of these steps, so the checks see their
// effect.
void Pump() {
    // The count ends the loop after 50 events even if new ones keep arriving, so a busy main loop
    // cannot hang a test.
    for (int i = 0; i < 50 && Gtk::Main::events_pending(); ++i)
        Gtk::Main::iteration(false);
}

class RecordingHost : public GPageHost {
public:
    GPage* GetCurrentPage() override { return page; }
    // The name keys are kept in order, so a test can compare the whole list and notice an extra
    // step as well as a missing one.
    void RecordUndoStep(const std::wstring& nameKey, bool) override { undoSteps.push_back(nameKey); }
    bool IsBrainWaitingForUser() override { return false; }
    // Counted rather than flagged, so that a change reported twice fails the test.
    void SetDocumentModified() override { ++modified; }
    GPage* page = nullptr;
    std::vector<std::wstring> undoSteps;
    int modified = 0;
};

class TextEditFixture : public ::testing::Test {
protected:
    // Builds the tree from the top down, because each object takes its parent in the constructor
    // and is then inserted into it. The host must know the page before it is installed.
    void SetUp() override {
        StartGtk();
        fApp = std::make_unique<GStdObject>(kTypeAppBrain, nullptr);
        fDocument = new GStdObject(kTypeDocument, fApp.get());
        fApp->InsertObject(fDocument);
        fPage = new GPage(fDocument);
        fDocument->InsertObject(fPage);
        fPage->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
        fHost.page = fPage;
        // The call hands back the host that was installed before; TearDown needs it.
        fPreviousHost = SetPageHost(&fHost);
        fBox = new GUITextEdit(fPage);
        fPage->InsertObject(fBox);
        fBox->SetXBounds(GRect(1.0, 1.0, 4.0, 3.0));
        GStyledText text;
        text.SetText(L"hello world", GFontSpec());
        fBox->SetStyledText(text);
        fBox->ResizeElementAreas(fDrawing.Context());
    }
    // The objects go while the recording host is still installed, then the earlier host returns.
    // fHost is a member of the fixture, so leaving it installed would leave a dangling pointer for
    // the next test.
    void TearDown() override {
        fApp.reset();
        SetPageHost(fPreviousHost);
    }
    Gtk::TextView* Click() {
        // The point (2, 2) lies inside the box, which spans 1 to 4 across and 1 to 3 down.
        fBox->XMouseUp(GXMouseEvent(), GRealPoint(2.0, 2.0), GRealPoint(2.0, 2.0));
        Gtk::TextView* view = nullptr;
        // The handle of the opened editor is not known here, so handles 1 to 999 are tried until
        // one gives a text view. A single-line entry met on the way fails the test. With no view
        // found the result is null, which callers must check.
        for (uintptr_t handle = 1; handle < 1000 && view == nullptr; ++handle) {
            EXPECT_EQ(fEditors.GetEntry(handle), nullptr) << "a text box edits in a multi-line view";
            view = fEditors.GetTextView(handle);
        }
        // Press asks the view for its text window, which exists once the view is realized.
        if (view != nullptr && view->get_toplevel() != nullptr)
            view->get_toplevel()->show_all();
        Pump();
        return view;
    }
    // A key press as the keyboard sends it (a character's key value types it).
    void Press(Gtk::TextView* view, guint keyValue) {
        GdkEventKey key{};
        key.type = GDK_KEY_PRESS;
        key.window = view->get_window(Gtk::TEXT_WINDOW_TEXT) ? view->get_window(Gtk::TEXT_WINDOW_TEXT)->gobj()
                                                             : nullptr;
        key.send_event = TRUE;
        key.keyval = keyValue;
        // g_unichar_to_utf8 writes no terminator; the zeroed buffer supplies it for strlen.
        gchar utf8[8] = {};
        const gunichar character = gdk_keyval_to_unicode(keyValue);
        // Escape and Return carry no string, so the editor has to act on their key value.
        if (character != 0 && keyValue != GDK_Escape && keyValue != GDK_Return) {
            g_unichar_to_utf8(character, utf8);
            key.string = utf8;
            key.length = static_cast<gint>(strlen(utf8));
        }
        view->event(reinterpret_cast<GdkEvent*>(&key));
        Pump();
    }
    // Types the text at the caret, replacing the selection, as the keyboard would.
    void Type(Gtk::TextView* view, const std::string& text) {
        Glib::RefPtr<Gtk::TextBuffer> buffer = view->get_buffer();
        buffer->erase_selection(true, true);
        buffer->insert_interactive_at_cursor(text, true);
        Pump();
    }
    static std::string Text(Gtk::TextView* view) { return view->get_buffer()->get_text(true); }

    // At 72 pixels to the page unit the 8 by 6 page takes 576 by 432 pixels and fits the image.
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
    Gtk::TextView* view = Click();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Text(view), "hello world");
    // With everything selected, Type replaces the whole text, so a failed discard would show
    // plainly.
    view->get_buffer()->select_range(view->get_buffer()->begin(), view->get_buffer()->end());
    Type(view, "gone");
    Press(view, GDK_Escape);
    EXPECT_FALSE(fBox->IsLocalEditActive());
    EXPECT_FALSE(fEditors.IsEditOpen());
    EXPECT_EQ(fBox->GetStyledText().m_text, L"hello world");
    EXPECT_EQ(fHost.modified, 0);
}

TEST_F(TextEditFixture, BoldOnASelectionAndAnAcceptedChange) {
    Gtk::TextView* view = Click();
    ASSERT_NE(view, nullptr);
    Glib::RefPtr<Gtk::TextBuffer> buffer = view->get_buffer();
    buffer->place_cursor(buffer->end());
    Type(view, "!");
    // Selects "hello", offsets 0 to 5, so that bold has to split the single run.
    buffer->select_range(buffer->begin(), buffer->get_iter_at_offset(5));
    Pump();
    fBox->Message(kMsgTextBold, nullptr);
    EXPECT_EQ(fHost.undoSteps, std::vector<std::wstring>{L"IDSX_TEXT_ACTION_FONT_FEATURE"});
    // Deselecting closes the edit and accepts its text, where Escape drops it.
    fBox->Message(kMsgTextDeselect, nullptr);
    EXPECT_FALSE(fEditors.IsEditOpen());
    EXPECT_EQ(fBox->GetStyledText().m_text, L"hello world!");
    ASSERT_EQ(fBox->GetStyledText().m_runs.size(), 2u);
    EXPECT_TRUE(fBox->GetStyledText().m_runs[0].m_font.m_styles[GFontSpec::kStyleBold]);
    // The runs meet at 5 and the second ends at 12: the eleven original characters plus the typed
    // "!".
    EXPECT_EQ(fBox->GetStyledText().m_runs[1].m_end, 12u);
    // Typing and bold together count as one modification, reported once.
    EXPECT_EQ(fHost.modified, 1);
}

TEST_F(TextEditFixture, SeveralTypedLinesStayLinesAndWrapInTheBoxWidth) {
    Gtk::TextView* view = Click();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->get_wrap_mode(), Gtk::WRAP_WORD_CHAR);
    view->get_buffer()->select_range(view->get_buffer()->begin(), view->get_buffer()->end());
    // The selection the box asked for is replaced by what is typed; Enter breaks the line and the
    // edit goes on.
    for (guint key : {guint(GDK_a), guint(GDK_b), guint(GDK_Return), guint(GDK_c), guint(GDK_Return),
                      guint(GDK_Return), guint(GDK_d)})
        Press(view, key);
    EXPECT_EQ(Text(view), "ab\nc\n\nd");
    EXPECT_TRUE(fEditors.IsEditOpen());
    EXPECT_TRUE(fBox->IsLocalEditActive());
    // The selection and caret are read from the view.
    view->get_buffer()->select_range(view->get_buffer()->get_iter_at_offset(5),
                                     view->get_buffer()->get_iter_at_offset(3));
    // Starting at -1 makes a call that writes nothing fail the comparison.
    int32_t start = -1, end = -1;
    fBox->GetEditor().OSGetSelection(start, end);
    // The caret was put at 5 and the other end at 3, yet the pair comes back in ascending order.
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(3, 5));
    view->get_buffer()->place_cursor(view->get_buffer()->end());
    Type(view, " and a line long enough to wrap inside the width of the box");
    // Saving a picture is optional and nothing is checked on it; without the variable the block is
    // skipped.
    if (const char* folder = std::getenv("DP_GUI_SHOTS")) {
        view->get_toplevel()->set_size_request(220, 120);
        Pump();
        Glib::RefPtr<Gdk::Window> window = view->get_toplevel()->get_window();
        int width = 0, height = 0;
        window->get_size(width, height);
        GdkPixbuf* shot =
            gdk_pixbuf_get_from_drawable(nullptr, window->gobj(), nullptr, 0, 0, 0, 0, width, height);
        if (shot != nullptr) {
            gdk_pixbuf_save(shot, (std::string(folder) + "/multi-line-edit.png").c_str(), "png", nullptr,
                            nullptr);
            g_object_unref(shot);
        }
    }
    fBox->Message(kMsgTextDeselect, nullptr);
    EXPECT_FALSE(fEditors.IsEditOpen());
    EXPECT_EQ(fBox->GetStyledText().m_text,
              L"ab\nc\n\nd and a line long enough to wrap inside the width of the box");
    EXPECT_EQ(fHost.modified, 1);
}
