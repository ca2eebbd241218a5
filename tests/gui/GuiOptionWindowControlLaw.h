#pragma once
// The law over every control of every options window, the rows found from the windows' layouts (the
// window table, GuiOptionWindowTable.h), run by window family (GuiOptionWindowLaw*Tests.cpp, each with
// the controls of its windows that the law does not drive).
//
// For each window of a family and each control its layouts place, the control is driven by its kind to
// a value other than the one it shows (a check box turned over, another radio button of its group, a
// number one more or a text longer, another row of a pop-up, a slider moved, another font), then OK:
// the written form differs from the one OK writes with nothing changed, the window opened again shows
// the value, Undo gives the form back; the same change cancelled changes nothing. A control the law
// does not drive is so by its kind or is listed in its family's file with its reason, which the law
// checks still holds; a control enabled in another state is driven in it, the state set first.

#include "GuiOptionWindowTable.h"

#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxentry.h>
#include <gtkmm/fontbutton.h>
#include <gtkmm/range.h>

#include <cctype>
#include <map>

namespace optionwindows {

// The controls the law does not drive, by their kind.
struct SKindNotDriven {
    const char* kind;
    const char* reason;
};
inline const SKindNotDriven kKindsNotDriven[] = {
    {"button", "a push button: opens another window or acts at once"},
    {"list", "a list of rows: the hand-written rows choose in it"},
    {"tree", "a tree of columns: the hand-written rows tick columns in it"},
    {"label", "a text the window shows: nothing to set"},
    {"image", "a picture the window shows"},
    {"frame", "a frame around other controls"},
    {"textview", "a text the window shows"},
    {"scrollbar", "scrolls the window's list"},
};

// A control the law does not drive, by name, with its reason: a control disabled or hidden in the
// state the set-up makes, one whose change the window refuses or asks about at OK, or one that is no
// control of the user's. The law checks that the reason still holds: a listed control it can drive
// fails, unless OK refuses it or asks.
//
// A control enabled or shown in another state names the controls that make that state, set first
// ("NAME" driven as the law drives it, or "NAME=value": a pop-up's row of that text, a field's text, a
// check box or radio button "on" or "off"): the law then drives it as any other.
struct SControlNotDriven {
    const char* layout;
    const char* control;
    const char* reason;
    std::vector<std::string> first = {};
};

inline const SControlNotDriven* Listed(const std::vector<SControlNotDriven>& notDriven,
                                       const std::string& layout, const std::string& control) {
    for (const SControlNotDriven& each : notDriven)
        if (layout == each.layout && control == each.control)
            return &each;
    return nullptr;
}

inline std::string KindOf(Gtk::Widget* widget) {
    if (dynamic_cast<LXWidgetTree*>(widget) != nullptr)
        return "tree";
    if (dynamic_cast<Gtk::FontButton*>(widget) != nullptr)
        return "font";
    if (dynamic_cast<Gtk::Range*>(widget) != nullptr && dynamic_cast<Gtk::Scrollbar*>(widget) == nullptr)
        return "slider";
    if (dynamic_cast<LXWidgetColorCombo*>(widget) != nullptr)
        return "colour";
    return WidgetKind(widget);
}

// The text as a whole number, NaN when it is none.
inline double AsNumber(const std::string& text) {
    const std::wstring wide = UTF8ToWideString(text);
    wchar_t* end = nullptr;
    const double value = std::wcstod(wide.c_str(), &end);
    return wide.empty() || end == nullptr || *end != L'\0' ? std::nan("") : value;
}

// The text of a pop-up's row (its active one for -1), empty for none.
inline std::string RowText(Gtk::ComboBox* combo, int row) {
    if (row < 0)
        row = combo->get_active_row_number();
    if (row < 0 || row >= static_cast<int>(combo->get_model()->children().size()))
        return "";
    Glib::ustring text;
    combo->get_model()->children()[static_cast<unsigned>(row)].get_value(0, text);
    return text.raw();
}

// What the control shows, as text.
inline std::string Shown(Gtk::Widget* widget) {
    const std::string kind = KindOf(widget);
    if (kind == "font")
        return dynamic_cast<Gtk::FontButton*>(widget)->get_font_name();
    if (kind == "slider")
        return std::to_string(dynamic_cast<Gtk::Range*>(widget)->get_value());
    if (kind == "check" || kind == "radio") {
        auto* tri = dynamic_cast<LXWidgetTriStateCheck*>(widget);
        return std::string(dynamic_cast<Gtk::ToggleButton*>(widget)->get_active() ? "on" : "off") +
               (tri != nullptr && !tri->IsDefinite() ? " mixed" : "");
    }
    if (kind == "entry")
        return dynamic_cast<Gtk::Entry*>(widget)->get_text();
    if (auto* withEntry = dynamic_cast<Gtk::ComboBoxEntry*>(widget))
        return withEntry->get_entry()->get_text();
    if (kind == "combo" || kind == "colour")
        return RowText(dynamic_cast<Gtk::ComboBox*>(widget), -1);
    return "";
}

inline bool SameShown(const std::string& wanted, const std::string& shown) {
    if (wanted == shown)
        return true;
    const double a = AsNumber(wanted), b = AsNumber(shown);
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

// Drives the control to a value other than the one it shows: answers the reason when it does not.
inline std::string Drive(Gtk::Widget* widget) {
    const std::string kind = KindOf(widget);
    for (const SKindNotDriven& each : kKindsNotDriven)
        if (kind == each.kind)
            return each.reason;
    if (!widget->is_drawable())
        return "hidden in this state";
    if (!widget->is_sensitive())
        return "disabled in this state";
    if (kind == "font") {
        // Another family and style at the size shown: an object that sizes its text to its box keeps
        // no size of its own.
        auto* button = dynamic_cast<Gtk::FontButton*>(widget);
        const std::string shown = button->get_font_name();
        const std::string size = shown.substr(shown.find_last_of(' ') + 1);
        const std::string next = shown.rfind("Serif Bold ", 0) == 0 ? "Sans Italic " : "Serif Bold ";
        button->set_font_name(next + size);
        g_signal_emit_by_name(button->gobj(), "font-set");
        return "";
    }
    if (kind == "slider") {
        auto* range = dynamic_cast<Gtk::Range*>(widget);
        Gtk::Adjustment* adjustment = range->get_adjustment();
        const double low = adjustment->get_lower(),
                     high = adjustment->get_upper() - adjustment->get_page_size();
        range->set_value(range->get_value() == low ? (low + high) / 2 : low);
        return "";
    }
    if (kind == "radio") {
        auto* radio = dynamic_cast<Gtk::RadioButton*>(widget);
        if (radio->get_active())
            return "the choice shown: the other buttons of its group are its rows";
        radio->clicked();
        return "";
    }
    if (kind == "check") {
        dynamic_cast<Gtk::Button*>(widget)->clicked();
        return "";
    }
    if (kind == "entry") {
        auto* entry = dynamic_cast<Gtk::Entry*>(widget);
        if (!entry->get_editable())
            return "a text field the window only shows";
        const std::string text = entry->get_text();
        const double value = AsNumber(text);
        std::ostringstream next;
        if (std::isfinite(value))
            next << value + 1;
        else
            next << (text.empty() ? "Law" : text + "2");
        entry->set_text(next.str());
        return "";
    }
    if (kind == "combo" || kind == "colour") {
        auto* combo = dynamic_cast<Gtk::ComboBox*>(widget);
        const int rows = static_cast<int>(combo->get_model()->children().size());
        // A pop-up that takes typing shows its text in its field, which may match no row.
        auto* withEntry = dynamic_cast<Gtk::ComboBoxEntry*>(widget);
        const std::string shown = withEntry != nullptr ? withEntry->get_entry()->get_text() : "";
        const int active = combo->get_active_row_number();
        for (int step = 1; step < rows + (active < 0 ? 1 : 0); ++step) {
            const int row = (std::max(active, 0) + step - (active < 0 ? 1 : 0)) % rows;
            const std::string text = RowText(combo, row);
            // A colour list's Custom row opens the colour chooser.
            if ((kind == "colour" && text.rfind("Custom", 0) == 0) || (withEntry != nullptr && text == shown))
                continue;
            combo->set_active(row);
            return "";
        }
        return rows == 0 ? "a pop-up with no choice" : "a pop-up with one choice";
    }
    return "a control of kind " + kind;
}

// The first line where two written forms differ, in each.
inline std::string FirstDifference(const std::wstring& a, const std::wstring& b) {
    std::wistringstream left(a), right(b);
    std::wstring x, y;
    while (true) {
        const bool more = static_cast<bool>(std::getline(left, x));
        const bool moreRight = static_cast<bool>(std::getline(right, y));
        if (!more && !moreRight)
            return "the same";
        if (x != y || more != moreRight)
            return WideToUTF8String(x) + " | " + WideToUTF8String(y);
    }
}

struct SControl {
    int32_t id;
    std::string layout;
    std::string control;
};

// Sets the control to the value: a pop-up's row of that text, a field's text, a check box or radio
// button "on" or "off", the row of that title ticked in a tree of columns; answers what failed.
inline std::string SetTo(Gtk::Widget* widget, const std::string& value) {
    const std::string kind = KindOf(widget);
    if (!widget->is_drawable() || !widget->is_sensitive())
        return "hidden or disabled";
    if (kind == "check" || kind == "radio") {
        auto* toggle = dynamic_cast<Gtk::ToggleButton*>(widget);
        if (toggle->get_active() != (value == "on"))
            toggle->clicked();
        return toggle->get_active() == (value == "on") ? "" : "stays " + Shown(widget);
    }
    if (kind == "entry") {
        dynamic_cast<Gtk::Entry*>(widget)->set_text(value);
        return "";
    }
    if (kind == "tree") {
        // A tree of columns: the row of that title ticked.
        auto* tree = dynamic_cast<LXWidgetTree*>(widget);
        auto* view = dynamic_cast<Gtk::TreeView*>(tree->get_child());
        std::function<bool(const Gtk::TreeNodeChildren&)> tick = [&](const Gtk::TreeNodeChildren& rows) {
            for (const Gtk::TreeRow& row : rows) {
                Glib::ustring title;
                row.get_value(1, title);
                unsigned int id = 0;
                row.get_value(2, id);
                if (title.raw() == value) {
                    tree->SelectIDs({id});
                    return true;
                }
                if (tick(row.children()))
                    return true;
            }
            return false;
        };
        return view != nullptr && tick(view->get_model()->children()) ? "" : "no row \"" + value + "\"";
    }
    if (kind == "combo" || kind == "colour") {
        auto* combo = dynamic_cast<Gtk::ComboBox*>(widget);
        for (int row = 0; row < static_cast<int>(combo->get_model()->children().size()); ++row)
            if (RowText(combo, row) == value) {
                combo->set_active(row);
                return "";
            }
        return "no row \"" + value + "\"";
    }
    return "a control of kind " + kind;
}

// Whether Drive's answer is a kind the law does not drive.
inline bool ByKind(const std::string& reason) {
    return std::any_of(std::begin(kKindsNotDriven), std::end(kKindsNotDriven),
                       [&](const SKindNotDriven& k) { return reason == k.reason; });
}

class OptionWindowResourceLawTest : public OptionWindowsWorld {
protected:
    // Answers what puts the state of now back: the row's own keeper for a window whose OK is no undo
    // step, then Undo down to the steps of now.
    std::function<void()> Mark(const SWindowSetUp& row) {
        const size_t undo = app->GetUndoCount();
        const std::function<void()> restore = row.keep ? row.keep(*this) : nullptr;
        return [this, undo, restore] {
            if (restore)
                restore();
            while (app->GetUndoCount() > undo) {
                app->DoAppUndo();
                DeliverAllPendingMessages();
            }
            Refresh();
        };
    }

    // Sets, in the opened window, the controls a listed control names first; answers what failed.
    static std::string SetFirst(LXDialog& dialog, const std::map<std::string, int32_t>& byName,
                                const std::vector<std::string>& first) {
        for (const std::string& each : first) {
            const size_t equals = each.find('=');
            const std::string name = each.substr(0, equals);
            const auto found = byName.find(name);
            if (found == byName.end())
                return name + " is placed by no layout of the window";
            Gtk::Widget* widget = dialog.GetControlWidget(found->second);
            ShowPageOf(dialog, widget);
            const std::string failed =
                equals == std::string::npos ? Drive(widget) : SetTo(widget, each.substr(equals + 1));
            if (!failed.empty() && failed.rfind("the choice shown", 0) != 0)
                return name + ": " + failed;
        }
        return "";
    }

    // The law over the row's window; notDriven lists its family's controls the law does not drive.
    void Law(const SWindowSetUp& row, const std::vector<SControlNotDriven>& notDriven) {
        GStdObject* object = row.make(*this);
        ASSERT_NE(object, nullptr);
        DeliverAllPendingMessages();
        app->ClearUndoAndRedo();
        // The document's written form (a window may change the object it opened on, the objects
        // linked with it, or the document's own settings), or where the row's window keeps them.
        const auto Saved = [&] { return Kept(*this, row); };
        const uint32_t id = object->GetID();
        // The controls the window places from its layouts.
        std::vector<SControl> controls;
        std::set<std::string> built;
        std::map<std::string, int32_t> byName;
        ASSERT_TRUE(OpenWindow(*this, row, id, [&](LXDialog& d) {
            for (const auto& [control, placed] : d.GetLayoutControls()) {
                controls.push_back(
                    {control, WideToUTF8String(placed.layout), WideToUTF8String(placed.control)});
                built.insert(controls.back().layout + " " + controls.back().control);
                byName[controls.back().control] = control;
            }
            Click(d, LXDialog::kCancelButtonID);
        })) << "the window opened";
        // A window opened in another state is another row (the collection window shows the pages of
        // one mode): the controls it places from another row's layouts are that row's.
        std::set<std::string> others;
        for (const SWindowSetUp& other : WindowSetUps())
            for (const std::string& layout : other.layouts)
                if (std::find(row.layouts.begin(), row.layouts.end(), layout) == row.layouts.end())
                    others.insert(layout);
        controls.erase(std::remove_if(controls.begin(), controls.end(),
                                      [&](const SControl& c) { return others.count(c.layout) > 0; }),
                       controls.end());
        for (const std::string& layout : row.layouts) {
            EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                                    [&](const SControl& c) { return c.layout == layout; }))
                << "the window is built from " << layout;
            for (const std::string& listed : LayoutControls(layout))
                if (built.count(layout + " " + listed) == 0 && Listed(notDriven, layout, listed) == nullptr)
                    ADD_FAILURE() << layout << " lists " << listed << ", which the window does not place";
        }
        // What OK writes with nothing changed but the state a listed control names first: what a
        // window whose OK rewrites something whatever is changed writes, the form a change differs from.
        std::map<std::vector<std::string>, std::wstring> baselines;
        const auto Baseline = [&](const std::vector<std::string>& first) {
            if (const auto found = baselines.find(first); found != baselines.end())
                return found->second;
            SCOPED_TRACE("OK with nothing changed");
            const std::wstring before = Saved();
            const std::function<void()> goBack = Mark(row);
            const size_t told = boxes.Requests().size();
            std::string failed;
            bool closed = false;
            OpenWindow(*this, row, id, [&](LXDialog& d) {
                failed = SetFirst(d, byName, first);
                closed = failed.empty() && PressOK(d);
                if (!closed)
                    Click(d, LXDialog::kCancelButtonID);
            });
            EXPECT_EQ(failed, "");
            EXPECT_TRUE(closed) << "OK closes the window";
            EXPECT_EQ(boxes.Requests().size(), told)
                << (boxes.Requests().size() > told ? WideToUTF8String(boxes.Requests().back().message) : "");
            const std::wstring baseline = Saved();
            goBack();
            EXPECT_TRUE(Saved() == before) << "put back: " << FirstDifference(Saved(), before);
            return baselines[first] = baseline;
        };
        Baseline({});
        for (const SControl& control : controls) {
            SCOPED_TRACE(control.layout + " " + control.control);
            const SControlNotDriven* listed = Listed(notDriven, control.layout, control.control);
            const std::vector<std::string> first =
                listed != nullptr ? listed->first : std::vector<std::string>{};
            const std::wstring baseline = Baseline(first);
            const std::wstring before = Saved();
            const size_t undo = app->GetUndoCount();
            const size_t told = boxes.Requests().size();
            std::string reason, value, shownBefore, failedFirst;
            bool closed = false;
            const std::function<void()> GoBack = Mark(row);
            // The control driven (after the state its listing names), then OK.
            const auto DriveIt = [&](LXDialog& d) {
                Gtk::Widget* widget = d.GetControlWidget(control.id);
                ShowPageOf(d, widget);
                const std::string failed = SetFirst(d, byName, first);
                ShowPageOf(d, widget);
                return failed.empty() ? Drive(widget) : "the state named first is not set: " + failed;
            };
            OpenWindow(*this, row, id, [&](LXDialog& d) {
                Gtk::Widget* widget = d.GetControlWidget(control.id);
                shownBefore = Shown(widget);
                reason = DriveIt(d);
                if (!reason.empty()) {
                    Click(d, LXDialog::kCancelButtonID);
                    return;
                }
                value = Shown(widget);
                closed = PressOK(d);
                if (!closed)
                    Click(d, LXDialog::kCancelButtonID);
            });
            const bool said = boxes.Requests().size() > told;
            if (!reason.empty()) {
                // Not driven by its kind, or in this state: the latter is listed, and a listed one
                // with a state to set first is driven in it.
                if (listed != nullptr && !first.empty() && reason.rfind("the choice shown", 0) != 0)
                    ADD_FAILURE() << "listed as " << listed->reason << ", but not driven so: " << reason;
                else if (listed != nullptr && ByKind(reason))
                    ADD_FAILURE() << "listed as " << listed->reason << ", but not driven by its kind ("
                                  << reason << "): take it off the list";
                else
                    EXPECT_TRUE(ByKind(reason) || listed != nullptr ||
                                reason.rfind("the choice shown", 0) == 0)
                        << reason << ": list the control with its reason";
                EXPECT_EQ(Saved(), before);
                GoBack();
                continue;
            }
            if (listed != nullptr && first.empty()) {
                // Listed, yet driven: its reason holds when OK refuses the change or asks about it, or
                // when the change opens the window as another row, which does not show the control.
                bool shownAgain = false;
                if (closed && !said)
                    OpenWindow(*this, row, id, [&](LXDialog& d) {
                        Gtk::Widget* widget = d.GetControlWidget(control.id);
                        ShowPageOf(d, widget);
                        shownAgain = widget != nullptr && widget->is_drawable();
                        Click(d, LXDialog::kCancelButtonID);
                    });
                EXPECT_TRUE(!closed || said || (Saved() != baseline && !shownAgain))
                    << "listed as " << listed->reason << ", but driven to \"" << value
                    << "\" and taken at OK: drive it (set first the state it needs)";
                GoBack();
                EXPECT_TRUE(Saved() == before) << "put back: " << FirstDifference(Saved(), before);
                continue;
            }
            const std::wstring after = Saved();
            EXPECT_TRUE(closed) << "OK closes the window";
            EXPECT_FALSE(said) << (said ? WideToUTF8String(boxes.Requests().back().message) : "");
            EXPECT_NE(after, baseline) << "the change to \"" << value << "\" is saved";
            if (row.keep)
                EXPECT_EQ(app->GetUndoCount(), undo) << "the window's change is no undo step";
            else
                EXPECT_EQ(app->GetUndoCount(), undo + 1) << "in one step";
            // Opened again, the window shows the value.
            std::string shown;
            OpenWindow(*this, row, id, [&](LXDialog& d) {
                Gtk::Widget* widget = d.GetControlWidget(control.id);
                ShowPageOf(d, widget);
                shown = Shown(widget);
                Click(d, LXDialog::kCancelButtonID);
            });
            EXPECT_TRUE(SameShown(value, shown))
                << "set \"" << value << "\", shown again \"" << shown << "\"";
            GoBack();
            EXPECT_TRUE(Saved() == before) << (row.keep ? "put back: " : "Undo gives the written form back: ")
                                           << FirstDifference(Saved(), before);
            // The same change cancelled.
            OpenWindow(*this, row, id, [&](LXDialog& d) {
                DriveIt(d);
                Click(d, LXDialog::kCancelButtonID);
            });
            EXPECT_TRUE(Saved() == before) << "Cancel changes nothing: " << FirstDifference(Saved(), before);
            EXPECT_EQ(app->GetUndoCount(), undo);
            // A window that edits the program's own settings in place is checked where it shows them:
            // opened again after Cancel, it shows what it showed before.
            if (row.kept) {
                OpenWindow(*this, row, id, [&](LXDialog& d) {
                    Gtk::Widget* widget = d.GetControlWidget(control.id);
                    ShowPageOf(d, widget);
                    shown = Shown(widget);
                    Click(d, LXDialog::kCancelButtonID);
                });
                EXPECT_EQ(shown, shownBefore) << "Cancel leaves the setting as it was";
            }
        }
    }
};

