// The main window's logic: message routing, and making, placing, showing and arranging the
// sensor-setup windows of the sources.
#include "app/GMainWindow.h"

#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GDocument.h"
#include "app/GKDXInterface.h"
#include "app/GReplayWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/draw/GDrawing.h"

#include <algorithm>
#include <string>

namespace {

// New setup windows step this far right and down from the last one.
constexpr int32_t kCascadeStep = 50;
// The place of the source's family among the arranged setup windows (0: none).
int32_t ArrangePlace(const GKDXSource* source) {
    // A null source is allowed and counts as having no family, so callers can pass the result of a
    // look-up unchecked.
    const SDeviceFamily* family = source != nullptr ? FindDeviceFamily(source->GetInterfaceKind()) : nullptr;
    return family != nullptr ? family->setupWindowPlace : 0;
}

} // namespace

GMainWindow::GMainWindow(GStdObject* parent) : GStdObject(kTypeMainWindow, parent) {
    m_dataBrowser = new GDataBrowser(this);
    InsertObject(m_dataBrowser);
    m_replayWindow = new GReplayWindow(this);
    InsertObject(m_replayWindow);
    // The qualified call goes straight to the base class. By way of GMainWindow::Message, an id
    // that the base leaves unanswered would also be offered to the two children just inserted.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    OSAttachMainWindow(*this);
}

GMainWindow::~GMainWindow() {
    // Nothing is deleted here, since both objects were handed to the child list with InsertObject;
    // only this class's own pointers to them are dropped.
    m_dataBrowser = nullptr;
    m_replayWindow = nullptr;
}

// The type behind data depends on the id, and several cases accept null and fall back to a
// default. An answer of 0 can mean handled as well as unknown, so callers can't tell the two apart
// by it.
int32_t GMainWindow::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case 117:
    case 118:
    case 120:
    case 121:
    case 172:
    case 174:
    case 581:
        return m_dataBrowser != nullptr ? m_dataBrowser->Message(messageID, data) : 0;
    case 173:
    case 175:
    case 177:
    case 178:
    case 180:
        return m_replayWindow != nullptr ? m_replayWindow->Message(messageID, data) : 0;
    case kMsgMainUpdateDevices:
        CheckForNewMotionDetectors();
        ++m_deviceUpdateCount;
        OSMainWindowMessageHook(*this, data != nullptr ? *static_cast<const int32_t*>(data) : 0);
        return 0;
    case kMsgKDXSourceConnected:
        OSCreateButtonForSource(data != nullptr ? static_cast<int32_t>(*static_cast<const uint32_t*>(data))
                                                : -1);
        return 0;
    case kMsgKDXSourceDisconnected:
        OSRemoveButtonForSource(data != nullptr ? static_cast<int32_t>(*static_cast<const uint32_t*>(data))
                                                : -1);
        return 0;
    case kMsgMainCollectionStopped: {
        OSUpdateWindow(8);
        // The children's answer is kept so that the page can still be redrawn after them and
        // before returning.
        const int32_t answer = MessageToAllChildren(messageID, data, true);
        OSInvalidateCurrentPage();
        return answer;
    }
    case kMsgMainRedrawPage:
    case kMsgMainRedrawPageToo:
        OSInvalidateCurrentPage();
        return 0;
    case kMsgMainRefreshDisplay:
        CheckForNewMotionDetectors();
        OSUpdateWindow(data != nullptr ? *static_cast<const int32_t*>(data) : 8);
        return 0;
    case kMsgMainHideSensorSetup:
        if (GKDXBrain* brain = GetKDXBrain(false))
            for (uint32_t id : brain->GetKDXSourceIDs(0))
                if (GKDXInterface* window = GetKDXInterface(id))
                    window->HideWindow();
        return 0;
    case kMsgMainSourceCreated:
        if (GASSERT(data != nullptr, L""))
            CreateSensorSetupWindow(*static_cast<const uint32_t*>(data));
        return 0;
    case kMsgMainSourceDestroyed:
        if (!GASSERT(data != nullptr, L""))
            return 0;
        // Not every source has a setup window, so finding none is normal here; the display update
        // below runs either way.
        if (GKDXInterface* window = GetKDXInterface(*static_cast<const uint32_t*>(data)))
            DeleteDescendantByID(this, window->GetID());
        OSUpdateWindow(8);
        return 0;
    case kMsgMainToggleSensorSetup:
        if (GKDXInterface* window = SetupWindowOfMessage(data, "Toggle")) {
            if (window->OSIsWindowVisible())
                window->HideWindow();
            else
                window->ShowWindow();
        }
        return 0;
    case kMsgMainShowSensorSetup:
        if (GKDXInterface* window = SetupWindowOfMessage(data, "Show"))
            window->ShowWindow();
        return 0;
    case kMsgMainHideOneSensorSetup:
        if (GKDXInterface* window = SetupWindowOfMessage(data, "Hide"))
            window->HideWindow();
        return 0;
    case kMsgMainArrangeSensorSetups:
        ArrangeSensorSetupWindows();
        return 0;
    default: {
        // The base class comes first, and any answer other than 0 ends the routing; only on 0 do
        // the children get the message.
        const int32_t answer = GStdObject::Message(messageID, data);
        if (answer != 0)
            return answer;
        return MessageToAllChildren(messageID, data);
    }
    }
}

