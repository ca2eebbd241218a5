#pragma once
// The logic of the question before a collection whether to keep the latest run: Store keeps it as
// a stored run, Continue overwrites it, Append adds the new data to it (offered only when the
// brain allows it). Each button sets the choice and ends the dialog confirmed; the choice stays
// Cancel until one does.
//
// GUI thread only.

#include "collect/brain/GKDXBrain.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>

class GCollectWarningDlg : public GXPlatformDlg {
public:
    enum : int32_t { kAppendButton = 1500, kContinueButton = 1501, kStoreButton = 1502 };

    // Stores both; Append is enabled only when the warning allows appending.
    void Initialize(SPlatformDialog* dialog, GKDXBrain::SCollectWarning* warning);
    // The buttons: the choice is set and the dialog ends with OK.
    void OnStore();
    void OnContinue();
    void OnAppend();

private:
    void Choose(int32_t choice);

    GKDXBrain::SCollectWarning* m_warning = nullptr; // not owned
};
