// Page objects and styled text on the X11 clipboard with other X clients: xclip, a separate program,
// reads the copy's text and markup, and offers markup as another copy of this program would. A graph
// and a text box copied in one document arrive whole in another; broken or oversized markup from
// another program gives a message and pastes nothing; styled text copied from one text box pastes
// with its runs into another, and a text view shows the runs as tags.
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"
#include "RemappingBrain.h"
#include "TestSupport.h"

#include "Linux/gtk/LXClipboard.h"
#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXTextBufferStyles.h"
#include "core/GMemoryBudget.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/OSPageObjectsClipboard.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/text/GUITextEdit.h"

#include <gtest/gtest.h>
#include <gtkmm/textview.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs xclip with the arguments while this program's main loop answers its requests; its output.
std::string Xclip(const std::vector<std::string>& arguments) {
    char path[] = "/tmp/dp-xclip-XXXXXX";
    const int out = mkstemp(path);
    std::vector<std::string> words = {"xclip", "-selection", "clipboard"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out, STDOUT_FILENO);
        execvp("xclip", argv.data());
        _exit(127);
    }
    close(out);
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
        RunMainLoopFor(2);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    return text.str();
}

// Another program takes the clipboard with the bytes under the target; true once it holds it.
bool OfferAsAnotherProgram(const std::string& target, const std::string& bytes) {
    // Our own offer must not answer for xclip's before xclip holds the clipboard: first this
    // process offers only an empty text.
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, "", 0);
    RunMainLoopFor(10);
    char path[] = "/tmp/dp-offer-XXXXXX";
    const int fd = mkstemp(path);
    const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    if (written)
        Xclip({"-i", "-t", target, path});
    std::remove(path);
    // xclip takes the clipboard from its own background process.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (gtk_clipboard_wait_is_target_available(clipboard, gdk_atom_intern(target.c_str(), FALSE)))
            return true;
        RunMainLoopFor(20);
    }
    return false;
}

// Takes the clipboard back, so that a background xclip ends.
void TakeClipboardBack() {
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "", 0);
    RunMainLoopFor(50);
}

class Host : public GPageHost {
public:
    GPage* GetCurrentPage() override { return page; }
    void RecordUndoStep(const std::wstring&, bool) override {}
    bool IsBrainWaitingForUser() override { return false; }
    void SetDocumentModified() override {}
    std::wstring GetDocumentFileID() override { return fileID; }
    GPage* page = nullptr;
    std::wstring fileID;
};

// One document of its own: an application with a data world, a source server and an 8 x 6 page.
struct Document {
    explicit Document(const std::wstring& fileID) {
        world = new GDataWorld(&app);
        server = new GSourceServer(&app);
        document = new GStdObject(kTypeDocument, &app);
        for (GStdObject* object :
             {static_cast<GStdObject*>(world), static_cast<GStdObject*>(server), document})
            app.InsertObject(object);
        page = new GPage(document);
        document->InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
        host.page = page;
        host.fileID = fileID;
        previous = SetPageHost(&host);
    }
    ~Document() {
        ClearPendingMessages();
        for (GStdObject* object :
             {static_cast<GStdObject*>(server), static_cast<GStdObject*>(world), document}) {
            app.RemoveChildByID(object->GetID());
            delete object;
        }
        SetPageHost(previous);
        ClearPendingMessages();
    }
    template <class T> T* Add(const GRect& bounds) {
        auto* object = new T(page);
        page->InsertObject(object);
        object->SetXBounds(bounds);
        return object;
    }

    RemappingBrain app;
    Host host;
    GPageHost* previous = nullptr;
    GDataWorld* world = nullptr;
    GSourceServer* server = nullptr;
    GStdObject* document = nullptr;
    GPage* page = nullptr;
};

GStyledText TwoRuns() {
    GStyledText text;
    text.SetText(L"Hello world", GFontSpec());
    GFontSpec bold;
    bold.m_styles[GFontSpec::kStyleBold] = true;
    GFontSpec red;
    red.m_color = GXColor(65535, 0, 0);
    red.m_size = 18;
    text.m_runs = {GStyleRun(0, 6, bold), GStyleRun(6, 11, red)};
    return text;
}

std::vector<double> Values(const GColumn* column) {
    return column->GetValuesWithNANs();
}

} // namespace

