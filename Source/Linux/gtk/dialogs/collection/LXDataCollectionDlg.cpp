// The data-collection set-up window: building it, swapping the pages of the collection mode, OK and
// Help.
#include "Linux/gtk/dialogs/collection/LXDataCollectionDlg.h"

#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"

#include <gtkmm/box.h>
#include <gtkmm/stock.h>

namespace {

// The mode combo of each mode page: that of mode n is entered under this id + n.
constexpr int32_t kFirstModeCombo = 2349;

// Relies on the paged modes being consecutive numbers from time-based to full-spectrum. The result
// guards the table lookup in SetPagesForMode; -1, used for no paged mode, fails the test.
bool IsPagedMode(int32_t mode) {
    return mode >= GCollectionRecord::kModeTime && mode <= GCollectionRecord::kModeFullSpectrum;
}

} // namespace

// The order matters: all pages are built, then the notebook is filled, then the logic gets the
// record, and only then are the controls set, since SetControlsForMode asks the logic for its
// working record.
LXDataCollectionDlg::LXDataCollectionDlg(GCollectionRecord& record) {
    set_title(WideToUTF8String(GetStringByKey(L"IDSX_DATA_COLLECT_CAPTION")));

    // Help, Cancel and OK from right to left, as the base packs them.
    m_helpButton.set_use_underline(true);
    // With use_stock on, the label set next is taken as a stock id, which gives GTK's own
    // translated text and icon.
    m_helpButton.set_use_stock(true);
    m_helpButton.set_label(Gtk::Stock::HELP.id);
    m_helpButton.signal_clicked().connect(sigc::mem_fun(*this, &LXDataCollectionDlg::OnHelpButton));
    get_action_area()->pack_end(m_helpButton, Gtk::PACK_EXPAND_WIDGET, 0);
    AddControl(kHelpButtonID, &m_helpButton);
    AddActionButtons(false, true, true);

    const auto changeMode = [this] { ChangeMode(); };
    // Every page is built once, also those not shown, so a later change of mode only moves
    // finished areas in and out of the notebook.
    m_timePage.Build(*this, m_timePanel, changeMode);
    m_ewePage.Build(*this, m_ewePanel, changeMode);
    m_sePage.Build(*this, m_sePanel, changeMode);
    m_digitalPage.Build(*this, m_digitalPanel, changeMode);
    m_fullSpectrumPage.Build(*this, m_fullSpectrumPanel, changeMode);
    m_triggerPage.Build(*this, m_trigPanel, changeMode);

    // The mode comes from the caller's record, because the logic has no working record until
    // Initialize below.
    SetPagesForMode(record.m_collectionMode);
    // OK goes through this step and not directly to m_logic, so that the controls are read first.
    SetLogic(&fOKStep);
    m_logic.Initialize(GetHandle(), &record);
    m_logic.SetTimePanel(&m_timePanel);
    SetControlsForMode();
}

LXDataCollectionDlg::~LXDataCollectionDlg() {
    // The step is a member and is destroyed before the base class, so the base must not keep a
    // pointer to it.
    SetLogic(nullptr);
}

void LXDataCollectionDlg::SetPagesForMode(int32_t mode) {
    // The page areas are members: out of the notebook they keep their controls.
    while (m_notebook.get_n_pages() > 0)
        m_notebook.remove_page(0);
    // Indexed by the mode's value, so the order here must follow the mode constants.
    LXCollectionPage* const modePages[] = {&m_timePage, &m_ewePage, &m_sePage, &m_digitalPage,
                                           &m_fullSpectrumPage};
    if (IsPagedMode(mode)) {
        LXCollectionPage& page = *modePages[static_cast<size_t>(mode)];
        m_notebook.append_page(page.Area(), page.TabLabel());
        if (mode == GCollectionRecord::kModeTime)
            m_notebook.append_page(m_triggerPage.Area(), m_triggerPage.TabLabel());
    }
    // This shows every control of the pages, including any a panel had hidden. Both callers run
    // SetControlsForMode afterwards, which lets the panels set their controls again.
    show_all_children();
}

// Only the panels of the current mode are initialized, all on the logic's working record and not
// on the caller's.
void LXDataCollectionDlg::SetControlsForMode() {
    GCollectionRecord* working = &m_logic.GetWorkingRecord();
    switch (working->m_collectionMode) {
    case GCollectionRecord::kModeTime:
        m_timePanel.Initialize(GetHandle(), working);
        m_trigPanel.Initialize(GetHandle(), working);
        break;
    case GCollectionRecord::kModeEventsWithEntry:
        m_ewePanel.Initialize(GetHandle(), working);
        break;
    case GCollectionRecord::kModeSelectedEvents:
        m_sePanel.Initialize(GetHandle(), working);
        break;
    case GCollectionRecord::kModeDigitalEvents:
        m_digitalPanel.Initialize(GetHandle(), working);
        break;
    case GCollectionRecord::kModeFullSpectrum:
        m_fullSpectrumPanel.Initialize(GetHandle(), working);
        break;
    default:
        break;
    }
    // Brings the mode's main page to the front; in time-based mode the triggering page is the
    // second.
    SetCurrentPage(0);
}

// The combo that changed is on the page of the old mode, so that mode is read before it is
// overwritten. In mode 2 the combo is 2349 + 2 = 2351, and the row picked there becomes the new
// mode, so the rows must stand in the order of the modes.
void LXDataCollectionDlg::ChangeMode() {
    GCollectionRecord& working = m_logic.GetWorkingRecord();
    const int32_t mode = working.m_collectionMode;
    working.m_collectionMode = IsPagedMode(mode) ? OSGetPopupIndex(GetHandle(), kFirstModeCombo + mode) : -1;
    SetPagesForMode(working.m_collectionMode);
    SetControlsForMode();
}

void LXDataCollectionDlg::OnHelpButton() {
    m_logic.OnHelp();
}

// Reads the controls of the same panels that SetControlsForMode initialized for this mode; the two
// switches must be kept in step.
bool LXDataCollectionDlg::OKStep::OnOK() {
    LXDataCollectionDlg& d = fDialog;
    switch (d.m_logic.GetWorkingRecord().m_collectionMode) {
    case GCollectionRecord::kModeTime:
        d.m_timePanel.GetControls();
        d.m_trigPanel.GetControls();
        break;
    case GCollectionRecord::kModeEventsWithEntry:
        d.m_ewePanel.GetControls();
        break;
    case GCollectionRecord::kModeSelectedEvents:
        d.m_sePanel.GetControls();
        break;
    case GCollectionRecord::kModeDigitalEvents:
        d.m_digitalPanel.GetControls();
        break;
    case GCollectionRecord::kModeFullSpectrum:
        d.m_fullSpectrumPanel.GetControls();
        break;
    default:
        break;
    }
    // Comes last, since the logic works on what the panels have just read; its result is passed on
    // as the step's own.
    return d.m_logic.OnOK();
}
