// The menus' mnemonics under Xvfb: chosen from one menu's labels (a table of menus), given to every
// menu of the program's menu bar and kept when a menu's texts change, and File > Save As reached by the
// keyboard alone, as a person types it.
#include "GuiShellFixture.h"

#include "Linux/gtk/LXMenuMnemonics.h"

#include <gtest/gtest.h>
#include <gtkmm/label.h>
#include <gtkmm/menu.h>
#include <gtkmm/menubar.h>
#include <gtkmm/menuitem.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GuiMenuPointer.h"

namespace {

TEST(MenuMnemonics, EachLabelOfAMenuGetsItsOwnMnemonicAndKeepsItsText) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        std::vector<std::string> marked;
    };
    const Case cases[] = {
        {"first letters", {"File", "Edit", "Help"}, {"_File", "_Edit", "_Help"}},
        {"a taken first letter goes to a later word, then to any letter",
         {"Save", "Save As...", "Send", "Print Preview", "Print"},
         {"_Save", "Save _As...", "S_end", "_Print Preview", "P_rint"}},
        {"a mnemonic the label gives is kept, but for one an earlier label gave",
         {"_Copy", "_Clear"},
         {"_Copy", "C_lear"}},
        {"a mnemonic the label gives is kept and taken from the others",
         {"Open", "_Other", "Options"},
         {"O_pen", "_Other", "Op_tions"}},
        {"letters compared without case; digits count", {"x", "X", "X1"}, {"_x", "_X", "X_1"}},
        {"shown underscores are no marks", {"my__file", "my"}, {"_my__file", "m_y"}},
        {"a text without a letter or digit gets none", {"...", "-> ->"}, {"...", "-> ->"}},
        {"a list of numbers", {"10", "11", "12"}, {"1_0", "_11", "1_2"}},
        {"a text whose every character is taken shares its first", {"1", "11"}, {"_1", "_11"}},
        {"a label before that has another key moves there", {"Ab", "A"}, {"A_b", "_A"}},
        {"through a chain of them", {"Ab", "Bc", "A"}, {"A_b", "B_c", "_A"}},
        {"accented letters", {"Émission", "Écran"}, {"_Émission", "É_cran"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> marked = LXMenuMnemonics::Assign(c.labels);
        EXPECT_EQ(marked, c.marked);
        for (size_t i = 0; i < marked.size(); ++i)
            EXPECT_EQ(LXMenuMnemonics::Shown(marked[i]), LXMenuMnemonics::Shown(c.labels[i]));
    }
}

// Whether the item shares its mnemonic with one before it although its text has a letter: only a list
// of numbers runs out of keys.
bool SharedNeedlessly(size_t item, const std::vector<std::pair<std::string, gunichar>>& keys) {
    bool shared = false;
    for (size_t k = 0; k < item; ++k)
        shared = shared || keys[k].second == keys[item].second;
    if (!shared)
        return false;
    for (const char* p = keys[item].first.c_str(); *p != '\0'; p = g_utf8_next_char(p))
        if (g_unichar_isalpha(g_utf8_get_char(p)))
            return true;
    return false;
}

class MenuMnemonicTest : public ShellTest {
protected:
    Gtk::MenuBar* Bar() { return dynamic_cast<Gtk::MenuBar*>(menus->GetUIManager()->get_widget("/MenuBar")); }

    // The problems of one menu and, through its items' sub-menus, of every menu below it: an item
    // shown without a mnemonic, two sharing one, a text other than its action's.
    void Walk(Gtk::MenuShell& shell, const std::string& path, std::vector<std::string>& problems) {
        if (auto* menu = dynamic_cast<Gtk::Menu*>(&shell)) {
            // Shown as a person opens it, so that its generated entries are made first.
            menu->show();
            RunMainLoopFor(20);
            menu->hide();
        }
        std::vector<std::pair<std::string, gunichar>> keys;
        for (Gtk::Widget* child : shell.get_children()) {
            auto* item = dynamic_cast<Gtk::MenuItem*>(child);
            auto* label = item != nullptr ? dynamic_cast<Gtk::Label*>(item->get_child()) : nullptr;
            if (item != nullptr && item->get_visible() && label != nullptr && !label->get_text().empty())
                keys.emplace_back(label->get_text(), LXMenuMnemonics::MnemonicOf(label->get_label()));
        }
        size_t shown = 0;
        for (Gtk::Widget* child : shell.get_children()) {
            auto* item = dynamic_cast<Gtk::MenuItem*>(child);
            auto* label = item != nullptr ? dynamic_cast<Gtk::Label*>(item->get_child()) : nullptr;
            if (item == nullptr || !item->get_visible() || label == nullptr || label->get_text().empty())
                continue;
            const std::string text = label->get_text();
            const gunichar key = LXMenuMnemonics::MnemonicOf(label->get_label());
            const size_t index = shown++;
            if (!label->get_use_underline() || key == 0)
                problems.push_back(path + " > " + text + ": no mnemonic");
            else if (SharedNeedlessly(index, keys))
                problems.push_back(path + " > " + label->get_label() +
                                   ": a mnemonic another item of the menu has");
            if (Glib::RefPtr<Gtk::Action> action =
                    Glib::wrap(gtk_activatable_get_related_action(GTK_ACTIVATABLE(item->gobj())), true))
                if (LXMenuMnemonics::Shown(action->property_label().get_value()) != text)
                    problems.push_back(path + " > " + text + ": not the text of its command, " +
                                       action->property_label().get_value());
            if (Gtk::Menu* sub = item->get_submenu())
                Walk(*sub, path + " > " + text, problems);
        }
    }
};

TEST_F(MenuMnemonicTest, EveryMenuAndItemOfTheMenuBarHasAMnemonicOfItsOwnInItsMenu) {
    ASSERT_NE(Bar(), nullptr);
    std::vector<std::string> problems;
    Walk(*Bar(), "menu bar", problems);
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
    // The menus' refresh, as the program's timer runs it, and a text the program changes (Undo names
    // what it undoes): each entry written again gets its mnemonic again.
    Glib::RefPtr<Gtk::Action> undo = Action("Undo");
    ASSERT_TRUE(undo);
    // Pictures in menus, as the program starts with them, show the stock commands' own texts.
    GtkSettings* settings = gtk_settings_get_default();
    gboolean pictures = FALSE;
    g_object_get(settings, "gtk-menu-images", &pictures, nullptr);
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"with pictures in menus",
         [&] { gtk_settings_set_long_property(settings, "gtk-menu-images", 1, "tests"); }},
        {"after a refresh", [&] { menus->UpdateAllMenus(); }},
        {"after a text changed", [&] { undo->set_label("Undo Typing"); }},
    };
    for (const auto& change : changes) {
        change.change();
        RunMainLoopFor(50);
        problems.clear();
        Walk(*Bar(), "menu bar", problems);
        for (const std::string& problem : problems)
            ADD_FAILURE() << change.name << ": " << problem;
    }
    gtk_settings_set_long_property(settings, "gtk-menu-images", pictures, "tests");
}

