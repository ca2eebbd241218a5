#pragma once
// The file-settings dialog logic: the settings stored with the document (angle unit, derivative and
// smoothing points, the toolbar and sensor-conflict switches, the graph-match options) on an
// SFileSettings record, with a read-only note on which program build last saved the document.
//
// The record is written only by OnOK: Cancel leaves it as the caller filled it.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SFileSettings;

class GFileSettingsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kDegreesRadio = 1872,
        kRadiansRadio = 2449,
        kDerivativePopup = 1873,
        kSmoothingPopup = 2609,
        kShowZeroBox = 1999,
        kShowSensorConflictBox = 1998,
        kShowGraphMatchBox = 1997,
        kGraphMatchConstantBox = 1993,
        kGraphMatchLinearBox = 1994,
        kGraphMatchQuadraticBox = 1995,
        kGraphMatchSectionsPopup = 2152,
        kNewFileWarningText = 1996,
    };
    static constexpr uint32_t kHelpPage = 39;
    // The point counts offered for derivatives and smoothing, in the order shown.
    static const std::vector<int32_t>& GetPointCounts();

    GFileSettingsDlg() = default;

    void Initialize(SPlatformDialog* dialog, SFileSettings* record);
    bool OnOK() override;
    void OnHelp() override;

    void OnDegrees();
    void OnRadians();
    // The graph-type boxes and the sections follow the show-graph-match box.
    void OnShowGraphMatchCheck();

    // The note on the build that saved the document (savedBuild) against this program's build.
    static std::wstring BuildNewFileWarning(const std::wstring& savedBuild);

private:
    SFileSettings* fRecord = nullptr; // not owned
    std::vector<int32_t> m_radioIDs;
};
