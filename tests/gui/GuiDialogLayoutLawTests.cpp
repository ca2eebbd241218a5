// The law of the dialogs' layout under Xvfb: every dialog the build-all rows make (GuiShippedDialogs.h), from
// the shipped layout files, shown at a desktop font of 10 and of 16 points on the screen the test runs on
// (ctest runs it on screens of 640x480, 800x600 and 1280x900, the font given by the desktop's font name and
// by a theme's gtkrc style), each page of a notebook in turn: no text is cut (a label's text fits its place,
// breaking only between words; a pop-up, field or button is as high as its text needs), the buttons of a row
// are of one height, no two controls of a layout overlap, the window and each of its buttons are on the
// screen; a part that scrolls opens at its top left, scrolling across only where its content is wider than
// the room beside the vertical bar (the windows that scroll on a small screen are also opened as the program
// runs them, over the main window). A window with a small-screen form is also laid out as the program opens
// it over a maximized main window, in the same form as at the layouts' own font, the curve fit's equation
// list with its scroll bar in the part shown; GTK's file chooser, print dialog and message box are on the
// screen. Every layout file is laid out by a row or has its reason here.
#include "GuiCurveFitWorld.h"
#include "GuiDialogSupport.h"
#include "GuiOptionWindowTable.h"
#include "GuiShippedDialogs.h"

#include "Linux/LXStartup.h"
#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXScreenFit.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXProgressDlg.h"
#include "Linux/gtk/dialogs/LXSimpleEditDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlgRelays.h"
#include "app/GPreferences.h"
#include "app/SFileSettings.h"
#include "app/SPrintOptions.h"
#include "core/GFileChooser.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "dialogs/GSimpleEditDlg.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "page/analysis/SCurveFitDlgRecord.h"

#include <gtest/gtest.h>
#include <gtk/gtkunixprint.h>
#include <gtkmm/box.h>
#include <gtkmm/comboboxentry.h>
#include <gtkmm/entry.h>
#include <gtkmm/filechooserdialog.h>
#include <gtkmm/fixed.h>
#include <gtkmm/messagedialog.h>
#include <gtkmm/notebook.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/settings.h>
#include <gtkmm/viewport.h>

#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace guidialog;

namespace {

// The layouts no build-all row makes a window of, each with its reason.
const char* const kNotLaidOut[][2] = {
    {"IDD_WU_REMOTE_SETUP", "opens on the power meter's connected source only: GuiWattsUpRemoteSetupTests"},
};

std::string Where(Gtk::Widget& widget) {
    const Gtk::Allocation a = widget.get_allocation();
    std::ostringstream out;
    out << a.get_width() << "x" << a.get_height() << " at " << a.get_x() << "," << a.get_y();
    return out.str();
}

// What a label shows, for messages.
std::string TextOf(Gtk::Widget& widget) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget))
        return "\"" + label->get_text() + "\"";
    if (auto* bin = dynamic_cast<Gtk::Bin*>(&widget); bin != nullptr && bin->get_child() != nullptr)
        return TextOf(*bin->get_child());
    return WidgetKind(&widget);
}

// The size the widget asks for with no size of the layout's.
Gtk::Requisition NaturalSize(Gtk::Widget& widget) {
    int width = 0, height = 0;
    widget.get_size_request(width, height);
    widget.set_size_request(-1, -1);
    const Gtk::Requisition natural = widget.size_request();
    widget.set_size_request(width, height);
    return natural;
}

// A shown label whose text is cut: wider or higher than its place, or broken inside a word.
std::string CutLabel(Gtk::Label& label) {
    if (label.get_text().empty())
        return "";
    const Gtk::Allocation place = label.get_allocation();
    int xpad = 0, ypad = 0;
    label.get_padding(xpad, ypad);
    Glib::RefPtr<Pango::Layout> layout = label.get_layout();
    int width = 0, height = 0;
    layout->get_pixel_size(width, height);
    std::ostringstream cut;
    if (width > place.get_width() - 2 * xpad || height > place.get_height() - 2 * ypad)
        cut << "needs " << width << "x" << height << ", has " << Where(label);
    gint count = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout->gobj(), &count);
    const char* text = pango_layout_get_text(layout->gobj());
    for (int line = 1; line < layout->get_line_count(); ++line) {
        const int start = layout->get_line(line)->get_start_index();
        const glong offset = g_utf8_pointer_to_offset(text, text + start);
        if (offset < count && !attrs[offset].is_line_break && !attrs[offset].is_mandatory_break)
            cut << " broken inside a word at line " << line + 1;
    }
    return cut.str();
}

