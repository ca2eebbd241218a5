// Print jobs through GTK's real print operation into PDF files: one sheet per document page with its
// footer, one per graph, the printing flag and LargeText during the job only, the settings kept after
// a printed job and not after a cancelled or failed one, the page set-up reaching the next job, and
// no job without sheets.
#include "GuiDialogSupport.h"
#include "GuiPrintSupport.h"
#include "GuiShellFixture.h"

#include "Linux/gtk/dialogs/preferences/LXPrintOptionsDlg.h"

#include "Linux/gtk/LXPrintOperationGraphs.h"
#include "Linux/gtk/LXPrintOperationPages.h"
#include "core/GObjectRegistry.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <glibmm/main.h>
#include <gtk/gtkunixprint.h>
#include <gtkmm/pagesetup.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using guiprint::Calls;
using guiprint::PdfPageCount;
using guiprint::PdfPageText;
using guiprint::PrintJobTest;
using guiprint::StExportTo;
using guiprint::StRecordHandlerCalls;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(PrintJobTest, TheDocumentPrintsOnePageASheetWithItsFooterAndNormalText) {
    Open("print/three_pages.ckdx");
    prefs->m_footerName = L"Lab 1 <i>&amp;</i>"; // plain text, not markup
    prefs->m_footerComment = L"";
    prefs->m_bShowFooterDate = false;
    prefs->m_bShowFooterPageNumber = true;
    prefs->m_bShowFooterFileName = false;
    const struct {
        bool showFooter;
        bool largeText;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showFooter ? "footer on" : "footer off");
        prefs->m_bShowFooter = c.showFooter;
        prefs->SetLargeText(c.largeText);
        const std::string pdf = folder + (c.showFooter ? "/footed.pdf" : "/plain.pdf");
        StExportTo exporting(pdf);
        StRecordHandlerCalls recording;
        EXPECT_FALSE(window->IsPrinting());
        app->GetDocument()->OnFilePrint(true);
        EXPECT_FALSE(window->IsPrinting());
        EXPECT_EQ(prefs->GetLargeText(), c.largeText) << "LargeText is back";
        ASSERT_EQ(Calls().size(), 4u) << "begin-print, then three sheets";
        for (const guiprint::SHandlerCall& call : Calls()) {
            EXPECT_TRUE(call.printing);
            EXPECT_FALSE(call.largeText);
        }
        EXPECT_EQ(PdfPageCount(pdf), 3);
        const std::string second = PdfPageText(pdf, 2);
        EXPECT_EQ(Holds(second, "Lab 1"), c.showFooter) << second;
        EXPECT_EQ(Holds(second, "<i>&amp;</i>"), c.showFooter) << second;
        EXPECT_EQ(Holds(second, "(2)"), c.showFooter) << second;
        EXPECT_EQ(Holds(second, "Lone rectangle"), c.showFooter) << "the page's own title";
    }
    prefs->SetLargeText(false);
}

TEST_F(PrintJobTest, GraphsPrintOneASheetNumberedFromOne) {
    Open("print/three_pages.ckdx");
    prefs->m_bShowFooter = true;
    prefs->m_footerName = L"Graphs";
    prefs->m_bShowFooterDate = false;
    GDocument* document = app->GetDocument();
    document->SetCurrentPageIndex(2, false); // the page of two graphs
    const std::string pdf = folder + "/graphs.pdf";
    StExportTo exporting(pdf);
    StRecordHandlerCalls recording;
    document->OnFilePrintGraph();
    ASSERT_EQ(PdfPageCount(pdf), 2);
    EXPECT_EQ(gGraphIDsToPrint, document->GetCurrentPage()->GetSelectedGraphIDs(true));
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const std::string text = PdfPageText(pdf, sheet);
        EXPECT_TRUE(Holds(text, "Graphs")) << text;
        EXPECT_TRUE(Holds(text, "(" + std::to_string(sheet) + ")")) << text;
        EXPECT_TRUE(Holds(text, "Oval")) << "the current page's title";
    }
}

