// The walk's steps on the page and in the data browser, its openings, and the documents it builds.
#include "GuiWalker.h"

#include "GuiShellFixture.h"

#include "Linux/gtk/LXMouseHandler.h"
#include "Linux/gtk/LXPage.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/table/GUITable.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <regex>

namespace {

// Calls the view's event handler directly, without the window system, so x and y have to be in the
// view's own pixels. The view must be realized, since its GDK window is read here.
void SendButton(LXPage* view, GdkEventType type, double x, double y, guint button) {
    GdkEventButton event{};
    event.type = type;
    // The window is borrowed without a reference. That is enough because the event lives on the
    // stack and is not given to gdk_event_free, unlike the one in SendKey.
    event.window = view->get_window()->gobj();
    event.x = x;
    event.y = y;
    event.button = button;
    event.time = GDK_CURRENT_TIME;
    // GDK reports the state as it was just before the event, so a release still shows its button
    // down and a press shows none. Any button other than 1 is released with the mask of button 3.
    event.state = type == GDK_BUTTON_RELEASE ? (button == 1 ? GDK_BUTTON1_MASK : GDK_BUTTON3_MASK) : 0;
    view->event(reinterpret_cast<GdkEvent*>(&event));
}

// The state says that button 1 is down, so this belongs between a press and a release of button 1,
// as in Drag.
void SendMotion(LXPage* view, double x, double y) {
    GdkEventMotion event{};
    event.type = GDK_MOTION_NOTIFY;
    event.window = view->get_window()->gobj();
    event.x = x;
    event.y = y;
    event.state = GDK_BUTTON1_MASK;
    event.time = GDK_CURRENT_TIME;
    view->event(reinterpret_cast<GdkEvent*>(&event));
}

// A key pressed and released in the window: it goes where the window's focus is, as a keyboard's does.
void SendKey(GtkWidget* window, guint keyval) {
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // A keyval that the current layout has on no key is still sent, but with no hardware keycode,
    // group or shift state.
    const bool found =
        gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &count) && count > 0;
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        // gdk_event_free drops a reference to the event's window, so one is taken here. Without it
        // each key would cost the window a reference it still needs.
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
        event->key.keyval = keyval;
        event->key.time = GDK_CURRENT_TIME;
        event->key.send_event = TRUE;
        if (found) {
            event->key.hardware_keycode = guint16(keys[0].keycode);
            event->key.group = guint8(keys[0].group);
            // Level 1 is the shifted level of a key. On a US layout ':' is found there, and the
            // event then carries Shift as it would from a keyboard.
            if (keys[0].level == 1)
                event->key.state = GDK_SHIFT_MASK;
        }
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    // The entries array belongs to the caller. When the lookup found nothing the pointer is still
    // null, which g_free accepts.
    g_free(keys);
}

// The entries of a shown menu that can be chosen, those of its sub-menus included.
void ChoosableItems(GtkWidget* menu, std::vector<std::pair<GtkWidget*, GtkWidget*>>& items) {
    // This is the menu's own child list, not a copy as gtk_container_get_children would give, so
    // it must not be freed here.
    for (GList* link = GTK_MENU_SHELL(menu)->children; link != nullptr; link = link->next) {
        auto* child = static_cast<GtkWidget*>(link->data);
        // An insensitive or hidden entry is passed over together with its whole sub-menu, since a
        // person could not open that either.
        if (GTK_IS_SEPARATOR_MENU_ITEM(child) || !gtk_widget_get_visible(child) ||
            !gtk_widget_is_sensitive(child))
            continue;
        // An entry that opens a sub-menu is no choice itself; its leaves are collected instead.
        // Each leaf is paired with the menu that directly holds it, because activating it later
        // needs that menu and not the outermost one.
        if (GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child)))
            ChoosableItems(sub, items);
        else
            items.emplace_back(menu, child);
    }
}

