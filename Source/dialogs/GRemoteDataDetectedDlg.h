#pragma once
// The remote-data-detected dialog logic: the question about data found on the devices, with its
// Cancel button only where the record offers it. The buttons set the record's answer.
//
// GUI thread only.

#include "collect/SRemoteDataDetectedRecord.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>

class GRemoteDataDetectedDlg : public GXPlatformDlg {
public:
    enum : int32_t { kMessage = 2462, kCancelButton = 10001 };

    GRemoteDataDetectedDlg() = default;
    void Initialize(SPlatformDialog* dialog, SRemoteDataDetectedRecord* record);
};
