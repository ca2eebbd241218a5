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
#include "page/GPage.h"

#include <glibmm/main.h>
#include <gtk/gtkunixprint.h>
#include <gtkmm/pagesetup.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

// Answers GTK's print dialog with OK once it shows "Print to File" as its printer.
bool AnswerPrintDialogWithPrintToFile() {
    bool answered = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr && !answered; at = at->next) {
        if (!GTK_IS_PRINT_UNIX_DIALOG(at->data))
            continue;
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(at->data));
        if (printer != nullptr && std::strcmp(gtk_printer_get_name(printer), "Print to File") == 0) {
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

} // namespace