TEST(ClipboardPageGuiTest, AGraphAndATextBoxCopiedInOneDocumentArriveWholeInAnother) {
    StartGtk();
    LXClipboard clipboard;
    std::string markup;
    std::vector<double> shown;
    std::wstring columnName;
    const GStyledText styled = TwoRuns();
    {
        Document a(L"document-A");
        GDataSet* run = a.world->CreateDataSet(L"Run 1");
        GColumn* x = run->CreateColumn(L"Time");
        GColumn* y = run->CreateColumn(L"Position");
        for (int i = 0; i < 6; ++i) {
            x->AppendValue(i);
            y->AppendValue(0.5 * i * i - 1.25);
        }
        shown = Values(y);
        columnName = y->GetName();
        auto* graph = a.Add<GUIGraphCartesian>(GRect(1.0, 1.0, 5.0, 4.0));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        auto* box = a.Add<GUITextEdit>(GRect(5.5, 1.0, 7.5, 2.0));
        box->SetStyledText(styled);
        // The picture is the graph's off-screen image, made when it is drawn.
        OffscreenDrawing screen(600, 500, 72.0);
        graph->XDraw(screen.Context());
        a.page->CopyObjectsToClipboard({graph, box});

        // A text editor, another program, reads the text form; the targets name the image and the
        // markup too.
        const std::string targets = Xclip({"-o", "-t", "TARGETS"});
        EXPECT_NE(targets.find("UTF8_STRING"), std::string::npos) << targets;
        EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;
        EXPECT_NE(targets.find(LXClipboard::kPageObjectsTarget), std::string::npos) << targets;
        EXPECT_NE(Xclip({"-o"}).find("Hello world"), std::string::npos);
        markup = Xclip({"-o", "-t", LXClipboard::kPageObjectsTarget});
        ASSERT_NE(markup.find("End of GUIObjects"), std::string::npos);
    }
    ClearPageClipboard();

    // Another copy of the program offers the markup; this document has no data of its own.
    Document b(L"document-B");
    ASSERT_TRUE(OfferAsAnotherProgram(LXClipboard::kPageObjectsTarget, markup));
    EXPECT_TRUE(OSPageObjectsAvailableInClipboard());
    b.page->PasteFromClipboard();
    const std::vector<GUIObject*> objects = b.page->GetUIObjectList();
    ASSERT_EQ(objects.size(), 2u);
    auto* graph = dynamic_cast<GUIGraphCartesian*>(objects[0]);
    auto* box = dynamic_cast<GUITextEdit*>(objects[1]);
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(box, nullptr);
    const std::vector<uint32_t> plotted = graph->GetYDataColumnIDs(false);
    ASSERT_EQ(plotted.size(), 1u);
    const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(plotted[0]));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetName(), columnName);
    EXPECT_EQ(Values(column), shown);
    EXPECT_TRUE(box->GetStyledText() == styled);
    TakeClipboardBack();
}

TEST(ClipboardPageGuiTest, BrokenOrOversizedMarkupFromAnotherProgramPastesNothingAndSaysSo) {
    StartGtk();
    LXClipboard clipboard;
    std::string whole;
    {
        Document a(L"document-A");
        auto* box = a.Add<GUITextEdit>(GRect(1.0, 1.0, 3.0, 2.0));
        box->SetStyledText(TwoRuns());
        a.page->CopyObjectsToClipboard({box});
        whole = Xclip({"-o", "-t", LXClipboard::kPageObjectsTarget});
    }
    ASSERT_FALSE(whole.empty());
    ClearPageClipboard();
    struct SCase {
        const char* name;
        std::string bytes;
        uint64_t readLimit; // 0: the machine's
        const wchar_t* message;
    };
    const SCase cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2), 0, L"IDSX_PASTE_DAMAGED"},
        {"not UTF-8 and no markup", std::string("\xff\xfe plain \x80", 9), 0, L"IDSX_PASTE_NOTHING"},
        {"a tag of bytes that are no UTF-8", std::string("<\xff\xfe>", 4), 0, L"IDSX_PASTE_DAMAGED"},
        {"100 MB of text", std::string(size_t{100} << 20, 'x'), uint64_t{64} << 20, L"IDSX_PASTE_TOO_LARGE"},
    };
    for (const SCase& k : cases) {
        Document b(L"document-B");
        ASSERT_TRUE(OfferAsAnotherProgram(LXClipboard::kPageObjectsTarget, k.bytes)) << k.name;
        const uint64_t limit = GMemoryBudget::SetReadLimitForTesting(k.readLimit);
        StScriptMessageBoxes boxes;
        b.page->PasteFromClipboard();
        GMemoryBudget::SetReadLimitForTesting(limit);
        EXPECT_TRUE(b.page->GetUIObjectList().empty()) << k.name;
        ASSERT_EQ(boxes.Requests().size(), 1u) << k.name;
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(k.message)) << k.name;
    }
    TakeClipboardBack();
}

