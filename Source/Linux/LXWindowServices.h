#pragma once
// What the platform's main-window operations ask of the shell's main window. The shell installs its
// window when it builds it; without one (headless runs, tests of the lower layers) the operations do
// nothing, the UI may always be updated, and no dialog or print job is running.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "core/GRect.h"

#include <cstdint>
#include <string>
#include <vector>

class LXWindowServices {
public:
    virtual ~LXWindowServices() = default;

    // The window's rectangle as its last configure event left it.
    virtual GRect GetWindowRect() const = 0;
    virtual bool IsMaximized() const = 0;
    // Iconified.
    virtual bool IsMinimized() const { return false; }
    virtual void Hide() {}
    // Leaves full screen when the window shows it, else enters it.
    virtual void ToggleFullScreen() {}
    // The document area on the screen: the shown page view's, under the menu, tool and readout bars;
    // empty while no page view shows.
    virtual GIntRect GetDocumentAreaRect() const { return GIntRect(); }
    // The usable screen area, to fit a stored rectangle into.
    virtual GIntRect GetScreenRect() const = 0;
    virtual void Maximize() = 0;
    virtual void Resize(int32_t width, int32_t height) = 0;
    virtual void Move(int32_t x, int32_t y) = 0;
    // False for an unknown type (the cursor stays as it was).
    virtual bool SetCursorType(uint32_t type) = 0;
    // While the pointer's button is held on the page view.
    virtual bool IsTrackingMouse() const = 0;
    // The page view has rested for the draw time-out since it last finished drawing.
    virtual bool HasDrawRested() const = 0;
    virtual int32_t GetModalDialogCount() const = 0;
    virtual bool IsPrinting() const = 0;
    virtual void QuitMainLoop() = 0;
    // Shows the text (UTF-8) as the window's title.
    virtual void SetTitle(const std::string& /*utf8Title*/) {}
    // The display update of the main window logic: kind 6 the live readouts only, 8 the readouts and
    // the tool bar, any other kind the tool bar.
    virtual void UpdateDisplay(int32_t /*kind*/) {}
    // Print jobs: the document's pages, one a sheet; the graphs of the IDs, one a sheet.
    virtual void PrintPages() {}
    virtual void PrintGraphs(const std::vector<uint32_t>& /*graphIDs*/) {}
    // The live-readout bar's button of a source that connected, and its removal when it went.
    virtual void CreateButtonForSource(int32_t /*sourceID*/) {}
    virtual void RemoveButtonForSource(int32_t /*sourceID*/) {}
};

// The installed main window, or none.
LXWindowServices* GetWindowServices();
void SetWindowServices(LXWindowServices* services);

// The main window's title for a document: "Datrion Pro - " and its user file name (the default name
// when it has none), with "*" while it is modified.
std::wstring MainWindowTitle(const std::wstring& userFileName, bool modified);

// The smallest window that still shows the menu bar, the tool bar and some of the page.
constexpr int32_t kMinimumWindowWidth = 640;
constexpr int32_t kMinimumWindowHeight = 480;
// The window of a first start: room for a whole page of the default size under the bars.
constexpr int32_t kFirstStartWindowWidth = 800;
constexpr int32_t kFirstStartWindowHeight = 640;

// The rectangle fitted to the screen: no smaller than the minimum window and no larger than the
// screen, moved to lie on it.
GIntRect FitRectToScreen(const GIntRect& rect, const GIntRect& screen);
// The first start's window: the first-start size fitted to the screen, in its middle.
GIntRect FirstStartRect(const GIntRect& screen);

// Where a window of the size opens: at the wanted rectangle's top-left corner when that rectangle
// has a size and its corner lies on the screen; else (a position of nothing, or one off the screen)
// centred over the main window's rectangle, or over the screen when that rectangle is empty. Then
// moved to lie wholly on the screen, its size cut to the screen's where it is larger.
GIntRect PlaceWindowRect(const GIntRect& wanted, int32_t width, int32_t height, const GIntRect& screen,
                         const GIntRect& mainWindow);