// Builds the name a step is logged with: the action's name, then the label in quotes. An action
// "ECpy" labelled Copy gives "ECpy 'Copy'"; an item with neither gives an empty text.
std::string ItemText(GtkWidget* item) {
    std::string text;
    if (GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(item)))
        text = gtk_action_get_name(action);
    if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(item)); label != nullptr && GTK_IS_LABEL(label))
        text += std::string(text.empty() ? "" : " ") + "'" + gtk_label_get_text(GTK_LABEL(label)) + "'";
    return text;
}

gboolean AddPath(GtkTreeModel*, GtkTreePath* path, GtkTreeIter*, gpointer data) {
    static_cast<std::vector<std::string>*>(data)->push_back(gtk_tree_path_to_string(path));
    // FALSE lets gtk_tree_model_foreach go on to the next row; TRUE would end the walk over the
    // model after the first path.
    return FALSE;
}

void FindTreeViews(GtkWidget* widget, std::vector<GtkWidget*>& found) {
    // Mapped is stricter than visible: a tree on a notebook page that is not in front is left out.
    // The search does not go below a tree view that it has found.
    if (GTK_IS_TREE_VIEW(widget) && gtk_widget_get_mapped(widget))
        found.push_back(widget);
    else if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr; child = child->next)
            FindTreeViews(GTK_WIDGET(child->data), found);
        // The list is a fresh copy and is freed, while the widgets in it stay owned by their
        // container.
        g_list_free(children);
    }
}

void Dispatch(const wchar_t* code) {
    // The messages the command posted are delivered before returning, so the next line of a caller
    // sees their effects.
    GMenuDispatcher().Dispatch(code);
    DeliverAllPendingMessages();
}

// The view holds a press back for a double click; on a loaded machine the wait may outlast the
// step's settling time, and the next press would make a double click of it: the click is let go first.
bool LetClickGo(LXPage& view) {
    // The result tells whether a press was pending on entry, so that callers settle once more just
    // in that case. The wait below is bounded at 200 turns of 10 ms, about two seconds.
    if (!view.GetMouseHandler().IsPressPending())
        return false;
    for (int turn = 0; turn < 200 && view.GetMouseHandler().IsPressPending(); ++turn)
        RunMainLoopFor(10);
    return true;
}

} // namespace

// A point of the page in the view's pixels: inside one of its objects mostly, anywhere else at times.
static bool ChoosePoint(GuiWalker& walker, GPage& page, LXPage& view, double& x, double& y,
                        std::string& what) {
    // Pixels per page unit, taken from the widths and used for both axes. Written as a negated
    // comparison, the test below also turns away NaN, which 0/0 would give.
    const double scale = view.GetBounds().GetWidth() / page.GetPageBounds().GetWidth();
    if (!(scale > 0.0))
        return false;
    const std::vector<GUIObject*> objects = page.GetUIObjectList();
    GRect area = page.GetPageBounds();
    what = "the page";
    // One value in four keeps the whole page as the area. A page without objects skips this draw
    // altogether, so the numbers a step uses up depend on what the page holds.
    if (!objects.empty() && walker.Draw(4) != 0) {
        GUIObject* object = objects[walker.Draw(uint32_t(objects.size()))];
        area = object->GetXBounds();
        what = WideToUTF8String(GetStdTypeName(object->GetType()));
    }
    // Draws 0 to 100 reach from one edge to the other, both included. With left 100, right 300, a
    // draw of 25 and a scale of 2, x is (100 + 200 * 0.25) * 2 = 300.
    x = (area.left + (area.right - area.left) * walker.Draw(101) / 100.0) * scale;
    y = (area.top + (area.bottom - area.top) * walker.Draw(101) / 100.0) * scale;
    // An object may reach past the page, so the point is brought back into the view. A view 800
    // pixels wide allows x up to 799, its last pixel.
    x = std::clamp(x, 0.0, view.GetBounds().GetWidth() - 1.0);
    y = std::clamp(y, 0.0, view.GetBounds().GetHeight() - 1.0);
    return true;
}

