#pragma once
// Progress windows for tests of long reads: one that shows nothing, and one whose user presses Cancel
// at a given redraw once the window offers it.

#include "core/GFileIO.h"

#include <cstdint>
#include <memory>
#include <string>

class QuietProgress : public GFileIOProgress {
public:
    void SetName(const std::wstring&) override {}
    void SetMessage(const std::wstring&) override {}
    void SetMaxValue(uint32_t) override {}
    void SetValue(uint32_t) override {}
    void ShowMonitor() override {}
    void OSUpdateMaxValue() override {}
    void OSUpdateMonitor() override {}
};

// What the user does in the window: press Cancel at a given redraw (0: never), when it is offered.
struct SCancelScript {
    int cancelAtRedraw = 0;
    int redraws = 0;
    bool offered = false;
    uint32_t lastValue = 0;
};

class ScriptedProgress : public QuietProgress {
public:
    explicit ScriptedProgress(SCancelScript& script) : fScript(script) {}
    void SetValue(uint32_t value) override { fScript.lastValue = value; }
    void OSUpdateMonitor() override { ++fScript.redraws; }
    void SetCancellable(bool cancellable) override { fScript.offered = cancellable; }
    bool IsCancelRequested() const override {
        return fScript.offered && fScript.cancelAtRedraw > 0 && fScript.redraws >= fScript.cancelAtRedraw;
    }

private:
    SCancelScript& fScript;
};

// Every long read in the scope shows a window of the script.
class StScriptedProgress {
public:
    explicit StScriptedProgress(SCancelScript& script)
        : fPrevious(SetFileIOProgressMaker(
              [&script] { return std::unique_ptr<GFileIOProgress>(new ScriptedProgress(script)); })) {}
    ~StScriptedProgress() { SetFileIOProgressMaker(fPrevious); }
    StScriptedProgress(const StScriptedProgress&) = delete;
    StScriptedProgress& operator=(const StScriptedProgress&) = delete;

private:
    FileIOProgressMaker fPrevious;
};