class DialogLayoutLaw : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        // As the program keeps them, with its responders.
        LXScreenFit::KeepDialogsWithinRoom();
        GdkScreen* screen = gdk_screen_get_default();
        gdk_screen_get_monitor_geometry(screen, 0, &monitor);
    }
    void TearDown() override {
        DialogInspector() = nullptr;
        SetDialogResponder(previous);
    }

    // The law on the dialog as it shows: each page of its notebooks in turn.
    void LayOut(LXDialog& dialog, const std::string& row) {
        for (const auto& [id, placed] : dialog.GetLayoutControls())
            laidOut.insert(WideToUTF8String(placed.layout));
        CheckEachPage(dialog, [&](const std::string& page) { Check(dialog, row + page); });
    }

    // The rectangle within the screen.
    bool OnScreen(int x, int y, int width, int height) const {
        return x >= monitor.x && y >= monitor.y && x + width <= monitor.x + monitor.width &&
               y + height <= monitor.y + monitor.height;
    }

    void Check(Gtk::Window& dialog, const std::string& where, bool controls = true) {
        place = where;
        int x = 0, y = 0, width = 0, height = 0;
        dialog.get_window()->get_origin(x, y);
        dialog.get_size(width, height);
        if (!OnScreen(x, y, width, height))
            Fault("the window (" + std::to_string(width) + "x" + std::to_string(height) + " at " +
                  std::to_string(x) + "," + std::to_string(y) + ") is off the screen");
        CheckTree(dialog, dialog, x, y, false, controls);
    }

    void Fault(const std::string& what) { faults.push_back(place + ": " + what); }

    // A button in a scrolled part of the window is reached by scrolling; the others show on the screen.
    // The buttons only, of a window GTK lays out itself.
    void CheckTree(Gtk::Window& dialog, Gtk::Widget& widget, int originX, int originY, bool scrolled,
                   bool controls) {
        if (!widget.is_drawable())
            return;
        if (auto* label = dynamic_cast<Gtk::Label*>(&widget); label != nullptr && controls) {
            const std::string cut = CutLabel(*label);
            if (!cut.empty())
                Fault("the label " + TextOf(*label) + " is cut: " + cut);
        }
        if (auto* button = dynamic_cast<Gtk::Button*>(&widget); button != nullptr && !scrolled) {
            int bx = 0, by = 0;
            button->translate_coordinates(dialog, 0, 0, bx, by);
            const Gtk::Allocation a = button->get_allocation();
            if (!OnScreen(originX + bx, originY + by, a.get_width(), a.get_height()))
                Fault("the button " + TextOf(*button) + " is off the screen");
        }
        if (auto* fixed = dynamic_cast<Gtk::Fixed*>(&widget); fixed != nullptr && controls)
            CheckPlaced(*fixed);
        if (dynamic_cast<Gtk::ComboBox*>(&widget) != nullptr)
            return; // its cells are no labels of the layout's
        if (auto* scroller = dynamic_cast<Gtk::ScrolledWindow*>(&widget); scroller != nullptr && controls)
            CheckScrolled(dialog, *scroller);
        scrolled = scrolled || dynamic_cast<Gtk::ScrolledWindow*>(&widget) != nullptr;
        if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
            for (Gtk::Widget* child : container->get_children())
                CheckTree(dialog, *child, originX, originY, scrolled, controls);
    }

    void CheckScrolledParts(Gtk::Window& dialog, Gtk::Widget& widget) {
        if (auto* scroller = dynamic_cast<Gtk::ScrolledWindow*>(&widget))
            CheckScrolled(dialog, *scroller);
        if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
            for (Gtk::Widget* child : container->get_children())
                CheckScrolledParts(dialog, *child);
    }

    // A scrolled part opens at its top left, with a scroll bar only where its content is larger than
    // the room the screen leaves the window.
    void CheckScrolled(Gtk::Window& dialog, Gtk::ScrolledWindow& scroller) {
        const Gtk::Adjustment* vertical = scroller.get_vadjustment();
        const Gtk::Adjustment* horizontal = scroller.get_hadjustment();
        if (vertical->get_value() != vertical->get_lower() ||
            horizontal->get_value() != horizontal->get_lower())
            Fault("a scrolled part opens scrolled to " + std::to_string(int(horizontal->get_value())) + "," +
                  std::to_string(int(vertical->get_value())) + ", not its top left");
        // The scrolled window a window larger than the screen's room holds its content in (a list's
        // own may be wider than its place).
        if (dynamic_cast<const Gtk::Viewport*>(scroller.get_child()) == nullptr)
            return;
        // Its content fits the room beside the vertical bar: it scrolls down only.
        const GdkRectangle room = LXScreenFit::Room(dialog);
        const int content = scroller.get_child()->size_request().width;
        const Gtk::Widget* across = scroller.get_hscrollbar();
        const Gtk::Widget* down = scroller.get_vscrollbar();
        const int beside = down != nullptr && down->is_visible() ? down->get_allocation().get_width() : 0;
        if (across != nullptr && across->is_visible() && content + beside <= room.width)
            Fault("its content of " + std::to_string(content) +
                  " shows a horizontal scroll bar with room for " + std::to_string(room.width));
    }

    // The controls of one layout area: each as high as its text needs, none over another.
    void CheckPlaced(Gtk::Fixed& area) {
        std::vector<Gtk::Widget*> shown;
        for (Gtk::Widget* child : area.get_children())
            if (child->is_drawable() && dynamic_cast<Gtk::Frame*>(child) == nullptr)
                shown.push_back(child);
        for (Gtk::Widget* control : shown) {
            // A pop-up, a field or a button with a caption (a picture's button keeps its own size).
            const bool single =
                dynamic_cast<Gtk::ComboBox*>(control) != nullptr ||
                dynamic_cast<Gtk::Entry*>(control) != nullptr ||
                (dynamic_cast<Gtk::Button*>(control) != nullptr && TextOf(*control)[0] == '"');
            if (!single)
                continue;
            const Gtk::Requisition natural = NaturalSize(*control);
            if (control->get_allocation().get_height() < natural.height)
                Fault("the " + WidgetKind(control) + " " + TextOf(*control) + " (" + Where(*control) +
                      ") is lower than its text, " + std::to_string(natural.height));
        }
        // Push buttons that stand side by side in a row (one top), stock ones too, line up: one
        // height, as the action area's buttons have.
        std::vector<Gtk::Button*> pushButtons;
        for (Gtk::Widget* control : shown)
            if (auto* button = dynamic_cast<Gtk::Button*>(control);
                button != nullptr && dynamic_cast<Gtk::ToggleButton*>(control) == nullptr &&
                !button->get_label().empty())
                pushButtons.push_back(button);
        for (size_t i = 0; i < pushButtons.size(); ++i)
            for (size_t j = i + 1; j < pushButtons.size(); ++j) {
                Gtk::Button& a = *pushButtons[i];
                Gtk::Button& b = *pushButtons[j];
                if (a.get_allocation().get_y() == b.get_allocation().get_y() &&
                    a.get_allocation().get_height() != b.get_allocation().get_height())
                    Fault("the buttons \"" + a.get_label() + "\" (" + Where(a) + ") and \"" + b.get_label() +
                          "\" (" + Where(b) + ") of one row differ in height");
            }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Gdk::Rectangle a = Drawn(*shown[i]), b = Drawn(*shown[j]);
                // Two controls put at one place are alternatives the window shows one at a time.
                const bool alternatives =
                    shown[i]->get_allocation().get_x() == shown[j]->get_allocation().get_x() &&
                    shown[i]->get_allocation().get_y() == shown[j]->get_allocation().get_y();
                const bool apart = alternatives || a.get_x() + a.get_width() <= b.get_x() ||
                                   b.get_x() + b.get_width() <= a.get_x() ||
                                   a.get_y() + a.get_height() <= b.get_y() ||
                                   b.get_y() + b.get_height() <= a.get_y();
                if (!apart)
                    Fault("the " + WidgetKind(shown[i]) + " " + TextOf(*shown[i]) + " (" + Where(*shown[i]) +
                          ") overlaps the " + WidgetKind(shown[j]) + " " + TextOf(*shown[j]) + " (" +
                          Where(*shown[j]) + ")");
            }
    }

    // The equation list of the curve-fit window as opened: its own scroll bar within the part of the
    // window shown when it opens (the list is used without scrolling across).
    void CheckEquationList(LXDialog& dialog) {
        auto* bar = dynamic_cast<Gtk::VScrollbar*>(dialog.GetControlWidget(GCurveFitDlg::kEquationScroll));
        if (bar == nullptr) {
            Fault("the equation list has no scroll bar");
            return;
        }
        Gtk::Viewport* view = nullptr;
        for (Gtk::Widget* up = bar->get_parent(); up != nullptr && view == nullptr; up = up->get_parent())
            view = dynamic_cast<Gtk::Viewport*>(up);
        int right = dialog.get_allocation().get_width();
        if (view != nullptr) {
            int x = 0, y = 0;
            view->translate_coordinates(dialog, 0, 0, x, y);
            right = x + view->get_allocation().get_width();
        }
        int barX = 0, barY = 0;
        bar->translate_coordinates(dialog, 0, 0, barX, barY);
        if (barX + bar->get_allocation().get_width() > right)
            Fault("the equation list's scroll bar (" + Where(*bar) + ", at " + std::to_string(barX) +
                  " in the window) lies beyond the part shown, which ends at " + std::to_string(right));
    }

    // Where the control draws: a check box or radio button leaves its focus line's room blank.
    static Gdk::Rectangle Drawn(Gtk::Widget& control) {
        Gdk::Rectangle place = control.get_allocation();
        if (dynamic_cast<Gtk::CheckButton*>(&control) != nullptr) {
            gint line = 0, padding = 0;
            gtk_widget_style_get(control.gobj(), "focus-line-width", &line, "focus-padding", &padding,
                                 nullptr);
            const int room = line + padding;
            place = Gdk::Rectangle(place.get_x() + room, place.get_y() + room,
                                   std::max(0, place.get_width() - 2 * room),
                                   std::max(0, place.get_height() - 2 * room));
        }
        return place;
    }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
    GdkRectangle monitor{0, 0, 0, 0};
    std::set<std::string> laidOut;
    std::string place;
    std::vector<std::string> faults;
};

