// The print job runner, the sheet of page objects and the footer band.
#include "Linux/gtk/LXPrintOperation.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFontSpec.h"
#include "core/GStyledText.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "page/GUIObject.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStTextPen.h"

#include <gtkmm/printcontext.h>

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <algorithm>
#include <cmath>
#include <memory>

GtkPrintSettings* gPrintSettings = nullptr;
std::string LXPrintOperation::sExportFile;

namespace {

// Footers come from the preferences, page titles and file names: a text longer than this is cut
// before it is laid out (the band shows a third of a sheet at most anyway).
constexpr size_t kLongestFooter = 4000;

// The main window's printing flag, raised for the lifetime of the scope.
class StPrinting {
public:
    explicit StPrinting(LXMainWindow& window) : fWindow(window) { fWindow.m_printing = true; }
    ~StPrinting() { fWindow.m_printing = false; }
    StPrinting(const StPrinting&) = delete;
    StPrinting& operator=(const StPrinting&) = delete;

private:
    LXMainWindow& fWindow;
};

GStyledText FooterText(const std::wstring& footer) {
    GFontSpec font;
    font.m_size = 12;
    font.m_justification = 1;
    font.m_verticalJustification = 2;
    GStyledText text;
    text.SetText(footer.size() > kLongestFooter ? footer.substr(0, kLongestFooter) : footer, font);
    return text;
}

// The band's height for the text in the rectangle: the wrapped text's, at most a third of the rectangle.
double BandHeight(GXStTextPen& pen, const GStyledText& text, const GRect& rect) {
    const double height = pen.OSGetStyledTextExtent(text, rect).y;
    const double third = rect.GetHeight() / 3.0;
    if (!std::isfinite(height) || height <= 0.0)
        return 0.0;
    return std::min(height, third);
}

// Whether the job writes a file rather than going to a printer: an export, or GTK's file printer,
// which names the file it writes.
bool PrintsToFile(GtkPrintOperation* operation) {
    if (!LXPrintOperation::GetExportFile().empty())
        return true;
    GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation);
    return settings != nullptr && gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI) != nullptr;
}

// Connected before the job's own draw-page handler: a landscape sheet of a job into a file gets a
// landscape page, and the drawing is put upright on it, offset by the margins (and scaled as the
// user asked) as GTK does on a portrait page.
void TurnLandscapePageOfFile(GtkPrintOperation* operation, GtkPrintContext* context, gint /*n*/,
                             gpointer /*data*/) {
    GtkPageSetup* setup = gtk_print_context_get_page_setup(context);
    cairo_t* cairo = gtk_print_context_get_cairo_context(context);
    if (setup == nullptr || cairo == nullptr || !PrintsToFile(operation))
        return;
    const GtkPageOrientation orientation = gtk_page_setup_get_orientation(setup);
    const bool reverse = orientation == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
    if (orientation != GTK_PAGE_ORIENTATION_LANDSCAPE && !reverse)
        return;
    // The paper's size as the sheet lies: wider than high.
    const double width = gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS);
    const double height = gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS);
    cairo_surface_t* surface = cairo_get_target(cairo);
    switch (cairo_surface_get_type(surface)) {
    case CAIRO_SURFACE_TYPE_PDF:
        cairo_pdf_surface_set_size(surface, width, height);
        break;
    case CAIRO_SURFACE_TYPE_PS:
        cairo_ps_surface_set_size(surface, width, height);
        break;
    default:
        return; // a surface of one page size keeps GTK's turned content
    }
    const double dpiX = gtk_print_context_get_dpi_x(context);
    const double dpiY = gtk_print_context_get_dpi_y(context);
    // An export is drawn at its full size; a printed file at the dialog's scale.
    GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation);
    const double scale = settings != nullptr && LXPrintOperation::GetExportFile().empty()
                             ? gtk_print_settings_get_scale(settings) / 100.0
                             : 1.0;
    cairo_identity_matrix(cairo);
    if (std::isfinite(scale) && scale > 0.0 && scale != 1.0)
        cairo_scale(cairo, scale, scale);
    if (reverse) {
        cairo_translate(cairo, width * dpiX / 72.0, height * dpiY / 72.0);
        cairo_rotate(cairo, M_PI);
    }
    cairo_translate(cairo, gtk_page_setup_get_left_margin(setup, GTK_UNIT_INCH) * dpiX,
                    gtk_page_setup_get_top_margin(setup, GTK_UNIT_INCH) * dpiY);
}

