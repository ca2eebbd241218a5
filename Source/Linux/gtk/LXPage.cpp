// The page view: the drawing pass of its page, the mouse and wheel dispatch to the page and the page
// keys.
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXShellUtils.h"

#include "page/GPageRedrawQueue.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageRedrawQueue.h"
#include "page/draw/GXMouseEvent.h"

#include <gdk/gdkkeysyms.h>

namespace {

struct SKeyCode {
    uint32_t keyval;
    int32_t code;
};

// Searched from the top by KeyCodeOf. Two key values may share a code, as both Enter keys do, and
// Shift+Tab needs an entry of its own because GDK reports it as GDK_ISO_Left_Tab.
const SKeyCode kPageKeys[] = {
    {GDK_Left, kKeyLeft},      {GDK_Right, kKeyRight},        {GDK_Up, kKeyUp},
    {GDK_Down, kKeyDown},      {GDK_Delete, kKeyDelete},      {GDK_Escape, kKeyEscape},
    {GDK_Return, kKeyReturn},  {GDK_KP_Enter, kKeyReturn},    {GDK_Tab, kKeyTab},
    {GDK_Page_Up, kKeyPageUp}, {GDK_Page_Down, kKeyPageDown}, {GDK_Home, kKeyHome},
    {GDK_End, kKeyEnd},        {GDK_space, kKeySpace},        {GDK_ISO_Left_Tab, kKeyBackTab},
};

// The view's rectangle moved to start at (0, 0).
GRect DeviceRect(const GRect& bounds) {
    // Only the size survives: a view from (10, 20) to (510, 320) gives (0, 0) to (500, 300).
    // Drawing and mouse positions count from the view's own corner, not from its place in the
    // parent.
    return GRect(0.0, 0.0, bounds.GetWidth(), bounds.GetHeight());
}

} // namespace

LXPage::LXPage() {
    m_mouseHandler.Attach(this, LXMouseHandler::kPageViewMode);
    set_size_request(500, 300);
    // A drawing widget takes no focus by default; without this grab_focus would do nothing and no
    // key press would arrive.
    set_can_focus(true);
    signal_key_press_event().connect(sigc::mem_fun(*this, &LXPage::OnKeyPress), true);
    // GDK delivers wheel turns only to windows whose event mask asks for them.
    add_events(Gdk::SCROLL_MASK);
    signal_scroll_event().connect(sigc::mem_fun(*this, &LXPage::OnScroll), true);
}

LXPage::~LXPage() = default;

void LXPage::InvalidateNow() {
    queue_draw();
}

bool LXPage::on_configure_event(GdkEventConfigure* event) {
    const bool result = LXWindow::on_configure_event(event);
    GApplicationBrain* app = GetApplicationBrain();
    GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    // A resize passes the new size on to the document, except while an undo is being restored,
    // when the document is left alone.
    if (document != nullptr && !document->IsRestoringUndo())
        document->UseEntireWindow();
    return result;
}

bool LXPage::on_expose_event(GdkEventExpose* /*event*/) {
    const GRect logical = m_page != nullptr ? m_page->GetPageBounds() : GRect();
    const GRect device = DeviceRect(m_bounds);
    LXMainWindow* window = LXMainWindow::Get();
    if (m_page != nullptr && !logical.IsEmpty() && !device.IsEmpty() && get_window()) {
        if (GASSERT(window != nullptr, L"LXPage::on_expose_event without a main window"))
            window->m_screenPageHeight = device.GetHeight();
        GXDrawingContext& context = m_page->GetDrawingContext();
        // Maps x and y separately: a page of 800 by 600 on a view of 400 by 600 is halved in x and
        // unchanged in y. The mapping stays in the page's context after the pass, where
        // WindowToPage uses it.
        context.SetTransformation(logical, device);
        Cairo::RefPtr<Cairo::Context> cr = get_window()->create_cairo_context();
        // LXPageViews::WorkOnViewContext does the same, so that text measured there agrees with
        // text drawn here.
        UnhintTextMetrics(cr->cobj());
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr->cobj()));
        context.SetElementOrigin(GRealPoint(0.0, 0.0));
        context.SetOutputResolution(72);
        context.SetOnScreen(true);
        context.SetUpdateRect(GRect());
        m_page->DrawPage(context);
        // The page's context outlives this call but the cairo context does not, so the target
        // built on its raw pointer must not stay behind.
        context.SetTarget(nullptr);
    }
    // The draw time and the main window's note are also taken when nothing could be drawn, for
    // instance when the page's bounds are empty.
    if (m_page != nullptr)
        m_page->SetLastDrawTime(GPageRedrawQueue::Now());
    if (window != nullptr)
        window->NoteDrawFinished();
    return true;
}

