#include "app/GMainWindow.h"

#include "app/GDataBrowser.h"
#include "app/GReplayWindow.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GMainWindow::GMainWindow(GStdObject* parent) : GStdObject(kTypeMainWindow, parent) {
    m_dataBrowser = new GDataBrowser(this);
    InsertObject(m_dataBrowser);
    m_replayWindow = new GReplayWindow(this);
    InsertObject(m_replayWindow);
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GMainWindow::~GMainWindow() {
    m_dataBrowser = nullptr;
    m_replayWindow = nullptr;
}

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
        ++m_deviceUpdateCount;
        return 0;
    case kMsgMainRefreshDisplay:
        OSUpdateWindow(data != nullptr ? *static_cast<const int32_t*>(data) : 8);
        return 0;
    case kMsgMainHideSensorSetup:
        return 0;
    default: {
        const int32_t answer = GStdObject::Message(messageID, data);
        if (answer != 0)
            return answer;
        return MessageToAllChildren(messageID, data);
    }
    }
}

void GMainWindow::OSShow() {}
