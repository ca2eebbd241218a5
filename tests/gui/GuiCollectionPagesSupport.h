#pragma once
// Running the collection set-up window's mode pages in the GUI tests: the window through its launcher
// name, or one page alone in a tabbed host with the collection logic and its panel, bound as the
// window binds it; each run modally and played by the test; the control helpers and the floating
// menu the insert-symbol buttons pop up.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "Linux/gtk/dialogs/collection/LXCollectionDigitalPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionEWEPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionFullSpectrumPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionSEPage.h"
#include "Linux/gtk/dialogs/collection/LXDataCollectionDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/settings/SColumnHeader.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "dialogs/collection/GDataCollectionDialog.h"

#include <gtest/gtest.h>
#include <gtkmm/menu.h>
#include <gtkmm/notebook.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace collectionpages {

using namespace guidialog;

// Reads the page back, then lets the collection logic check and accept the working copy, as the set-up
// window's OK does.
class HostLogic : public GXPlatformDlg {
public:
    HostLogic(SPlatformDialog* dialog, GDataCollectionDialog& logic, GXPlatformDlg& panel)
        : GXPlatformDlg(dialog), fLogic(logic), fPanel(panel) {}
    bool OnOK() override {
        fPanel.GetControls();
        return fLogic.OnOK();
    }

private:
    GDataCollectionDialog& fLogic;
    GXPlatformDlg& fPanel;
};

// One page of the set-up window in a notebook of its own, bound as the window binds it.
template <class TPage, class TPanel> class PageHost : public LXTabbedDialog {
public:
    explicit PageHost(GCollectionRecord& caller) : fHostLogic(GetHandle(), logic, panel) {
        AddActionButtons(true, true, true);
        page.Build(*this, panel, [this] { ++modeChanges; });
        m_notebook.append_page(page.Area(), page.TabLabel());
        show_all_children();
        SetLogic(&fHostLogic);
        logic.Initialize(GetHandle(), &caller);
        panel.Initialize(GetHandle(), &logic.GetWorkingRecord());
    }
    ~PageHost() override { SetLogic(nullptr); }

    GDataCollectionDialog logic;
    TPanel panel;
    TPage page;
    int modeChanges = 0;

private:
    HostLogic fHostLogic;
};

using EWEHost = PageHost<LXCollectionEWEPage, GDataCollectionEWEPanel>;
using SEHost = PageHost<LXCollectionSEPage, GDataCollectionSEPanel>;
using DigitalHost = PageHost<LXCollectionDigitalPage, GDataCollectionDigitalPanel>;
using FullSpectrumHost = PageHost<LXCollectionFullSpectrumPage, GDataCollectFullSpectrumPanel>;

// Runs the set-up on the record's mode page modally, plays the user once it shows; answers whether
// the run ended with OK accepted.
template <class THost> bool RunHost(GCollectionRecord& record, std::function<void(LXDialog&)> play) {
    WhenShown<THost>([play](THost& dialog) { play(dialog); });
    THost dialog(record);
    return dialog.run() == Gtk::RESPONSE_OK;
}

inline bool RunPageHost(GCollectionRecord& record, std::function<void(LXDialog&)> play) {
    switch (record.m_collectionMode) {
    case GCollectionRecord::kModeEventsWithEntry:
        return RunHost<EWEHost>(record, play);
    case GCollectionRecord::kModeSelectedEvents:
        return RunHost<SEHost>(record, play);
    case GCollectionRecord::kModeDigitalEvents:
        return RunHost<DigitalHost>(record, play);
    case GCollectionRecord::kModeFullSpectrum:
        return RunHost<FullSpectrumHost>(record, play);
    default:
        ADD_FAILURE() << "no page for mode " << record.m_collectionMode;
        return false;
    }
}

