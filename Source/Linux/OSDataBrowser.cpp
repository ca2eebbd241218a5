// The data browser's view on Linux: an empty tool window. Nothing can be selected in it, so its
// selection is the one last given for testing (empty in the program); it shows and hides.
#include "app/GDataBrowser.h"
#include "core/GUtils.h"

namespace {
SDataBrowserSelection gSelection;
bool gVisible = false;
} // namespace

void SetDataBrowserSelectionForTesting(const SDataBrowserSelection& selection) {
    gSelection = selection;
}

bool GDataBrowser::OSInitialize() {
    gVisible = false;
    return true;
}

SDataBrowserSelection GDataBrowser::OSGetSelection() const {
    return gSelection;
}

void GDataBrowser::OSRebuildView() {}

void GDataBrowser::OSRefreshView(const SDataBrowserSelection& /*selection*/) {}

void GDataBrowser::OSSelectAll() {}

bool GDataBrowser::OSIsWindowVisible() const {
    return gVisible;
}

void GDataBrowser::OSShow() {
    gVisible = true;
}

void GDataBrowser::OSHide() {
    gVisible = false;
}

void OSCopyObjects(const std::vector<uint32_t>& ids) {
    if (!ids.empty())
        Trace(L"Copying data objects from the data browser is not offered on this platform", __FILE__,
              __func__, __LINE__);
}
