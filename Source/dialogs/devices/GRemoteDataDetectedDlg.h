#pragma once
// The remote-data-detected dialog logic: the question about data found on the devices, with its
// Cancel button only where the record offers it. The buttons set the record's answer (0 Yes, 1 No,
// 2 Cancel) and end the dialog with OK; a dialog closed otherwise leaves the caller's answer.
//
// GUI thread only.

#include "collect/brain/SRemoteDataDetectedRecord.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>

class GRemoteDataDetectedDlg : public GXPlatformDlg {
public:
    enum : int32_t { kMessage = 2462, kNoButton = 2463, kYesButton = 2464, kCancelButton = 10001 };
    enum : int32_t { kAnswerYes = 0, kAnswerNo = 1, kAnswerCancel = 2 };
    static constexpr uint32_t kHelpPage = 85;

    GRemoteDataDetectedDlg() = default;
    void Initialize(SPlatformDialog* dialog, SRemoteDataDetectedRecord* record);

    // Writes the answer into the record and ends the dialog with OK.
    void Answer(int32_t answer);
    bool OnOK() override { return true; }
    void OnHelp() override;
    // The Cancel answer.
    void OnCancel() override;

private:
    SRemoteDataDetectedRecord* fRecord = nullptr; // not owned
};
