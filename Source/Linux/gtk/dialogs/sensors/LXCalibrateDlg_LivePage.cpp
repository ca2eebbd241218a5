// The calibration window's live calibration page: the sensor rows with their readouts and scroll bar,
// the calibration list, units, single point, Calibrate Now and the three calibration points.
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"

#include <algorithm>
#include <string>

void LXCalibrateDlg::BuildLivePage() {
    using P = GCalibrateLivePanel;
    UseLayout(L"IDD_CALIBRATION_LIVE");
    Gtk::Fixed& a = m_livePage;
    AddButton(a, m_liveCalibrateNow, P::kCalibrateNow, L"IDC_SENSOR_CALIB_NOW");
    AddLabel(a, m_liveUnitsCaption, 2567, L"IDC_SENSOR_CALIB_STATIC_UNITS0");
    AddEntry(a, m_liveUnits, P::kUnits, L"IDC_SENSOR_CALIB_UNITS_EDIT_VALUE");
    AddSized(a, m_liveInsertSymbol, P::kInsertSymbol, L"IDC_LIVE_GENERIC_INSERT_SYMBOL1");
    SetButtonImage(m_liveInsertSymbol, m_liveInsertSymbolImage, L"downarrow.png");
    AddButton(a, m_liveSinglePoint, P::kSinglePoint, L"IDC_SENSOR_CALIB_SINGLE_POINT");
    AddFrame(a, m_liveSensorsFrame, L"IDC_STATIC_GROUPIDD_CALIBRATION_LIVE86");
    // Row r has its check box at kFirstSensorCheck + r and its readout at kFirstReadout + r, with
    // r also in both layout keys. Row 2, for example, pairs SENSOR2 with READOUT2_ST.
    for (int32_t r = 0; r < P::kRows; ++r)
        AddButton(a, m_liveSensorChecks[size_t(r)], P::kFirstSensorCheck + r,
                  L"IDC_CALIBRATE_LIVE_SENSOR" + std::to_wstring(r));
    for (int32_t r = 0; r < P::kRows; ++r)
        AddLabel(a, m_liveReadouts[size_t(r)], P::kFirstReadout + r,
                 L"IDC_CALIBRATE_LIVE_READOUT" + std::to_wstring(r) + L"_ST");
    AddSized(a, m_liveScroll, P::kScroll, L"IDC_CALIBRATE_LIVE_SCROLL");
    AddLabel(a, m_liveSensorName, P::kSensorName, L"IDC_CALIBRATE_LIVE_SENSOR_NAME_ST");
    AddLabel(a, m_liveCalibrationCaption, 0, L"IDC_STATICIDD_CALIBRATION_LIVE145");
    AddFixedHeight(a, m_liveCalibrations, P::kCalibrations, L"IDC_CALIBRATE_LIVE_CALIBRATIONS_COMBO");
    // The positions are saved now, while the live page's layout is current. FitLiveCalibrationList
    // runs later, when another page's layout has been chosen, and could no longer look them up.
    SLiveListLayout& layout = fLiveListLayout;
    layout.listWidth = LayoutNumber(LayoutKey(L"IDC_CALIBRATE_LIVE_CALIBRATIONS_COMBO", L"_W"));
    // An empty control name gives the key of the page itself, as in AppendPage.
    layout.pageWidth = LayoutNumber(LayoutKey(std::wstring(), L"_W"));
    layout.pageHeight = LayoutNumber(LayoutKey(std::wstring(), L"_H"));
    const wchar_t* const units[3] = {L"IDC_SENSOR_CALIB_STATIC_UNITS0", L"IDC_SENSOR_CALIB_UNITS_EDIT_VALUE",
                                     L"IDC_LIVE_GENERIC_INSERT_SYMBOL1"};
    // The order is caption, field, symbol button. FitLiveCalibrationList moves its widgets by the
    // same index, so the two arrays must match.
    for (size_t i = 0; i < 3; ++i) {
        layout.unitsX[i] = LayoutNumber(LayoutKey(units[i], L"_X"));
        layout.unitsY[i] = LayoutNumber(LayoutKey(units[i], L"_Y"));
    }
    // Point k: its group and caption keys count from 1, its value, units and Keep keys from 0.
    for (int32_t k = 0; k < P::kMaxPoints; ++k) {
        // For k = 2 the keys are GROUP3 and ENTERVAL3 but USER_VALUE2_ED, UNITS2_ST and KEEP2_BT,
        // while the control numbers all add 2 to their first one.
        SLivePoint& point = m_livePoints[size_t(k)];
        const std::wstring one = std::to_wstring(k + 1);
        const std::wstring zero = std::to_wstring(k);
        AddFrame(a, point.group, L"IDC_SENSOR_CALIB_STATIC_GROUP" + one);
        // AddFrame takes no control number, so the group is entered in the control table
        // separately for the logic to reach it by number.
        AddControl(P::kFirstGroup + k, &point.group);
        AddLabel(a, point.caption, P::kFirstPrompt + k, L"IDC_SENSOR_CALIB_STATIC_ENTERVAL" + one);
        AddEntry(a, point.value, P::kFirstValue + k, L"IDC_CALIBRATE_LIVE_USER_VALUE" + zero + L"_ED");
        AddLabel(a, point.units, P::kFirstValueUnits + k, L"IDC_CALIBRATE_LIVE_UNITS" + zero + L"_ST");
        AddButton(a, point.keep, P::kFirstKeep + k, L"IDC_CALIBRATE_LIVE_KEEP" + zero + L"_BT");
    }
    AppendPage(a, m_liveTabText);
}

