#pragma once
// The progress window of a long operation on the GUI thread (reading and writing documents, the
// autosave dump, long collection steps, retrieving stored runs): a name line, a message line, a time
// line and a bar. The common part holds the texts and numbers; the platform part owns the native
// window and lets pending events run after each change so that it repaints. While any monitor is
// shown, the page drops mouse events and the menu dispatcher refuses commands, so that nothing can
// close the document an operation is working on.
//
// GUI thread only.

#include "core/GFileIO.h"

#include <cstdint>
#include <functional>
#include <string>

struct SOSProgressWindow;

class GProgressMonitor : public GFileIOProgress {
public:
    // Makes the native window (hidden) with the maximum 100.
    GProgressMonitor();
    // Hides and disposes of the native window.
    ~GProgressMonitor() override;
    GProgressMonitor(const GProgressMonitor&) = delete;
    GProgressMonitor& operator=(const GProgressMonitor&) = delete;

    void SetName(const std::wstring& name) override { m_name = name; }
    void SetMessage(const std::wstring& message) override { m_message = message; }
    void SetMaxValue(uint32_t maximum) override { m_maxValue = static_cast<int32_t>(maximum); }
    // The first call starts the clock. Nothing is redrawn.
    void SetValue(uint32_t value) override;
    void ShowMonitor() override;
    void HideMonitor();
    void OSUpdateMaxValue() override;
    void OSUpdateMonitor() override;
    // The window shows its Cancel from the next redraw on.
    void SetCancellable(bool cancellable) override;
    bool IsCancelRequested() const override;

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetMessage() const { return m_message; }
    int32_t GetMaxValue() const { return m_maxValue; }
    int32_t GetValue() const { return m_value; }
    uint32_t GetStartTime() const { return m_startTime; }
    bool IsShown() const { return fShown; }

    // Estimated seconds left: (elapsed / value × maximum − elapsed) / 1000, a value of 0 counted as 1.
    int32_t GetSecondsRemaining() const;

    // Whether some monitor is shown now, or a wait that will show one holds the user's commands.
    static bool IsAnyMonitorShown();

    // For its lifetime the program counts as showing a monitor, so that the menus, the page and the
    // main window's closing refuse the user's commands from the start of a wait on, before its window
    // (whose making already handles the events waiting) shows.
    class StCommandsHeld {
    public:
        StCommandsHeld();
        ~StCommandsHeld();
        StCommandsHeld(const StCommandsHeld&) = delete;
        StCommandsHeld& operator=(const StCommandsHeld&) = delete;
    };

    // The shell's hold on its windows: called with true as the first monitor shows or the first wait
    // holds the commands (the menus grey their entries, the open dialogs their controls) and with false
    // once the last is gone. Returns the previous one.
    using HoldHook = std::function<void(bool holding)>;
    static HoldHook SetHoldHook(HoldHook hook);

    // The millisecond clock of the estimates (OSGetTickCountMS unless a test sets its own); returns
    // the previous one. Null restores the real clock.
    using TickClock = uint32_t (*)();
    static TickClock SetClockForTesting(TickClock clock);

    // The platform window's state, for the platform part and tests.
    const SOSProgressWindow* GetPlatformWindow() const { return fWindow; }

private:
    // Platform part (Source/Linux).
    void OSCreateMonitor();
    void OSShowMonitor();
    void OSHideMonitor();
    void OSDisposeMonitor();

    SOSProgressWindow* fWindow = nullptr;
    std::wstring m_name;
    std::wstring m_message;
    int32_t m_maxValue = 100;
    int32_t m_value = 0;
    uint32_t m_startTime = 0;
    bool fShown = false;
};

// The headless platform window: what the window shows. The GTK shell draws it.
struct SOSProgressWindow {
    std::wstring name;     // control 2665
    std::wstring message;  // control 2664
    std::wstring timeLine; // control 2687
    int32_t maximum = 100;
    int32_t position = 0;
    bool shown = false;
    bool cancellable = false;     // the window offers a Cancel
    bool cancelRequested = false; // the user pressed it, or closed the window, while it was offered
    // The shell's window for this state, owned by the shell's progress-window host; null without one.
    void* native = nullptr;
};

// The shell's side of the progress windows: it makes a native window for each window state, brings
// it in line with the state after every change and deletes it. Without a host only the state is
// kept.
class GProgressWindowHost {
public:
    virtual ~GProgressWindowHost() = default;
    virtual void CreateWindow(SOSProgressWindow& window) = 0;
    // Shows or hides the window as the state says and writes its texts and bar.
    virtual void UpdateWindow(SOSProgressWindow& window) = 0;
    virtual void DisposeWindow(SOSProgressWindow& window) = 0;
};
// Installs the host (null: none) and answers the previous one.
GProgressWindowHost* SetProgressWindowHost(GProgressWindowHost* host);