TEST_P(DialogLayoutLaw, EveryDialogFitsItsTextAndTheScreen) {
    const StDesktopFont font("Sans " + std::to_string(GetParam()));
    BuildEachShippedDialog([this](LXDialog& dialog, const std::string& row) { LayOut(dialog, row); });
    std::string row;
    // The windows built from their keys alone, which no build-all row makes.
    {
        row = "progress";
        LXProgressDlg progress;
        LayOut(progress, row);
        laidOut.insert("IDD_PROGRESS_DIALOG");
    }
    {
        row = "simple edit";
        SSimpleEditDlgOptions options;
        LXSimpleEditDlg edit(options);
        LayOut(edit, row);
        laidOut.insert("IDD_SIMPLE_EDIT");
    }
    // A window with a small-screen form, as the program opens it over a person's main window on this
    // screen: maximized, below a window manager's title bar and beside a desktop's panel, in the room
    // they leave. The screen chooses the form, not the font (a larger font grows either form, and one
    // larger than the screen scrolls), so the window holds the same controls as at the layouts' own
    // font, and the law holds for it as opened.
    {
        row = "curve fit as opened";
        window->show();
        RunMainLoopFor(100);
        const GdkRectangle room = LXScreenFit::Room(*window);
        const auto opened = [&] {
            std::string form;
            sigc::connection when = WhenShown<LXDialog>([&](LXDialog& dialog) {
                form = typeid(dialog).name();
                LayOut(dialog, row);
                CheckEquationList(dialog);
                dialog.response(Gtk::RESPONSE_CANCEL);
            });
            GuiCurveFitWorld world;
            // The main window's size once its document is open.
            window->resize(room.width, room.height);
            RunMainLoopFor(100);
            world.PlotLine();
            SCurveFitDlgRecord record;
            record.m_graphID = static_cast<int32_t>(world.graph->GetID());
            record.m_yColumnID = static_cast<int32_t>(world.y->GetID());
            record.m_bFitMode = true;
            RunCurveFitWindow(record);
            when.disconnect();
            return form;
        };
        const std::string atThisFont = opened();
        std::string atDrawnFont;
        {
            const StDesktopFont drawn("Sans 10");
            atDrawnFont = opened();
        }
        if (atThisFont != atDrawnFont)
            Fault("the window opened is another form (" + atThisFont + ") than at the layouts' own font (" +
                  atDrawnFont + "): its controls differ");
        window->hide();
    }
    // The windows whose content scrolls on a small screen, opened as the program opens them (run
    // until answered): each opens at the top left of its content.
    {
        const auto scrolledOnOpening = [&](const std::string& name, std::any record) {
            sigc::connection when = WhenShown<LXDialog>([&](LXDialog& dialog) {
                RunMainLoopFor(100);
                place = name + " as opened";
                CheckScrolledParts(dialog, dialog);
                dialog.response(Gtk::RESPONSE_CANCEL);
            });
            RunDialogWindow(name, record);
            when.disconnect();
        };
        // Over the main window, as large as the screen.
        window->resize(monitor.width, monitor.height);
        window->show();
        RunMainLoopFor(100);
        SPrintOptions printOptions;
        scrolledOnOpening("OSPrintOptionsDialog", &printOptions);
        SFileSettings fileSettings;
        scrolledOnOpening("OSFileSettingsDialog", &fileSettings);
        GPreferences prefs;
        scrolledOnOpening("OSPrefsDialog", &prefs);
        window->hide();
    }
    // The shell's own windows, which GTK sizes by the font: the file chooser, the print dialog and a
    // message box.
    const auto OnScreen = [&](const char* name) {
        return [this, name](Gtk::Dialog& d) {
            RunMainLoopFor(100);
            Check(d, name, false);
            d.response(Gtk::RESPONSE_CANCEL);
        };
    };
    {
        // Its name takes the keys at once, as a person saving by the keyboard types it.
        sigc::connection when = WhenShown<Gtk::FileChooserDialog>([&](Gtk::Dialog& d) {
            RunMainLoopFor(100);
            if (dynamic_cast<Gtk::Entry*>(d.get_focus()) == nullptr)
                Fault("file chooser: its name does not take the keys");
            OnScreen("file chooser")(d);
        });
        SFileChooserRequest request;
        request.kind = EFileChooserKind::kSaveFile;
        request.title = L"Save As";
        RunFileChooser(request);
        when.disconnect();
    }
    {
        // GTK's print dialog, as the print command's operation puts it over the main window (no
        // print server in tests: the file printer only).
        GtkSettings* gtk = gtk_settings_get_default();
        gchar* backends = nullptr;
        g_object_get(gtk, "gtk-print-backends", &backends, nullptr);
        g_object_set(gtk, "gtk-print-backends", "file", nullptr);
        window->show();
        GtkWidget* print = gtk_print_unix_dialog_new("Print", window->gobj());
        gtk_window_set_position(GTK_WINDOW(print), GTK_WIN_POS_CENTER_ON_PARENT);
        gtk_widget_show(print);
        RunMainLoopFor(300);
        Check(*Glib::wrap(GTK_WINDOW(print)), "print dialog", false);
        gtk_widget_destroy(print);
        g_object_set(gtk, "gtk-print-backends", backends, nullptr);
        g_free(backends);
    }
    {
        sigc::connection when = WhenShown<Gtk::MessageDialog>(OnScreen("message box"));
        SMessageBoxRequest request;
        request.kind = EMessageBoxKind::kOKCancel;
        request.message = std::wstring(40, L'x') + L" " + std::wstring(300, L'y');
        RunMessageBox(request);
        when.disconnect();
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    DialogInspector() = nullptr;
    std::set<std::string> reasons;
    for (const auto& each : kNotLaidOut)
        reasons.insert(each[0]);
    for (const std::string& layout : optionwindows::LayoutNames())
        EXPECT_TRUE(laidOut.count(layout) > 0 || reasons.count(layout) > 0)
            << layout << " is laid out by a row of the build-all dialogs or has a reason";
}

INSTANTIATE_TEST_SUITE_P(Fonts, DialogLayoutLaw, testing::Values(10, 16),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Sans" + std::to_string(info.param);
                         });

} // namespace
