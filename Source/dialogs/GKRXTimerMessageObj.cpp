// The timer target of polling dialogs.
#include "dialogs/GKRXTimerMessageObj.h"

#include "core/GObjectTypes.h"
#include "core/GXPlatformDlg.h"

// The owner is held by reference, so the dialog logic must outlive this object and the timer's
// messages.
GKRXTimerMessageObj::GKRXTimerMessageObj(GXPlatformDlg& owner)
    : GStdObject(kTypeTimerMessageObj, nullptr), fOwner(owner) {}

int32_t GKRXTimerMessageObj::Message(int32_t, void*) {
    fOwner.OnTimer();
    return 0;
}