namespace {

// The view of a text box's editor, opened by a click on the box.
Gtk::TextView* EditBox(LXEdit& editors, GUITextEdit* box) {
    const GRect b = box->GetXBounds();
    const GRealPoint middle((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    box->XMouseUp(GXMouseEvent(), middle, middle);
    for (uintptr_t handle = 1; handle < 1000; ++handle)
        if (Gtk::TextView* view = editors.GetTextView(handle))
            return view;
    return nullptr;
}

} // namespace

TEST(ClipboardPageGuiTest, StyledTextCopiedFromOneTextBoxPastesWithItsRunsIntoAnother) {
    StartGtk();
    LXClipboard clipboard;
    LXEdit editors;
    Document d(L"document-A");
    auto* first = d.Add<GUITextEdit>(GRect(1.0, 1.0, 4.0, 2.0));
    auto* second = d.Add<GUITextEdit>(GRect(1.0, 3.0, 4.0, 4.0));
    first->SetStyledText(TwoRuns());
    GStyledText plain;
    plain.SetText(L"Say: ", GFontSpec());
    second->SetStyledText(plain);

    Gtk::TextView* view = EditBox(editors, first);
    ASSERT_NE(view, nullptr);
    // The editor shows the runs as tags, and they read back as the runs.
    EXPECT_TRUE(ReadStyleRunsFromTextBuffer(view->get_buffer()) == TwoRuns());
    first->Message(kMsgTextSelectAll, nullptr);
    first->Message(kMsgTextCopy, nullptr);
    // Other programs read the plain text; the styled form is the program's own.
    EXPECT_EQ(Xclip({"-o"}), "Hello world");
    EXPECT_NE(Xclip({"-o", "-t", LXClipboard::kRichTextTarget}).find("<StyleRun>"), std::string::npos);
    first->Message(kMsgTextDeselect, nullptr);

    view = EditBox(editors, second);
    ASSERT_NE(view, nullptr);
    view->get_buffer()->place_cursor(view->get_buffer()->end());
    second->Message(kMsgTextPaste, nullptr);
    const GStyledText shown = ReadStyleRunsFromTextBuffer(view->get_buffer());
    second->Message(kMsgTextDeselect, nullptr);
    const GStyledText& pasted = second->GetStyledText();
    EXPECT_EQ(pasted.m_text, L"Say: Hello world");
    ASSERT_EQ(pasted.m_runs.size(), 3u);
    EXPECT_EQ(pasted.m_runs[0].m_font, plain.m_runs[0].m_font);
    EXPECT_EQ(pasted.m_runs[1].m_start, 5u);
    EXPECT_EQ(pasted.m_runs[1].m_font, TwoRuns().m_runs[0].m_font);
    EXPECT_EQ(pasted.m_runs[2].m_start, 11u);
    EXPECT_EQ(pasted.m_runs[2].m_font, TwoRuns().m_runs[1].m_font);
    EXPECT_TRUE(shown == pasted) << "the editor showed the pasted runs";
    TakeClipboardBack();
}

TEST(ClipboardPageGuiTest, RunsAppliedAsTextTagsReadBackAtTheirToggles) {
    StartGtk();
    Glib::RefPtr<Gtk::TextBuffer> buffer = Gtk::TextBuffer::create();
    GStyledText text;
    text.SetText(L"abcdefghijkl", GFontSpec());
    GFontSpec italic, big, centred;
    italic.m_styles[GFontSpec::kStyleItalic] = true;
    italic.m_styles[GFontSpec::kStyleUnderline] = true;
    big.m_size = 30;
    big.m_color = GXColor(0, 0x8000, 0xFFFF);
    centred.m_justification = 1;
    text.m_runs = {GStyleRun(0, 5, italic), GStyleRun(5, 9, big), GStyleRun(9, 12, centred)};
    buffer->set_text("abcdefghijkl");
    ApplyStyleRunsToTextBuffer(buffer, text);
    // Applying again replaces the tags instead of adding to them.
    ApplyStyleRunsToTextBuffer(buffer, text);
    EXPECT_EQ(buffer->get_tag_table()->get_size(), 3);
    const GStyledText read = ReadStyleRunsFromTextBuffer(buffer);
    ASSERT_EQ(read.m_runs.size(), 3u);
    EXPECT_EQ(read.m_runs[1].m_start, 5u);
    EXPECT_EQ(read.m_runs[2].m_start, 9u);
    EXPECT_TRUE(read == text);
}
