// The walk's answers to the modal windows that open over the main window.
#include "GuiWalkWindows.h"

#include "Linux/gtk/dialogs/LXProgressDlg.h"

#include <gtk/gtk.h>
#include <gtk/gtkpagesetupunixdialog.h>
#include <gtk/gtkprintunixdialog.h>

#include <vector>

namespace {

// What a person types into a box: numbers plain and odd, words, nothing.
const char* const kTyped[] = {"0",     "1",   "2.5", "-3",  "100",   "1e9",
                              "0.001", "abc", "",    "x^2", "A*x+B", "12:30"};

// One act waiting for the main loop. It holds a reference to the window, taken in Act and given
// back by RunPendingAct, so the pointer can still be asked about after the program has destroyed
// the window.
struct SPendingAct {
    GuiWalkWindows* owner;
    GtkWidget* window;
    std::function<void()> act;
};

// Returns FALSE so that the idle source runs once and is removed, which matches the single delete
// of its data.
gboolean RunPendingAct(gpointer data) {
    auto* pending = static_cast<SPendingAct*>(data);
    // The window may have gone meanwhile (closed by the program).
    if (gtk_widget_get_visible(pending->window))
        pending->act();
    // Given back only after the act, since the act may destroy the window and its closing step
    // still looks the window up by address.
    g_object_unref(pending->window);
    delete pending;
    return FALSE;
}

std::string Title(GtkWidget* window) {
    const char* title = gtk_window_get_title(GTK_WINDOW(window));
    return title != nullptr ? title : "";
}

// Walks depth first and stops at the first control on each branch, so the inner button of a combo
// box is not found as a control of its own. An unmapped or insensitive widget cuts off everything
// below it, such as a notebook page not shown. An entry that cannot be edited is left out.
void Collect(GtkWidget* widget, std::vector<GtkWidget*>& found) {
    if (!gtk_widget_get_mapped(widget) || !gtk_widget_is_sensitive(widget))
        return;
    if (GTK_IS_SPIN_BUTTON(widget) || GTK_IS_COMBO_BOX(widget) || GTK_IS_TREE_VIEW(widget) ||
        GTK_IS_RANGE(widget) || GTK_IS_TEXT_VIEW(widget) || GTK_IS_BUTTON(widget) ||
        (GTK_IS_ENTRY(widget) && gtk_editable_get_editable(GTK_EDITABLE(widget)))) {
        found.push_back(widget);
        return;
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr; child = child->next)
            Collect(GTK_WIDGET(child->data), found);
        // The list belongs to the caller, the widgets in it do not.
        g_list_free(children);
    }
}

std::vector<GtkWidget*> ActionButtons(GtkWidget* dialog) {
    std::vector<GtkWidget*> buttons;
    GList* children =
        gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(dialog))));
    for (GList* child = children; child != nullptr; child = child->next)
        if (GTK_IS_BUTTON(child->data) && gtk_widget_get_visible(GTK_WIDGET(child->data)) &&
            gtk_widget_is_sensitive(GTK_WIDGET(child->data)))
            buttons.push_back(GTK_WIDGET(child->data));
    g_list_free(children);
    return buttons;
}

// Help, GTK_RESPONSE_NONE and a dialog's own positive response numbers are neither confirming nor
// cancelling, so Act does not choose a button by them.
bool IsConfirming(gint response) {
    return response == GTK_RESPONSE_OK || response == GTK_RESPONSE_ACCEPT || response == GTK_RESPONSE_YES ||
           response == GTK_RESPONSE_APPLY;
}

bool IsCancelling(gint response) {
    return response == GTK_RESPONSE_CANCEL || response == GTK_RESPONSE_NO || response == GTK_RESPONSE_CLOSE ||
           response == GTK_RESPONSE_REJECT || response == GTK_RESPONSE_DELETE_EVENT;
}

// A progress window that offers no Cancel: the work it shows ends it, and no answer does.
bool IsProgressWithoutCancel(GtkWidget* window) {
    auto* progress = dynamic_cast<LXProgressDlg*>(Glib::ObjectBase::_get_current_wrapper(G_OBJECT(window)));
    return progress != nullptr && !progress->IsCancelShown();
}

// A stock button's label is its stock id, so a note reads GtkButton 'gtk-cancel'. A button without
// a label gives its type name alone.
std::string Label(GtkWidget* widget) {
    if (GTK_IS_BUTTON(widget) && gtk_button_get_label(GTK_BUTTON(widget)) != nullptr)
        return std::string(G_OBJECT_TYPE_NAME(widget)) + " '" + gtk_button_get_label(GTK_BUTTON(widget)) +
               "'";
    return G_OBJECT_TYPE_NAME(widget);
}

} // namespace

// The number draw(n) returns is used as an index into n choices, so it must be below n; n is never
// 0 here, as empty lists are turned away before a draw.
GuiWalkWindows::GuiWalkWindows(GtkWidget* mainWindow, std::function<uint32_t(uint32_t)> draw,
                               std::function<void(const std::string&)> note)
    : fMain(mainWindow), fDraw(std::move(draw)), fNote(std::move(note)) {
    // The timer sits on the default main loop, so it also fires inside the loop a modal dialog
    // runs for itself.
    fTimer = g_timeout_add(20, &GuiWalkWindows::Tick, this);
}

