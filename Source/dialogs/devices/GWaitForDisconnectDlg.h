#pragma once
// The wait-for-disconnect dialog logic: asks the user to unplug a device and ends the dialog with OK
// by itself once the device no longer answers. A 300 ms message timer polls the device's connection
// (KDXPollConnection: a device that has its own poll is not waited for on the GUI thread); there is
// no time-out, the user may cancel instead.
//
// The device is looked up by its source's id at every poll, so a source that the brain dropped while
// the dialog waited (unplugged, stopped answering) counts as gone rather than being called.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "core/OSThreads.h"
#include "dialogs/GKRXTimerMessageObj.h"

#include <cstdint>
#include <string>

class GKDXSource;

class GWaitForDisconnectDlg : public GXPlatformDlg {
public:
    enum : int32_t { kMessage = 2833 };
    static constexpr int32_t kPollMS = 300;

    GWaitForDisconnectDlg();
    // Stops the timer before its target goes.
    ~GWaitForDisconnectDlg() override;

    // Shows the message, every "IDSX_DEVICE_IS_STILL_ONLINE_SUB" in it replaced by the source's
    // description, and starts polling. A missing source ends the dialog at the first tick.
    void Initialize(SPlatformDialog* dialog, GKDXSource* source, const std::wstring& message);
    // One poll: any answer but 0 from the connection poll (or a source that is gone) ends the dialog
    // with OK.
    void OnTimer() override;
    bool OnOK() override { return true; }

    const GKRXTimer& GetTimer() const { return fTimer; }

private:
    uint32_t fSourceID = 0;
    GKRXTimerMessageObj fTimerTarget;
    GKRXTimer fTimer;
};