// The window families of the law, each the first layouts of its rows in the window table.
struct SWindowFamily {
    const char* name;
    std::vector<std::string> windows;
};

inline const std::vector<SWindowFamily>& WindowFamilies() {
    static const std::vector<SWindowFamily> families = {
        {"Displays",
         {"IDD_THERMOMETER_OPTIONS", "IDD_GAUGE_OPTIONS", "IDD_DIGITALMETER_OPTIONS",
          "IDD_ANIMATEDMETER_OPTIONS", "IDD_CONSTANT_OPTS", "IDD_TABLE_OPTIONS", "IDD_TEXT_OPTIONS",
          "IDD_OVAL_AND_RECT_OPTIONS", "IDD_TEXTANNOTATION_OPTIONS", "IDD_PAGE_OPTIONS"}},
        {"Graphs",
         {"IDD_GRAPH_CARTESIAN_OPTIONS", "IDD_GRAPH_HISTOGRAM_OPTIONS", "IDD_GRAPH_FFT_OPTIONS",
          "IDD_XAXISOPTIONS", "IDD_YAXISOPTIONS", "IDD_DOUBLEYAXISOPTIONS"}},
        {"AnalysisBoxes",
         {"IDD_HELPER_LEGEND_OPTIONS", "IDD_HELPER_STATISTICS_OPTIONS", "IDD_HELPER_INTEGRAL_OPTIONS",
          "IDD_HELPER_LINEARFIT_OPTIONS", "IDD_HELPER_INTERPCALC_OPTIONS", "IDD_HELPER_CURVEFIT_OPTIONS",
          "IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDD_HELPER_EXAMINE_OPTIONS", "IDD_EDIT_MATH_CONSTANTS"}},
        {"Columns",
         {"IDD_MANUAL_COLUMN", "IDD_DATASET_OPTIONS", "IDD_CALCULATED_COLUMN",
          "IDD_FFT_HIST_COLUMN_OPTIONS_DIALOG"}},
        {"Settings",
         {"IDD_FILE_SETTINGS", "IDD_PRINT_OPTIONS", "IDD_USER_PREFERENCES", "IDD_COLLECTION_PAGE0",
          "IDD_COLLECTION_PAGE1", "IDD_COLLECTION_PAGE2", "IDD_COLLECTION_PAGE3", "IDD_COLLECTION_PAGE4"}},
    };
    return families;
}