void GuiWalker::ContextMenu() {
    LXPage* view = View();
    double x = 0.0, y = 0.0;
    std::string what;
    // The view is tested first, and the page is dereferenced only when there is one. This relies
    // on a document with a shown view having a current page.
    if (view == nullptr || !ChoosePoint(*this, *Document()->GetCurrentPage(), *view, x, y, what)) {
        Did("right click: no page shown");
        return;
    }
    // Logged before the events are sent, so the step's text already names the click if handling it
    // does not return.
    Did("right click on " + what + " at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    SendButton(view, GDK_BUTTON_PRESS, x, y, 3);
    SendButton(view, GDK_BUTTON_RELEASE, x, y, 3);
    Settle(300); // the press is held back for a double click
    // A menu that pops up takes the GTK grab, which is how it is found here without knowing which
    // object opened it.
    GtkWidget* menu = gtk_grab_get_current();
    if (menu == nullptr || !GTK_IS_MENU(menu) || !gtk_widget_get_visible(menu)) {
        Note("no menu");
        return;
    }
    Selected();
    std::vector<std::pair<GtkWidget*, GtkWidget*>> items;
    ChoosableItems(menu, items);
    if (items.empty()) {
        Note("nothing to choose");
        // Left open, the menu would keep the grab and take the input of the following steps.
        gtk_menu_popdown(GTK_MENU(menu));
        return;
    }
    const auto [shell, item] = items[Draw(uint32_t(items.size()))];
    Note("chose " + ItemText(item));
    gtk_menu_shell_activate_item(GTK_MENU_SHELL(shell), item, TRUE);
    // The grab is read again because the chosen entry's handler has run meanwhile and another
    // widget may hold it. Only a menu is closed here; a window that has the grab is left alone.
    if (GtkWidget* still = gtk_grab_get_current(); still != nullptr && GTK_IS_MENU(still))
        gtk_menu_popdown(GTK_MENU(still));
}

void GuiWalker::Drag() {
    LXPage* view = View();
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    std::string from, to;
    GPage* page = Document()->GetCurrentPage();
    // Both points are drawn before the gesture is, so a click also uses up the numbers of a second
    // point it has no use for.
    if (view == nullptr || !ChoosePoint(*this, *page, *view, x0, y0, from) ||
        !ChoosePoint(*this, *page, *view, x1, y1, to)) {
        Did("drag: no page shown");
        return;
    }
    // A click, a double click, or a drag to the second point.
    const uint32_t gesture = Draw(4);
    // Of the four values 0 is a click, 1 a double click, and 2 and 3 are both drags.
    if (gesture == 0) {
        Did("click on " + from + " at " + std::to_string(int(x0)) + "," + std::to_string(int(y0)));
        SendButton(view, GDK_BUTTON_PRESS, x0, y0, 1);
        Selected();
        SendButton(view, GDK_BUTTON_RELEASE, x0, y0, 1);
    } else if (gesture == 1) {
        Did("double click on " + from + " at " + std::to_string(int(x0)) + "," + std::to_string(int(y0)));
        // Clicked once first, as a person does to pick the object, then twice.
        SendButton(view, GDK_BUTTON_PRESS, x0, y0, 1);
        SendButton(view, GDK_BUTTON_RELEASE, x0, y0, 1);
        // Waits out the click delay with 30 ms to spare, so that the first click stands alone and
        // is not paired with the next press.
        Settle(int(LXMouseHandler::kClickDelayMS) + 30);
        if (LetClickGo(*view))
            Settle();
        Selected();
        // No main loop runs between these two clicks, so the view's click delay cannot run out
        // between them. They are sent as plain presses; making a double click of them is left to
        // the view.
        for (int click = 0; click < 2; ++click) {
            SendButton(view, GDK_BUTTON_PRESS, x0, y0, 1);
            SendButton(view, GDK_BUTTON_RELEASE, x0, y0, 1);
        }
    } else {
        Did("drag from " + from + " at " + std::to_string(int(x0)) + "," + std::to_string(int(y0)) + " to " +
            std::to_string(int(x1)) + "," + std::to_string(int(y1)));
        SendButton(view, GDK_BUTTON_PRESS, x0, y0, 1);
        RunMainLoopFor(int(LXMouseHandler::kClickDelayMS) + 30); // held, as a hand holds it
        Selected();
        // The pointer passes the midpoint first, so the view sees movement on the way and not just
        // a jump to the end. From 10,20 to 50,80 that is 30,50.
        SendMotion(view, (x0 + x1) / 2, (y0 + y1) / 2);
        RunMainLoopFor(20);
        SendMotion(view, x1, y1);
        SendButton(view, GDK_BUTTON_RELEASE, x1, y1, 1);
    }
    Settle(280);
}

void GuiWalker::TypeCell() {
    LXPage* view = View();
    GPage* page = Document()->GetCurrentPage();
    std::vector<GUITable*> tables;
    if (page != nullptr)
        for (GUIObject* object : page->GetUIObjectList())
            if (auto* table = dynamic_cast<GUITable*>(object))
                tables.push_back(table);
    // A missing page leaves the list empty, so this test also guards the uses of the page below.
    if (view == nullptr || tables.empty()) {
        Did("type: no table");
        return;
    }
    GUITable* table = tables[Draw(uint32_t(tables.size()))];
    const double scale = view->GetBounds().GetWidth() / page->GetPageBounds().GetWidth();
    const GRect bounds = table->GetXBounds();
    const double x = std::clamp((bounds.left + (bounds.right - bounds.left) * Draw(101) / 100.0) * scale, 0.0,
                                view->GetBounds().GetWidth() - 1.0);
    const double y = std::clamp((bounds.top + (bounds.bottom - bounds.top) * Draw(101) / 100.0) * scale, 0.0,
                                view->GetBounds().GetHeight() - 1.0);
    const std::string at = std::to_string(int(x)) + "," + std::to_string(int(y));
    SendButton(view, GDK_BUTTON_PRESS, x, y, 1);
    SendButton(view, GDK_BUTTON_RELEASE, x, y, 1);
    Settle(int(LXMouseHandler::kClickDelayMS) + 30);
    if (LetClickGo(*view))
        Settle();
    Selected();
    // Mostly typed; at times what the clipboard holds pasted, or the cell copied first.
    const uint32_t how = Draw(8);
    // Values 0 and 1 paste and copy; the other six of the eight go on to typing.
    if (how == 0) {
        Did("paste into the table at " + at);
        if (!Give("EPst"))
            Note("Paste is disabled");
        return;
    }
    if (how == 1) {
        Did("copy from the table at " + at);
        if (!Give("ECpy"))
            Note("Copy is disabled");
        return;
    }
    // Mixes plain numbers with texts that strain the parsing: "." and "-" are unfinished numbers,
    // "1e400" is beyond the range of a double, and "3,5" has a comma. The draw takes its count
    // from the array, so a new text is picked up by itself.
    static const char* const kTexts[] = {"7", "-2.5", "1e3",   "0", "abc", "12:30",
                                         ".", "-",    "1e400", "",  "3,5"};
    const std::string text = kTexts[Draw(sizeof(kTexts) / sizeof(kTexts[0]))];
    static const guint kEnds[] = {GDK_KEY_Return, GDK_KEY_Tab, GDK_KEY_Escape, GDK_KEY_Down, GDK_KEY_Up};
    static const char* const kEndNames[] = {"Enter", "Tab", "Escape", "Down", "Up"};
    // The 5 is the length of both arrays above, whose entries pair up by position. A new ending
    // key has to be added to both and counted here.
    const uint32_t end = Draw(5);
    Did("type '" + text + "' " + kEndNames[end] + " into the table at " + at);
    GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view->gobj()));
    // Each byte is turned into one key, so the texts must stay ASCII; a multi-byte UTF-8 character
    // would come out as several wrong keys.
    for (char c : text) {
        SendKey(window, gdk_unicode_to_keyval(gunichar(c)));
        DeliverAllPendingMessages();
    }
    SendKey(window, kEnds[end]);
}

