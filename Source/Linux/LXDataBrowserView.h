#pragma once
// What the data browser's platform operations ask of the shell's browser window. The shell installs a
// maker of its window at start; the window is made when the browser logic is built and destroyed with
// it. Without a maker (headless runs, tests of the lower layers) the browser is an empty view that
// only remembers whether it shows, and its selection is the one given for testing.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "core/GRect.h"
#include "data/GDataSet.h"

#include <functional>
#include <memory>

class LXDataBrowserView {
public:
    virtual ~LXDataBrowserView() = default;

    // Lists the data world's data sets with their columns afresh.
    virtual void Rebuild() = 0;
    // Selects the rows of the selection's objects (and only those).
    virtual void Refresh(const SDataBrowserSelection& selection) = 0;
    virtual SDataBrowserSelection GetSelection() const = 0;
    virtual void SelectAll() = 0;
    virtual bool IsShown() const = 0;
    virtual void ShowView() = 0;
    virtual void HideView() = 0;
    // The window's rectangle on the screen, in pixels.
    virtual GRect GetViewRect() const = 0;
    // Moves the window to the rectangle's left and top and gives it the rectangle's size.
    virtual void SetViewRect(const GIntRect& rect) = 0;
};

using LXDataBrowserViewMaker = std::function<std::unique_ptr<LXDataBrowserView>()>;

// The installed maker (an empty function removes it); a browser built later uses it.
void SetDataBrowserViewMaker(LXDataBrowserViewMaker maker);
// The present browser's view, or null.
LXDataBrowserView* GetDataBrowserView();
