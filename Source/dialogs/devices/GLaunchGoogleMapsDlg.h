#pragma once
// The logic of the map-export dialog: the latitude and longitude columns, the markers and what their
// labels show, the annotation of each point (seven point rows over a scroll bar), and the track line,
// in one colour or coloured from a column over an automatic or typed range, and the user's key for
// the map service. It edits a working copy of the map settings that the page writer owns.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGoogleMapsSettings;

class GLaunchGoogleMapsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAnnotation = 2049,
        kAnnotationGroup = 2050,
        kDisplayText = 2054,
        kAutoScaleRadio = 2056,
        kDrawLineCheck = 2057,
        kLineColorPopup = 2058,
        kLineColorSwatch = 2059,
        kLineColumnPopup = 2060,
        kLineColumnText = 2061,
        kLineColumnRadio = 2062,
        kManualScaleRadio = 2063,
        kMaximumEdit = 2064,
        kMaximumText = 2065,
        kMinimumEdit = 2066,
        kMinimumText = 2067,
        kSingleColorRadio = 2068,
        kSmoothCheck = 2069,
        kInfoText = 2070,
        kLatitudePopup = 2071,
        kLongitudePopup = 2072,
        kMarkersCheck = 2073,
        kValueColumnText = 2074,
        kMarkerOptionsPopup = 2075,
        kValueColumnPopup = 2076,
        kOpenAnnotationsCheck = 2077,
        kFirstPointRow = 2078, // to 2084
        kScrollBar = 2085,
        // The map service's key, typed or pasted by the user, and its caption and hint.
        kMapKeyEdit = 2086,
        kMapKeyText = 2087,
        kMapKeyHint = 2088,
        kOKButton = 10000
    };
    static constexpr int32_t kPointRows = 7;
    static constexpr uint32_t kHelpTopic = 140;

    GLaunchGoogleMapsDlg() = default;

    // Fills the controls from the record; the four column IDs name columns (the page writer chose
    // them).
    void Initialize(SPlatformDialog* dialog, SGoogleMapsSettings* settings);
    void UpdateControls();
    void UpdateLineRange();
    void GetColumnIDsFromControls();
    void ResetControls();
    void ShowPointRows();

    void StoreAnnotation();
    void OnPointRow(int32_t row);
    void OnScroll();
    void OnMarkerOptions();
    void OnAutoScale();
    void OnManualScale();
    void OnLineColorPopup();
    void OnLineColorSwatch();
    // The single-colour and line-column radio buttons.
    void OnSingleColor(bool single);

    bool OnOK() override;
    void OnHelp() override;

    const std::vector<std::wstring>& GetPointLabels() const { return fPointLabels; }
    int32_t GetFirstVisiblePoint() const { return fFirstVisiblePoint; }
    int32_t GetCurrentPoint() const { return fCurrentPoint; }

private:
    bool HasCurrentPoint() const;

    SGoogleMapsSettings* m_settings = nullptr; // not owned
    int32_t fFirstVisiblePoint = 0;
    int32_t fCurrentPoint = 0;
    std::vector<std::wstring> fPointLabels;
    std::vector<int32_t> fRowIDs;
    std::vector<std::wstring> fAllColumnNames;
    std::vector<std::wstring> fValidColumnNames;
};
