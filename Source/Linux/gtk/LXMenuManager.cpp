// The menu manager's construction: actions, UI text, icons, the bars in the main window, the
// go-to-page button, the generated entries, the axis column menu, quitting and the close button.
#include "Linux/gtk/LXMenuManager.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuBarFit.h"
#include "Linux/gtk/LXMenuMnemonics.h"
#include "Linux/gtk/LXProgressWindowHost.h"
#include "Linux/gtk/LXStopWorkQuestion.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "Linux/gtk/dialogs/LXProgressDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gdkmm/pixbuf.h>
#include <glibmm/fileutils.h>
#include <glibmm/main.h>
#include <gtkmm/iconfactory.h>
#include <gtkmm/iconset.h>
#include <gtkmm/main.h>
#include <gtkmm/menu.h>
#include <gtkmm/menubar.h>
#include <gtkmm/toggleaction.h>
#include <gtkmm/toolbar.h>

#include <cstdio>
#include <memory>

LXMenuManager* gMenuManager = nullptr;

namespace {
constexpr int kGoToPagePosition = 5;

void PrintDiagnostic(const std::wstring& text) {
    std::printf("%s\n", WideToUTF8String(text).c_str());
}
} // namespace

namespace {
// The menu definitions of the runtime support folder's Menus.xml; a file that cannot be read has been
// reported by the reader and leaves them empty.
std::unique_ptr<GDynamicMenus> ReadMenuDefinitions() {
    auto definitions = std::make_unique<GDynamicMenus>();
    definitions->ReadMenusFile();
    return definitions;
}
} // namespace

LXMenuManager::LXMenuManager() : LXMenuManager(ReadMenuDefinitions()) {}

LXMenuManager::LXMenuManager(std::unique_ptr<GDynamicMenus> menus)
    : menuDefinitions(std::move(menus)), fDispatcher(std::make_unique<GMenuDispatcher>()) {
    Initialize();
    gMenuManager = this;
}

LXMenuManager::~LXMenuManager() {
    menuDefinitions.reset();
    goToPageButton.reset();
    topMenuNames.clear();
    placeholderPaths.clear();
    menuPaths.clear();
    customIconCommands.clear();
    uiManager.reset();
    fGeneratedGroup.reset();
    actionGroup.reset();
    if (gMenuManager == this)
        gMenuManager = nullptr;
}