TEST_F(PrintJobTest, AJobWithoutSheetsIsNotStarted) {
    Open("print/three_pages.ckdx");
    const std::string pdf = folder + "/none.pdf";
    StExportTo exporting(pdf);
    StRecordHandlerCalls recording;
    window->PrintGraphs({});
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(gPrintSettings, nullptr);
    EXPECT_FALSE(window->IsPrinting());
}

TEST_F(PrintJobTest, SettingsAreKeptAfterAPrintedJobOnlyAndJobsStartFromThePageSetUp) {
    Open("print/three_pages.ckdx");
    StExportTo exporting(folder + "/kept.pdf");
    StRecordHandlerCalls recording;
    window->PrintPages();
    GtkPrintSettings* first = gPrintSettings;
    ASSERT_NE(first, nullptr) << "a printed job keeps its settings";

    guiprint::CancelNextJob() = true;
    window->PrintPages();
    EXPECT_EQ(gPrintSettings, first) << "a cancelled job keeps the old settings";
    EXPECT_FALSE(window->IsPrinting());

    Calls().clear();
    Glib::RefPtr<Gtk::PageSetup> landscape = Gtk::PageSetup::create();
    landscape->set_orientation(Gtk::PAGE_ORIENTATION_LANDSCAPE);
    window->SetPageSetup(landscape);
    window->PrintPages();
    ASSERT_FALSE(Calls().empty());
    EXPECT_GT(Calls().front().width, Calls().front().height) << "the landscape set-up";
    ASSERT_NE(gPrintSettings, nullptr);
    EXPECT_TRUE(GTK_IS_PRINT_SETTINGS(gPrintSettings)) << "the job's settings, still alive";
}

TEST_F(PrintJobTest, AFailedJobShowsGTKsErrorAndKeepsTheSettings) {
    Open("print/three_pages.ckdx");
    StScriptMessageBoxes boxes;
    StExportTo exporting("/proc/no-such-folder/job.pdf");
    window->PrintPages();
    ASSERT_EQ(boxes.Requests().size(), 1u) << "the failure is shown";
    EXPECT_FALSE(boxes.Requests().front().message.empty());
    EXPECT_EQ(gPrintSettings, nullptr);
    EXPECT_FALSE(window->IsPrinting());
}

// Answers GTK's print dialog with OK once it shows "Print to File" as its printer, after what the
// person does in it (inDialog) when given.
bool AnswerPrintDialogWithPrintToFile(const std::function<void(GtkPrintUnixDialog*)>& inDialog = {}) {
    bool answered = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr && !answered; at = at->next) {
        if (!GTK_IS_PRINT_UNIX_DIALOG(at->data))
            continue;
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(at->data));
        if (printer != nullptr && std::strcmp(gtk_printer_get_name(printer), "Print to File") == 0) {
            if (inDialog)
                inDialog(GTK_PRINT_UNIX_DIALOG(at->data));
            gtk_dialog_response(GTK_DIALOG(at->data), GTK_RESPONSE_OK);
            answered = true;
        }
    }
    g_list_free(windows);
    return answered;
}

