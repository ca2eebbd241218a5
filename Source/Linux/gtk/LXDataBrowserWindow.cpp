// The data browser's window: its tree, selection and showing.
#include "Linux/gtk/LXDataBrowserWindow.h"

#include "Linux/gtk/LXMenuManager.h"
#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GMenuEnabling.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/accelgroup.h>
#include <gtkmm/box.h>
#include <gtkmm/buttonbox.h>
#include <gtkmm/menu.h>

namespace {
constexpr int kDefaultWidth = 240;
constexpr int kDefaultHeight = 320;
} // namespace

LXDataBrowserWindow::LXDataBrowserWindow() {
    set_title(WideToUTF8String(GetStringByKey(L"IDSX_DATA_BROWSER_TITLE")));
    set_default_size(kDefaultWidth, kDefaultHeight);
    set_resizable(true);
    get_vbox()->pack_start(fTree);
    // A row is ticked while it is selected: the browser's commands act on what it shows.
    fTree.TicksFollowSelection();
    fTree.m_onContextMenu = [this](guint button, guint32 time) { ShowContextMenu(button, time); };
    show_all_children();
    // A tool window without buttons: the empty button row stays out of the way.
    get_action_area()->hide();
    // Its keys are its own (on_key_press_event): the menus' shortcuts would reach the page.
    if (gMenuManager != nullptr && gMenuManager->GetUIManager())
        remove_accel_group(gMenuManager->GetUIManager()->get_accel_group());
}

LXDataBrowserWindow::~LXDataBrowserWindow() = default;

void LXDataBrowserWindow::Rebuild() {
    const std::vector<uint32_t> selected = fTree.GetSelectedIDs();
    std::vector<uint32_t> dataSetIDs;
    const GApplicationBrain* app = GetApplicationBrain();
    if (const GDataWorld* world = app != nullptr ? app->GetDataWorld() : nullptr)
        for (uint32_t id : world->GetChildIDVector())
            if (const GDataSet* set = world->GetDataSetByID(id); set != nullptr && set->m_bShowInDataBrowser)
                dataSetIDs.push_back(id);
    fDataSetIDs = dataSetIDs;
    fTree.SetDatSetIDs(fDataSetIDs);
    fTree.ExpandIDs(fDataSetIDs);
    fTree.SelectIDs(selected);
}

void LXDataBrowserWindow::Refresh(const SDataBrowserSelection& selection) {
    fKept = selection;
    // A refill leaves no row selected; the record's objects are then the selection.
    fTree.SetDatSetIDs(fDataSetIDs);
    fTree.ExpandIDs(fDataSetIDs);
    fTree.SelectIDs(selection.m_objectIDs);
}

SDataBrowserSelection LXDataBrowserWindow::GetSelection() const {
    SDataBrowserSelection selection = fKept;
    selection.m_objectIDs = fTree.GetSelectedIDs();
    return selection;
}

void LXDataBrowserWindow::SelectAll() {
    std::vector<uint32_t> ids;
    const GApplicationBrain* app = GetApplicationBrain();
    const GDataWorld* world = app != nullptr ? app->GetDataWorld() : nullptr;
    for (uint32_t id : fDataSetIDs) {
        ids.push_back(id);
        if (const GDataSet* set = world != nullptr ? world->GetDataSetByID(id) : nullptr)
            for (uint32_t columnID : set->GetColumnIDs(true))
                ids.push_back(columnID);
    }
    fTree.SelectIDs(ids);
}

void LXDataBrowserWindow::ShowContextMenu(guint button, guint32 time) {
    if (gMenuManager == nullptr)
        return;
    if (Gtk::Menu* menu = gMenuManager->RMBMenuByName(GetStringByKey(L"IDSX_RMB_DATA_BROWSER")))
        menu->popup(button, time);
}

bool LXDataBrowserWindow::IsShown() const {
    return get_visible();
}

void LXDataBrowserWindow::ShowView() {
    present();
}

void LXDataBrowserWindow::HideView() {
    hide();
}

void LXDataBrowserWindow::SetViewRect(const GIntRect& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return;
    const GIntRect placed = PlaceWithinScreen(rect);
    // Asked for at once; the configure events that follow keep it up to date.
    m_windowRect = GRect(placed.left, placed.top, placed.right, placed.bottom);
}

bool LXDataBrowserWindow::on_delete_event(GdkEventAny* /*event*/) {
    // The browser remembers that the user closed it, so that opening a document does not bring it
    // back.
    if (GDataBrowser* browser = GetDataBrowser(GetApplicationBrain()))
        browser->CloseByUser();
    else
        hide();
    return true;
}

bool LXDataBrowserWindow::on_key_press_event(GdkEventKey* event) {
    const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
    if (event->keyval == GDK_Escape && modifiers == 0) {
        on_delete_event(nullptr);
        return true;
    }
    // Undo and redo are the document's, as the Edit menu's keys give them in the main window.
    const guint lower = gdk_keyval_to_lower(event->keyval);
    const bool undo = modifiers == GDK_CONTROL_MASK && lower == GDK_z;
    const bool redo = (modifiers == GDK_CONTROL_MASK && lower == GDK_y) ||
                      (modifiers == (GDK_CONTROL_MASK | GDK_SHIFT_MASK) && lower == GDK_z);
    if (undo || redo) {
        const wchar_t* const code = undo ? L"Undo" : L"Redo";
        if (!GProgressMonitor::IsAnyMonitorShown() && IsMenuItemEnabled(code))
            SendMessageToID(kTypeAppBrain,
                            undo ? GApplicationBrain::kMsgAppUndo : GApplicationBrain::kMsgAppRedo, nullptr);
        return true;
    }
    int32_t command = 0;
    if (modifiers == GDK_CONTROL_MASK) {
        switch (gdk_keyval_to_lower(event->keyval)) {
        case GDK_x:
            command = GDataBrowser::kMsgCut;
            break;
        case GDK_c:
            command = GDataBrowser::kMsgCopy;
            break;
        case GDK_v:
            command = GDataBrowser::kMsgPaste;
            break;
        case GDK_a:
            command = GDataBrowser::kMsgSelectAll;
            break;
        default:
            break;
        }
    } else if (modifiers == 0 && (event->keyval == GDK_Delete || event->keyval == GDK_KP_Delete ||
                                  event->keyval == GDK_BackSpace)) {
        command = GDataBrowser::kMsgDelete;
    }
    if (command == 0)
        return LXUtilityWindow::on_key_press_event(event);
    // Nothing changes what long work reads; a command the browser does not offer now (nothing
    // selected) does nothing.
    GDataBrowser* browser = GetDataBrowser(GetApplicationBrain());
    if (browser != nullptr && !GProgressMonitor::IsAnyMonitorShown() && browser->IsEnabledForMessage(command))
        browser->Message(command, nullptr);
    return true;
}

void InstallDataBrowserWindow() {
    SetDataBrowserViewMaker([] { return std::make_unique<LXDataBrowserWindow>(); });
}