// A key pressed and let go, with the modifier held when one is given.
void Type(KeySym key, KeySym modifier = 0) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    if (modifier != 0)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    if (modifier != 0)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
    XSync(display, False);
    RunMainLoopFor(150);
}

TEST_F(MenuMnemonicTest, AltFThenTheMnemonicOfSaveAsChoosesSaveAs) {
    window->move(0, 0);
    window->resize(900, 600);
    window->show_all();
    window->present();
    RunMainLoopFor(300);
    auto* file = dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget(menus->menuPaths["FILE"]));
    ASSERT_TRUE(file != nullptr && file->get_submenu() != nullptr);
    // The person reads the letter from the menu: the one Save As shows underlined.
    Gtk::MenuItem* saveAs = nullptr;
    for (Gtk::Widget* child : file->get_submenu()->get_children())
        if (auto* item = dynamic_cast<Gtk::MenuItem*>(child);
            item != nullptr &&
            gtk_activatable_get_related_action(GTK_ACTIVATABLE(item->gobj())) == Action("FSas")->gobj())
            saveAs = item;
    ASSERT_NE(saveAs, nullptr);
    auto* label = dynamic_cast<Gtk::Label*>(saveAs->get_child());
    ASSERT_NE(label, nullptr);
    const gunichar key = LXMenuMnemonics::MnemonicOf(label->get_label());
    ASSERT_NE(key, 0u);
    int chosen = 0;
    sigc::connection watch = Action("FSas")->signal_activate().connect([&chosen] { ++chosen; });
    Type(XK_f, XK_Alt_L);
    EXPECT_TRUE(file->get_submenu() != nullptr && file->get_submenu()->get_mapped()) << "Alt+F opens File";
    Type(gdk_unicode_to_keyval(key));
    watch.disconnect();
    EXPECT_EQ(chosen, 1) << "the letter chooses Save As";
    EXPECT_FALSE(file->get_submenu()->get_mapped()) << "the menu closes";
}

} // namespace