void GuiWalker::BrowserRow() {
    std::vector<GtkWidget*> trees;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        // The main window is left out because this step is about the other windows, and modal ones
        // because they are waiting for an answer. The list holds no references, so just the list
        // itself is freed.
        if (widget != GTK_WIDGET(fWindow->gobj()) && gtk_widget_get_visible(widget) &&
            !gtk_window_get_modal(GTK_WINDOW(widget)))
            FindTreeViews(widget, trees);
    }
    g_list_free(windows);
    if (trees.empty()) {
        // The browser is shown first.
        Did("browser: shown");
        // The action's sensitivity is brought up to date first; otherwise the test below could go
        // by an earlier state of the program.
        fMenus->UpdateAllMenus();
        if (auto action = fMenus->GetAction("DBrw"); action && action->is_sensitive())
            action->activate();
        return;
    }
    GtkWidget* tree = trees[Draw(uint32_t(trees.size()))];
    // The model walk below also yields rows under collapsed parents, so all are expanded for the
    // cursor to be able to go to any of them.
    gtk_tree_view_expand_all(GTK_TREE_VIEW(tree));
    std::vector<std::string> paths;
    if (GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(tree)))
        gtk_tree_model_foreach(model, &AddPath, &paths);
    if (paths.empty()) {
        Did("browser: no rows");
        return;
    }
    // Paths are kept as text, which also serves the log: "0:2" is the third child of the first
    // row.
    const std::string chosen = paths[Draw(uint32_t(paths.size()))];
    Did("browser row " + chosen);
    GtkTreePath* path = gtk_tree_path_new_from_string(chosen.c_str());
    // Moving the cursor also selects the row and scrolls to it. With no column and FALSE, no cell
    // editing is started.
    gtk_tree_view_set_cursor(GTK_TREE_VIEW(tree), path, nullptr, FALSE);
    gtk_tree_path_free(path);
}

