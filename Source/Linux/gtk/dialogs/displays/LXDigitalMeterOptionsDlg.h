#pragma once
// The digital meters' options window: the column shown (with the short-name box), the text font, the
// background colour (swatch and list, with Transparent), black text, and the alarm (on, sound, above
// or below a threshold, with the column's units beside it). It edits the caller's record of one or
// several meters through its logic; a setting the meters disagree on shows mixed until it is touched.
// OK closes only when the logic accepts (black text on an opaque black background is refused).
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic. The font button and the threshold entry are read at OK.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/displays/GDigitalMeterOptionsDlg.h"
#include "page/meters/SGUIDigitalMeterDlgOptions.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXDigitalMeterOptionsDlg : public LXDialog {
public:
    // Builds the window on the record (owned by the caller, outliving the dialog) and fills it.
    explicit LXDigitalMeterOptionsDlg(SGUIDigitalMeterDlgOptions& record);
    ~LXDigitalMeterOptionsDlg() override;

    void OnUseShortNameButton();
    void OnBlackTextButton();
    void OnColorPickerBackButton();
    void OnColorComboBackChanged();
    void OnColumnNameChanged();
    void OnEnableAlarmsButton();
    void OnAlarmSoundButton();
    void OnAlarmAboveButton();
    void OnAlarmBelowButton();

private:
    GDigitalMeterOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_columnCaption;
    Gtk::ComboBoxText m_column;
    LXWidgetTriStateCheck m_shortName;
    Gtk::Frame m_fontFrame;
    LXWidgetFontButton m_font;
    Gtk::Frame m_colorFrame;
    Gtk::Label m_colorCaption;
    LXWidgetColorButton m_backSwatch;
    LXWidgetColorCombo m_backCombo;
    LXWidgetTriStateCheck m_blackText;
    Gtk::Frame m_alarmFrame;
    LXWidgetTriStateCheck m_enableAlarms;
    LXWidgetTriStateCheck m_alarmSound;
    Gtk::Label m_alarmCaption;
    Gtk::Entry m_alarmValue;
    Gtk::Label m_alarmUnits;
    Gtk::RadioButton* m_alarmAbove = nullptr;
    Gtk::RadioButton* m_alarmBelow = nullptr;
};
