// The replay window's platform operations: the shell's window when the shell installed its maker,
// else a control store for the seven controls and the utility window's remembered state.
#include "Linux/LXReplayWindowView.h"
#include "app/GReplayWindow.h"
#include "core/OSDialogControls.h"

#include <map>

namespace {

LXReplayWindowViewMaker gMaker;

// The windows of the replay logics alive (in practice one).
std::map<const GReplayWindow*, std::unique_ptr<LXReplayWindowView>>& Views() {
    static std::map<const GReplayWindow*, std::unique_ptr<LXReplayWindowView>> views;
    return views;
}

} // namespace

void SetReplayWindowViewMaker(LXReplayWindowViewMaker maker) {
    gMaker = std::move(maker);
}

LXReplayWindowView* GetReplayWindowView(const GReplayWindow& logic) {
    const auto found = Views().find(&logic);
    return found == Views().end() ? nullptr : found->second.get();
}

bool GReplayWindow::OSInitialize() {
    if (fDialog != nullptr)
        return true;
    if (gMaker) {
        std::unique_ptr<LXReplayWindowView> view = gMaker(*this);
        if (view && view->GetControlDialog() != nullptr) {
            fDialog = view->GetControlDialog();
            Views()[this] = std::move(view);
            return true;
        }
    }
    fDialog = OSNewDialogStore();
    OSAddControl(fDialog, kReplayDataSetPopup, EControlKind::kPopup);
    OSAddControl(fDialog, kReplayGoStopButton, EControlKind::kButton);
    OSAddControl(fDialog, kReplayHideButton, EControlKind::kButton);
    OSAddControl(fDialog, kReplayPauseButton, EControlKind::kButton);
    OSAddControl(fDialog, kReplayRepeatCheck, EControlKind::kTriState);
    OSAddControl(fDialog, kReplaySpeedSlider, EControlKind::kScrollBar);
    OSAddControl(fDialog, kReplaySpeedEdit, EControlKind::kText);
    return true;
}

void GReplayWindow::OSDisposeWindow() {
    const auto found = Views().find(this);
    if (found != Views().end())
        Views().erase(found); // the window takes its controls with it
    else
        OSDeleteDialogStore(fDialog);
    fDialog = nullptr;
}

bool GReplayWindow::OSIsWindowVisible() const {
    const LXReplayWindowView* view = GetReplayWindowView(*this);
    return view != nullptr ? view->IsShown() : GUtilityWindow::OSIsWindowVisible();
}

void GReplayWindow::OSShow() {
    // Shown, the window stands at a place of its own.
    fHasPlaceGiven = false;
    if (LXReplayWindowView* view = GetReplayWindowView(*this))
        view->ShowView();
    GUtilityWindow::OSShow();
}

void GReplayWindow::OSHide() {
    if (LXReplayWindowView* view = GetReplayWindowView(*this))
        view->HideView();
    GUtilityWindow::OSHide();
}

GIntRect GReplayWindow::OSGetWindowPosition() {
    const LXReplayWindowView* view = GetReplayWindowView(*this);
    if (view == nullptr)
        return GUtilityWindow::OSGetWindowPosition();
    const GRect rect = view->GetViewRect();
    return GIntRect(static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                    static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom));
}

void GReplayWindow::OSSetWindowPosition(const GIntRect& rect) {
    if (LXReplayWindowView* view = GetReplayWindowView(*this))
        view->SetViewRect(rect);
    else
        GUtilityWindow::OSSetWindowPosition(rect);
}
