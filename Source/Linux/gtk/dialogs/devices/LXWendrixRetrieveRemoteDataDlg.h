#pragma once
// The window of the wireless sensor's run retrieval: ten rows of a delete check, a retrieve check,
// the run number, its points and its five channels, scrolled over the runs by a bar on the right;
// the source's name and the memory status below; Help, Retrieve All/None, Delete All/None, Cancel
// and OK in the button row. Every check and button goes to one operation of the logic, which
// keeps the marks in the caller's record.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GWendrixRetrieveRemoteDataDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>

#include <array>

struct SWendrixRetrieveDlgRecord;

class LXWendrixRetrieveRemoteDataDlg : public LXDialog {
public:
    static constexpr size_t kRows = GWendrixRetrieveRemoteDataDlg::kRows;

    explicit LXWendrixRetrieveRemoteDataDlg(SWendrixRetrieveDlgRecord& record);
    ~LXWendrixRetrieveRemoteDataDlg() override;

    // The relays: each passes its row or its button on to the logic unless events are suppressed.
    void OnDeleteCheck(int32_t row);
    void OnRetrieveCheck(int32_t row);
    void OnDeleteAllButton();
    void OnRetrieveAllButton();
    bool OnRunScrollBar(Gtk::ScrollType kind, double value);

    const GWendrixRetrieveRemoteDataDlg& GetLogic() const { return m_logic; }

private:
    using Column = std::array<Gtk::Label, kRows>;
    using Checks = std::array<LXWidgetTriStateCheck, kRows>;

    GWendrixRetrieveRemoteDataDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_group;
    Gtk::Label m_deleteText;
    Checks m_deletes;
    Gtk::Label m_retrieveText;
    Checks m_retrieves;
    Gtk::Label m_numPointsText;
    Column m_numPoints;
    Gtk::Label m_forceText;
    Column m_forces;
    Gtk::VScrollbar m_scroll;
    Gtk::Label m_sourceName;
    Gtk::Label m_memoryLevel;
    Gtk::Label m_runText;
    Column m_runs;
    Gtk::Label m_accelerationXText;
    Column m_accelerationsX;
    Gtk::Label m_accelerationYText;
    Column m_accelerationsY;
    Gtk::Label m_accelerationZText;
    Column m_accelerationsZ;
    Gtk::Label m_altitudeText;
    Column m_altitudes;
    Gtk::Button m_retrieveAll;
    Gtk::Button m_deleteAll;
};
