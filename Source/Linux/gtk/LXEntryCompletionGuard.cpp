// The guard on entries whose inline completion has no list (see the header).
#include "Linux/gtk/LXEntryCompletionGuard.h"

#include <gtk/gtk.h>

namespace {

// Runs first at every insertion into an entry, before the completion decides whether to complete
// inline; stays installed.
gboolean OnInsertText(GSignalInvocationHint* /*hint*/, guint count, const GValue* values, gpointer /*data*/) {
    if (count == 0 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!GTK_IS_ENTRY(object))
        return TRUE;
    GtkEntryCompletion* completion = gtk_entry_get_completion(GTK_ENTRY(object));
    if (completion != nullptr && gtk_entry_completion_get_model(completion) == nullptr &&
        gtk_entry_completion_get_inline_completion(completion))
        gtk_entry_completion_set_inline_completion(completion, FALSE);
    return TRUE;
}

} // namespace

void InstallEntryCompletionGuard() {
    static bool installed = false;
    if (installed)
        return;
    // The entry's class makes the editable interface and its signal.
    gpointer entryClass = g_type_class_ref(GTK_TYPE_ENTRY);
    const guint insertText = g_signal_lookup("insert-text", GTK_TYPE_EDITABLE);
    g_type_class_unref(entryClass);
    if (insertText == 0)
        return;
    g_signal_add_emission_hook(insertText, 0, &OnInsertText, nullptr, nullptr);
    installed = true;
}