// The orientation a job of shaped sheets offered in its dialog, and how its sheets are shaped.
struct SSheetOrientation {
    LXPrintOperation::SheetShapeHandler shape = nullptr;
    GtkPageOrientation offered = GTK_PAGE_ORIENTATION_PORTRAIT;
};

GtkPageOrientation OrientationOfSheet(const SSheetOrientation& sheets, int32_t sheet,
                                      GtkPageOrientation other) {
    bool landscape = false;
    if (sheets.shape == nullptr || !sheets.shape(sheet, &landscape))
        return other;
    return landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT;
}

// Each sheet in its own orientation while the job's is still the one offered; one the user chose in
// the dialog holds for every sheet.
void TurnSheetAsItsPage(GtkPrintOperation* /*operation*/, GtkPrintContext* /*context*/, gint n,
                        GtkPageSetup* setup, gpointer data) {
    const auto* sheets = static_cast<const SSheetOrientation*>(data);
    if (setup == nullptr || sheets == nullptr || gtk_page_setup_get_orientation(setup) != sheets->offered)
        return;
    gtk_page_setup_set_orientation(setup, OrientationOfSheet(*sheets, n, sheets->offered));
}

// The kept settings' mark of the document they last printed: its file's path, empty for a new one.
const char* const kPrintedDocumentKey = "datrion-printed-document";

std::string PrintedDocument(const GDocument* document) {
    return document != nullptr ? WideToUTF8String(document->GetFileRef().GetPathName()) : std::string();
}

bool HasArea(const GRect& rect) {
    return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
           std::isfinite(rect.bottom) && rect.GetWidth() > 0.0 && rect.GetHeight() > 0.0;
}

} // namespace

SPrintSheet SPrintSheet::Of(GtkPrintContext* context) {
    SPrintSheet sheet;
    if (context == nullptr)
        return sheet;
    sheet.cairo = gtk_print_context_get_cairo_context(context);
    sheet.width = gtk_print_context_get_width(context);
    sheet.height = gtk_print_context_get_height(context);
    sheet.dpiX = gtk_print_context_get_dpi_x(context);
    return sheet;
}

std::string LXPrintOperation::PrintFileURI(const GDocument* document, GtkPrintSettings* settings) {
    const char* format = settings != nullptr
                             ? gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT)
                             : nullptr;
    const std::wstring extension = format != nullptr && std::string(format) == "ps" ? L"ps" : L"pdf";
    std::wstring folder;
    std::wstring name;
    if (document != nullptr) {
        const GFileRef& file = document->GetFileRef();
        if (!file.GetPathName().empty() && !file.IsFolder() && !file.IsStationery()) {
            folder = file.GetFolderPath();
            name = file.GetFileName();
        } else {
            name = document->GetDisplayName();
        }
    }
    if (folder.empty())
        folder = OSGetUserDocumentsFolder();
    // A name that reads as a path gives its last part; the name goes without its extension. A
    // document without a name of its own is called as its window calls it ("Untitled").
    const size_t slash = name.rfind(L'/');
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    if (name.empty() || name == L".")
        name = GetStringByKey(L"IDSX_FILE_DEFAULT_NAME");
    const std::string path = WideToUTF8String(folder + name + L"." + extension);
    std::unique_ptr<gchar, decltype(&g_free)> uri(g_filename_to_uri(path.c_str(), nullptr, nullptr), &g_free);
    return uri != nullptr ? std::string(uri.get()) : std::string();
}