// Runs the collection set-up window on the record through its launcher name, as the program opens
// it, and plays the user once it shows; answers the launcher's answer.
inline bool RunCollectionSetUp(GCollectionRecord& record, std::function<void(LXDialog&)> play) {
    WhenShown<LXDataCollectionDlg>([play](LXDataCollectionDlg& dialog) { play(dialog); });
    return AnswerDialog("LXDataCollectionDlg", &record);
}

inline GCollectionRecord RecordInMode(int32_t mode) {
    GCollectionRecord record;
    record.m_collectionMode = mode;
    return record;
}

inline void Type(LXDialog& dialog, int32_t id, const std::string& text) {
    auto* entry = ControlAs<Gtk::Entry>(dialog, id);
    ASSERT_NE(entry, nullptr) << "no entry under " << id;
    entry->set_text(text);
}

inline std::string TextOf(LXDialog& dialog, int32_t id) {
    auto* entry = ControlAs<Gtk::Entry>(dialog, id);
    return entry != nullptr ? std::string(entry->get_text()) : "<no entry>";
}

using guidialog::Sensitive;

inline void ChooseRow(LXDialog& dialog, int32_t id, int row) {
    auto* combo = ControlAs<Gtk::ComboBox>(dialog, id);
    ASSERT_NE(combo, nullptr) << "no combo under " << id;
    combo->set_active(row);
}

// What a refused OK left behind: the message, the dialog still open on its first page and the
// keyboard focus in the control at fault.
struct SRefusal {
    bool stillOpen = false;
    int32_t page = -1;
    bool focused = false;
};

// Presses OK, records the refusal, then cancels.
inline SRefusal PressOKExpectingRefusal(LXDialog& dialog, int32_t faultyControl) {
    SRefusal refusal;
    Click(dialog, LXDialog::kOKButtonID);
    RunMainLoopFor(20);
    refusal.stillOpen = dialog.get_visible();
    if (auto* tabbed = dynamic_cast<LXTabbedDialog*>(&dialog))
        refusal.page = tabbed->GetCurrentPage();
    refusal.focused = dialog.get_focus() == dialog.GetControlWidget(faultyControl);
    dialog.response(Gtk::RESPONSE_CANCEL);
    return refusal;
}

// Lets GTK draw what the test changed, then saves the screen.
inline void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

// The menu item of the action of that name in the menu or its sub-menus, or null.
inline GtkWidget* FindMenuItem(GtkWidget* menu, const std::string& action) {
    for (GList* link = GTK_MENU_SHELL(menu)->children; link != nullptr; link = link->next) {
        auto* child = static_cast<GtkWidget*>(link->data);
        if (GTK_IS_SEPARATOR_MENU_ITEM(child))
            continue;
        GtkAction* related = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child));
        if (related != nullptr && action == gtk_action_get_name(related))
            return child;
        if (GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child)))
            if (GtkWidget* found = FindMenuItem(sub, action))
                return found;
    }
    return nullptr;
}

// The visible pop-up menu GTK shows, or null.
inline GtkWidget* ShownMenu() {
    GtkWidget* shown = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* link = toplevels; link != nullptr; link = link->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(link->data));
        if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(child) &&
            gtk_menu_get_attach_widget(GTK_MENU(child)) == nullptr)
            shown = child;
    }
    g_list_free(toplevels);
    return shown;
}

// The pages over the program's main window, its document and its menus, as the set-up window opens.
class CollectionPagesTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        // The test run's icons folder gets the shipped arrow of the insert-symbol buttons.
        const std::filesystem::path icons = WideToUTF8String(OSGetIconsFolder());
        std::error_code error;
        std::filesystem::create_directories(icons, error);
        std::filesystem::copy_file(SourceDir() + "/Source/Linux/Support/icons/downarrow.png",
                                   icons / "downarrow.png", std::filesystem::copy_options::overwrite_existing,
                                   error);
        OpenPageWindow();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override {
        if (GtkWidget* menu = ShownMenu())
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu));
        RunMainLoopFor(50);
        SetDialogResponder(previous);
        ClosePageWindow();
    }

    DialogResponder previous;
};

} // namespace collectionpages
