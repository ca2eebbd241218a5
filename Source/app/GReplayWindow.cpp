#include "app/GReplayWindow.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GReplayWindow::GReplayWindow(GStdObject* parent) : GStdObject(kTypeReplayWindow, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GReplayWindow::RebuildDataSetMenu() {}

void GReplayWindow::OnStartStopReplay() {}