int32_t LXPage::KeyCodeOf(uint32_t keyval, uint32_t state) {
    // Tested before the table, which ignores modifiers and would answer the plain Home or End
    // code. Other keys keep their code with Ctrl held: Ctrl+Left is still kKeyLeft.
    if ((state & GDK_CONTROL_MASK) != 0 && (keyval == GDK_Home || keyval == GDK_End))
        return keyval == GDK_Home ? kKeyControlHome : kKeyControlEnd;
    for (const SKeyCode& key : kPageKeys)
        if (key.keyval == keyval)
            return key.code;
    return 0;
}

bool LXPage::OnKeyPress(GdkEventKey* event) {
    GPage* page = GetHostCurrentPage();
    // A long operation shown by a progress monitor works on the document: no key may change it.
    if (page == nullptr || GProgressMonitor::IsAnyMonitorShown())
        return true;
    // Keys act on the selection; a run waiting for its start key takes them whatever is selected.
    GPageHost* host = GetPageHost();
    const bool waiting = host != nullptr && host->IsBrainWaitingForUser();
    if (page->GetSelectedObjectIDs().empty() && !waiting)
        return true;
    // The code is sent as the address of a local variable, so it is valid only during the call.
    int32_t code = KeyCodeOf(event->keyval, event->state);
    if (code != 0)
        SendAppMessage(kMsgPageKey, &code);
    // Answering true even for unused keys keeps GTK from acting on them itself, such as moving the
    // focus on Tab.
    return true;
}

void LXPage::WindowToPage(double x, double y, double& pageX, double& pageY) const {
    // Needs a page and an up-to-date mapping; OnScroll and HandleMouseEvent check the one and
    // refresh the other before they call this.
    const GRealPoint point = m_page->GetDrawingContext().ToPage(GRealPoint(x, y));
    pageX = point.x;
    pageY = point.y;
}

bool LXPage::OnScroll(GdkEventScroll* event) {
    LXMainWindow* window = LXMainWindow::Get();
    if (window == nullptr || m_page == nullptr || window->m_modalDialogCount > 0 ||
        window->m_mouseBlockCount != 0)
        return true;
    // The view may have changed size since its last expose. With a page 800 wide and a view grown
    // from 400 to 800 pixels, pixel 400 is page position 400, while the old mapping would give
    // 800.
    const GRect logical = m_page->GetPageBounds();
    const GRect device = DeviceRect(m_bounds);
    if (!logical.IsEmpty() && !device.IsEmpty())
        m_page->GetDrawingContext().SetTransformation(logical, device);
    double x = 0.0, y = 0.0;
    WindowToPage(event->x, event->y, x, y);
    const bool back = event->direction == GDK_SCROLL_UP || event->direction == GDK_SCROLL_LEFT;
    const bool horizontal = event->direction == GDK_SCROLL_LEFT || event->direction == GDK_SCROLL_RIGHT;
    m_page->XScrollWheel(GRealPoint(x, y), back ? -1 : 1, horizontal);
    return true;
}

void LXPage::HandleMouseEvent(SMouseEvent& event) {
    LXMainWindow* window = LXMainWindow::Get();
    if (window == nullptr || m_page == nullptr || window->m_modalDialogCount > 0 ||
        window->m_mouseBlockCount != 0)
        return;
    // The mapping of the last drawing pass, brought up to date for a view not drawn since it changed.
    const GRect logical = m_page->GetPageBounds();
    const GRect device = DeviceRect(m_bounds);
    if (!logical.IsEmpty() && !device.IsEmpty())
        m_page->GetDrawingContext().SetTransformation(logical, device);
    WindowToPage(event.windowX, event.windowY, event.pageX, event.pageY);
    // Set before the page handles the event, so that code run by that handling already sees the
    // new button state.
    window->m_trackingMouse = event.buttonDown;

    // Must follow WindowToPage, since the record is made at the page point filled in there.
    GXMouseEvent record = ToPageMouseEvent(event);
    m_page->XHandleMouseEvent(record);
}
