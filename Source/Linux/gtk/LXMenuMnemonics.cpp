// The menus' mnemonics: chosen from the labels of one menu, and given to a menu's items each time it
// shows.
#include "Linux/gtk/LXMenuMnemonics.h"

#include <glibmm/main.h>
#include <gtkmm/label.h>
#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/menushell.h>

#include <functional>
#include <map>
#include <set>

namespace {

// A label read as the characters it shows, each with its text.
struct SParsedLabel {
    std::vector<gunichar> shown;
    std::vector<std::string> text;
    int mnemonic = -1; // the shown character the label marks, -1 for none
};

SParsedLabel Parse(const std::string& label) {
    SParsedLabel parsed;
    const char* p = label.c_str();
    const char* end = p + label.size();
    while (p < end) {
        bool marked = false;
        if (*p == '_' && p + 1 < end) {
            ++p;
            marked = *p != '_';
        }
        if (marked && parsed.mnemonic < 0)
            parsed.mnemonic = int(parsed.shown.size());
        const char* next = g_utf8_find_next_char(p, end);
        if (next == nullptr)
            next = end;
        parsed.shown.push_back(g_utf8_get_char_validated(p, next - p));
        parsed.text.emplace_back(p, next);
        p = next;
    }
    return parsed;
}

bool Usable(gunichar c) {
    return c != gunichar(-1) && c != gunichar(-2) && g_unichar_isalnum(c);
}

// The shown character's place in the order a mnemonic is looked for: 0 the first word's first
// letter, 1 a later word's first letter, 2 any other letter or digit.
int Rank(const SParsedLabel& parsed, size_t k) {
    bool wordStart = k == 0 || !Usable(parsed.shown[k - 1]);
    bool firstWord = true;
    for (size_t before = 0; before < k; ++before)
        if (Usable(parsed.shown[before]) && (before == 0 || !Usable(parsed.shown[before - 1])))
            firstWord = false;
    if (wordStart)
        return firstWord ? 0 : 1;
    return 2;
}

const char kFollowedKey[] = "dp-menu-mnemonics-followed";
const char kWatchedKey[] = "dp-menu-mnemonics-watched";
const char kPendingKey[] = "dp-menu-mnemonics-pending";

// The shell's mnemonics given again once the main loop is idle: a command's entry writes its text
// again when the command's text or picture changes, without the mark.
void AssignWhenIdle(GtkWidget* shell) {
    LXMenuMnemonics::OnceIdle(shell, [](GtkWidget* widget) {
        if (auto* shell = dynamic_cast<Gtk::MenuShell*>(Glib::wrap(widget)))
            LXMenuMnemonics::AssignItems(*shell);
    });
}

const char kGivenKey[] = "dp-menu-mnemonics-given";

// A label written by anyone but the mnemonics is given its mark again.
void OnLabelChanged(GObject* label, GParamSpec*, gpointer shell) {
    const auto* given = static_cast<const gchar*>(g_object_get_data(label, kGivenKey));
    if (given == nullptr || !gtk_label_get_use_underline(GTK_LABEL(label)) ||
        std::string(given) != gtk_label_get_label(GTK_LABEL(label)))
        AssignWhenIdle(GTK_WIDGET(shell));
}

// The label widget of a menu item, or null (a separator, a tear-off).
Gtk::Label* LabelOf(Gtk::MenuItem& item) {
    return dynamic_cast<Gtk::Label*>(item.get_child());
}

} // namespace

std::vector<std::string> LXMenuMnemonics::Assign(const std::vector<std::string>& labels) {
    std::vector<SParsedLabel> parsed;
    // Which label holds each key, and the labels whose key is their own text's mark.
    std::map<gunichar, size_t> owner;
    std::vector<bool> given;
    // A mark a label gives holds, but for one another label gave before it (two stock texts).
    for (const std::string& label : labels) {
        parsed.push_back(Parse(label));
        SParsedLabel& each = parsed.back();
        given.push_back(false);
        if (each.mnemonic < 0)
            continue;
        if (owner.emplace(g_unichar_tolower(each.shown[size_t(each.mnemonic)]), parsed.size() - 1).second)
            given.back() = true;
        else
            each.mnemonic = -1;
    }
    const auto Key = [&](size_t label, size_t k) { return g_unichar_tolower(parsed[label].shown[k]); };
    const auto Take = [&](size_t label, size_t k) {
        if (parsed[label].mnemonic >= 0)
            owner.erase(Key(label, size_t(parsed[label].mnemonic)));
        parsed[label].mnemonic = int(k);
        owner[Key(label, k)] = label;
    };
    // In the menu's order, by rank: the first free key of the best rank.
    for (int rank = 0; rank <= 2; ++rank)
        for (size_t label = 0; label < parsed.size(); ++label) {
            SParsedLabel& each = parsed[label];
            for (size_t k = 0; each.mnemonic < 0 && k < each.shown.size(); ++k)
                if (Usable(each.shown[k]) && Rank(each, k) <= rank && owner.count(Key(label, k)) == 0)
                    Take(label, k);
        }
    // A label left without: a label before it that has another free key moves there, a chain of them
    // where need be, so that as many labels as can have a key of their own.
    std::function<bool(size_t, std::set<size_t>&)> Free = [&](size_t label, std::set<size_t>& moved) {
        const SParsedLabel& each = parsed[label];
        for (int rank = 0; rank <= 2; ++rank)
            for (size_t k = 0; k < each.shown.size(); ++k) {
                if (!Usable(each.shown[k]) || Rank(each, k) != rank || int(k) == each.mnemonic)
                    continue;
                const auto held = owner.find(Key(label, k));
                if (held == owner.end()) {
                    Take(label, k);
                    return true;
                }
                const size_t holder = held->second;
                if (holder == label || given[holder] || !moved.insert(holder).second)
                    continue;
                if (Free(holder, moved)) {
                    Take(label, k);
                    return true;
                }
            }
        return false;
    };
    for (size_t label = 0; label < parsed.size(); ++label)
        if (parsed[label].mnemonic < 0) {
            std::set<size_t> moved{label};
            Free(label, moved);
        }
    // A label whose every letter and digit another has (a list of sizes) shares its first one: the key
    // goes from one to the next.
    for (SParsedLabel& each : parsed)
        for (size_t k = 0; each.mnemonic < 0 && k < each.shown.size(); ++k)
            if (Usable(each.shown[k]))
                each.mnemonic = int(k);
    // Each label written again from what it shows, its mark where it is now.
    std::vector<std::string> marked;
    for (const SParsedLabel& each : parsed) {
        std::string text;
        for (size_t k = 0; k < each.shown.size(); ++k) {
            if (int(k) == each.mnemonic)
                text += '_';
            text += each.text[k] == "_" ? std::string("__") : each.text[k];
        }
        marked.push_back(text);
    }
    return marked;
}

