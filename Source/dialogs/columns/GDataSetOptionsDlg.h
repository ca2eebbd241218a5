#pragma once
// The logic of the data-set options dialog: name, comments and hidden state of one data set, with
// its collection time and source shown when it has them. OK refuses an empty name and asks before
// giving the data set the name of another.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

struct SDataSetOptions;

class GDataSetOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kCollectionTime = 1854,
        kCollectionTimeLabel = 1855,
        kComments = 1856,
        kHide = 1857,
        kName = 1858,
        kSourceName = 1859,
        kSourceNameLabel = 1860,
    };

    GDataSetOptionsDlg() = default;

    void Initialize(SPlatformDialog* dialog, SDataSetOptions* record);
    // Writes the name, comments and hidden state into the record; true closes the dialog.
    bool OnOK() override;
    void OnHelp() override;

private:
    SDataSetOptions* m_record = nullptr; // not owned
};