void LXCalibrateDlg::ConnectLivePage() {
    using P = GCalibrateLivePanel;
    P& panel = m_logic.LivePanel();
    // Filling the list (with events suppressed) changes it too: it is fitted to its entries each time.
    m_liveCalibrations.signal_changed().connect([this, &panel] {
        // The fit stands outside Forward because it must also happen while events are suppressed.
        // It comes first, so the list has its new width before the logic reacts to the choice.
        FitLiveCalibrationList();
        Forward(panel, &P::OnChangeCalibration);
    });
    m_liveCalibrateNow.signal_clicked().connect([this, &panel] { Forward(panel, &P::OnCalibrateNow); });
    // The index is captured by value, since the loop variable is gone when the signal fires. These
    // handlers need an argument, which Forward cannot pass, so each has a method of its own.
    for (int32_t k = 0; k < P::kMaxPoints; ++k)
        m_livePoints[size_t(k)].keep.signal_clicked().connect([this, k] { OnLiveKeep(k); });
    for (int32_t r = 0; r < P::kRows; ++r)
        m_liveSensorChecks[size_t(r)].signal_clicked().connect([this, r] { OnLiveSensorCheck(r); });
    for (int32_t k = 0; k < P::kMaxPoints; ++k)
        m_livePoints[size_t(k)].value.signal_changed().connect([this, k] { OnLiveValueChanged(k); });
    m_liveUnits.signal_changed().connect([this, &panel] { Forward(panel, &P::OnUnitsChanged); });
    m_liveSinglePoint.signal_clicked().connect([this, &panel] { Forward(panel, &P::OnSinglePointClicked); });
    m_liveInsertSymbol.signal_clicked().connect(sigc::mem_fun(*this, &LXCalibrateDlg::OnLiveInsertSymbol));
    // Before the bar's own handling: the handler moves the bar itself and stops the signal, so that a
    // step or page is not taken twice.
    m_liveScroll.signal_change_value().connect(sigc::mem_fun(*this, &LXCalibrateDlg::OnLiveScrollChange),
                                               false);
}

void LXCalibrateDlg::OnLiveSensorCheck(int32_t row) {
    if (!IsSuppressingEvents())
        m_logic.LivePanel().OnSensorCheck(row);
}

void LXCalibrateDlg::OnLiveValueChanged(int32_t k) {
    if (!IsSuppressingEvents())
        m_logic.LivePanel().OnUserValueChanged(k);
}

void LXCalibrateDlg::OnLiveKeep(int32_t k) {
    if (!IsSuppressingEvents())
        m_logic.LivePanel().OnKeep(k);
}

void LXCalibrateDlg::OnLiveInsertSymbol() {
    if (!IsSuppressingEvents())
        m_logic.SetupInsertSymbolPopup(kInsertSymbolMenu, 0, 0, GCalibrateLivePanel::kUnits);
}

// Replaces the bar's own response to a step, page or drag. The bar is moved first because the page
// logic's OnScroll is given no position and has to find the new one already in place.
bool LXCalibrateDlg::OnLiveScrollChange(Gtk::ScrollType kind, double value) {
    OnScroll(&m_liveScroll, kind, value);
    if (!IsSuppressingEvents())
        m_logic.LivePanel().OnScroll();
    // True stops GTK's default handling. It is returned with events suppressed too, as the bar has
    // already been moved above.
    return true;
}

// Every size and position is worked out from the saved layout, not from where things stand now, so
// repeated calls do not add up. With a laid-out width of 150 and 210 needed, grown is 60: a units
// field at x 200 goes to 260 and a page 400 wide becomes 460. If only 120 is needed, the width
// stays 150, grown is 0 and everything returns to its laid-out place.
void LXCalibrateDlg::FitLiveCalibrationList() {
    const SLiveListLayout& layout = fLiveListLayout;
    // A width of -1 drops the width set by the last call. Without this the measurement below would
    // return at least that old width, and the list could never shrink again after its long entries
    // were gone.
    m_liveCalibrations.set_size_request(-1, ComboHeight());
    const int32_t needed = m_liveCalibrations.size_request().width;
    const int32_t width = std::max(layout.listWidth, needed);
    m_liveCalibrations.set_size_request(width, ComboHeight());
    const int32_t grown = width - layout.listWidth;
    Gtk::Widget* const units[3] = {&m_liveUnitsCaption, &m_liveUnits, &m_liveInsertSymbol};
    for (size_t i = 0; i < 3; ++i)
        m_livePage.move(*units[i], layout.unitsX[i] + grown, layout.unitsY[i]);
    // Only the width grows, so that the symbol button moved to the right still lies within the
    // page.
    m_livePage.set_size_request(layout.pageWidth + grown, layout.pageHeight);
}
