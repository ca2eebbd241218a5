// The mnemonics of a dialog's controls, unique among the controls that show together.
#include "Linux/gtk/dialogs/LXDialogMnemonics.h"

#include "Linux/gtk/LXMenuMnemonics.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/notebook.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A caption that takes a mnemonic: the label that shows it and the control it belongs to.
struct SCaption {
    Gtk::Label* label;
    Gtk::Button* button; // null for a label of its own
    bool stock;
};

const char kOwnKey[] = "dp-dialog-mnemonics-own";
const char kGivenKey[] = "dp-dialog-mnemonics-given";
const char kWatchedKey[] = "dp-dialog-mnemonics-watched";

Gtk::Label* FirstLabel(Gtk::Widget& widget) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget))
        return label;
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        for (Gtk::Widget* child : container->get_children())
            if (Gtk::Label* label = FirstLabel(*child))
                return label;
    return nullptr;
}

// The captions of the widget's tree up to its notebooks' pages, which are kept for their own turn;
// a notebook's tabs show with the widget.
void Collect(Gtk::Widget& widget, std::vector<SCaption>& captions, std::vector<Gtk::Widget*>& pages) {
    if (auto* button = dynamic_cast<Gtk::Button*>(&widget)) {
        Gtk::Label* label = FirstLabel(*button);
        if (label != nullptr && label->get_use_underline() && !label->get_text().empty()) {
            captions.push_back({label, button, button->get_use_stock()});
            return;
        }
    } else if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) {
        if (label->get_use_underline() && !label->get_text().empty())
            captions.push_back({label, nullptr, false});
        return;
    } else if (auto* notebook = dynamic_cast<Gtk::Notebook*>(&widget)) {
        for (Gtk::Widget* page : notebook->get_children()) {
            if (Gtk::Widget* tab = notebook->get_tab_label(*page))
                Collect(*tab, captions, pages);
            pages.push_back(page);
        }
        return;
    }
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        for (Gtk::Widget* child : container->get_children())
            Collect(*child, captions, pages);
}

// The caption's own text: a command button's as the dialog set it, a label's as it was written last
// by anyone but the mnemonics.
std::string OwnText(const SCaption& caption) {
    if (caption.button != nullptr && !caption.stock)
        return caption.button->get_label().raw();
    GObject* label = G_OBJECT(caption.label->gobj());
    const auto* given = static_cast<const gchar*>(g_object_get_data(label, kGivenKey));
    const auto* own = static_cast<const gchar*>(g_object_get_data(label, kOwnKey));
    if (given == nullptr || own == nullptr || caption.label->get_label().raw() != given)
        g_object_set_data_full(label, kOwnKey, g_strdup(caption.label->get_label().c_str()), g_free);
    return static_cast<const gchar*>(g_object_get_data(label, kOwnKey));
}

// The mnemonic text shown as it is, without a mark.
std::string WithoutMark(const std::string& marked) {
    std::string text;
    for (char c : LXMenuMnemonics::Shown(marked))
        text += c == '_' ? std::string("__") : std::string(1, c);
    return text;
}

void AssignWhenIdle(GtkWidget* window) {
    LXMenuMnemonics::OnceIdle(window, [](GtkWidget* widget) {
        if (auto* window = dynamic_cast<Gtk::Window*>(Glib::wrap(widget)))
            LXDialogMnemonics::Assign(*window);
    });
}

// A caption written by anyone but the mnemonics is given its mark again.
void OnCaptionChanged(GObject* written, GParamSpec*, gpointer window) {
    const auto* given = static_cast<const gchar*>(g_object_get_data(written, kGivenKey));
    if (!GTK_IS_LABEL(written) || given == nullptr ||
        std::string(given) != gtk_label_get_label(GTK_LABEL(written)))
        AssignWhenIdle(GTK_WIDGET(window));
}

void Watch(GObject* object, Gtk::Window& window) {
    if (g_object_get_data(object, kWatchedKey) != nullptr)
        return;
    g_object_set_data(object, kWatchedKey, GINT_TO_POINTER(1));
    g_signal_connect(object, "notify::label", G_CALLBACK(OnCaptionChanged), window.gobj());
}

// The captions of the tree get keys free of those of the captions shown with them (already marked),
// then each of its notebook pages in turn the same way with these.
void AssignShownTogether(Gtk::Window& window, Gtk::Widget& tree, std::vector<std::string> shownWith) {
    std::vector<SCaption> captions;
    std::vector<Gtk::Widget*> pages;
    Collect(tree, captions, pages);
    // The button row's stock mnemonics first, so that they keep theirs.
    std::stable_partition(captions.begin(), captions.end(), [](const SCaption& c) { return c.stock; });
    const size_t before = shownWith.size();
    for (const SCaption& caption : captions) {
        shownWith.push_back(OwnText(caption));
        Gtk::Widget* written = caption.button != nullptr && !caption.stock
                                   ? static_cast<Gtk::Widget*>(caption.button)
                                   : static_cast<Gtk::Widget*>(caption.label);
        Watch(G_OBJECT(written->gobj()), window);
    }
    shownWith = LXMenuMnemonics::Assign(shownWith);
    // Where the keys ran out (rows of one text, a window of many captions) a caption shares none: it
    // goes without, reached by Tab, so that each key a person presses reaches one control.
    std::set<gunichar> taken;
    for (std::string& marked : shownWith) {
        const gunichar key = LXMenuMnemonics::MnemonicOf(marked);
        if (key != 0 && !taken.insert(key).second)
            marked = WithoutMark(marked);
    }
    for (size_t i = 0; i < captions.size(); ++i) {
        Gtk::Label& label = *captions[i].label;
        const std::string& marked = shownWith[before + i];
        g_object_set_data_full(G_OBJECT(label.gobj()), kGivenKey, g_strdup(marked.c_str()), g_free);
        if (label.get_label().raw() != marked)
            label.set_label(marked);
    }
    for (Gtk::Widget* page : pages)
        AssignShownTogether(window, *page, shownWith);
}

} // namespace

void LXDialogMnemonics::Assign(Gtk::Window& window) {
    AssignShownTogether(window, window, {});
}
