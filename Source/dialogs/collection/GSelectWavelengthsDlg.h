#pragma once
// The spectrometer's wavelength dialog logic: the collection mode (full spectrum, time based, events
// with entry) and, for the two modes that follow single wavelengths, which wavelengths become columns,
// chosen in a scrolled list of twenty check boxes or on the hosted spectrum graph (a click takes the
// nearest measured wavelength, a drag every one inside). This platform offers no window for it.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/graph/SWavelengthSelection.h"

#include <cstdint>
#include <vector>

class GUIGraph2D;
class GXPageElement;
struct GXMouseEvent;

class GSelectWavelengthsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kGraphTool1 = 2502,
        kSummary = 2503,
        kSelectionControl = 2504,
        kRanges = 2505,
        kEventName = 2506,
        kEventNameLabel = 2507,
        kEventShortName = 2508,
        kEventShortNameLabel = 2509,
        kEventUnits = 2510,
        kEventUnitsLabel = 2511,
        kEventsWithEntry = 2512,
        kFullSpectrum = 2513,
        kGraph = 2514,
        kScroll = 2515,
        kTimeBased = 2516,
        kFirstCheckBox = 2517, // to 2536
        kGraphTool2 = 2537,
        kGraphTool3 = 2538,
        kInsertSymbol1 = 2037,
        kInsertSymbol2 = 2041,
        kInsertSymbol3 = 2042,
        kOKButton = 10000,
    };
    static constexpr int32_t kVisibleCheckBoxes = 20;
    static constexpr uint32_t kHelpPage = 17;

    GSelectWavelengthsDlg() = default;
    void Initialize(SPlatformDialog* dialog, SWavelengthSelection* record, GUIGraph2D* graph);

    void OnFullSpectrum();
    void OnTimeBased();
    void OnEventsWithEntry();
    // Check box n (0 to 19) of the visible twenty.
    void OnWavelengthCheckBox(int32_t n);
    void OnScrollWavelengths();
    void OnEventColumnNameChanged();
    void OnGraphZoomOut();
    void OnGraphZoomIn();
    void OnGraphAutoscale();
    // A left-button release on the hosted graph: the wavelengths of the drag's rectangle, or the one
    // nearest the click, are chosen (never unchosen).
    void HandleHostedPageElementMouseEvent(const GXMouseEvent& event, GXPageElement* element) override;
    bool OnOK() override;
    void OnHelp() override;

    int32_t GetFirstVisible() const { return fFirstVisible; }

private:
    bool NoModeSelected() const;
    bool FullSpectrumInForce() const;
    void SetMode(int32_t radio, int32_t mode);
    void UpdateEventEntryControls();
    void UpdateGraphControls();
    void UpdateWavelengthCheckBoxes();
    void CopySelectionToGraph();
    void RedrawGraph();
    void ScrollTo(size_t wavelength);
    std::wstring EventsRadioCaption(const std::wstring& eventColumnName) const;
    // The record's lists are as long as its wavelengths; false (traced) otherwise.
    bool ListsAgree() const;

    SWavelengthSelection* fRecord = nullptr; // not owned
    GUIGraph2D* fGraph = nullptr;            // not owned
    const std::vector<int32_t> fModeRadios{kFullSpectrum, kEventsWithEntry, kTimeBased};
    int32_t fFirstVisible = 0;
    int32_t fMode = 0;
    std::wstring fQuantity;
};