GuiWalkWindows::~GuiWalkWindows() {
    // The timer holds a bare pointer to this object and would call into freed memory if it
    // outlived it.
    g_source_remove(fTimer);
}

int GuiWalkWindows::Tick(void* self) {
    static_cast<GuiWalkWindows*>(self)->Look();
    return TRUE;
}

// Rebuilds the records from the modal windows visible now and acts on the one first seen last.
// Only that window's ticks are counted, so a window waiting beneath another stands still until it
// is the newest again. With a look each 20 ms, the first act comes at the second look.
void GuiWalkWindows::Look() {
    // The newest modal window is the one a person faces.
    GtkWidget* newest = nullptr;
    GList* windows = gtk_window_list_toplevels();
    std::map<GtkWidget*, SSeen> still;
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (widget == fMain || !gtk_widget_get_visible(widget) || !gtk_window_get_modal(GTK_WINDOW(widget)))
            continue;
        auto seen = fSeen.find(widget);
        SSeen record = seen != fSeen.end() ? seen->second : SSeen{++fOrder};
        still[widget] = record;
        if (newest == nullptr || record.order > still[newest].order)
            newest = widget;
    }
    g_list_free(windows);
    // Windows no longer visible lose their record here; one shown again later starts afresh, with
    // a new order and no answers counted.
    fSeen.swap(still);
    if (newest == nullptr)
        return;
    SSeen& seen = fSeen[newest];
    // Shown for a moment first, and one act at a time.
    if (++seen.ticks < 2 || seen.pending)
        return;
    Act(newest, seen);
}

// Chooses the next act and queues it. A typical window goes: one control changed, then OK or
// Cancel, then Cancel at each later answer. After six answers the seventh turn reports it stuck
// and hides it. With draws of 0 no control is changed and the first answer is Cancel.
void GuiWalkWindows::Act(GtkWidget* window, SSeen& seen) {
    const std::string title = Title(window);
    std::function<void()> act;
    // These windows get no answer, only a limit: 1500 looks 20 ms apart are at least 30 seconds as
    // the newest window.
    if (!GTK_IS_DIALOG(window) || IsProgressWithoutCancel(window)) {
        // A progress window or another modal window of its own: it ends by itself.
        if (seen.ticks > 1500)
            fStuck = "the modal window '" + title + "' stayed open";
        return;
    }
    ++seen.answers;
    if (seen.answers > 6) {
        fStuck = "the window '" + title + "' stayed open through every answer";
        act = [window] { gtk_widget_hide(window); };
    } else if (GTK_IS_MESSAGE_DIALOG(window)) {
        const std::vector<GtkWidget*> buttons = ActionButtons(window);
        if (buttons.empty()) {
            act = [window] { gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT); };
        } else {
            // Any button may be drawn, so a question is answered No or Cancel as readily as Yes.
            GtkWidget* button = buttons[fDraw(uint32_t(buttons.size()))];
            gchar* text = nullptr;
            g_object_get(window, "text", &text, nullptr);
            fNote("message '" + std::string(text != nullptr ? text : "") + "' answered " + Label(button));
            g_free(text);
            act = [button] { gtk_button_clicked(GTK_BUTTON(button)); };
        }
    } else if (GTK_IS_PRINT_UNIX_DIALOG(window) || GTK_IS_PAGE_SETUP_UNIX_DIALOG(window) ||
               GTK_IS_FILE_CHOOSER_DIALOG(window)) {
        fNote("'" + title + "' cancelled");
        act = [window] { gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL); };
    } else if (!seen.changed && seen.answers == 1 && fDraw(4) != 0) {
        seen.changed = true;
        // Changing a control is not an answer. The count goes back to 0, so the next look still
        // counts as the first answer and may press OK.
        --seen.answers;
        act = [this, window, title] {
            if (!ChangeOneControl(window))
                fNote("'" + title + "': nothing to change");
        };
    } else {
        // OK the first time (mostly), Cancel when OK was refused.
        const bool ok = seen.answers == 1 && fDraw(3) != 0;
        GtkWidget* chosen = nullptr;
        // The button a person presses: the one answering so, else, in a window whose buttons stand
        // in its button row without an answer of their own (a progress window's Cancel), the one
        // labelled so.
        for (GtkWidget* button : ActionButtons(window)) {
            // The loop does not stop at a match: where several buttons fit, the last in the row is
            // pressed.
            const gint response = gtk_dialog_get_response_for_widget(GTK_DIALOG(window), button);
            const char* label = GTK_IS_BUTTON(button) ? gtk_button_get_label(GTK_BUTTON(button)) : nullptr;
            const bool labelled = response == GTK_RESPONSE_NONE && label != nullptr &&
                                  std::string(label) == (ok ? GTK_STOCK_OK : GTK_STOCK_CANCEL);
            if ((ok && IsConfirming(response)) || (!ok && IsCancelling(response)) || labelled)
                chosen = button;
        }
        fNote("'" + title + "' answered " + (chosen != nullptr ? Label(chosen) : ok ? "OK" : "Cancel"));
        // With no fitting button the response is sent to the dialog directly, as if one had been
        // pressed.
        act = chosen != nullptr
                  ? std::function<void()>([chosen] { gtk_button_clicked(GTK_BUTTON(chosen)); })
                  : std::function<void()>([window, ok] {
                        gtk_dialog_response(GTK_DIALOG(window), ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
                    });
    }
    // Carried out from an idle call of its own: the act may open a window that runs its own loop,
    // in which this timer goes on answering.
    seen.pending = true;
    g_object_ref(window);
    g_idle_add(&RunPendingAct, new SPendingAct{this, window, [this, window, act] {
                                                   act();
                                                   // Looked up again rather than kept by reference:
                                                   // while the act ran a loop of its own, Look may have
                                                   // replaced the map or dropped this window.
                                                   auto seen = fSeen.find(window);
                                                   if (seen != fSeen.end())
                                                       seen->second.pending = false;
                                               }});
}

