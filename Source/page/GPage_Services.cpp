// The page's small services: the accepted-data and command-target questions, showing and hiding
// the page with its widget and page information, the delayed tooltip, the replay window's place, and
// the data written behind copied page objects.
#include "page/GPage.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "data/GDataSet.h"
#include "page/GPageHost.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"

#include <algorithm>
#include <climits>
#include <ostream>

namespace {

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

bool GPage::AcceptsDataForID(uint32_t id, int32_t kind, const void* /*data*/) const {
    if (id == 0)
        return false;
    if (id == GetID())
        return AcceptsDataKind(kind);
    const auto* object = dynamic_cast<const GUIObject*>(FindDescendantByID(this, id));
    return object != nullptr && object->AcceptsDataKind(kind);
}

bool GPage::IsCommandTarget() const {
    const GPage* current = GetHostCurrentPage();
    return current != nullptr && current->GetFirstSelectedObjectID() == GetID();
}

GUIObject* GPage::GetSelectedTable() const {
    const std::vector<GUIObject*> tables = GetListOfSelected(kTypePageTable);
    return tables.empty() ? nullptr : tables.front();
}

// ---- Showing ----

void GPage::ShowPage() {
    m_bShown = true;
    OSShow();
    ShowPageInfoOnce();
    InvalidateAll();
}

void GPage::HidePage() {
    SetVisible(false);
    OSHide();
}

void GPage::ShowPageInfoOnce() {
    if (!m_bPageInfoPending || !m_bDisplayPageInfo)
        return;
    // A page rebuilt by Undo is the page shown before: whether it offered its information is
    // carried over once the rebuild is done.
    if (GPageHost* host = GetPageHost(); host != nullptr && host->IsRestoringUndo())
        return;
    m_bPageInfoPending = false;
    OSPageShowInfoDialog(m_strPageInfo);
}

void GPage::OSShow() {
    if (GPageViewHost* views = GetPageViewHost())
        views->ShowPageView(*this);
    OSStartTimer(&m_redrawTimer);
}

void GPage::OSHide() {
    m_redrawTimer.Stop();
    if (GPageViewHost* views = GetPageViewHost())
        views->HidePageView(*this);
}

// ---- Tooltip ----

void GPage::SetToolTip(const GRealPoint& point, const std::wstring& text) {
    m_tooltipTimer.Stop();
    if (point.x == m_tooltipAnchor.x && point.y == m_tooltipAnchor.y)
        return;
    OS_XHideTooltip();
    m_tooltipAnchor = point;
    if (text.empty())
        return;
    m_strTooltip = text;
    OSStartTimer(&m_tooltipTimer);
}

void GPage::HideToolTip() {
    m_tooltipTimer.Stop();
    OS_XHideTooltip();
}

void GPage::OnToolTipTimer() {
    m_tooltipTimer.Stop();
    OS_XShowTooltip(m_strTooltip);
}

void GPage::OS_XShowTooltip(const std::wstring& text) {
    if (GPageViewHost* views = GetPageViewHost())
        views->ShowPageViewToolTip(*this, text);
}

void GPage::OS_XHideTooltip() {
    if (GPageViewHost* views = GetPageViewHost())
        views->HidePageViewToolTip(*this);
}

// ---- The replay window ----

void GPage::SetReplayWindowState(bool shown) {
    m_bReplayWindowShown = shown;
    if (GPageHost* host = GetPageHost())
        host->GetReplayWindowRect(m_replayWindowRect);
}

bool GPage::ToggleReplayWindowState() {
    m_bReplayWindowShown = !m_bReplayWindowShown;
    if (GPageHost* host = GetPageHost()) {
        host->GetReplayWindowRect(m_replayWindowRect);
        host->SetDocumentModified();
    }
    return m_bReplayWindowShown;
}

bool GPage::ClampReplayWindowRect() {
    // Without a view there is no rectangle to keep the window in: moving it against an empty one
    // would only put it off the screen.
    const GPageViewHost* views = GetPageViewHost();
    const GRect view = views != nullptr ? views->GetPageViewRect(*this) : GRect();
    if (view.IsEmpty())
        return true;
    const GIntRect w(int32_t(view.left), int32_t(view.top), int32_t(view.right), int32_t(view.bottom));
    GIntRect& r = m_replayWindowRect;
    // Rectangles read from documents may hold any numbers: the arithmetic is done in 64 bits.
    const int64_t width = int64_t(r.right) - r.left;
    const int64_t height = int64_t(r.bottom) - r.top;
    int64_t bottom = r.bottom, right = r.right;
    if (int64_t(w.bottom) - 12 < bottom)
        bottom = int64_t(w.bottom) - 22;
    if (int64_t(w.right) - 2 < right)
        right = int64_t(w.right) - 2;
    r = GIntRect(ClampToInt32(right - width), ClampToInt32(bottom - height), ClampToInt32(right),
                 ClampToInt32(bottom));
    return true;
}

// ---- Data behind copied objects ----

void GPage::WriteDataObjectsForIDs(std::wostream& out, const std::vector<uint32_t>& ids) {
    if (GStdObject* world = GetObjectByID(kTypeDataWorld)) {
        // A copy: the sets write themselves, nothing is added or removed meanwhile.
        const std::vector<GStdObject*> children = world->GetChildList();
        for (GStdObject* child : children) {
            auto* set = dynamic_cast<GDataSet*>(child);
            if (set == nullptr)
                continue;
            // The set and its data write again whatever ends the writing (a Cancel of its rows).
            struct StWriteOnAfter {
                GDataSet* set;
                ~StWriteOnAfter() {
                    bool on = true;
                    set->Message(kMsgSetWriteOn, &on);
                }
            } writeOnAfter{set};
            bool on = false;
            set->Message(kMsgSetWriteOn, &on);
            if (Contains(ids, set->GetID())) {
                on = true;
                set->Message(kMsgSetWriteOn, &on);
            } else {
                for (uint32_t id : ids) {
                    if (GKRXData* data = set->GetGData(id)) {
                        data->SetWriteOn(true);
                        set->SetWriteOn(true);
                    }
                }
            }
            if (set->IsWriteOn())
                set->WriteToXKDXStream(out);
        }
    }
    WriteValueElement(out, kTagStop, L"End of DataWorld Objects");
    if (GStdObject* server = GetObjectByID(kTypeSourceServer))
        for (GStdObject* source : server->GetChildList())
            if (source != nullptr && Contains(ids, source->GetID()))
                source->WriteToXKDXStream(out);
    WriteValueElement(out, kTagStop, L"End of SourceServer Objects");
}
