#pragma once
// The logic of the GPS retrieval dialog: the user chooses what of a receiver's stored data becomes a
// run, any number of waypoints (check boxes, select all and clear) or exactly one route or one track
// (radio buttons). Ten rows show at a time, scrolled through the names of the kind shown. The
// choice record is the caller's: the kind is written at once and at every change of kind, the
// chosen indexes (ascending) only on OK, which is enabled while something is chosen.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGPSRetrievalChoice;

class GGPSGarminRetrieveRemoteDataDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kIDWaypoints = 2121,
        kIDRoutes = 2116,
        kIDTracks = 2120,
        kIDFirstCheckRow = 2096,
        kIDFirstRadioRow = 2106,
        kIDScrollBar = 2117,
        kIDSelectAll = 2118,
        kIDClearSelection = 2095,
        kIDHint = 2119,
        kIDOK = 10000,
    };
    // The rows shown at a time.
    enum : int32_t { kRows = 10 };

    GGPSGarminRetrieveRemoteDataDlg() = default;

    // Keeps the dialog and the record, chooses the kind to show (the one the record asks for when it
    // has items, else tracks, waypoints, routes in turn) and disables the kinds without items.
    void Initialize(SPlatformDialog* dialog, SGPSRetrievalChoice* choice);
    // Nothing chosen, the current kind's names shown from the top.
    void ResetSelection();
    // The visible rows' names and selection, the row controls of the kind, the scroll bar.
    void UpdateItemRows();
    // The scroll bar moved: its position (limited to the names) is the first row's name.
    void OnScroll();
    // The user clicked the row's check box or radio button.
    void OnItemCheck(int32_t row);
    // Every waypoint selected (true) or none (false); nothing unless waypoints with items show.
    void SetAllSelected(bool selected);
    void OnSelectAll() { SetAllSelected(true); }
    void OnClearSelection() { SetAllSelected(false); }
    void OnWaypointsChosen();
    void OnRoutesChosen();
    void OnTracksChosen();
    // The chosen indexes into the record, ascending; true.
    bool OnOK() override;
    void OnHelp() override;

    int32_t GetScrollOffset() const { return fScrollOffset; }
    const std::vector<std::wstring>& GetShownNames() const { return fNames; }
    bool IsSelected(size_t index) const { return index < fSelection.size() && fSelection[index]; }

private:
    bool IsSingleChoice() const;
    void ChooseKind(int32_t kind);
    void EnableOK();

    SGPSRetrievalChoice* fChoice = nullptr; // not owned
    std::vector<std::wstring> fNames;
    std::vector<bool> fSelection;
    int32_t fScrollOffset = 0;
    std::vector<int32_t> fCheckRows;
    std::vector<int32_t> fRadioRows;
};