void GMainWindow::OSShow() {}

SToolbarStruct GMainWindow::GetToolbarStruct(size_t index) const {
    // The array has seven records, but only the first two are handed out. The index is unsigned,
    // so a negative number passed by a caller turns into a huge one and is caught by the same
    // test.
    if (!GASSERT(index < 2, L"only tool-bar records 0 and 1 are kept"))
        return SToolbarStruct();
    return m_toolbars[index];
}

void GMainWindow::RefreshClientConversion() {
    // The conversion has to be new before the message goes out, because the pages take their
    // bounds from it.
    UpdateClientConversion();
    SendAppMessage(kMsgPageWindowBounds, nullptr);
}

void GMainWindow::CheckForNewMotionDetectors() {
    GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr)
        return;
    // Both kinds of motion detector count together, so swapping one kind for the other leaves the
    // sum as it was and does not touch the tool bar.
    const size_t count = brain->GetSensorPtrVector(kSensorIDMotionDetector).size() +
                         brain->GetSensorPtrVector(kSensorIDUSBMotionDetector).size();
    // Only a rise counts. Going from 1 detector to 2 shows the button, going back to 1 leaves it
    // shown, and a new rise to 2 asks for it again, because the count below is stored after a fall
    // too.
    if (count > m_motionDetectorCount)
        if (GDocument* document = GetCurrentDocument())
            document->SetShowGraphMatchOnToolbar(true);
    m_motionDetectorCount = count;
}

GKDXInterface* GMainWindow::GetKDXInterface(uint32_t sourceID) const {
    GKDXInterface* found = nullptr;
    // The data browser and the replay window are children too; they are passed over.
    for (GStdObject* child : GetChildList())
        if (auto* window = dynamic_cast<GKDXInterface*>(child);
            window != nullptr && window->GetSourceID() == sourceID)
            found = window;
    return found;
}

GKDXInterface* GMainWindow::SetupWindowOfMessage(const void* data, const char* function) const {
    // A message without data is reported and ends here; a source without a window is only traced
    // further down.
    if (!GASSERT(data != nullptr, L""))
        return nullptr;
    const uint32_t sourceID = *static_cast<const uint32_t*>(data);
    GKDXInterface* window = GetKDXInterface(sourceID);
    // Sources of some kinds have no setup window: a request for one is passed over.
    if (window == nullptr)
        GTRACE(L"GMainWindow " + std::wstring(function, function + std::char_traits<char>::length(function)) +
               L": no sensor-setup window for source " + std::to_wstring(sourceID));
    return window;
}

