#pragma once
// Print jobs in tests: the real print operation exporting into a PDF file, handlers that record what
// each call saw before they hand on to a printing unit's, the poppler tools that read the file, and a
// screen target that keeps the words it draws.

#include "GuiAppWindowFixture.h"
#include "TestSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXPrintOperation.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GFileRef.h"
#include "core/GStyledText.h"
#include "core/GTextUtils_Convert.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace guiprint {

// What the handlers saw, call by call.
struct SHandlerCall {
    bool begin = false;
    int sheet = -1;
    bool printing = false;
    bool largeText = false;
    double width = 0.0;
    double height = 0.0;
    double marginLeft = 0.0; // points
    double marginTop = 0.0;
    double paperWidth = 0.0;
    double paperHeight = 0.0;
};

inline std::vector<SHandlerCall>& Calls() {
    static std::vector<SHandlerCall> calls;
    return calls;
}
// Sheets whose drawing is left out, as when GTK's dialog asks for some sheets only.
inline std::vector<int>& SkippedSheets() {
    static std::vector<int> sheets;
    return sheets;
}
// The next begin-print call cancels the job.
inline bool& CancelNextJob() {
    static bool cancel = false;
    return cancel;
}

inline SHandlerCall Observe(GtkPrintContext* context, bool begin, int sheet) {
    SHandlerCall call;
    call.begin = begin;
    call.sheet = sheet;
    call.printing = LXMainWindow::Get() != nullptr && LXMainWindow::Get()->IsPrinting();
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    call.largeText = prefs != nullptr && prefs->GetLargeText();
    call.width = gtk_print_context_get_width(context);
    call.height = gtk_print_context_get_height(context);
    if (GtkPageSetup* setup = gtk_print_context_get_page_setup(context)) {
        call.marginLeft = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
        call.marginTop = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
        call.paperWidth = gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS);
        call.paperHeight = gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS);
    }
    return call;
}

// Records every begin-print and draw-page call of any job while alive (GLib emission hooks run before
// the job's own handlers).
class StRecordHandlerCalls {
public:
    StRecordHandlerCalls() {
        Calls().clear();
        fBlocked = false;
        g_type_class_unref(g_type_class_ref(GTK_TYPE_PRINT_OPERATION)); // its signals exist from here on
        fBegin = Hook("begin-print", &OnBegin);
        fDraw = Hook("draw-page", &OnDraw);
    }
    ~StRecordHandlerCalls() {
        g_signal_remove_emission_hook(g_signal_lookup("begin-print", GTK_TYPE_PRINT_OPERATION), fBegin);
        g_signal_remove_emission_hook(g_signal_lookup("draw-page", GTK_TYPE_PRINT_OPERATION), fDraw);
        CancelNextJob() = false;
        SkippedSheets().clear();
    }
    StRecordHandlerCalls(const StRecordHandlerCalls&) = delete;
    StRecordHandlerCalls& operator=(const StRecordHandlerCalls&) = delete;

private:
    static gulong Hook(const char* signal, GSignalEmissionHook hook) {
        return g_signal_add_emission_hook(g_signal_lookup(signal, GTK_TYPE_PRINT_OPERATION), 0, hook, nullptr,
                                          nullptr);
    }
    static gboolean OnBegin(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
        auto* operation = GTK_PRINT_OPERATION(g_value_get_object(&values[0]));
        Calls().push_back(Observe(GTK_PRINT_CONTEXT(g_value_get_object(&values[1])), true, -1));
        if (CancelNextJob()) {
            CancelNextJob() = false;
            gtk_print_operation_cancel(operation);
        }
        return TRUE;
    }
    static gboolean OnDraw(GSignalInvocationHint* hint, guint, const GValue* values, gpointer) {
        const guint signal = hint->signal_id;
        const int sheet = g_value_get_int(&values[2]);
        Calls().push_back(Observe(GTK_PRINT_CONTEXT(g_value_get_object(&values[1])), false, sheet));
        // The job's own draw-page handler runs after this hook: blocked for a skipped sheet.
        gpointer operation = g_value_get_object(&values[0]);
        const gulong handler =
            g_signal_handler_find(operation, G_SIGNAL_MATCH_ID, signal, 0, nullptr, nullptr, nullptr);
        if (handler != 0 && !SkippedSheets().empty()) {
            bool skip = false;
            for (int skipped : SkippedSheets())
                skip = skip || skipped == sheet;
            if (skip && !fBlocked)
                g_signal_handler_block(operation, handler);
            else if (!skip && fBlocked)
                g_signal_handler_unblock(operation, handler);
            fBlocked = skip;
        }
        return TRUE;
    }
    gulong fBegin = 0;
    gulong fDraw = 0;
    static inline bool fBlocked = false;
};

