#pragma once
// What the mode pages of the data-collection dialog share: the mode popup, the interfaces' word on
// collecting in the page's mode, the OK button during a collection and the averaging caption.
//
// GUI thread only.

#include <cstdint>
#include <string>

class GCollectionRecord;
struct SPlatformDialog;

// The control's text.
std::wstring ControlText(SPlatformDialog* dialog, int32_t id);
// Fills the popup with the mode names and selects the one whose text is the key's.
void FillCollectionModePopup(SPlatformDialog* dialog, int32_t popup, const wchar_t* modeKey);
// The messages of the collect handlers of the live sources, in the brain's order, each on its own
// line, for a copy of the record in the mode; empty when every handler can collect so (or there is
// no brain).
std::wstring GetCollectHandlerMessages(const GCollectionRecord& record, int32_t mode);
// Disables the dialog's OK button while the brain collects.
void DisableOKWhileCollecting(SPlatformDialog* dialog);
// The averaging box's label shows the averaging time; the box is disabled while a digital input
// sensor is connected (its state is kept).
void SetAveragingCaption(SPlatformDialog* dialog, int32_t box);
