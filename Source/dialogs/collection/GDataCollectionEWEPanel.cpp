// The events-with-entry page of the data-collection dialog: filling its controls, the column count
// and reading the controls back.
#include "dialogs/collection/GDataCollectionEWEPanel.h"

#include "collect/settings/GCollectionRecord.h"
#include "collect/settings/SColumnHeader.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/collection/GCollectionPanelHelpers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Fills the page from the collection record and, in GetControls, writes the column count, the
// column texts and the averaging flag back. Columns count from 0 in kHeaderEdits and in the
// record's header calls, while row r of the popup stands for r + 1 columns. While the user changes
// the count, OnNumColumnsChanged only enables or disables controls; the record changes in
// GetControls alone.
const char kSourceFile[] = "GDataCollectionEWEPanel";

// The name, short name and units edits of each column, in column order.
constexpr int32_t kHeaderEdits[3][3] = {
    {kEWEPanelCol1Name, kEWEPanelCol1ShortName, kEWEPanelCol1Units},
    {kEWEPanelCol2Name, kEWEPanelCol2ShortName, kEWEPanelCol2Units},
    {kEWEPanelCol3Name, kEWEPanelCol3ShortName, kEWEPanelCol3Units},
};

// The column indexes kHeaderEdits unchecked, so it must be 0 to 2.
void ShowHeader(SPlatformDialog* dialog, uint32_t column, const SColumnHeader& header) {
    OSSetControlText(dialog, kHeaderEdits[column][0], header.m_name);
    OSSetControlText(dialog, kHeaderEdits[column][1], header.m_shortName);
    OSSetControlText(dialog, kHeaderEdits[column][2], header.m_units);
}

// Takes the same column range as ShowHeader; GetControls calls it only for columns below the
// stored count.
SColumnHeader ReadHeader(SPlatformDialog* dialog, uint32_t column) {
    SColumnHeader header;
    header.m_name = ControlText(dialog, kHeaderEdits[column][0]);
    header.m_shortName = ControlText(dialog, kHeaderEdits[column][1]);
    header.m_units = ControlText(dialog, kHeaderEdits[column][2]);
    return header;
}

void EnableControls(SPlatformDialog* dialog, const std::vector<int32_t>& ids, bool enable) {
    for (int32_t id : ids)
        OSEnableControl(dialog, id, enable);
}

} // namespace

void GDataCollectionEWEPanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    SetControls();
}

void GDataCollectionEWEPanel::SetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "SetControls", __LINE__, L"no record"))
        return;
    const GCollectionRecord& record = *m_record;
    FillCollectionModePopup(m_dialog, kEWEPanelModePopup, L"IDSX_DATA_COLLECT_MODE_EVENTS_WITH_ENTRY");
    // The row is the count less one, so 3 columns select row 2. The cast comes before the
    // subtraction, so a count of 0 gives row -1 and not a wrapped unsigned value.
    OSSetPopupItems(m_dialog, kEWEPanelNumColumns, {L"1", L"2", L"3"}, std::wstring(),
                    static_cast<int32_t>(record.m_numEWEColumns) - 1);
    ShowHeader(m_dialog, 0, record.GetEWEColumnHeader(0));
    // Texts are written only for columns in use; the edits of the others are disabled with their
    // text left as it is.
    const bool second = record.m_numEWEColumns >= 2;
    EnableColumn2Controls(second);
    if (second)
        ShowHeader(m_dialog, 1, record.GetEWEColumnHeader(1));
    const bool third = record.m_numEWEColumns >= 3;
    EnableColumn3Controls(third);
    if (third)
        ShowHeader(m_dialog, 2, record.GetEWEColumnHeader(2));
    OSSetCheckState(m_dialog, kEWEPanelAverage, record.m_bEWEAverageData);
    SetAveragingCaption(m_dialog, kEWEPanelAverage);
    OSSetControlText(m_dialog, kEWEPanelInfo,
                     GetCollectHandlerMessages(record, GCollectionRecord::kModeEventsWithEntry));
    DisableOKWhileCollecting(m_dialog);
}

void GDataCollectionEWEPanel::OnNumColumnsChanged() {
    // With no row chosen the stored count holds, as it does when the page is read back.
    const int32_t row = OSGetPopupIndex(m_dialog, kEWEPanelNumColumns);
    // Row 1 means two columns: column 2 is enabled and column 3 is not. Row -1 gives 0, which
    // disables both when there is no record to ask.
    int64_t columns = row + 1;
    if (row < 0 && m_record != nullptr)
        columns = m_record->m_numEWEColumns;
    EnableColumn2Controls(columns > 1);
    EnableColumn3Controls(columns > 2);
}

void GDataCollectionEWEPanel::GetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "GetControls", __LINE__, L"no record"))
        return;
    GCollectionRecord& record = *m_record;
    // A popup without a chosen row leaves the count the page was filled with.
    const int32_t row = OSGetPopupIndex(m_dialog, kEWEPanelNumColumns);
    // The upper bound keeps this assignment from storing a count above the number of headers.
    if (row >= 0 && row < static_cast<int32_t>(GCollectionRecord::kEWEHeaderCount))
        record.m_numEWEColumns = static_cast<uint32_t>(row) + 1;
    // Has to run after the count is stored, since the count decides which edits are read. With a
    // count of 1, header 0 comes from its edits and the later ones are replaced by default
    // headers, so texts typed in a column that was then turned off do not reach the record.
    for (uint32_t column = 0; column < GCollectionRecord::kEWEHeaderCount; ++column)
        record.SetEWEColumnHeader(column, column < record.m_numEWEColumns ? ReadHeader(m_dialog, column)
                                                                          : SColumnHeader());
    record.m_bEWEAverageData = OSGetCheckState(m_dialog, kEWEPanelAverage);
}

// Switches the column's captions, edits and symbol buttons as one group. The popup's lowest count
// is 1, so column 1 needs no counterpart.
void GDataCollectionEWEPanel::EnableColumn2Controls(bool enable) {
    EnableControls(m_dialog,
                   {kEWEPanelCol2NameCaption, kEWEPanelCol2Name, kEWEPanelCol2ShortNameCaption,
                    kEWEPanelCol2ShortName, kEWEPanelCol2UnitsCaption, kEWEPanelCol2Units, kEWEPanelSymbol4,
                    kEWEPanelSymbol5, kEWEPanelSymbol6},
                   enable);
}

// Leaves column 2 alone, so SetControls and OnNumColumnsChanged call both methods each time; going
// from 3 columns to 2 turns off just this group.
void GDataCollectionEWEPanel::EnableColumn3Controls(bool enable) {
    EnableControls(m_dialog,
                   {kEWEPanelCol3NameCaption, kEWEPanelCol3Name, kEWEPanelCol3ShortNameCaption,
                    kEWEPanelCol3ShortName, kEWEPanelCol3UnitsCaption, kEWEPanelCol3Units, kEWEPanelSymbol7,
                    kEWEPanelSymbol8, kEWEPanelSymbol9},
                   enable);
}
