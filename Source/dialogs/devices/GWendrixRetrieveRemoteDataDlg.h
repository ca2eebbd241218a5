#pragma once
// The logic of the wireless dynamics sensor's run retrieval dialog: the runs logged in the sensor's
// memory in ten rows scrolled over the list, each with a delete and a retrieve check, its number, its
// point count and its five channels; the memory status; All/None buttons for each kind of mark. The
// marks live in the caller's record, and every run starts unmarked, so OK (which the dialog enables
// only while some run is marked) never erases or retrieves anything the user did not choose. In
// manage-memory mode only deletion is offered.
//
// A record whose run list is not sound (per-run lists of unequal length, no capacity, more memory in
// use than there is) is refused with a trace: the dialog shows no run and leaves no mark.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SWendrixRetrieveDlgRecord;

class GWendrixRetrieveRemoteDataDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kIDFirstAccelerationX = 1535,
        kIDFirstAccelerationY = 1545,
        kIDFirstAccelerationZ = 1555,
        kIDFirstAltitude = 1565,
        kIDFirstDelete = 1575,
        kIDDeleteAll = 1585,
        kIDDeleteText = 1586,
        kIDFirstForce = 1587,
        kIDMemoryLevel = 1597,
        kIDFirstNumPoints = 1598,
        kIDFirstRetrieve = 1608,
        kIDRetrieveAll = 1618,
        kIDRetrieveText = 1619,
        kIDFirstRun = 1620,
        kIDScrollBar = 1630,
        kIDSourceName = 1631,
        kIDOK = 10000,
    };
    enum : int32_t { kRows = 10 };
    static constexpr uint32_t kHelpTopic = 144;

    GWendrixRetrieveRemoteDataDlg() = default;
    ~GWendrixRetrieveRemoteDataDlg() override;

    // Keeps the dialog and the record (neither owned), titles the dialog by the mode, clears every
    // mark and both All flags, scrolls to the first run and fills the rows.
    void Initialize(SPlatformDialog* dialog, SWendrixRetrieveDlgRecord* record);
    // The ids of the nine columns, row 0 first.
    void SetupIDs();
    // The memory status, the visible rows, the scroll bar, OK and the All/None labels.
    void UpdateRunRows();
    // The row's retrieve or delete check changed: the run's mark follows the check.
    void OnRunCheck(int32_t row);
    void OnRunDeleteCheck(int32_t row);
    // Every run marked while the button's flag is set, else none; then the flag flips.
    void OnRetrieveAll();
    void OnDeleteAll();
    // The scroll bar's position becomes the first visible run.
    void OnRunScroll();

    bool OnOK() override;
    void OnHelp() override;

    int32_t GetFirstVisibleRun() const { return fFirstVisibleRun; }
    // The runs shown: the record's, or none when its run list was refused.
    size_t GetRunCount() const;

private:
    void SetMark(std::vector<bool>& marks, int32_t row, int32_t checkID);
    std::wstring MemoryStatusText() const;

    SWendrixRetrieveDlgRecord* fRecord = nullptr; // not owned
    int32_t fFirstVisibleRun = 0;
    std::vector<int32_t> fRunIDs;
    std::vector<int32_t> fDeleteIDs;
    std::vector<int32_t> fRetrieveIDs;
    std::vector<int32_t> fNumPointsIDs;
    std::vector<int32_t> fForceIDs;
    std::vector<int32_t> fAccelerationXIDs;
    std::vector<int32_t> fAccelerationYIDs;
    std::vector<int32_t> fAccelerationZIDs;
    std::vector<int32_t> fAltitudeIDs;
    bool fRetrieveAll = false;
    bool fDeleteAll = false;
    bool fRefused = false;
};

// A count of points as the memory status writes it: above 9999 in thousands.
std::wstring WendrixPointCountText(uint64_t points);