void LXMenuManager::Initialize() {
    actionGroup = Gtk::ActionGroup::create("MainActionGroup");

    fBuilder = std::make_unique<GMenuUIBuilder>(*menuDefinitions);
    fBuilder->SetShowsDebugMenu(
        GMenuUIBuilder::IsDebugMenuAsked(g_getenv(GMenuUIBuilder::kDebugMenuVariable)));
    fBuilder->Build();
    for (const std::wstring& problem : fBuilder->GetProblems())
        PrintDiagnostic(problem);
    menuPaths = fBuilder->GetMenuPaths();
    placeholderPaths = fBuilder->GetPlaceholderPaths();
    topMenuNames = fBuilder->GetTopMenuNames();

    RegisterIcons();
    CreateActions();

    uiManager = Gtk::UIManager::create();
    uiManager->insert_action_group(actionGroup, 0);
    fGeneratedGroup = Gtk::ActionGroup::create("GeneratedActionGroup");
    uiManager->insert_action_group(fGeneratedGroup, 0); // ahead of the main group
    uiManager->signal_actions_changed().connect([this] { fWideCodes.clear(); });
    try {
        uiManager->add_ui_from_string(fBuilder->GetUIText());
    } catch (const Glib::Error& error) {
        PrintDiagnostic(L"The menus could not be built: " + UTF8ToWideString(error.what()));
    }
    PackBars();
    RefreshExperimentMenuOnOpening();
    // After the Experiment menu's own refresh: a menu's mnemonics follow what it shows.
    if (auto* bar = dynamic_cast<Gtk::MenuShell*>(uiManager->get_widget("/MenuBar")))
        LXMenuMnemonics::Follow(*bar);

    goToPageButton = std::make_unique<Gtk::MenuToolButton>();
    if (auto* pages = dynamic_cast<Gtk::Menu*>(uiManager->get_widget("/PagesPopup")))
        goToPageButton->set_menu(*pages);
    goToPageButton->signal_show_menu().connect(sigc::mem_fun(*this, &LXMenuManager::UpdatePagesPopup));
    goToPageButton->set_arrow_tooltip_text(GetNarrowStringByKey(L"IDSX_GO_TO_PAGE_TOOLTIP"));
    if (Glib::RefPtr<Gtk::Action> previous = GetAction("PrPg")) {
        previous->connect_proxy(*goToPageButton);
        if (auto* toolBar = dynamic_cast<Gtk::Toolbar*>(uiManager->get_widget("/ToolBar"))) {
            const int items = toolBar->get_n_items();
            toolBar->insert(*goToPageButton, items < kGoToPagePosition ? items : kGoToPagePosition);
            goToPageButton->show();
        }
    }

    AddGeneratedEntries(fBuilder->GetTextSizeEntries());
    AddGeneratedEntries(fBuilder->GetSymbolEntries());

    if (GetNarrowStringByKey(L"IDSX_LINUX_TOOLBAR_SETNONHOMOGENEOUS") == "yes")
        SetToolItemsNonHomogeneous();
    if (LXMainWindow* window = LXMainWindow::Get())
        window->signal_delete_event().connect(sigc::ptr_fun(&OnMainWindowDelete));
}

std::string LXMenuManager::GetIconFileName(const std::wstring& name) {
    return WideToUTF8String(OSGetIconsFolder() + name + L".png");
}

bool LXMenuManager::HasCustomIcon(const std::string& code) const {
    const std::wstring wide = UTF8ToWideString(code);
    for (const std::wstring& command : customIconCommands)
        if (command == wide)
            return true;
    return false;
}

void LXMenuManager::RegisterIcons() {
    Glib::RefPtr<Gtk::IconFactory> factory = Gtk::IconFactory::create();
    auto add = [&factory](const std::string& file, const std::string& stockID) {
        if (!Glib::file_test(file, Glib::FILE_TEST_IS_REGULAR)) {
            PrintDiagnostic(L"Missing tool-bar icon " + UTF8ToWideString(file));
            return false;
        }
        try {
            factory->add(Gtk::StockID(stockID), Gtk::IconSet(Gdk::Pixbuf::create_from_file(file)));
        } catch (const Glib::Error& error) {
            PrintDiagnostic(L"Unreadable tool-bar icon " + UTF8ToWideString(file));
            return false;
        }
        return true;
    };
    for (const SToolBarIcon& icon : fBuilder->GetToolBarIcons()) {
        add(GetIconFileName(icon.iconName), icon.code);
        customIconCommands.push_back(UTF8ToWideString(icon.code));
    }
    add(GetIconFileName(L"toolbar_stopcollect"), "C2ll");
    factory->add_default();
}

