// The menus walked through the real shell as a person does, on a document with a graph, a table and a
// meter: every top-level menu opened, every enabled command carried out, each dialog, message and
// file chooser it opens shown and cancelled. The log watch fails the test on any GLib warning or
// critical logged meanwhile.
#include "GuiShellFixture.h"

#include "Linux/gtk/LXShellResponders.h"
#include "core/GFileChooser.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"

#include <gtk/gtk.h>

#include <set>

namespace {

// Commands left out of the walk, and why: they end the program, hand a page to the desktop's browser
// (help), act on connected devices and their windows (none are connected here), or are the Debug
// menu's tests of the failure report and the log file.
const std::set<std::string> kLeftOut = {"Quit", "ExCo", "EDiA", "ESIA", "EHIA",
                                        "xCfg", "DTRC", "OXTe", "DTS1", "ToLg"};

// Cancels each dialog that runs over the main window, as a person who changes their mind; once the
// walk has shown it for a moment.
gboolean CancelRunningDialogs(gpointer mainWindow) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (widget != mainWindow && GTK_IS_DIALOG(widget) && gtk_widget_get_visible(widget) &&
            gtk_window_get_modal(GTK_WINDOW(widget)))
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    }
    g_list_free(windows);
    return TRUE;
}

// Hides every window but the main one (the data browser and other windows that stay open).
void HideOtherWindows(GtkWidget* mainWindow) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next)
        if (GTK_WIDGET(item->data) != mainWindow && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            gtk_widget_hide(GTK_WIDGET(item->data));
    g_list_free(windows);
}

// The shell's own message boxes, file choosers and dialogs for the life of the object.
class StShellWindows {
public:
    StShellWindows()
        : fBoxes(SetMessageBoxResponder(RunMessageBox)), fChoosers(SetFileChooserResponder(RunFileChooser)),
          fDialogs(SetDialogResponder(RunShellDialog)) {}
    ~StShellWindows() {
        SetMessageBoxResponder(fBoxes);
        SetFileChooserResponder(fChoosers);
        SetDialogResponder(fDialogs);
    }
    StShellWindows(const StShellWindows&) = delete;
    StShellWindows& operator=(const StShellWindows&) = delete;

private:
    MessageBoxResponder fBoxes;
    FileChooserResponder fChoosers;
    DialogResponder fDialogs;
};

} // namespace

TEST(MenuWalkLog, EveryEnabledCommandOpensAndCancelsItsWindowsWithoutWarnings) {
    StartGtk();
    DeleteAllPendingMessages();
    // The test machine prints to files only: the network printers' backend needs the system's message
    // bus.
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    auto window = std::make_unique<LXMainWindow>();
    auto menus = std::make_unique<LXMenuManager>(ProgramMenus());
    auto app = std::make_unique<GApplicationBrain>(window.get());
    DeliverAllPendingMessages();
    StShellWindows shellWindows;
    window->show();
    // A new document with its data set, table and graph, and a meter.
    SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
    DeliverAllPendingMessages();
    menus->ActivateHandler("Metr");
    RunMainLoopFor(200);
    GPage* page = app->GetDocument()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->GetGraphIDs().empty());

    GtkWidget* mainWidget = GTK_WIDGET(window->gobj());
    const guint canceller = g_timeout_add(300, &CancelRunningDialogs, mainWidget);
    size_t carriedOut = 0;
    // Each top-level menu opened and closed.
    if (auto* bar = dynamic_cast<Gtk::MenuBar*>(menus->GetUIManager()->get_widget("/MenuBar")))
        for (Gtk::Widget* child : bar->get_children())
            if (auto* item = dynamic_cast<Gtk::MenuItem*>(child)) {
                item->select();
                RunMainLoopFor(60);
                item->deselect();
            }
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const SMenuCommand& command = GetMenuCommand(i);
        const std::string code = WideToUTF8String(command.code);
        if (kLeftOut.count(code) > 0 || command.action == EMenuAction::kHelp ||
            command.action == EMenuAction::kNoHandler || command.action == EMenuAction::kSubMenu ||
            command.action == EMenuAction::kDynamicItem)
            continue;
        menus->UpdateAllMenus();
        Glib::RefPtr<Gtk::Action> action = menus->GetAction(code);
        if (!action || !action->is_sensitive())
            continue;
        SCOPED_TRACE(code);
        menus->ActivateHandler(code);
        DeliverAllPendingMessages();
        RunMainLoopFor(50);
        HideOtherWindows(mainWidget);
        ++carriedOut;
        if (app->GetDocument()->GetCurrentPage() == nullptr)
            SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
    }
    g_source_remove(canceller);
    EXPECT_GT(carriedOut, 100u);
    app.reset();
    menus.reset();
    window.reset();
    DeleteAllPendingMessages();
}
