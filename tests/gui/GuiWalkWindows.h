#pragma once
// The person at the walk's windows: while a GuiWalkWindows lives, every modal window that opens over
// the main window is answered after a moment, as the walk's dice say. A message box gets one of its
// buttons; one of the program's option windows gets one control changed (or none), then OK or Cancel;
// a chooser of the toolkit (colour, font) OK or Cancel; anything else (printing, page set-up) Cancel.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

typedef struct _GtkWidget GtkWidget;

class GuiWalkWindows {
public:
    // draw(n) answers a number below n; note records what was done.
    GuiWalkWindows(GtkWidget* mainWindow, std::function<uint32_t(uint32_t)> draw,
                   std::function<void(const std::string&)> note);
    ~GuiWalkWindows();
    GuiWalkWindows(const GuiWalkWindows&) = delete;
    GuiWalkWindows& operator=(const GuiWalkWindows&) = delete;

    // A window that stayed open through every answer: its title, empty when none did.
    const std::string& Stuck() const { return fStuck; }
    void ClearStuck() { fStuck.clear(); }

private:
    struct SSeen {
        uint64_t order = 0;
        int ticks = 0;
        int answers = 0;
        bool changed = false;
        bool pending = false;
    };
    static int Tick(void* self);
    void Look();
    void Act(GtkWidget* window, SSeen& seen);
    bool ChangeOneControl(GtkWidget* dialog);

    GtkWidget* fMain;
    std::function<uint32_t(uint32_t)> fDraw;
    std::function<void(const std::string&)> fNote;
    std::map<GtkWidget*, SSeen> fSeen;
    uint64_t fOrder = 0;
    unsigned fTimer = 0;
    std::string fStuck;
};