TEST_F(PrintJobTest, GTKsDialogAnsweredWithPrintToFileWritesTheSheetsAndKeepsTheChoice) {
    Open("print/three_pages.ckdx");
    GtkSettings* gtk = gtk_settings_get_default();
    gchar* backends = nullptr;
    g_object_get(gtk, "gtk-print-backends", &backends, nullptr);
    g_object_set(gtk, "gtk-print-backends", "file", nullptr); // no print server in tests
    const std::string pdf = folder + "/dialog.pdf";
    GtkPrintSettings* chosen = gtk_print_settings_new();
    gtk_print_settings_set_printer(chosen, "Print to File");
    gtk_print_settings_set(chosen, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gchar* uri = g_filename_to_uri(pdf.c_str(), nullptr, nullptr);
    gtk_print_settings_set(chosen, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
    gPrintSettings = chosen;

    bool answered = false;
    int polls = 0;
    sigc::connection answering = Glib::signal_timeout().connect(
        [&] {
            answered = AnswerPrintDialogWithPrintToFile();
            return !answered && ++polls < 500;
        },
        20);
    StRecordHandlerCalls recording;
    window->PrintPages();
    answering.disconnect();
    g_object_set(gtk, "gtk-print-backends", backends, nullptr);
    g_free(backends);
    ASSERT_TRUE(answered) << "GTK's dialog showed the kept printer";
    EXPECT_EQ(PdfPageCount(pdf), 3);
    ASSERT_NE(gPrintSettings, nullptr);
    EXPECT_NE(gPrintSettings, chosen) << "replaced by the settings the dialog printed with";
    EXPECT_STREQ(gtk_print_settings_get_printer(gPrintSettings), "Print to File") << "kept for the next job";
    EXPECT_FALSE(window->IsPrinting());
}

// Runs the job through GTK's dialog, answered with "Print to File" into the PDF, from kept settings
// that name that printer and what the case sets, after what the person does in the dialog (inDialog);
// false when the dialog never showed the printer.
bool PrintThroughGTKsDialog(const std::string& pdf, const std::function<void(GtkPrintSettings*)>& choose,
                            const std::function<void()>& job,
                            const std::function<void(GtkPrintUnixDialog*)>& inDialog = {}) {
    GtkSettings* gtk = gtk_settings_get_default();
    gchar* backends = nullptr;
    g_object_get(gtk, "gtk-print-backends", &backends, nullptr);
    g_object_set(gtk, "gtk-print-backends", "file", nullptr); // no print server in tests
    GtkPrintSettings* chosen = gtk_print_settings_new();
    gtk_print_settings_set_printer(chosen, "Print to File");
    gtk_print_settings_set(chosen, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gchar* uri = g_filename_to_uri(pdf.c_str(), nullptr, nullptr);
    gtk_print_settings_set(chosen, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
    if (choose)
        choose(chosen);
    guiprint::ForgetPrintSettings();
    gPrintSettings = chosen;
    bool answered = false;
    int polls = 0;
    sigc::connection answering = Glib::signal_timeout().connect(
        [&] {
            answered = AnswerPrintDialogWithPrintToFile(inDialog);
            return !answered && ++polls < 500;
        },
        20);
    // A message GTK's dialog raises (a page range it refuses, say) is closed, and then the dialog
    // with it, so that the job ends and the test goes on to say what it missed.
    int messages = 0;
    std::string said; // what the messages said, for the failure
    sigc::connection closing = Glib::signal_timeout().connect(
        [&] {
            GList* windows = gtk_window_list_toplevels();
            for (GList* at = windows; at != nullptr; at = at->next)
                if (GTK_IS_MESSAGE_DIALOG(at->data) && gtk_widget_get_visible(GTK_WIDGET(at->data))) {
                    gchar* text = nullptr;
                    g_object_get(at->data, "text", &text, nullptr);
                    said += std::string(" \"") + (text != nullptr ? text : "") + "\"";
                    g_free(text);
                    gtk_dialog_response(GTK_DIALOG(at->data), GTK_RESPONSE_OK);
                    ++messages;
                } else if (messages > 0 && GTK_IS_PRINT_UNIX_DIALOG(at->data)) {
                    gtk_dialog_response(GTK_DIALOG(at->data), GTK_RESPONSE_CANCEL);
                }
            g_list_free(windows);
            return true;
        },
        50);
    job();
    answering.disconnect();
    closing.disconnect();
    g_object_set(gtk, "gtk-print-backends", backends, nullptr);
    g_free(backends);
    EXPECT_EQ(messages, 0) << "GTK's dialog refused the choice:" << said;
    return answered;
}

// A page's size in points as pdfinfo reports it (0 x 0 when it cannot).
std::pair<double, double> PdfPageSize(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    const std::string info =
        guiprint::CommandOutput("pdfinfo -f " + n + " -l " + n + " '" + pdf + "' 2>/dev/null");
    const size_t at = info.find("size:");
    double width = 0.0, height = 0.0;
    if (at != std::string::npos)
        std::sscanf(info.c_str() + at + 5, " %lf x %lf", &width, &height);
    return {width, height};
}

// The box of the first word of a page (from 1) that is the text, in page points from its top left;
// all 0 without one.
GRect PdfWordBox(const std::string& pdf, int page, const std::string& word) {
    const std::string n = std::to_string(page);
    const std::string boxes =
        guiprint::CommandOutput("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
    const size_t end = boxes.find(">" + word + "</word>");
    const size_t start = end == std::string::npos ? std::string::npos : boxes.rfind("<word", end);
    GRect box;
    if (start != std::string::npos)
        std::sscanf(boxes.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                    &box.left, &box.top, &box.right, &box.bottom);
    return box;
}

TEST_F(PrintJobTest, LandscapeSheetsPrintIntoFilesOnLandscapePagesWithTheirContentUpright) {
    Open("print/three_pages.ckdx");
    prefs->m_bShowFooter = true;
    prefs->m_footerName = L"Sideways";
    prefs->m_footerComment = L"";
    prefs->m_bShowFooterDate = false;
    prefs->m_bShowFooterFileName = false;
    Glib::RefPtr<Gtk::PageSetup> landscape = Gtk::PageSetup::create();
    landscape->set_orientation(Gtk::PAGE_ORIENTATION_LANDSCAPE);
    window->SetPageSetup(landscape);
    for (bool throughTheDialog : {false, true}) {
        SCOPED_TRACE(throughTheDialog ? "GTK's dialog printing to a file" : "an export");
        const std::string pdf =
            folder + (throughTheDialog ? "/landscape-dialog.pdf" : "/landscape-export.pdf");
        if (throughTheDialog) {
            ASSERT_TRUE(PrintThroughGTKsDialog(pdf, {}, [&] { window->PrintPages(); }));
        } else {
            StExportTo exporting(pdf);
            window->PrintPages();
        }
        ASSERT_EQ(PdfPageCount(pdf), 3);
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE(page);
            const auto [width, height] = PdfPageSize(pdf, page);
            EXPECT_GT(width, height) << "a landscape page";
            // The footer reads from left to right along the bottom edge of the page.
            const GRect footer = PdfWordBox(pdf, page, "Sideways");
            EXPECT_GT(footer.GetWidth(), 2 * footer.GetHeight());
            EXPECT_GT(footer.top, height * 0.8);
            EXPECT_LT(footer.bottom, height);
        }
    }
}

TEST_F(PrintJobTest, LandscapePagesPrintInLandscapeUnlessTheDialogChoosesAnotherOrientation) {
    Open("print/three_pages.ckdx"); // pages of 10.5 by 7.25 inches
    Glib::RefPtr<Gtk::PageSetup> portrait = Gtk::PageSetup::create();
    portrait->set_orientation(Gtk::PAGE_ORIENTATION_PORTRAIT);
    window->SetPageSetup(portrait);
    const struct {
        const char* what;
        bool throughTheDialog;
        GtkPageOrientation chosen; // in the dialog; landscape: left as it offers
        bool landscape;
    } rows[] = {
        {"an export", false, GTK_PAGE_ORIENTATION_LANDSCAPE, true},
        {"GTK's dialog as it offers the job", true, GTK_PAGE_ORIENTATION_LANDSCAPE, true},
        {"GTK's dialog turned to portrait", true, GTK_PAGE_ORIENTATION_PORTRAIT, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string pdf = folder + "/oriented-" + std::to_string(&row - rows) + ".pdf";
        if (row.throughTheDialog) {
            // The orientation the person picks on the dialog's page set-up tab.
            const auto turn = [&](GtkPrintUnixDialog* dialog) {
                if (row.chosen == GTK_PAGE_ORIENTATION_LANDSCAPE)
                    return;
                GtkPageSetup* setup = gtk_page_setup_copy(gtk_print_unix_dialog_get_page_setup(dialog));
                gtk_page_setup_set_orientation(setup, row.chosen);
                gtk_print_unix_dialog_set_page_setup(dialog, setup);
                g_object_unref(setup);
            };
            ASSERT_TRUE(PrintThroughGTKsDialog(
                pdf, {}, [&] { window->PrintPages(); }, turn));
        } else {
            StExportTo exporting(pdf);
            window->PrintPages();
        }
        ASSERT_EQ(PdfPageCount(pdf), 3);
        for (int page = 1; page <= 3; ++page) {
            const auto [width, height] = PdfPageSize(pdf, page);
            EXPECT_EQ(width > height, row.landscape) << page << ": " << width << " x " << height;
        }
    }
}

TEST_F(PrintJobTest, GTKsDialogOffersTheShownPageAsItsCurrentPageAndPrintsItAlone) {
    Open("print/three_pages.ckdx");
    prefs->m_bShowFooter = true;
    prefs->m_footerName = L"Now";
    prefs->m_bShowFooterDate = false;
    prefs->m_bShowFooterPageNumber = true;
    app->GetDocument()->SetCurrentPageIndex(1, false);
    const std::string pdf = folder + "/current.pdf";
    StRecordHandlerCalls recording;
    ASSERT_TRUE(PrintThroughGTKsDialog(
        pdf,
        [](GtkPrintSettings* chosen) { gtk_print_settings_set_print_pages(chosen, GTK_PRINT_PAGES_CURRENT); },
        [&] { window->PrintPages(); }));
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const std::string text = PdfPageText(pdf, 1);
    EXPECT_TRUE(Holds(text, "Lone rectangle")) << text;
    EXPECT_TRUE(Holds(text, "(2)")) << text;
    std::vector<int> drawn;
    for (const guiprint::SHandlerCall& call : Calls())
        if (!call.begin)
            drawn.push_back(call.sheet);
    EXPECT_EQ(drawn, std::vector<int>{1});
}

// The menu's print commands with the real print options window while AlwaysShowDialog is on.
TEST_F(ShellTest, PrintCommandsShowThePrintOptionsFirstAndCancelThereSendsNothing) {
    const DialogResponder previous = SetDialogResponder(RunShellDialog);
    app->GetPreferences()->m_bAlwaysShowDialog = true;
    const struct {
        const char* code;
        int32_t button;
        int32_t sends; // 0: nothing
    } cases[] = {{"Prin", 10001, 0},   {"PrGr", 10001, 0},   {"PrDt", 10001, 0},
                 {"Prin", 10000, 136}, {"PrGr", 10000, 163}, {"PrDt", 10000, 162}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.button == 10000 ? " OK" : " Cancel"));
        sent.clear();
        bool shown = false;
        guidialog::WhenShown<LXPrintOptionsDlg>([&](LXPrintOptionsDlg& dialog) {
            shown = true;
            guidialog::Click(dialog, c.button);
        });
        menus->ActivateHandler(c.code);
        EXPECT_TRUE(shown);
        if (c.sends == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].message, c.sends);
        }
    }
    SetDialogResponder(previous);
}

// Print to File names the file after the document, in its folder (the user's documents folder for a
// new one), and offers the file the user chose again only for the same document.
TEST_F(PrintJobTest, PrintToFileWritesTheDocumentsNameInItsFolder) {
    const std::string copy = folder + "/Pendulum run.ckdx";
    ASSERT_EQ(std::system(
                  ("cp '" + SourceDir() + "/tests/fixtures/documents/print/three_pages.ckdx' '" + copy + "'")
                      .c_str()),
              0);
    const GFileRef file(UTF8ToWideString(copy));
    std::wstring name;
    ASSERT_TRUE(app->GetDocument()->OpenFile(&file, false, name, false));
    const auto noFileChosen = [](GtkPrintSettings* chosen) {
        gtk_print_settings_unset(chosen, GTK_PRINT_SETTINGS_OUTPUT_URI);
    };
    ASSERT_TRUE(PrintThroughGTKsDialog(folder + "/unused.pdf", noFileChosen, [&] { window->PrintPages(); }));
    EXPECT_EQ(PdfPageCount(folder + "/Pendulum run.pdf"), 3);

    // What the kept settings offer: the job's file for the document that printed, the document's own
    // name for another.
    const char* kept = gPrintSettings != nullptr
                           ? gtk_print_settings_get(gPrintSettings, GTK_PRINT_SETTINGS_OUTPUT_URI)
                           : nullptr;
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(std::string(kept).find("Pendulum%20run.pdf"), std::string::npos) << kept;

    struct SCase {
        const char* format;
        const char* extension;
    };
    for (const SCase& row : {SCase{nullptr, ".pdf"}, SCase{"ps", ".ps"}}) {
        GtkPrintSettings* settings = gtk_print_settings_new();
        if (row.format != nullptr)
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, row.format);
        gchar* expected =
            g_filename_to_uri((folder + "/Pendulum run" + row.extension).c_str(), nullptr, nullptr);
        EXPECT_EQ(LXPrintOperation::PrintFileURI(app->GetDocument(), settings), expected);
        g_free(expected);
        g_object_unref(settings);
    }

    // A document never saved is named as its window names it, in the user's documents folder; a
    // name that reads as a path gives its last part.
    app->OnFileNew();
    GDocument* fresh = app->GetDocument();
    EXPECT_TRUE(fresh->GetFileRef().GetPathName().empty());
    EXPECT_TRUE(Holds(window->get_title(), "Untitled")) << window->get_title();
    const std::string documents = WideToUTF8String(OSGetUserDocumentsFolder());
    struct SNewCase {
        const wchar_t* displayName; // nullptr: the new document's own
        const char* file;
    };
    for (const SNewCase& row : {SNewCase{nullptr, "Untitled.pdf"}, SNewCase{L"Lab notes", "Lab notes.pdf"},
                                SNewCase{L"/tmp/elsewhere/Recovered.ckdx", "Recovered.pdf"}}) {
        SCOPED_TRACE(row.file);
        if (row.displayName != nullptr)
            fresh->SetDisplayName(row.displayName);
        gchar* expected = g_filename_to_uri((documents + row.file).c_str(), nullptr, nullptr);
        EXPECT_EQ(LXPrintOperation::PrintFileURI(fresh, nullptr), expected);
        g_free(expected);
    }
}

} // namespace

