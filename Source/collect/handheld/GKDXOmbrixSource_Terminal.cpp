// The handheld unit's terminal command: one handheld is chosen, its terminal shown, and a source
// opened only for it removed again.
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/handheld/OSOXTerminalDialog.h"
#include "core/GTextUtils_Resources.h"

#include <utility>

namespace {
OmbrixChooser& InstalledChooser() {
    static OmbrixChooser chooser;
    return chooser;
}
} // namespace

OmbrixChooser SetOmbrixChooser(OmbrixChooser chooser) {
    return std::exchange(InstalledChooser(), std::move(chooser));
}

GKDXOmbrixBaseSource* ChooseOmbrixThroughHook(const std::wstring& title, const std::wstring& instructions,
                                              bool handhelds, bool minis) {
    const OmbrixChooser& chooser = InstalledChooser();
    return chooser ? chooser(title, instructions, handhelds, minis) : nullptr;
}

void WorkOnChosenHandheld(GKDXOmbrixBaseSource& source, const std::function<void()>& work) {
    const uint32_t id = source.GetID();
    const bool openedForIt = source.IsMarkedForDestroy();
    source.SetHeldByWindow(true);
    work();
    // The work may have let the source go.
    GKDXBrain* brain = FindKDXBrain();
    GKDXSource* still = brain != nullptr ? brain->GetSourceByID(id, false) : nullptr;
    if (still == nullptr)
        return;
    still->SetHeldByWindow(false);
    if (openedForIt)
        brain->RemoveInterface(id);
}

int32_t GKDXOmbrixSource::AnswerTerminalCommand() {
    GKDXOmbrixBaseSource* chosen = ChooseOmbrixThroughHook(
        GetStringByKey(L"IDSX_OX_CHOOSE_TITLE"), GetStringByKey(L"IDSX_OX_CHOOSE_INSTRUCTIONS"), true, false);
    auto* handheld = dynamic_cast<GKDXOmbrixSource*>(chosen);
    if (handheld != nullptr)
        WorkOnChosenHandheld(*handheld, [handheld] { OSOXTerminalDialog(handheld); });
    return 1;
}
