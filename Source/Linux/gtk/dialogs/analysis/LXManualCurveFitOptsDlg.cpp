// The manual curve-fit options window: layout and wiring to its logic.
#include "Linux/gtk/dialogs/analysis/LXManualCurveFitOptsDlg.h"

#include "core/OSDialogControls.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"

#include <string>

namespace {

using L = GManualCurveFitOptsDlg;

} // namespace

// Adds the controls, connects them, shows them, registers the logic and lets it fill them, in that
// order. The handlers capture the options by reference, so flags change in the caller's own
// record.
LXManualCurveFitOptsDlg::LXManualCurveFitOptsDlg(SGUIHelperDataCurveFitDlgOptions& options) : LXDialog(true) {
    Gtk::Fixed& a = m_fixed;
    BeginLayout(a, L"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS");
    AddFrame(a, m_coefficientsFrame, L"IDC_STATIC_GROUPIDD_HELPER_MANUAL_CURVEFIT_OPTIONS96");
    // The three captions have consecutive numbers at the end of their layout names: 174, 175 and
    // 176 for i = 0, 1 and 2.
    for (size_t i = 0; i < m_captions.size(); ++i)
        AddLabel(a, m_captions[i], 0,
                 L"IDC_STATICIDD_HELPER_MANUAL_CURVEFIT_OPTIONS" + std::to_wstring(174 + i));
    // Row i takes the i-th id after each first id and puts i in its layout names: row 2 has its
    // value entry at kFirstValueEdit + 2, named IDC_MANUAL_CURVEFIT_PARAMETER2_ED. Each of the
    // three id ranges therefore needs kRows consecutive free ids.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const std::wstring n = std::to_wstring(i);
        const auto row = static_cast<int32_t>(i);
        AddLabel(a, m_rows[i].name, L::kFirstNameLabel + row, L"IDC_MANUAL_CURVEFIT_PARAM_NAME" + n + L"_ST");
        AddEntry(a, m_rows[i].value, L::kFirstValueEdit + row, L"IDC_MANUAL_CURVEFIT_PARAMETER" + n + L"_ED");
        AddEntry(a, m_rows[i].step, L::kFirstStepEdit + row, L"IDC_MANUAL_CURVEFIT_INCREMENT" + n + L"_ED");
    }
    AddFrame(a, m_precisionFrame, L"IDC_STATIC_GROUPIDD_HELPER_MANUAL_CURVEFIT_OPTIONS97");
    AddFixedHeight(a, m_precision, L::kPrecisionPopup, L"IDC_MANUAL_CURVEFIT_DISPLAYED_PRECISION");
    AddButton(a, m_appearance, L::kAppearanceButton, L"IDC_MANUAL_CURVEFIT_APPEARANCE_BN");
    AddButton(a, m_showRMSE, L::kShowRMSECheck, L"IDC_MANUAL_CURVEFIT_SHOW_RMSE");
    AddButton(a, m_showObject, L::kShowBoxCheck, L"IDC_MANUAL_CURVEFIT_SHOW_OBJECT");
    AddButton(a, m_entireRange, L::kEntireRangeCheck, L"IDC_MANUAL_CURVEFIT_USE_ENTIRE_RANGE");
    AddActionButtons(true, true, true);
    SetHelpTopic(L::kHelpPage);
    const int32_t group = NewRadioGroup();
    Gtk::RadioButton& decimalPlaces =
        AddRadio(a, group, L::kDecimalPlacesRadio, L"IDC_MANUAL_CURVEFIT_DECIMAL_PLACES");
    Gtk::RadioButton& sigFigs = AddRadio(a, group, L::kSigFigsRadio, L"IDC_MANUAL_CURVEFIT_SIG_FIGS");

    // Wired as the automatic fits' options window is, so that a new precision kind, a chosen digit
    // count, a decided box and the text style are not lost on OK.
    decimalPlaces.signal_clicked().connect(UserAction([this] { m_logic.OnDecimalPlaces(); }));
    sigFigs.signal_clicked().connect(UserAction([this] { m_logic.OnSigFigs(); }));
    m_precision.signal_changed().connect(UserAction([this] { m_logic.OnPrecisionPopup(); }));
    m_appearance.signal_clicked().connect(UserAction([this] { m_logic.OnAppearance(); }));
    // The three tri-state boxes go round m_logic: the flag in the record is written at the click,
    // not on OK.
    m_showRMSE.signal_clicked().connect(
        [this, &options] { OnTriStateClicked(L::kShowRMSECheck, options.m_bRMSEGiven); });
    m_showObject.signal_clicked().connect(
        [this, &options] { OnTriStateClicked(L::kShowBoxCheck, options.m_bVisibleGiven); });
    m_entireRange.signal_clicked().connect(
        [this, &options] { OnTriStateClicked(L::kEntireRangeCheck, options.m_bAllDataGiven); });
    // Must come before Initialize. The logic hides the rows that the fit does not use, and showing
    // all children afterwards would bring them back.
    show_all_children(true);
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &options);
}

// m_logic is destroyed before the LXDialog base, which must not keep a pointer to it.
LXManualCurveFitOptsDlg::~LXManualCurveFitOptsDlg() {
    SetLogic(nullptr);
}

// The guard keeps a box state set by code under suppression from changing the flag; otherwise the
// flag takes what OSTriStateOnClick returns for that box.
void LXManualCurveFitOptsDlg::OnTriStateClicked(int32_t id, bool& definite) {
    if (!IsSuppressingEvents())
        definite = OSTriStateOnClick(GetHandle(), id);
}
