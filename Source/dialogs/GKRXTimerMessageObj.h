#pragma once
// The target of a polling dialog's message timer: a dialog logic is no model object, so it keeps one of
// these beside its GKRXTimer, and every message the timer sends becomes a call of the logic's OnTimer.
//
// GUI thread only.

#include "core/GStdObject.h"

class GXPlatformDlg;

class GKRXTimerMessageObj : public GStdObject {
public:
    explicit GKRXTimerMessageObj(GXPlatformDlg& owner);
    // Any message: the owner's OnTimer; answers 0.
    int32_t Message(int32_t messageID, void* data) override;

private:
    GXPlatformDlg& fOwner;
};