// Draws a control, then what to do with it. Each note is written before the change, so it precedes
// the notes of any window the change opens. Returns false when the dialog has no usable control,
// or the drawn list has no rows.
bool GuiWalkWindows::ChangeOneControl(GtkWidget* dialog) {
    std::vector<GtkWidget*> controls;
    Collect(gtk_dialog_get_content_area(GTK_DIALOG(dialog)), controls);
    if (controls.empty())
        return false;
    GtkWidget* control = controls[fDraw(uint32_t(controls.size()))];
    std::string what = "'" + Title(dialog) + "': " + Label(control);
    // Asked before the entry, because a spin button is an entry too and would otherwise be typed
    // into.
    if (GTK_IS_SPIN_BUTTON(control)) {
        const GtkSpinType kinds[] = {GTK_SPIN_STEP_FORWARD, GTK_SPIN_STEP_BACKWARD, GTK_SPIN_PAGE_FORWARD,
                                     GTK_SPIN_PAGE_BACKWARD};
        const GtkSpinType kind = kinds[fDraw(4)];
        what += " spun " + std::to_string(int(kind));
        fNote(what);
        // An increment of 0.0 leaves the step and page sizes to the button's own adjustment.
        gtk_spin_button_spin(GTK_SPIN_BUTTON(control), kind, 0.0);
    } else if (GTK_IS_ENTRY(control)) {
        const char* text = kTyped[fDraw(sizeof(kTyped) / sizeof(kTyped[0]))];
        fNote(what + " typed '" + text + "'");
        gtk_entry_set_text(GTK_ENTRY(control), text);
    } else if (GTK_IS_COMBO_BOX(control)) {
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(control));
        // A null parent counts the top-level rows, which are the ones the index below chooses
        // among.
        const gint count = model != nullptr ? gtk_tree_model_iter_n_children(model, nullptr) : 0;
        if (count <= 0)
            return false;
        const gint index = gint(fDraw(uint32_t(count)));
        fNote(what + " chose " + std::to_string(index));
        gtk_combo_box_set_active(GTK_COMBO_BOX(control), index);
    } else if (GTK_IS_TREE_VIEW(control)) {
        GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(control));
        const gint count = model != nullptr ? gtk_tree_model_iter_n_children(model, nullptr) : 0;
        if (count <= 0)
            return false;
        const gint index = gint(fDraw(uint32_t(count)));
        fNote(what + " row " + std::to_string(index));
        GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
        gtk_tree_view_set_cursor(GTK_TREE_VIEW(control), path, nullptr, FALSE);
        gtk_tree_path_free(path);
    } else if (GTK_IS_RANGE(control)) {
        GtkAdjustment* adjustment = gtk_range_get_adjustment(GTK_RANGE(control));
        const double lower = gtk_adjustment_get_lower(adjustment),
                     upper = gtk_adjustment_get_upper(adjustment);
        // Eleven positions, both ends included: from 0 to 50 a draw of 3 gives 15 and a draw of 10
        // gives 50. The adjustment holds the value to its upper end less the page size.
        const double value = lower + (upper - lower) * fDraw(11) / 10.0;
        fNote(what + " set to " + std::to_string(value));
        gtk_range_set_value(GTK_RANGE(control), value);
    } else if (GTK_IS_TEXT_VIEW(control)) {
        const char* text = kTyped[fDraw(sizeof(kTyped) / sizeof(kTyped[0]))];
        fNote(what + " typed '" + text + "'");
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(control)), text, -1);
    } else {
        fNote(what + " clicked");
        // This also covers check, radio and toggle buttons, whose state the click changes. If it
        // opens another modal window, that one has its own record and is answered while this act
        // is still pending.
        gtk_button_clicked(GTK_BUTTON(control));
    }
    return true;
}
