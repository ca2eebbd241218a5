#pragma once
// The record of the calculated-column dialog: the settings of a new calculated column, or the merged
// settings of existing ones being edited. Every setting travels with a use flag and only flagged
// settings are applied. The dialog edits the caller's record in place and the caller applies it after
// OK (a new column through the data set, existing ones through SetCalcColumnMultiDlgOptions).
//
// The last three fields (target data sets, create-new-data-set flag, new data set name) are the
// data-set page's, as in SColumnOptions.

#include "data/SColumnDisplayOptions.h"

#include <cstdint>
#include <string>
#include <vector>

struct SColumnOptions;

struct SCalcColumnDlgOptions {
    // The record of a new calculated column: default names, units and display settings, added to
    // every similar data set, destined for the latest run's data set.
    SCalcColumnDlgOptions();

    bool m_bEdit; // existing columns are edited (the dialog's title says so)
    bool m_bUseName;
    std::wstring m_name;
    bool m_bUseShortName;
    std::wstring m_shortName;
    bool m_bUseUnits;
    std::wstring m_units;
    bool m_bUseEquation;
    std::wstring m_equation;                 // equation text of the calculated-column source
    std::vector<uint32_t> m_editedColumnIDs; // the columns being edited
    bool m_bIndependentOfSensors;            // false: computed from a sensor column of the latest run
    bool m_bUseShowLiveReadout;
    bool m_bShowLiveReadout;
    bool m_bLiveReadoutHidden;   // the show-live-readout option does not apply and is hidden
    bool m_bLiveReadoutDefinite; // false: the edited columns differ, the box shows the mixed state
    bool m_bNameLocked;          // the name cannot be changed
    bool m_bSameDataSet;         // two of the edited columns share a data set
    bool m_bAddToAllSimilarDataSets;
    uint32_t m_destinationDataSetID; // receives a new calculated column
    SColumnDisplayOptions m_displayOptions;
    std::vector<uint32_t> m_targetDataSets; // the data-set page's choice
    bool m_bCreateNewDataSet;
    std::wstring m_newDataSetName;
};

// ---- The platform's column dialogs: true when the user confirmed, with the record holding the
// choices. The title says "edit" when the record's edit flag is set.
bool OSCalculatedColumnDialog(SCalcColumnDlgOptions& options);
bool OSManualColumnDialog(SColumnOptions& options);
bool OSFFTHistColumnOptionsDialog(SColumnDisplayOptions& options);
