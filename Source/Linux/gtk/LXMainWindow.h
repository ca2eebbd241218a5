#pragma once
// The one GTK main window. It keeps its rectangle from configure events, its maximized and minimized
// flags from state events, the count of running modal dialogs, the mouse-block count and the printing
// flag, and answers the platform's main-window operations while it exists. This form holds the window
// itself; its boxes, page view and print operations come with the shell.
//
// GUI thread only.

#include "Linux/LXWindowServices.h"

#include <gtkmm/window.h>

#include <cstdint>

class LXMainWindow : public Gtk::Window, public LXWindowServices {
public:
    LXMainWindow();
    ~LXMainWindow() override;

    // The window while it exists, or none.
    static LXMainWindow* Get();

    GRect GetWindowRect() const override { return m_rect; }
    bool IsMaximized() const override { return m_maximized; }
    GIntRect GetScreenRect() const override;
    void Maximize() override;
    void Resize(int32_t width, int32_t height) override;
    void Move(int32_t x, int32_t y) override;
    bool SetCursorType(uint32_t type) override;
    bool IsTrackingMouse() const override { return m_trackingMouse; }
    bool HasDrawRested() const override;
    int32_t GetModalDialogCount() const override { return m_modalDialogCount; }
    bool IsPrinting() const override { return m_printing; }
    void QuitMainLoop() override;

    // The page view finished drawing now.
    void NoteDrawFinished();
    // The cursor type last set; 0 at first.
    uint32_t GetCursorType() const { return fCursorType; }
    int32_t GetMaximizeCount() const { return fMaximizeCount; }

    GRect m_rect;
    bool m_maximized = false;
    bool m_minimized = false;
    int32_t m_modalDialogCount = 0;
    int32_t m_mouseBlockCount = 0;
    bool m_printing = false;
    // The page view tracks a pressed button.
    bool m_trackingMouse = false;

protected:
    bool on_configure_event(GdkEventConfigure* event) override;
    bool on_window_state_event(GdkEventWindowState* event) override;

private:
    uint32_t fCursorType = 0;
    int32_t fMaximizeCount = 0;
    int64_t fLastDrawEnd = 0; // monotonic microseconds; 0 never drawn
};
