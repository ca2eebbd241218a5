#pragma once
// The simple-edit dialog's logic: one line of text under a title.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>

struct SSimpleEditDlgOptions {
    std::wstring m_title;
    std::wstring m_text;
};

class GSimpleEditDlg : public GXPlatformDlg {
public:
    enum : int32_t { kEdit = 2608 };

    void Initialize(SPlatformDialog* dialog, SSimpleEditDlgOptions* record);
    // Reads the text into the record.
    bool OnOK() override;

private:
    SSimpleEditDlgOptions* m_record = nullptr; // not owned
};

// Shows the dialog modally; true when the user confirmed (the record then holds the entered text).
bool OSSimpleEditDialog(SSimpleEditDlgOptions& record);
