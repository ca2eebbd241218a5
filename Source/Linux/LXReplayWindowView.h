#pragma once
// What the replay window's platform operations ask of the shell's replay window. The shell installs
// a maker of its window at start; the window is made once, when the replay logic is built, and
// destroyed with it. Without a maker (headless runs, tests of the lower layers) the logic keeps its
// controls in a control store and the window only remembers whether it shows.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "core/GRect.h"

#include <functional>
#include <memory>

class GReplayWindow;
struct SPlatformDialog;

class LXReplayWindowView {
public:
    virtual ~LXReplayWindowView() = default;

    // The platform dialog whose controls the logic fills and reads by id; the view's own.
    virtual SPlatformDialog* GetControlDialog() = 0;
    virtual bool IsShown() const = 0;
    virtual void ShowView() = 0;
    virtual void HideView() = 0;
    // The window's rectangle on the screen, in pixels.
    virtual GRect GetViewRect() const = 0;
    // Moves the window to the rectangle's left and top and gives it the rectangle's size.
    virtual void SetViewRect(const GIntRect& rect) = 0;
};

// Makes the window of the logic, which outlives it; null leaves the logic headless.
using LXReplayWindowViewMaker = std::function<std::unique_ptr<LXReplayWindowView>(GReplayWindow&)>;

// The installed maker (an empty function removes it); a replay logic built later uses it.
void SetReplayWindowViewMaker(LXReplayWindowViewMaker maker);
// The window of the replay logic, or null when it has none.
LXReplayWindowView* GetReplayWindowView(const GReplayWindow& logic);
