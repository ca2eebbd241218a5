#pragma once
// What the brain's firmware-update hooks ask of the shell's firmware-update window. The shell installs
// its window at start; the window is made at the first update run and kept for the program's life.
// Without one (headless runs, tests of the lower layers) the hooks hand their steps to the dialog
// responder.
//
// GUI thread only.

struct SFirmwareProgress;

class LXFirmwareWindowView {
public:
    virtual ~LXFirmwareWindowView() = default;

    // An update run starts: the window is made the first time, its close button disabled.
    virtual void PrepareForUpdates() = 0;
    // Shows the window with a row for the source of the record.
    virtual void AddDevice(const SFirmwareProgress& record) = 0;
    // The record's row takes its state and the window redraws.
    virtual void ShowProgress(const SFirmwareProgress& record) = 0;
    // Every update has ended: the user may close the window; nothing waits for it.
    virtual void AllowClose() = 0;
};

// Installs the window (not owned; null removes it) and answers the previous one.
LXFirmwareWindowView* SetFirmwareWindowView(LXFirmwareWindowView* view);
LXFirmwareWindowView* GetFirmwareWindowView();
