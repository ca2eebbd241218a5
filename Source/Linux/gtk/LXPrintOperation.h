#pragma once
// One print job: GTK's print operation run over the main window with the begin-print and draw-page
// handlers of a printing unit, the drawing of one sheet made of page objects (footer band, content
// fitted to the rest of the sheet, the visible objects in list order) and the footer band itself.
// The print settings the user last printed with are kept for the next job and the page set-up.
//
// GUI thread only: GTK calls the handlers from inside the synchronous run of Print.

#include "core/GRect.h"

#include <glibmm/refptr.h>
#include <gtk/gtk.h>

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Gtk {
class PrintContext;
}
class GDocument;
class GUIObject;
class GXDrawingContext;

// The settings of the last printed job (a reference of its own), or none before the first.
extern GtkPrintSettings* gPrintSettings;

// The sheet a handler draws on: the print context's cairo context, its size in print units and its
// horizontal resolution (dots per inch).
struct SPrintSheet {
    cairo_t* cairo = nullptr;
    double width = 0.0;
    double height = 0.0;
    double dpiX = 0.0;
    static SPrintSheet Of(GtkPrintContext* context);
};

class LXPrintOperation {
public:
    using BeginPrintHandler = void (*)(GtkPrintOperation*, GtkPrintContext*, gpointer);
    using DrawPageHandler = void (*)(GtkPrintOperation*, GtkPrintContext*, gint, gpointer);
    // Whether the sheet (from 0) shows a page wider than high; false, leaving landscape, when the sheet
    // has no shape of its own.
    using SheetShapeHandler = bool (*)(int32_t sheet, bool* landscape);

    // Runs one job with GTK's print dialog (or, while an export file is set, straight into that PDF
    // file) over the main window, starting from the kept page set-up and the settings variable's
    // settings. The main window's printing flag is raised for the whole run. After a printed job the
    // variable holds the job's settings; after a cancelled or failed one it is unchanged, and a failure
    // is shown to the user with GTK's message. The current sheet (from 0) is the one GTK's dialog
    // offers to print alone as its current page; -1 offers none. A job whose sheets have a shape
    // (sheetShape) prints each in its orientation, the dialog offering the current sheet's (or the
    // first's), unless the user chooses another orientation there: then every sheet takes that one.
    //
    // GTK lays a landscape sheet on a portrait page, its content turned, as a printer's paper runs.
    // A job into a file (PDF or PostScript) gets landscape pages instead, the content upright on them.
    static void Print(GtkPrintSettings** settings, BeginPrintHandler beginPrint, DrawPageHandler drawPage,
                      int32_t currentSheet = -1, SheetShapeHandler sheetShape = nullptr);

    // One sheet of page objects: the footer band at the bottom, the content bounds (page units) fitted
    // keeping their shape and centred in the rest, then each visible object of the list in order. A
    // sheet with empty content bounds or no size stays blank. The drawing context keeps the sheet's
    // mapping afterwards but lets go of the cairo context.
    static void PrintGUIObjects(const Glib::RefPtr<Gtk::PrintContext>& context, GXDrawingContext& drawing,
                                const std::wstring& footer, const std::vector<GUIObject*>& objects,
                                const GRect& contentBounds);
    static void PrintGUIObjects(const SPrintSheet& sheet, GXDrawingContext& drawing,
                                const std::wstring& footer, const std::vector<GUIObject*>& objects,
                                const GRect& contentBounds);
    // The sheet's layout alone, on a drawing context that already draws on the sheet: the footer drawn
    // and the fitted content rectangle in print units; an empty rectangle when the sheet stays blank.
    static GRect LayOutSheet(GXDrawingContext& drawing, double width, double height,
                             const std::wstring& footer, const GRect& contentBounds);

    // Draws the footer text, plain and centred line by line, in a band at the bottom of the rectangle
    // and moves the rectangle's bottom up to the band's top. The band is as tall as the wrapped text
    // but never more than a third of the rectangle; an empty text draws nothing.
    static void DrawPrintFooter(const std::wstring& footer, GXDrawingContext& drawing, GRect& rect);
    // The height DrawPrintFooter's band takes in a rectangle, without drawing.
    static double MeasurePrintFooter(const std::wstring& footer, GXDrawingContext& drawing,
                                     const GRect& rect);

    // Where GTK's file printer writes unless the user names another file: the document's name with
    // the format's extension ("pdf" unless the settings ask for "ps") in the document's folder, or in
    // the user's documents folder for a document never saved. A file URI.
    static std::string PrintFileURI(const GDocument* document, GtkPrintSettings* settings);

    // Jobs go straight into this PDF file instead of showing GTK's dialog while it is not empty.
    static void SetExportFile(const std::string& path) { sExportFile = path; }
    static const std::string& GetExportFile() { return sExportFile; }

private:
    static std::string sExportFile;
};