void GMainWindow::CreateSensorSetupWindow(uint32_t sourceID) {
    GKDXBrain* brain = GetKDXBrain(false);
    GKDXSource* source = brain != nullptr ? brain->GetSourceByID(sourceID) : nullptr;
    if (source == nullptr)
        return;
    // Spectrometers, chromatographs and some receivers have no setup window; that is no fault.
    if (!HasSensorSetupWindow(source->GetInterfaceKind())) {
        GTRACE(L"GMainWindow: no sensor-setup window for interface kind " +
               std::to_wstring(source->GetInterfaceKind()));
        return;
    }
    // The window joins the child list only at the end of this method, so GetKDXInterface does not
    // find it while it is being filled and placed.
    GKDXInterface* window = CreateKDXInterface(this, sourceID, source->GetInterfaceKind());
    window->OSInitialize();
    window->OSUpdateSensorCatalogs();
    source->SetSetupWindowID(window->GetID());
    PostAsyncMessageNoData(window->GetID(), kMsgUtilityUpdate, "GMainWindow", "CreateSensorSetupWindow",
                           __LINE__);
    GIntRect frame = window->GetWindowPosition();
    // All four edges move by the same amount, which keeps the window's size.
    frame.left += m_cascadeOffset;
    frame.right += m_cascadeOffset;
    frame.top += m_cascadeOffset;
    frame.bottom += m_cascadeOffset;
    window->SetWindowPosition(frame);
    m_cascadeOffset += kCascadeStep;
    const GIntRect client = OSGetClientFrame();
    // Starts the cascade over before windows run off the frame. With a client frame of 1000 by 700
    // from the origin the limits are 800 and 400: the ninth window is moved by 400, the offset
    // then becomes 450 and falls back to 50. The first window's offset of 0 does not come round
    // again.
    if (m_cascadeOffset > client.right - 200 || m_cascadeOffset > client.bottom - 300)
        m_cascadeOffset = kCascadeStep;
    InsertObject(window);
    OSShow();
}

// Places the windows in one pass: p is the rectangle of the window placed last, rowBottom the
// lowest edge so far, and inRows tells which of the two layouts is in force. Windows without a
// place, or whose source the brain no longer knows, are neither moved nor shown.
void GMainWindow::ArrangeSensorSetupWindows() {
    GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr)
        return;
    const GIntRect c = OSGetClientFrame();
    // By their families' places; the windows of a family in the order they were made.
    std::vector<std::pair<int32_t, GKDXInterface*>> windows;
    for (GStdObject* child : GetChildList()) {
        auto* window = dynamic_cast<GKDXInterface*>(child);
        const int32_t place =
            window != nullptr ? ArrangePlace(brain->GetSourceByID(window->GetSourceID())) : 0;
        if (place > 0)
            windows.emplace_back(place, window);
    }
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // In rows from the frame's top-left corner while they fit; from the first that does not, each
    // window a step right of and below the one before, so that every title bar stays in sight.
    GIntRect p(c.left, c.top, c.left, c.top);
    int32_t rowBottom = c.top;
    bool inRows = true;
    for (const auto& [place, window] : windows) {
        const GIntRect frame = window->GetWindowPosition();
        const int32_t w = frame.right - frame.left, h = frame.bottom - frame.top;
        GIntRect next = p;
        if (inRows) {
            next.top = p.top;
            next.left = p.right;
            // The second test stops a window wider than the frame from opening row after row: at
            // the left edge it stays where it is.
            if (next.left + w > c.right && next.left > c.left) {
                // A new row under the lowest window so far.
                next.left = c.left;
                next.top = rowBottom;
            }
            // Once false, this stays false for the rest of the windows. In a frame of 1000 by 700
            // from the origin, windows of 400 by 300 go to (0, 0), (400, 0), (0, 300) and (400,
            // 300); the fifth would start at 600 and end at 900, so it leaves the rows.
            inRows = (next.left + w <= c.right || next.left == c.left) && next.top + h <= c.bottom;
        }
        if (!inRows) {
            // p still has no width when the very first window is too tall for the frame; that
            // window goes to the top-left corner.
            if (p.right == p.left) {
                next.left = c.left;
                next.top = c.top;
            } else {
                // Kept within the frame's width; always lower than the one before.
                next.left = std::max(c.left, std::min(p.left + kCascadeStep, c.right - w));
                next.top = p.top + kCascadeStep;
            }
        }
        next.right = next.left + w;
        next.bottom = next.top + h;
        window->SetWindowPosition(next);
        window->ShowWindow();
        rowBottom = std::max(rowBottom, next.bottom);
        p = next;
    }
}
