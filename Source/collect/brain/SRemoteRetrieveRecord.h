#pragma once
// The record of the remote-data retrieval dialog: whether the devices keep their data available (and
// the box's text; empty hides the box), the caller's own flag that a device holds data files, where
// the data goes (0 the open document, 1 a document the user opens, 2 the device's own document), and
// whether the devices' sensors are disabled afterwards (with the box's text).

#include <cstdint>
#include <string>

struct SRemoteRetrieveRecord {
    bool m_bMakeAvailable = false;
    std::wstring m_makeAvailableText;
    bool m_bOfferOpenAndDiscard = false;
    int32_t m_destination = 0;
    bool m_bDisableSensors = false;
    std::wstring m_disableSensorsText;
};

// The retrieval dialog; true on OK. Until its window exists the dialog responder answers
// ("OSRemoteRetrieveDialog").
bool OSRemoteRetrieveDialog(SRemoteRetrieveRecord& record);