namespace {

// A menu's texts show as they are written: an underscore in the resource table's text of a menu or of
// an item is shown, not taken for a mnemonic (only the table's own mnemonic marker makes one), and
// each still gets a mnemonic.
TEST(MenuLabels, AnUnderscoreInAMenuTextIsShownAsWritten) {
    StartGtk();
    // The program's texts first, then the test's own beside them.
    EnsureStringTableLoaded();
    const std::string strings = MakeTestFolder("menu-strings") + "/strings.txt";
    WriteTestFile(strings, "IDSX_TEST_MENU_TITLE \"Fi_le\"\n"
                           "IDSX_TEST_MENU_ITEM \"Import x_y data\"\n"
                           "IDSX_TEST_MENU_TWO \"Two__underscores\"\n");
    ASSERT_TRUE(ReadStringsFromFile(UTF8ToWideString(strings)));
    auto definitions = std::make_unique<GDynamicMenus>();
    std::wistringstream xml(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MenuDefinitions><MenuBar>"
                            L"<MENUPOPUP MenuResourceID=\"FILE\" MenuName=\"IDSX_TEST_MENU_TITLE\">"
                            L"<MENUITEM MenuResourceID=\"ImTx\" MenuName=\"IDSX_TEST_MENU_ITEM\"/>"
                            L"<MENUITEM MenuResourceID=\"ImCV\" MenuName=\"IDSX_TEST_MENU_TWO\"/>"
                            L"</MENUPOPUP></MenuBar></MenuDefinitions>");
    definitions->ReadMenus(xml);
    LXMainWindow window;
    LXMenuManager menus(std::move(definitions));
    auto* bar = dynamic_cast<Gtk::MenuBar*>(menus.GetUIManager()->get_widget("/MenuBar"));
    ASSERT_NE(bar, nullptr);
    std::vector<std::pair<std::string, gunichar>> shown;
    const std::function<void(Gtk::MenuShell&)> walk = [&](Gtk::MenuShell& shell) {
        if (auto* menu = dynamic_cast<Gtk::Menu*>(&shell)) {
            menu->show();
            RunMainLoopFor(20);
            menu->hide();
        }
        for (Gtk::Widget* child : shell.get_children()) {
            auto* item = dynamic_cast<Gtk::MenuItem*>(child);
            auto* label = item != nullptr ? dynamic_cast<Gtk::Label*>(item->get_child()) : nullptr;
            if (label == nullptr || !item->get_visible())
                continue;
            shown.emplace_back(label->get_text(), LXMenuMnemonics::MnemonicOf(label->get_label()));
            if (Gtk::Menu* sub = item->get_submenu())
                walk(*sub);
        }
    };
    walk(*bar);
    const std::vector<std::string> expected = {"Fi_le", "Import x_y data", "Two__underscores"};
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].first, expected[i]);
        EXPECT_NE(shown[i].second, 0u) << expected[i] << " has no mnemonic";
    }
}

} // namespace