void LXMenuManager::CreateActions() {
    for (const SMenuAction& entry : fBuilder->GetActions()) {
        // The menu file's texts come from the resource table; a stock entry without one keeps the
        // stock's text.
        const std::string label = entry.label.empty() ? entry.label : ResourceMenuLabel(entry.label);
        Glib::RefPtr<Gtk::Action> action;
        if (entry.kind == SMenuAction::EKind::kToggle)
            action = Gtk::ToggleAction::create(entry.name, label, entry.tooltip, false);
        else if (!entry.stockID.empty())
            action = Gtk::Action::create(entry.name, Gtk::StockID(entry.stockID), label, entry.tooltip);
        else
            action = Gtk::Action::create(entry.name, label, entry.tooltip);
        if (entry.subMenu)
            action->property_hide_if_empty() = false;

        sigc::slot<void> handler;
        switch (entry.handler) {
        case SMenuAction::EHandler::kActivate:
            handler = sigc::bind(sigc::mem_fun(*this, &LXMenuManager::ActivateHandler), entry.name);
            break;
        case SMenuAction::EHandler::kUpdateMenu:
            handler = sigc::bind(sigc::mem_fun(*this, &LXMenuManager::UpdateMenu), entry.name);
            break;
        case SMenuAction::EHandler::kTextSize:
            handler = sigc::bind(sigc::mem_fun(*this, &LXMenuManager::OnTextSizeToggled), entry.value);
            break;
        case SMenuAction::EHandler::kSymbol:
            handler = sigc::bind(sigc::mem_fun(*this, &LXMenuManager::OnSymbolChosen), entry.symbol);
            break;
        case SMenuAction::EHandler::kNone:
            break;
        }
        guint key = 0;
        GdkModifierType modifiers = GdkModifierType(0);
        if (!entry.accelerator.empty())
            gtk_accelerator_parse(entry.accelerator.c_str(), &key, &modifiers);
        if (key != 0)
            actionGroup->add(action, Gtk::AccelKey(key, Gdk::ModifierType(modifiers)), handler);
        else if (entry.handler != SMenuAction::EHandler::kNone)
            actionGroup->add(action, handler);
        else
            actionGroup->add(action);
    }
}

void LXMenuManager::PackBars() {
    LXMainWindow* window = LXMainWindow::Get();
    if (window == nullptr)
        return;
    window->add_accel_group(uiManager->get_accel_group());
    if (Gtk::Widget* menuBar = uiManager->get_widget("/MenuBar")) {
        window->PackIntoMainBox(*menuBar, Gtk::PACK_SHRINK);
        if (auto* bar = dynamic_cast<Gtk::MenuBar*>(menuBar))
            LXMenuBarFit::Follow(*bar);
    }
    if (auto* toolBar = dynamic_cast<Gtk::Toolbar*>(uiManager->get_widget("/ToolBar"))) {
        toolBar->set_toolbar_style(Gtk::TOOLBAR_ICONS);
        window->PackIntoMainBox(*toolBar, Gtk::PACK_SHRINK);
    }
}

void LXMenuManager::AddGeneratedEntries(const std::vector<SMenuMergeEntry>& entries) {
    if (entries.empty())
        return;
    const Gtk::UIManager::ui_merge_id merge = uiManager->new_merge_id();
    for (const SMenuMergeEntry& entry : entries)
        uiManager->add_ui(merge, entry.path, entry.name, entry.name,
                          entry.menu ? Gtk::UI_MANAGER_MENU : Gtk::UI_MANAGER_MENUITEM, false);
}

Glib::RefPtr<Gtk::Action> LXMenuManager::GetAction(const std::string& name) const {
    if (!actionGroup)
        return Glib::RefPtr<Gtk::Action>();
    return actionGroup->get_action(name);
}

void LXMenuManager::AddAcceleratorsToWindow(Gtk::Window& window) {
    if (uiManager)
        window.add_accel_group(uiManager->get_accel_group());
}

void LXMenuManager::SetToolItemsNonHomogeneous() {
    auto* toolBar = dynamic_cast<Gtk::Toolbar*>(uiManager->get_widget("/ToolBar"));
    if (toolBar == nullptr)
        return;
    for (int i = 0; i < toolBar->get_n_items(); ++i)
        if (Gtk::ToolItem* item = toolBar->get_nth_item(i))
            item->set_homogeneous(false);
}

bool QuitApplication() {
    DeliverAllPendingMessages();
    GApplicationBrain* app = GetApplicationBrain();
    if (app != nullptr)
        SendAppMessage(GApplicationBrain::kMsgAppEndInPlaceEdits, nullptr);
    if (app == nullptr || app->GetDocument() == nullptr) {
        if (Gtk::Main::level() > 0)
            Gtk::Main::quit();
        return true;
    }
    // The collection and save questions; a failed save keeps the program running.
    if (!app->GetDocument()->OkToClose())
        return false;
    SendAppMessage(GApplicationBrain::kMsgAppQuit, nullptr);
    return true;
}

