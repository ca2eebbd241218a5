// The law of the dialogs' mnemonics: in every dialog the build-all rows make (GuiShippedDialogs.h),
// under the languages the desktop may have (the button row's stock texts follow it), no two controls
// that show together answer one Alt+letter, on each page of a notebook in turn.
#include "GuiDialogSupport.h"
#include "GuiShippedDialogs.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "TestSupport.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/notebook.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

// The desktops the law runs under: English, and German, whose Cancel is "Abbrechen".
const char* const kDesktops[] = {"C", "de_DE.UTF-8"};

class DialogMnemonicLaw : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override {
        DialogInspector() = nullptr;
        SetDialogResponder(previous);
    }

    // The law on the dialog as it shows: each page of its notebooks in turn.
    void Check(LXDialog& dialog, const std::string& row) {
        CheckEachPage(dialog, [&](const std::string& page) { CheckShown(dialog, row + page); });
        ++checked;
    }

    // GTK's own reading of each shown label's mnemonic: two shown labels with one key clash.
    void CheckShown(Gtk::Window& dialog, const std::string& where) {
        std::map<guint, std::vector<std::string>> byKey;
        Keys(dialog, byKey);
        for (const auto& [key, texts] : byKey)
            if (texts.size() > 1) {
                std::string list;
                for (const std::string& text : texts)
                    list += " \"" + text + "\"";
                faults.push_back(where + ": Alt+" + gdk_keyval_name(key) + " is shared by" + list);
            }
    }

    static void Keys(Gtk::Widget& widget, std::map<guint, std::vector<std::string>>& byKey) {
        if (!widget.is_drawable())
            return;
        if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) {
            const guint key = label->get_mnemonic_keyval();
            if (key != GDK_VoidSymbol)
                byKey[gdk_keyval_to_lower(key)].push_back(label->get_label());
        }
        if (auto* notebook = dynamic_cast<Gtk::Notebook*>(&widget))
            for (Gtk::Widget* page : notebook->get_children())
                if (Gtk::Widget* tab = notebook->get_tab_label(*page))
                    Keys(*tab, byKey);
        if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
            for (Gtk::Widget* child : container->get_children())
                Keys(*child, byKey);
    }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
    std::vector<std::string> faults;
    size_t checked = 0;
};

TEST_P(DialogMnemonicLaw, NoTwoControlsShownTogetherShareAMnemonic) {
    const StDesktopLocale desktop(GetParam());
    ASSERT_TRUE(desktop.Present());
    BuildEachShippedDialog([this](LXDialog& dialog, const std::string& row) { Check(dialog, row); });
    EXPECT_GT(checked, 100u) << "the build-all rows showed their dialogs";
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Desktops, DialogMnemonicLaw, testing::ValuesIn(kDesktops),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "C" ? "English" : "German";
                         });

} // namespace
