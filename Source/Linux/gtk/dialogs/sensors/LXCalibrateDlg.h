#pragma once
// The sensor calibration window: a notebook of the sensor information, live calibration, equation and
// storage pages over the caller's SCalibrateDlgRecord, with Help, Cancel and OK below. The dialog
// logic owns the four page logics; every page enters its controls in the dialog's one control table.
// The record's first page is shown and filled; a page the user switches to is filled again (the page
// left ends a live calibration that runs). OK asks before it leaves a running live calibration; Cancel
// and closing the window end one without asking.
//
// Every page handler returns at once while the dialog suppresses events, else makes one call into its
// page's logic; OK and Help act whatever the suppression.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "dialogs/sensors/GCalibrateDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>

#include <array>
#include <cstdint>
#include <string>

class LXCalibrateDlg : public LXTabbedDialog {
public:
    // The menu number the units fields' insert-symbol pop-ups are built under.
    enum : int32_t { kInsertSymbolMenu = 4345 };

    // Builds the four pages on the record (owned by the caller, outliving the dialog), titles the
    // window and shows and fills the record's first page. Does not run the dialog.
    LXCalibrateDlg(const std::wstring& title, SCalibrateDlgRecord& record);
    ~LXCalibrateDlg() override;

    // ---- The frame.
    void OnOKButton();
    void OnHelpButton();
    void OnSwitchPage();

    GCalibrateDlg& GetLogic() { return m_logic; }

private:
    void BuildFrameButtons();
    // Appends the built page to the notebook, its tab labelled with the page's text.
    void AppendPage(Gtk::Fixed& area, Glib::ustring& tabText);
    // Calls the page logic's handler unless events are suppressed.
    template <class TPanel> void Forward(TPanel& panel, void (TPanel::*handler)()) {
        if (!IsSuppressingEvents())
            (panel.*handler)();
    }
    void OnResponseAfter(int response);

    // ---- The sensor information page (LXCalibrateDlg_InfoPage.cpp).
    void BuildInfoPage();
    void ConnectInfoPage();

    // ---- The live calibration page (LXCalibrateDlg_LivePage.cpp).
    void BuildLivePage();
    void ConnectLivePage();
    void OnLiveSensorCheck(int32_t row);
    void OnLiveValueChanged(int32_t k);
    void OnLiveKeep(int32_t k);
    void OnLiveInsertSymbol();
    bool OnLiveScrollChange(Gtk::ScrollType kind, double value);
    // The calibration list as wide as its longest entry needs (never narrower than laid out); the units
    // caption, field and symbol button after it move right by what it grew, the page widening with them.
    void FitLiveCalibrationList();

    // ---- The equation page (LXCalibrateDlg_EquationPage.cpp).
    void BuildEquationPage();
    void ConnectEquationPage();
    void OnEquationInsertSymbol();

    // ---- The storage page (LXCalibrateDlg_StoragePage.cpp).
    void BuildStoragePage();
    void ConnectStoragePage();
    void OnStorageRadio(int32_t storage);

    GCalibrateDlg m_logic;
    Gtk::Button m_okButton;
    Gtk::Button m_cancelButton;
    Gtk::Button m_helpButton;

    // The sensor information page, in the order it is laid out.
    Gtk::Fixed m_infoPage;
    Glib::ustring m_infoTabText;
    Gtk::Label m_infoSensorName;
    Gtk::Label m_infoCalibrationCaption;
    Gtk::ComboBoxText m_infoCalibrations;
    Gtk::Label m_infoLinkCaption;
    Gtk::Button m_infoLink;
    Gtk::Label m_infoText;
    Gtk::Button m_infoAdvanced;

    // The live calibration page, in the order it is laid out.
    Gtk::Fixed m_livePage;
    Glib::ustring m_liveTabText;
    Gtk::Button m_liveCalibrateNow;
    Gtk::Label m_liveUnitsCaption;
    Gtk::Entry m_liveUnits;
    Gtk::Button m_liveInsertSymbol;
    Gtk::Image m_liveInsertSymbolImage;
    LXWidgetTriStateCheck m_liveSinglePoint;
    Gtk::Frame m_liveSensorsFrame;
    std::array<LXWidgetTriStateCheck, GCalibrateLivePanel::kRows> m_liveSensorChecks;
    std::array<Gtk::Label, GCalibrateLivePanel::kRows> m_liveReadouts;
    Gtk::VScrollbar m_liveScroll;
    Gtk::Label m_liveSensorName;
    Gtk::Label m_liveCalibrationCaption;
    Gtk::ComboBoxText m_liveCalibrations;
    // Where the layout put what FitLiveCalibrationList moves: the list's width, the page's width and
    // the left edges of the units caption, field and symbol button (all at the list's row).
    struct SLiveListLayout {
        int32_t listWidth = 0;
        int32_t pageWidth = 0;
        int32_t pageHeight = 0;
        std::array<int32_t, 3> unitsX{};
        std::array<int32_t, 3> unitsY{};
    } fLiveListLayout;
    struct SLivePoint {
        Gtk::Frame group;
        Gtk::Label caption;
        Gtk::Entry value;
        Gtk::Label units;
        Gtk::Button keep;
    };
    std::array<SLivePoint, GCalibrateLivePanel::kMaxPoints> m_livePoints;

    // The equation page, in the order it is laid out.
    Gtk::Fixed m_equationPage;
    Glib::ustring m_equationTabText;
    Gtk::Label m_equationSensorName;
    Gtk::Label m_equationCalibrationCaption;
    Gtk::ComboBoxText m_equationCalibrations;
    Gtk::Label m_equationNotes;
    std::array<Gtk::Label, GCalibrateEquationPanel::kMaxCoefficients> m_equationCoefficientLabels;
    std::array<Gtk::Entry, GCalibrateEquationPanel::kMaxCoefficients> m_equationCoefficients;
    Gtk::Label m_equationUnitsCaption;
    Gtk::Entry m_equationUnits;
    Gtk::Button m_equationInsertSymbol;
    Gtk::Image m_equationInsertSymbolImage;
    Gtk::Label m_equationApplyExplanation;
    Gtk::Button m_equationApply;

    // The storage page, in the order it is laid out; its radio buttons live with the page area.
    Gtk::Fixed m_storagePage;
    Glib::ustring m_storageTabText;
    Gtk::Label m_storageSensorName;
    Gtk::Label m_storageCalibrationCaption;
    Gtk::ComboBoxText m_storageCalibrations;
    Gtk::Button m_storageWrite;
    Gtk::Button m_storageRestoreFactory;
    Gtk::Label m_storageDefaultPageCaption;
    Gtk::ComboBoxText m_storageDefaultPage;
    Gtk::Frame m_storageChoiceFrame;
    Gtk::Label m_storageChoiceCaption;
    Gtk::Label m_storageDoneWarning;
    Gtk::RadioButton* m_storageOnSensor = nullptr;
    Gtk::RadioButton* m_storageLocal = nullptr;
    Gtk::RadioButton* m_storageFile = nullptr;
};
