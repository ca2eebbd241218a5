#pragma once
// The logic of the events-with-entry page of the data-collection dialog: how many entered columns
// (1 to 3), each column's name, short name and units, and averaging. It edits the dialog's working
// copy of the collection settings; the record's validation checks the names.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GCollectionRecord;

// Control ids of the events-with-entry page.
enum : int32_t {
    kEWEPanelModePopup = 2350,
    kEWEPanelNumColumnsCaption = 1804,
    kEWEPanelNumColumns = 1803,
    kEWEPanelCol1NameCaption = 1786,
    kEWEPanelCol1Name = 1785,
    kEWEPanelCol1ShortNameCaption = 1788,
    kEWEPanelCol1ShortName = 1787,
    kEWEPanelCol1UnitsCaption = 1790,
    kEWEPanelCol1Units = 1789,
    kEWEPanelCol2NameCaption = 1792,
    kEWEPanelCol2Name = 1791,
    kEWEPanelCol2ShortNameCaption = 1794,
    kEWEPanelCol2ShortName = 1793,
    kEWEPanelCol2UnitsCaption = 1796,
    kEWEPanelCol2Units = 1795,
    kEWEPanelCol3NameCaption = 1798,
    kEWEPanelCol3Name = 1797,
    kEWEPanelCol3ShortNameCaption = 1800,
    kEWEPanelCol3ShortName = 1799,
    kEWEPanelCol3UnitsCaption = 1802,
    kEWEPanelCol3Units = 1801,
    // Insert-symbol buttons beside the nine edits, column by column.
    kEWEPanelSymbol1 = 2037,
    kEWEPanelSymbol2 = 2041,
    kEWEPanelSymbol3 = 2042,
    kEWEPanelSymbol4 = 2043,
    kEWEPanelSymbol5 = 2044,
    kEWEPanelSymbol6 = 2045,
    kEWEPanelSymbol7 = 2046,
    kEWEPanelSymbol8 = 2047,
    kEWEPanelSymbol9 = 2048,
    kEWEPanelInfo = 1945,
    kEWEPanelAverage = 1784,
};

class GDataCollectionEWEPanel : public GXPlatformDlg {
public:
    GDataCollectionEWEPanel() = default;
    ~GDataCollectionEWEPanel() override = default;

    void Initialize(SPlatformDialog* dialog, GCollectionRecord* record);
    void SetControls() override;
    void GetControls() override;

    // The column count changed: enables the controls of the columns in use.
    void OnNumColumnsChanged();
    void EnableColumn2Controls(bool enable);
    void EnableColumn3Controls(bool enable);

private:
    GCollectionRecord* m_record = nullptr; // not owned
};
