// The data browser's view on Linux: the shell's browser window when the shell installed its maker,
// else an empty view that only shows and hides (the utility window keeps its rectangle) and whose
// selection is the one last given for testing.
#include "Linux/LXDataBrowserView.h"
#include "app/GDataBrowser.h"
#include "core/GUtils.h"

namespace {
SDataBrowserSelection gSelection;
bool gVisible = false;
// Read only by GDataBrowser::OSInitialize, so the shell has to install it before that call. A
// maker set later has no effect until the next initialisation.
LXDataBrowserViewMaker gMaker;
std::unique_ptr<LXDataBrowserView> gView;
} // namespace

void SetDataBrowserSelectionForTesting(const SDataBrowserSelection& selection) {
    gSelection = selection;
}

void SetDataBrowserViewMaker(LXDataBrowserViewMaker maker) {
    gMaker = std::move(maker);
}

LXDataBrowserView* GetDataBrowserView() {
    return gView.get();
}

bool GDataBrowser::OSInitialize() {
    gVisible = false;
    // Replaces any view from an earlier initialisation. Without a maker, or when it returns null,
    // gView is null and the methods below fall back to the empty view.
    gView = gMaker ? gMaker() : nullptr;
    return true;
}

void GDataBrowser::OSDisposeView() {
    gView.reset();
    gVisible = false;
}

SDataBrowserSelection GDataBrowser::OSGetSelection() const {
    // The selection given for testing counts only while there is no real view.
    return gView ? gView->GetSelection() : gSelection;
}

void GDataBrowser::OSRebuildView() {
    if (gView)
        gView->Rebuild();
}

void GDataBrowser::OSRefreshView(const SDataBrowserSelection& selection) {
    if (gView)
        gView->Refresh(selection);
}

void GDataBrowser::OSSelectAll() {
    if (gView)
        gView->SelectAll();
}

bool GDataBrowser::OSIsWindowVisible() const {
    // A real view is asked for its own state; gVisible answers only when there is none.
    return gView ? gView->IsShown() : gVisible;
}

void GDataBrowser::OSShow() {
    if (gView)
        gView->ShowView();
    gVisible = true;
}

void GDataBrowser::OSHide() {
    if (gView)
        gView->HideView();
    gVisible = false;
}

GIntRect GDataBrowser::OSGetWindowPosition() {
    if (!gView)
        return GUtilityWindow::OSGetWindowPosition();
    const GRect rect = gView->GetViewRect();
    // The casts drop the fraction towards zero: 10.9 becomes 10 and -0.5 becomes 0.
    return GIntRect(static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                    static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom));
}

void GDataBrowser::OSSetWindowPosition(const GIntRect& rect) {
    if (gView)
        gView->SetViewRect(rect);
    else
        GUtilityWindow::OSSetWindowPosition(rect);
}

bool OSCopiesObjects() {
    return false;
}

void OSCopyObjects(const std::vector<uint32_t>& ids) {
    // An empty list is passed over silently; otherwise the request is only traced and nothing is
    // copied.
    if (!ids.empty())
        Trace(L"Copying data objects from the data browser is not offered on this platform", __FILE__,
              __func__, __LINE__);
}