// Jobs go into the file for the life of the object.
class StExportTo {
public:
    explicit StExportTo(const std::string& path) { LXPrintOperation::SetExportFile(path); }
    ~StExportTo() { LXPrintOperation::SetExportFile(std::string()); }
    StExportTo(const StExportTo&) = delete;
    StExportTo& operator=(const StExportTo&) = delete;
};

// The standard output of a shell command.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

inline int PdfPageCount(const std::string& pdf) {
    const std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text of one page (from 1), in reading order.
inline std::string PdfPageText(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    return CommandOutput("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
}

// The words of a printed sheet's text (from 1).
inline std::vector<std::wstring> PrintedWords(const std::string& pdf, int sheet) {
    std::istringstream in(PdfPageText(pdf, sheet));
    std::vector<std::wstring> words;
    for (std::string word; in >> word;)
        words.push_back(UTF8ToWideString(word));
    return words;
}

// A cairo target that keeps the words of every text drawn on it.
class WordKeepingTarget : public LXCairoDrawingTarget {
public:
    using LXCairoDrawingTarget::LXCairoDrawingTarget;
    void DrawStringInRect(const GXDrawingContext& context, const GFontSpec& font, const std::wstring& text,
                          const GRect& rect) override {
        Keep(text);
        LXCairoDrawingTarget::DrawStringInRect(context, font, text, rect);
    }
    void DrawRotatedString(const GXDrawingContext& context, const GFontSpec& font, const std::wstring& text,
                           const GRealPoint& point, const GRect& clip) override {
        Keep(text);
        LXCairoDrawingTarget::DrawRotatedString(context, font, text, point, clip);
    }
    void DrawStyledText(const GXDrawingContext& context, const GStyledText& text, const GRect& rect,
                        const GRect& clip) override {
        Keep(text.m_text);
        LXCairoDrawingTarget::DrawStyledText(context, text, rect, clip);
    }
    std::vector<std::wstring> words;

private:
    void Keep(const std::wstring& text) {
        std::wistringstream in(text);
        for (std::wstring word; in >> word;)
            words.push_back(word);
    }
};

// A PNG read back as an ARGB32 image; null when it cannot be read.
struct SImage {
    cairo_surface_t* surface = nullptr;
    explicit SImage(const std::string& png) {
        surface = cairo_image_surface_create_from_png(png.c_str());
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
    }
    explicit SImage(cairo_surface_t* made) : surface(made) {}
    ~SImage() {
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    }
    SImage(const SImage&) = delete;
    SImage& operator=(const SImage&) = delete;
    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }
    // 0xRRGGBB
    uint32_t Pixel(int x, int y) const {
        cairo_surface_flush(surface);
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        uint32_t value = 0;
        std::memcpy(&value, row + 4 * x, 4);
        return value & 0xFFFFFF;
    }
};

inline int Channel(uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

// Sheet n (from 1) of the PDF rasterised at 72 dots per inch, one pixel a point, without antialiasing.
inline std::string Rasterise(const std::string& pdf, int sheet, const std::string& stem) {
    const std::string n = std::to_string(sheet);
    CommandOutput("pdftoppm -r 72 -aa no -aaVector no -png -singlefile -f " + n + " -l " + n + " '" + pdf +
                  "' '" + stem + "'");
    return stem + ".png";
}

// A fresh settings variable's worth of state: no kept settings, no kept page set-up change.
inline void ForgetPrintSettings() {
    if (gPrintSettings != nullptr)
        g_object_unref(gPrintSettings);
    gPrintSettings = nullptr;
}

// The main window and the application with the fixture document open.
class PrintJobTest : public guidialog::AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        ForgetPrintSettings();
        Calls().clear();
        CancelNextJob() = false;
        // The printed files stay in the folder of DP_KEEP_PRINTS, when it is set, to look at.
        const char* keep = std::getenv("DP_KEEP_PRINTS");
        folder = keep != nullptr ? std::string(keep) : MakeTestFolder("print");
        prefs = app->GetPreferences();
        prefs->m_bShowFooter = false;
    }
    void TearDown() override {
        ForgetPrintSettings();
        AppWindowTest::TearDown();
    }
    void Open(const std::string& fixture) {
        const GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/" + fixture));
        std::wstring name;
        ASSERT_TRUE(app->GetDocument()->OpenFile(&file, false, name, false));
    }

    std::string folder;
    GPreferences* prefs = nullptr;
};

} // namespace guiprint
