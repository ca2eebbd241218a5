#pragma once
// The data-sets page of the manual-column dialog when it makes new columns: the data sets that get
// the new column, ticked in a data-set tree, or a new data set by name. It edits the target fields of
// the manual-column record and, when several data sets are ticked, lets each new column take its
// data set's own colour and marker style.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

struct SColumnOptions;

class GDataSetsPanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kAddToNew = 1850,
        kNewDataSetName = 1852,
        kDataSetTree = 1870,
        kInstructions = 1871,
    };

    GDataSetsPanel() = default;

    // The record's target data sets (its dialog numbers), new-data-set flag and name, and its display
    // options; the data sets offered are the targets at this call.
    void Initialize(SPlatformDialog* dialog, SColumnOptions* options);
    void SetControls() override;
    void GetControls() override;
    // After GetControls: 0, or the control to focus (1852, its text selected, or the tree 1870).
    int32_t Validate();
    void OnHelp() override;
    void OnAddToNewCheck();

private:
    SColumnOptions* m_options = nullptr; // not owned
    std::vector<uint32_t> m_offered;
};