void LXPrintOperation::Print(GtkPrintSettings** settings, BeginPrintHandler beginPrint,
                             DrawPageHandler drawPage, int32_t currentSheet, SheetShapeHandler sheetShape) {
    LXMainWindow* window = LXMainWindow::Get();
    if (!Assert(window != nullptr, "LXPrintOperation", "Print", __LINE__, L"No main window"))
        return;
    StPrinting printing(*window);
    GtkPrintOperation* operation = gtk_print_operation_new();
    // GTK's file printer offers the document's own name and folder, not "output.pdf" in the working
    // folder. The file the user chose stays offered for the same document's next job only.
    GtkPrintSettings* jobSettings = settings != nullptr && *settings != nullptr
                                        ? gtk_print_settings_copy(*settings)
                                        : gtk_print_settings_new();
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    const std::string printedDocument = PrintedDocument(document);
    const char* keptFor = gtk_print_settings_get(jobSettings, kPrintedDocumentKey);
    const bool keepFile = gtk_print_settings_get(jobSettings, GTK_PRINT_SETTINGS_OUTPUT_URI) != nullptr &&
                          (keptFor == nullptr || printedDocument == keptFor);
    const std::string uri = keepFile ? std::string() : PrintFileURI(document, jobSettings);
    if (!uri.empty())
        gtk_print_settings_set(jobSettings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri.c_str());
    gtk_print_operation_set_print_settings(operation, jobSettings);
    g_object_unref(jobSettings);
    // Every job starts from the page set-up the user chose in Page Setup, in the orientation of the
    // sheet the dialog offers where the sheets have a shape.
    SSheetOrientation sheets;
    sheets.shape = sheetShape;
    if (Glib::RefPtr<Gtk::PageSetup> setup = window->GetPageSetup()) {
        GtkPageSetup* offered = gtk_page_setup_copy(setup->gobj());
        sheets.offered =
            OrientationOfSheet(sheets, std::max(currentSheet, 0), gtk_page_setup_get_orientation(offered));
        gtk_page_setup_set_orientation(offered, sheets.offered);
        gtk_print_operation_set_default_page_setup(operation, offered);
        g_object_unref(offered);
    }
    if (sheetShape != nullptr)
        g_signal_connect_data(operation, "request_page_setup", G_CALLBACK(TurnSheetAsItsPage), &sheets,
                              nullptr, GConnectFlags(0));
    // GTK's dialog offers Current Page only when the job names one.
    if (currentSheet >= 0)
        gtk_print_operation_set_current_page(operation, currentSheet);
    g_signal_connect_data(operation, "begin_print", G_CALLBACK(beginPrint), nullptr, nullptr,
                          GConnectFlags(0));
    g_signal_connect_data(operation, "draw_page", G_CALLBACK(TurnLandscapePageOfFile), nullptr, nullptr,
                          GConnectFlags(0));
    g_signal_connect_data(operation, "draw_page", G_CALLBACK(drawPage), nullptr, nullptr, GConnectFlags(0));

    GtkPrintOperationAction action = GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG;
    if (!sExportFile.empty()) {
        gtk_print_operation_set_export_filename(operation, sExportFile.c_str());
        action = GTK_PRINT_OPERATION_ACTION_EXPORT;
    }
    GError* error = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(operation, action, window->gobj(), &error);
    // A job cancelled before its sheets (no sheets, or cancelled by its begin-print) ends as applied
    // but aborted: it printed nothing, and its settings are not kept.
    const bool printed = result == GTK_PRINT_OPERATION_RESULT_APPLY &&
                         gtk_print_operation_get_status(operation) != GTK_PRINT_STATUS_FINISHED_ABORTED;
    if (printed && settings != nullptr) {
        if (GtkPrintSettings* used = gtk_print_operation_get_print_settings(operation)) {
            g_object_ref(used);
            gtk_print_settings_set(used, kPrintedDocumentKey, printedDocument.c_str());
            if (*settings != nullptr)
                g_object_unref(*settings);
            *settings = used;
        }
    } else if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
        // The job did not print: say why, in GTK's words.
        const std::wstring message =
            error != nullptr && error->message != nullptr ? UTF8ToWideString(error->message) : std::wstring();
        GTRACE(L"Printing failed: " + message);
        MessageBox(message);
    }
    if (error != nullptr)
        g_error_free(error);
    g_object_unref(operation);
}