// The window table's rows of the family of that name.
inline std::vector<size_t> FamilyRows(const std::string& family) {
    std::vector<size_t> rows;
    for (const SWindowFamily& each : WindowFamilies())
        if (family == each.name)
            for (size_t k = 0; k < WindowSetUps().size(); ++k)
                if (std::find(each.windows.begin(), each.windows.end(), WindowSetUps()[k].layouts.front()) !=
                    each.windows.end())
                    rows.push_back(k);
    return rows;
}

// The listed controls of a family that name no layout of its rows or a control their layouts do not
// place: a list that qualifies nothing.
inline std::vector<std::string> ListedOutsideFamily(const std::string& family,
                                                    const std::vector<SControlNotDriven>& notDriven) {
    std::set<std::string> layouts;
    for (size_t row : FamilyRows(family))
        layouts.insert(WindowSetUps()[row].layouts.begin(), WindowSetUps()[row].layouts.end());
    std::vector<std::string> outside;
    for (const SControlNotDriven& each : notDriven)
        if (layouts.count(each.layout) == 0 || LayoutControls(each.layout).count(each.control) == 0)
            outside.push_back(std::string(each.layout) + " " + each.control);
    return outside;
}

// The test name of a row of the window table: its first layout's letters and digits.
inline std::string RowName(const testing::TestParamInfo<size_t>& info) {
    std::string name;
    for (char c : WindowSetUps()[info.param].layouts.front())
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

// One family's rows: its file instantiates the law on them with its list.
class OptionWindowLawRows : public OptionWindowResourceLawTest, public testing::WithParamInterface<size_t> {
protected:
    void RunFamily(const std::string& family, const std::vector<SControlNotDriven>& notDriven) {
        for (const std::string& outside : ListedOutsideFamily(family, notDriven))
            ADD_FAILURE() << outside << " is listed as not driven, but no window of the family places it";
        const SWindowSetUp& row = WindowSetUps()[GetParam()];
        SCOPED_TRACE(row.layouts.front());
        Law(row, notDriven);
    }
};

} // namespace optionwindows
