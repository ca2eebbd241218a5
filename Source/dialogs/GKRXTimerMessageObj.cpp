// The timer target of polling dialogs.
#include "dialogs/GKRXTimerMessageObj.h"

#include "core/GObjectTypes.h"
#include "core/GXPlatformDlg.h"

GKRXTimerMessageObj::GKRXTimerMessageObj(GXPlatformDlg& owner)
    : GStdObject(kTypeTimerMessageObj, nullptr), m_owner(owner) {}

int32_t GKRXTimerMessageObj::Message(int32_t, void*) {
    m_owner.OnTimer();
    return 0;
}
