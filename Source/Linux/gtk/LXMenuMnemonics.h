#pragma once
// The menus' mnemonics: every menu and menu item gets a mnemonic unique within its menu, as the GNOME
// conventions have it, so that a person reaches each command from the keyboard alone (Alt+F opens
// File, then a letter chooses its item) with the same keys whatever is greyed. The menu file names
// none: each is taken from the item's own text, which stays as it is but for the mark. A mnemonic an
// item's text gives is kept.
//
// The labels are GTK mnemonic texts: "_" marks the mnemonic, "__" is an underscore shown.
//
// GUI thread only.

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace Gtk {
class MenuShell;
} // namespace Gtk

class LXMenuMnemonics {
public:
    // The labels of one menu, each with a mnemonic where one is free: first those the labels give,
    // then, in the menu's order, the first letter of the first word, of a later word, then any other
    // letter or digit of the text. Two labels share one (letters compared without case) only where
    // every letter and digit of the later one is taken: it shares its first.
    static std::vector<std::string> Assign(const std::vector<std::string>& labels);
    // The text a label shows: the marks taken out ("__" shows one underscore).
    static std::string Shown(const std::string& label);
    // The mnemonic of a label, lower case, or 0 for none.
    static gunichar MnemonicOf(const std::string& label);
    // Gives the shell's items their mnemonics now and, for a menu, each time it shows (its items'
    // texts may have changed since), and follows every sub-menu of its items the same way.
    static void Follow(Gtk::MenuShell& shell);
    // Gives the items of the shell their mnemonics now.
    static void AssignItems(Gtk::MenuShell& shell);
    // Runs the step on the widget once the main loop is idle: once, however often it was asked for
    // before, and not at all when the widget has gone by then.
    static void OnceIdle(GtkWidget* widget, void (*step)(GtkWidget*));
};