void LXPrintOperation::PrintGUIObjects(const Glib::RefPtr<Gtk::PrintContext>& context,
                                       GXDrawingContext& drawing, const std::wstring& footer,
                                       const std::vector<GUIObject*>& objects, const GRect& contentBounds) {
    PrintGUIObjects(SPrintSheet::Of(context ? context->gobj() : nullptr), drawing, footer, objects,
                    contentBounds);
}

GRect LXPrintOperation::LayOutSheet(GXDrawingContext& drawing, double width, double height,
                                    const std::wstring& footer, const GRect& contentBounds) {
    GRect printable(0.0, 0.0, width, height);
    if (!HasArea(printable) || !HasArea(contentBounds))
        return GRect();
    DrawPrintFooter(footer, drawing, printable);
    return FitRectInRect(printable, contentBounds, GRect());
}

void LXPrintOperation::PrintGUIObjects(const SPrintSheet& sheet, GXDrawingContext& drawing,
                                       const std::wstring& footer, const std::vector<GUIObject*>& objects,
                                       const GRect& contentBounds) {
    if (sheet.cairo == nullptr || !HasArea(GRect(0.0, 0.0, sheet.width, sheet.height)) ||
        !HasArea(contentBounds))
        return;
    drawing.SetTarget(std::make_shared<LXCairoDrawingTarget>(sheet.cairo));
    drawing.SetOutputResolution(
        std::isfinite(sheet.dpiX) ? static_cast<int32_t>(std::clamp(sheet.dpiX, 0.0, 1e6)) : 0);
    drawing.SetOnScreen(false);
    const GRect fitted = LayOutSheet(drawing, sheet.width, sheet.height, footer, contentBounds);
    LXMainWindow* window = LXMainWindow::Get();
    if (HasArea(fitted) &&
        Assert(window != nullptr, "LXPrintOperation", "PrintGUIObjects", __LINE__, L"No main window")) {
        window->m_printPageHeight = fitted.GetHeight();
        // Text keeps its share of the page: its sizes grow or shrink as the page did onto the sheet.
        drawing.SetPrintTextScale(fitted.GetHeight(), window->m_screenPageHeight);
        drawing.SetTransformation(contentBounds, fitted);
        drawing.SetElementOrigin(GRealPoint(0.0, 0.0));
        for (GUIObject* object : objects) {
            if (object == nullptr || !object->IsVisible())
                continue;
            object->ResizeElementAreas(drawing);
            object->OSDrawUncached(drawing);
            // The overlay without the selection's marks.
            const GRect bounds = object->GetXBounds();
            drawing.Save();
            drawing.OffsetOrigin(bounds.left, bounds.top);
            object->XDrawAfterCachedBitmap(drawing);
            drawing.Restore();
        }
        drawing.SetPrintTextScale(0.0, 0.0);
        window->m_printPageHeight = 0.0;
    }
    drawing.SetTarget(nullptr);
}

double LXPrintOperation::MeasurePrintFooter(const std::wstring& footer, GXDrawingContext& drawing,
                                            const GRect& rect) {
    if (footer.empty() || !HasArea(rect))
        return 0.0;
    drawing.Save();
    drawing.SetTransformation(rect, rect);
    const GStyledText text = FooterText(footer);
    const GFontSpec font = text.m_runs.empty() ? GFontSpec() : text.m_runs.front().m_font;
    GXStTextPen pen(drawing, font);
    const double band = BandHeight(pen, text, rect);
    drawing.Restore();
    return band;
}

void LXPrintOperation::DrawPrintFooter(const std::wstring& footer, GXDrawingContext& drawing, GRect& rect) {
    if (footer.empty() || !HasArea(rect))
        return;
    drawing.Save();
    drawing.SetTransformation(rect, rect);
    drawing.SetElementOrigin(GRealPoint(0.0, 0.0));
    const GStyledText text = FooterText(footer);
    const GFontSpec font = text.m_runs.empty() ? GFontSpec() : text.m_runs.front().m_font;
    GXStTextPen pen(drawing, font);
    const double height = BandHeight(pen, text, rect);
    GRect band = rect;
    band.top = rect.bottom - height;
    if (height > 0.0)
        pen.OSDrawStyledText(text, band, band);
    rect.bottom = band.top;
    drawing.Restore();
}
