// The full-spectrum page of the data-collection dialog: filling its controls and reading them back.
#include "dialogs/collection/GDataCollectFullSpectrumPanel.h"

#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/collection/GCollectionPanelHelpers.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Moves one number, the count of latest spectra to store, between the record and an edit field,
// and shows what the collect handlers say about full-spectrum mode. Initialize has to come first,
// because SetControls and GetControls work on the dialog and record it stores. GetControls writes
// straight into that record.
const char kSourceFile[] = "GDataCollectFullSpectrumPanel";

} // namespace

void GDataCollectFullSpectrumPanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    SetControls();
}

void GDataCollectFullSpectrumPanel::SetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "SetControls", __LINE__, L"no record"))
        return;
    FillCollectionModePopup(m_dialog, kFullSpectrumPanelModePopup, L"IDSX_DATA_COLLECT_MODE_FULL_SPECTRUM");
    OSSetControlText(m_dialog, kFullSpectrumPanelInfo,
                     GetCollectHandlerMessages(*m_record, GCollectionRecord::kModeFullSpectrum));
    // The count is a signed whole number kept in the record's 32 bits.
    OSSetControlText(m_dialog, kFullSpectrumPanelStoreMax,
                     LongToString(static_cast<int32_t>(m_record->m_storeLatestMax)));
}

void GDataCollectFullSpectrumPanel::GetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "GetControls", __LINE__, L"no record"))
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kFullSpectrumPanelStoreMax, text);
    const double value = StringToDouble(text);
    // Infinity or NaN leaves the record's count as it was.
    if (!std::isfinite(value))
        return;
    // Truncated toward zero, within what the signed count can hold.
    const double whole = std::trunc(value);
    // Starting at the upper limit leaves two cases to test: 3.9 becomes 3, while 1e12 stays at
    // 2147483647.
    int32_t count = static_cast<int32_t>(std::numeric_limits<int32_t>::max());
    if (whole <= std::numeric_limits<int32_t>::min())
        count = std::numeric_limits<int32_t>::min();
    else if (whole < std::numeric_limits<int32_t>::max())
        count = static_cast<int32_t>(whole);
    // A negative count wraps in the unsigned field, -1 to 4294967295, and SetControls casts it
    // back to show -1.
    m_record->m_storeLatestMax = static_cast<uint32_t>(count);
}
