// The mouse handler: GDK button and motion events into mouse event records, with the click delay
// that tells single from double clicks.
#include "Linux/gtk/LXMouseHandler.h"

#include "Linux/gtk/LXPage.h"
#include "core/GProgressMonitor.h"
#include "page/draw/GXMouseEvent.h"

#include <glibmm/main.h>
#include <gtkmm/widget.h>

#include <cmath>

namespace {

// GDK buttons 1 to 3 keep their number; every other button is reported as 0.
int32_t ReportedButton(uint32_t button) {
    return button >= 1 && button <= 3 ? static_cast<int32_t>(button) : 0;
}

} // namespace

LXMouseHandler::~LXMouseHandler() {
    // The running delay holds a slot bound to this object, so it ends with it.
    m_clickTimer.disconnect();
}

void LXMouseHandler::Attach(Gtk::Widget* target, int32_t mode) {
    if (mode == kPageViewMode)
        m_pageView = dynamic_cast<LXPage*>(target);
    else if (mode == kWidgetMode)
        m_widget = target;
    // The page view wins when both are set; a target that is no LXPage leaves m_pageView null, and
    // with no widget either nothing is connected.
    Gtk::Widget* widget = m_pageView != nullptr ? m_pageView : m_widget;
    if (widget == nullptr)
        return;
    // With the hint mask GDK may send one motion event and hold back the next until the pointer is
    // queried, which OnMotion does.
    widget->add_events(Gdk::POINTER_MOTION_MASK | Gdk::POINTER_MOTION_HINT_MASK | Gdk::BUTTON_PRESS_MASK |
                       Gdk::BUTTON_RELEASE_MASK);
    // Connected after the default handlers: an event that one of them reports as handled does not
    // arrive here.
    widget->signal_button_press_event().connect(sigc::mem_fun(*this, &LXMouseHandler::OnButtonPress), true);
    widget->signal_button_release_event().connect(sigc::mem_fun(*this, &LXMouseHandler::OnButtonRelease),
                                                  true);
    widget->signal_motion_notify_event().connect(sigc::mem_fun(*this, &LXMouseHandler::OnMotion), true);
}

void LXMouseHandler::Dispatch(double x, double y, uint32_t button, uint32_t state, bool buttonDown,
                              bool doubleClick) {
    // A press made while a progress monitor is shown is dropped together with the moves that
    // follow and its release, so the receiver never gets half a click. Moves come with button 0
    // and so never start a refusal: a drag begun before the monitor appeared goes on.
    if (buttonDown && button != 0 && GProgressMonitor::IsAnyMonitorShown())
        fPressRefused = true;
    if (fPressRefused) {
        if (!buttonDown)
            fPressRefused = false;
        return;
    }
    SMouseEvent event;
    event.shift = (state & GDK_SHIFT_MASK) != 0;
    event.control = (state & GDK_CONTROL_MASK) != 0;
    event.buttonDown = buttonDown;
    event.windowX = static_cast<float>(x);
    event.windowY = static_cast<float>(y);
    // Only the press of a double click counts 2; its release and all moves count 1.
    event.clickCount = doubleClick ? 2 : 1;
    event.button = ReportedButton(button);
    if (m_pageView != nullptr)
        m_pageView->HandleMouseEvent(event);
    else if (m_widget != nullptr && fWidgetHandler)
        fWidgetHandler(event);
}

bool LXMouseHandler::OnButtonPress(GdkEventButton* event) {
    if (m_pressPending) {
        // The second press within the delay: a double click, reported at once with its release.
        m_buttonDown = true;
        m_clickTimer.disconnect();
        m_pressPending = false;
        m_motionPending = false;
        m_releasePending = false;
        Dispatch(event->x, event->y, event->button, event->state, true, true);
        m_buttonDown = false;
        Dispatch(event->x, event->y, event->button, event->state, false, false);
        return true;
    }
    // The first press is only stored. Until kClickDelayMS has passed, a release or a motion is
    // stored too, so that nothing overtakes the press.
    m_pressPending = true;
    m_pendingPress = *event;
    m_clickTimer = Glib::signal_timeout().connect(sigc::mem_fun(*this, &LXMouseHandler::OnClickDelayEnd),
                                                  kClickDelayMS, Glib::PRIORITY_DEFAULT);
    return true;
}

bool LXMouseHandler::OnClickDelayEnd() {
    // Cleared before the dispatch, so that events from a nested main loop are handled as new ones
    // instead of being stored behind this press.
    m_pressPending = false;
    m_buttonDown = true;
    // Copies: a dispatch may start a nested main loop that brings new events.
    const GdkEventButton press = m_pendingPress;
    Dispatch(press.x, press.y, press.button, press.state, true, false);
    // Replayed in the order press, motion, release. Only the last position is kept: moves to 10,
    // 20 and 30 during the delay arrive as one move to 30, without modifier keys.
    if (m_motionPending) {
        m_motionPending = false;
        Dispatch(m_pendingMotionX, m_pendingMotionY, 0, 0, true, false);
    }
    if (m_releasePending) {
        m_buttonDown = false;
        m_releasePending = false;
        const GdkEventButton release = m_pendingRelease;
        Dispatch(release.x, release.y, release.button, release.state, false, false);
    }
    // False ends the timeout after one run; each first press starts its own.
    return false;
}

bool LXMouseHandler::OnButtonRelease(GdkEventButton* event) {
    if (m_pressPending) {
        m_pendingRelease = *event;
        m_releasePending = true;
        return true;
    }
    m_buttonDown = false;
    Dispatch(event->x, event->y, event->button, event->state, false, false);
    return true;
}

bool LXMouseHandler::OnMotion(GdkEventMotion* event) {
    // Motion is cut to whole pixels, 12.7 to 12, while presses and releases keep their fractions.
    double x = std::trunc(event->x);
    double y = std::trunc(event->y);
    Gtk::Widget* widget = m_pageView != nullptr ? m_pageView : m_widget;
    if (event->is_hint && widget != nullptr) {
        int px = 0;
        int py = 0;
        widget->get_pointer(px, py);
        x = px;
        y = py;
    }
    if (m_pressPending) {
        m_pendingMotionX = x;
        m_pendingMotionY = y;
        m_motionPending = true;
        return true;
    }
    Dispatch(x, y, 0, 0, m_buttonDown, false);
    return true;
}

GXMouseEvent ToPageMouseEvent(const SMouseEvent& event) {
    GXMouseEvent record;
    // Button 0 means a move, even with buttonDown set during a drag. ReportedButton gives 0 for
    // buttons above 3, so a press of button 8 becomes a move here as well.
    if (event.button == 0)
        record.kind = GXMouseEvent::kMove;
    else
        record.kind = event.buttonDown ? GXMouseEvent::kDown : GXMouseEvent::kUp;
    record.modifiers[GXMouseEvent::kShift] = event.shift;
    record.modifiers[GXMouseEvent::kControl] = event.control;
    record.point = GRealPoint(event.pageX, event.pageY);
    record.clickCount = event.clickCount;
    record.button = event.button;
    record.cursorType = event.cursorType;
    record.mouseMode = event.mouseMode;
    record.areaName = event.areaName;
    return record;
}