std::string LXMenuMnemonics::Shown(const std::string& label) {
    std::string shown;
    for (size_t k = 0; k < label.size(); ++k) {
        if (label[k] == '_' && k + 1 < label.size())
            ++k;
        shown += label[k];
    }
    return shown;
}

gunichar LXMenuMnemonics::MnemonicOf(const std::string& label) {
    const SParsedLabel parsed = Parse(label);
    return parsed.mnemonic < 0 ? 0 : g_unichar_tolower(parsed.shown[size_t(parsed.mnemonic)]);
}

void LXMenuMnemonics::AssignItems(Gtk::MenuShell& shell) {
    std::vector<Gtk::Label*> items;
    std::vector<std::string> labels;
    for (Gtk::Widget* child : shell.get_children()) {
        auto* item = dynamic_cast<Gtk::MenuItem*>(child);
        Gtk::Label* label = item != nullptr ? LabelOf(*item) : nullptr;
        if (item == nullptr || !item->get_visible())
            continue;
        if (Gtk::Menu* sub = item->get_submenu())
            Follow(*sub);
        if (label == nullptr || label->get_text().empty())
            continue;
        // A command's entry reads its text from the command, the menu file's text marked where it
        // marks; a stock entry shows the stock text, with the stock's mark.
        GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(item->gobj()));
        const bool stock = GTK_IS_IMAGE_MENU_ITEM(item->gobj()) &&
                           gtk_image_menu_item_get_use_stock(GTK_IMAGE_MENU_ITEM(item->gobj()));
        const gchar* command = action != nullptr && !stock ? gtk_action_get_label(action) : nullptr;
        std::string text = command != nullptr ? command : label->get_label().raw();
        if (command == nullptr && !label->get_use_underline()) {
            // A literal text: its underscores are shown.
            std::string doubled;
            for (char c : text)
                doubled += c == '_' ? std::string("__") : std::string(1, c);
            text = doubled;
        }
        items.push_back(label);
        labels.push_back(text);
        if (g_object_get_data(G_OBJECT(label->gobj()), kWatchedKey) == nullptr) {
            g_object_set_data(G_OBJECT(label->gobj()), kWatchedKey, GINT_TO_POINTER(1));
            g_signal_connect(label->gobj(), "notify::label", G_CALLBACK(OnLabelChanged), shell.gobj());
            g_signal_connect(label->gobj(), "notify::use-underline", G_CALLBACK(OnLabelChanged),
                             shell.gobj());
        }
    }
    const std::vector<std::string> marked = Assign(labels);
    for (size_t i = 0; i < items.size(); ++i) {
        g_object_set_data_full(G_OBJECT(items[i]->gobj()), kGivenKey, g_strdup(marked[i].c_str()), g_free);
        if (!items[i]->get_use_underline() || items[i]->get_label() != marked[i]) {
            items[i]->set_use_underline(true);
            items[i]->set_label(marked[i]);
        }
    }
}

void LXMenuMnemonics::OnceIdle(GtkWidget* widget, void (*step)(GtkWidget*)) {
    if (g_object_get_data(G_OBJECT(widget), kPendingKey) != nullptr)
        return;
    g_object_set_data(G_OBJECT(widget), kPendingKey, GINT_TO_POINTER(1));
    auto* alive = new gpointer(widget);
    g_object_add_weak_pointer(G_OBJECT(widget), alive);
    Glib::signal_idle().connect_once([alive, step] {
        if (*alive != nullptr) {
            auto* widget = GTK_WIDGET(*alive);
            g_object_remove_weak_pointer(G_OBJECT(widget), alive);
            g_object_set_data(G_OBJECT(widget), kPendingKey, nullptr);
            step(widget);
        }
        delete alive;
    });
}

void LXMenuMnemonics::Follow(Gtk::MenuShell& shell) {
    if (g_object_get_data(G_OBJECT(shell.gobj()), kFollowedKey) != nullptr)
        return;
    g_object_set_data(G_OBJECT(shell.gobj()), kFollowedKey, GINT_TO_POINTER(1));
    AssignItems(shell);
    // A menu shows before it sizes and maps: what its items say then gets its mnemonics.
    if (auto* menu = dynamic_cast<Gtk::Menu*>(&shell))
        menu->signal_show().connect([menu] { AssignItems(*menu); });
}
