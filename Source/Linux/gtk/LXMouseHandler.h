#pragma once
// Connects the button-press, button-release and motion events of one widget to the program's mouse
// handling: each GDK event becomes one SMouseEvent, handed to a page view's mouse dispatch or to a
// drawing widget's own mouse handling.
//
// A press is held back for 250 ms, so that a second press within that time is reported as a double
// click (a press with click count 2 and at once a release); moves and a release that arrive during
// the delay are held back with it (only the last move) and reported after the press, in order. The
// first release of a double click is never reported.
//
// GUI thread only; the click timer is a timeout of the same main loop.

#include <gdk/gdk.h>
#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <cstdint>
#include <functional>
#include <string>

class LXPage;
struct GXMouseEvent;

namespace Gtk {
class Widget;
}

// One mouse event as the page layer receives it.
struct SMouseEvent {
    bool shift = false;
    bool control = false;
    bool modifiers[4] = {};
    bool buttonDown = false;
    double pageX = 0.0;
    double pageY = 0.0;
    float windowX = 0.0F;
    float windowY = 0.0F;
    // 2 for the press of a double click.
    int32_t clickCount = 1;
    // 1, 2 or 3 for the left, middle and right button; 0 for moves and other buttons.
    int32_t button = 0;
    int32_t cursorType = 0;
    int32_t reserved = 0;
    int32_t mouseMode = -2;
    const void* responder = nullptr;
    std::wstring areaName;
};

// The page layer's record of the event, at its page point.
GXMouseEvent ToPageMouseEvent(const SMouseEvent& event);

// Trackable: the widget's signal connections end with the handler.
class LXMouseHandler : public sigc::trackable {
public:
    enum : int32_t { kPageViewMode = 0, kWidgetMode = 1 };
    // The click delay, in milliseconds.
    static constexpr unsigned kClickDelayMS = 250;

    LXMouseHandler() = default;
    // Disconnects a pending click timer.
    virtual ~LXMouseHandler();
    LXMouseHandler(const LXMouseHandler&) = delete;
    LXMouseHandler& operator=(const LXMouseHandler&) = delete;

    // Mode kPageViewMode makes the target (an LXPage) the page view, kWidgetMode the widget; any other
    // mode sets neither. Then asks the target for motion (with hints), press and release events and
    // connects the handlers below to them.
    void Attach(Gtk::Widget* target, int32_t mode);
    // In widget mode: the widget's own mouse handling.
    void SetWidgetHandler(std::function<void(SMouseEvent&)> handler) { fWidgetHandler = std::move(handler); }

    // Builds the record and hands it to the page view, else to the widget. While work runs (its hold
    // on the windows) a press reaches nothing, nor what follows it up to its release: a click would
    // select, open a cell's editor or move what the work reads.
    void Dispatch(double x, double y, uint32_t button, uint32_t state, bool buttonDown, bool doubleClick);

    // The signal handlers (public so that tests can feed events); each answers true.
    bool OnButtonPress(GdkEventButton* event);
    bool OnButtonRelease(GdkEventButton* event);
    bool OnMotion(GdkEventMotion* event);
    // The end of the click delay: reports the held-back press, move and release; answers false.
    bool OnClickDelayEnd();

    bool IsPressPending() const { return m_pressPending; }
    bool IsButtonDown() const { return m_buttonDown; }

private:
    LXPage* m_pageView = nullptr;
    Gtk::Widget* m_widget = nullptr;
    bool m_buttonDown = false;
    bool m_pressPending = false;
    sigc::connection m_clickTimer;
    GdkEventButton m_pendingPress{};
    bool m_releasePending = false;
    GdkEventButton m_pendingRelease{};
    bool m_motionPending = false;
    double m_pendingMotionX = 0.0;
    double m_pendingMotionY = 0.0;
    std::function<void(SMouseEvent&)> fWidgetHandler;
    bool fPressRefused = false;
};