namespace {

// The program's modal window shown over the others, the progress windows aside; null when none is.
LXDialog* ShownModalDialog() {
    LXDialog* shown = nullptr;
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (auto* dialog = dynamic_cast<LXDialog*>(window); dialog != nullptr &&
                                                            dynamic_cast<LXProgressDlg*>(window) == nullptr &&
                                                            dialog->get_visible() && dialog->get_modal())
            shown = dialog;
    return shown;
}

} // namespace

namespace {

// Quits once the work asked about ended. The windows the command opened that stay open after its
// work (a curve fit's, after Try Fit) close as their Cancel closes them, taking a trial along, and
// then the quit asks what a quit asks of the document as it was. A window that refuses its Cancel
// keeps the program running.
void QuitOnceWorkEnded(const LXStopWorkQuestion::SWorkAsked& asked) {
    struct SClosing {
        LXDialog* cancelled = nullptr; // the window last told to cancel, closing
        int waits = 0;
    };
    // Only the windows open as the quit goes on are closed for it: a window opened later (a command
    // given after the quit was refused at "Save changes?") belongs to the person, not to this quit.
    static int quits = 0;
    const std::string openWhenAsked = "dp-open-when-quit-" + std::to_string(++quits);
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (dynamic_cast<LXDialog*>(window) != nullptr && window->get_visible())
            g_object_set_data(G_OBJECT(window->gobj()), openWhenAsked.c_str(), window);
    auto closing = std::make_shared<SClosing>();
    const auto tick = [closing, asked, openWhenAsked] {
        if (asked.GoesOn())
            return true;
        if (LXDialog* open = ShownModalDialog()) {
            if (!g_object_get_data(G_OBJECT(open->gobj()), openWhenAsked.c_str())) {
                GTRACE(L"Quit given up: a window opened since it was asked");
                return false;
            }
            if (++closing->waits > 100) {
                GTRACE(L"Quit given up: a window stays open after its Cancel");
                return false;
            }
            if (open != closing->cancelled) {
                closing->cancelled = open;
                open->OnCancelButton();
            }
            return true;
        }
        if (IsMenuItemEnabled(L"Quit"))
            QuitApplication();
        return false;
    };
    Glib::signal_timeout().connect(tick, 50);
}

// Stops the work shown (the runs and any progress window that offers Cancel, a save's among them)
// and quits once it ended.
void StopWorkAndQuit(const LXStopWorkQuestion::SWorkAsked& asked) {
    // The command asked about stops whole: its runs still to come stop before they start.
    if (GLongWork::IsCommandUnderWay(asked.command))
        GLongWork::CancelCommandUnderWay();
    GLongWork::CancelAll();
    LXProgressWindowHost::CancelShownWindows();
    QuitOnceWorkEnded(asked);
}

} // namespace

bool AskToStopLongWorkAndQuit() {
    // Work that shows a progress window without a run (a save, an open) counts too.
    if (!GLongWork::IsRunning() && !GProgressMonitor::IsAnyMonitorShown())
        return false;
    // The work may end before the question is answered (a Quit pressed as it ends): the quit then
    // goes on as after a Yes, through the windows the command left open.
    LXStopWorkQuestion::Ask(StopWorkAndQuit, QuitOnceWorkEnded);
    return true;
}

bool OnMainWindowDelete(GdkEventAny*) {
    if (AskToStopLongWorkAndQuit())
        return true;
    // A long operation shown by a progress monitor works on the document: the window stays.
    if (GProgressMonitor::IsAnyMonitorShown())
        return true;
    if (!IsMenuItemEnabled(L"Quit"))
        return true;
    return !QuitApplication();
}