// A table printed with its page on a portrait sheet shows its column names as the screen does: its
// texts shrink with the page.
TEST_F(PrintJobTest, ATablePrintedOnAPortraitSheetShowsItsColumnNamesAsTheScreenDoes) {
    Open("table/table.ckdx");
    prefs->m_bShowFooter = false;
    GPage* page = app->GetDocument()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    GUITable* table = nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (auto* found = dynamic_cast<GUITable*>(object))
            table = found;
    ASSERT_NE(table, nullptr);
    auto* first = dynamic_cast<GColumn*>(GetObjectByID(table->GetColumnIDVector().at(0)));
    ASSERT_NE(first, nullptr);
    first->SetName(L"Temperature", false);
    table->SetColumnWidth(first->GetID(), 1.6);
    // The page as a screen shows it, 72 pixels a page unit.
    window->m_screenPageHeight = page->GetPageBounds().GetHeight() * 72.0;
    Glib::RefPtr<Gtk::PageSetup> portrait = Gtk::PageSetup::create();
    portrait->set_orientation(Gtk::PAGE_ORIENTATION_PORTRAIT);
    window->SetPageSetup(portrait);
    const std::string pdf = folder + "/portrait-table.pdf";
    {
        StExportTo exporting(pdf);
        window->PrintPages();
    }
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const std::string text = PdfPageText(pdf, 1);
    // The names fit as they do on screen: none is replaced by its short name.
    for (const char* shown : {"Temperature", "Position", "27.5"})
        EXPECT_TRUE(Holds(text, shown)) << shown << " in\n" << text;
}
