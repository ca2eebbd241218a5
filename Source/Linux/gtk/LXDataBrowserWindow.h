#pragma once
// The data browser's window: a tool window holding a tree of the document's data sets (those shown in
// the data browser) with their columns as child rows. Closing it hides it. It is the view behind the
// browser logic's platform operations.
//
// GUI thread only.

#include "Linux/LXDataBrowserView.h"
#include "Linux/gtk/LXUtilityWindow.h"
#include "Linux/gtk/LXWidgetTree.h"

#include <cstdint>
#include <vector>

class LXDataBrowserWindow : public LXUtilityWindow, public LXDataBrowserView {
public:
    LXDataBrowserWindow();
    ~LXDataBrowserWindow() override;

    void Rebuild() override;
    void Refresh(const SDataBrowserSelection& selection) override;
    SDataBrowserSelection GetSelection() const override;
    void SelectAll() override;
    bool IsShown() const override;
    void ShowView() override;
    void HideView() override;
    GRect GetViewRect() const override { return m_windowRect; }
    void SetViewRect(const GIntRect& rect) override;

    // The "Data browser" right-button menu of the menu definitions, popped up for the button (0 from
    // the keyboard) at the time; nothing without the menus.
    void ShowContextMenu(guint button, guint32 time);

    // The tree, for tests: its rows and ticks.
    LXWidgetTree& GetTree() { return fTree; }

protected:
    bool on_delete_event(GdkEventAny* event) override;
    // The keys act on the browser's own selection, never through the menus on the page's: Cut, Copy,
    // Paste and Delete (or Backspace) of data objects and Select All, each when the browser offers
    // it; Escape closes the window as its close button does. Other keys go to the tree.
    bool on_key_press_event(GdkEventKey* event) override;

private:
    LXWidgetTree fTree;
    // The data sets the tree was last filled with.
    std::vector<uint32_t> fDataSetIDs;
    // The selection's pass-through fields, handed back unchanged.
    SDataBrowserSelection fKept;
};

// Makes the shell's browser window the view of every data browser built from now on.
void InstallDataBrowserWindow();