void GuiWalker::Open() {
    const std::vector<std::string> files = Openable();
    // The draw comes first in the test, so it is used up even when there are no files. Having none
    // leads to the damaged copy as well.
    const std::string path =
        Draw(4) == 0 || files.empty() ? DamagedCopy() : files[Draw(uint32_t(files.size()))];
    Did("open " + path);
    if (path.empty())
        return;
    // As File > Open does it: unsaved changes are asked about first; a damaged file says so.
    fLarge = false;
    // The answer must be in place before the command runs, since the file chooser asks for it
    // while Give is at work. It is cleared afterwards so that an unused one does not answer a
    // chooser of a later step.
    fPlanned = {path};
    if (!Give("FOpN"))
        Note("File > Open is disabled");
    fPlanned.clear();
    Settle(150);
    // Asked again once the opening has settled, for whichever document is then open; the path
    // alone does not tell, as the file may not have been opened.
    fLarge = IsLarge();
}

void GuiWalker::WriteEveryKindDocument(const std::string& path) {
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs;
    OpenPath("");
    SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
    Settle();
    Dispatch(L"DSet");
    // The first column gets 0, 0.5 and so on up to 11.5. The others get a parabola that starts at
    // 3, peaks at 13 in row 10 and ends at -3.9 in row 23, so they hold a maximum and a change of
    // sign.
    GDataWorld* world = fApp->GetDataWorld();
    // Each data set holds a time and a value column, then one column of each data type and role.
    for (uint32_t setID : world->GetChildIDVector())
        if (GDataSet* set = world->GetDataSetByID(setID))
            for (uint32_t id : set->GetColumnIDs(false))
                if (GColumn* column = set->GetColumn(id))
                    for (uint32_t row = 0; row < 24; ++row)
                        column->SetValue(row, column == set->GetColumn(set->GetColumnIDs(false).front())
                                                  ? 0.5 * row
                                                  : 3.0 + 2.0 * row - 0.1 * row * row);
    const std::vector<uint32_t> sets = world->GetChildIDVector();
    GDataSet* first = sets.empty() ? nullptr : world->GetDataSetByID(sets.front());
    if (first != nullptr) {
        for (int32_t type :
             {kColumnNumber, kColumnTimeOfDay1, kColumnTimeOfDay2, kColumnTimeOfDay3, kColumnText}) {
            // The numbers go in before the type is set, so each type is applied to a column that
            // already has data. Read as seconds, the values are an hour apart and end at 82800.25,
            // still within one day.
            auto* column = new GColumn(first);
            column->SetName(L"Type " + std::to_wstring(type), false);
            for (uint32_t row = 0; row < 24; ++row)
                column->SetValue(row, 3600.0 * row + 0.25);
            column->SetDataType(type);
            first->AddColumn(column, true);
        }
        // The values run from 40.00 to 40.23, which is valid as a latitude and as a longitude in
        // decimal degrees.
        for (int32_t role : {kGeoLatitude, kGeoLongitude, kGeoAltitude, kGeoSpeed, kGeoDirection}) {
            auto* column = new GColumn(first);
            column->SetName(L"Role " + std::to_wstring(role), false);
            for (uint32_t row = 0; row < 24; ++row)
                column->SetValue(row, 40.0 + 0.01 * row);
            column->SetGeoRole(role, kGeoDecimalDegrees);
            first->AddColumn(column, true);
        }
    }
    Dispatch(L"MCol");
    Dispatch(L"CCol");
    // Every page object the insert commands make, then every analysis box on the first graph.
    GPage* page = Document()->GetCurrentPage();
    for (size_t i = 0; page != nullptr && i < kMenuCommandCount; ++i)
        if (GetMenuCommand(i).action == EMenuAction::kInsert) {
            // An insert may leave its new object selected, so the selection is cleared for each
            // command to start from the same state.
            page->SelectAll(false);
            page->OnInsertCommand(GetMenuCommand(i).number, nullptr);
            Settle();
        }
    const std::string menus = ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml");
    // Cuts out the entries from this pop-up's own ID to the next closing tag. The pop-up's ID is
    // matched by the pattern too, and is dropped below unless it names a fitting command.
    const size_t begin = menus.find("MenuResourceID=\"ANLZ\"");
    const std::string block = menus.substr(begin, menus.find("</MENUPOPUP>", begin) - begin);
    const std::regex item("MenuResourceID=\"([^\"]+)\"");
    // The iterator refers to both the text and the pattern, so they are named locals that outlive
    // the loop.
    for (auto it = std::sregex_iterator(block.begin(), block.end(), item); it != std::sregex_iterator();
         ++it) {
        const SMenuCommand* command = FindMenuCommand(UTF8ToWideString((*it)[1].str()));
        if (command == nullptr || command->action != EMenuAction::kApp ||
            command->receiver != EMenuReceiver::kPage || page == nullptr || page->GetGraphIDs().empty())
            continue;
        // Leaves the first graph as the sole selection, so each analysis goes to it and not to an
        // object made by the command before. The graph is looked up by ID each time because the
        // commands change the page.
        page->SelectAll(false);
        if (auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(page->GetGraphIDs().front())))
            graph->SetSelected(true);
        Dispatch(command->code);
        Settle();
    }
    const GFileRef target(UTF8ToWideString(path));
    bool saved = false;
    Document()->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
    Settle();
}

void GuiWalker::WriteMillionRowDocument(const std::string& path) {
    StScriptMessageBoxes boxes;
    OpenPath("");
    SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
    Settle();
    GDataWorld* world = fApp->GetDataWorld();
    const std::vector<uint32_t> sets = world->GetChildIDVector();
    if (GDataSet* set = sets.empty() ? nullptr : world->GetDataSetByID(sets.front())) {
        const std::vector<uint32_t> columns = set->GetColumnIDs(false);
        for (size_t c = 0; c < columns.size(); ++c)
            set->GetColumn(columns[c])
                ->SetNumbersFrom(0, 1000000, [c](size_t row, size_t count, double* out) {
                    // The column is filled in pieces: row is the first row of the piece, so out[i]
                    // belongs to row + i. With row 5000 and i 3 the first column gets 50.03. The
                    // other columns get a sine that repeats about every 6283 rows, some 159 waves
                    // in all.
                    for (size_t i = 0; i < count; ++i)
                        out[i] = c == 0 ? 0.01 * double(row + i) : std::sin(0.001 * double(row + i));
                });
    }
    const GFileRef target(UTF8ToWideString(path));
    bool saved = false;
    Document()->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
    Settle();
}
