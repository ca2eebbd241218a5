#pragma once
// The editor of the document's math constants: five rows of name, value, units (with its
// insert-symbol button), places, increment, Editable and Delete, an Add button and a scroll bar for
// lists longer than five. It works on the launcher's copy of the list: every decision is the logic's,
// each handler passes one user action on (nothing while the dialog sets its own controls).

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/analysis/GEditMathConstantsDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>

#include <array>

class LXEditMathConstantsDlg : public LXDialog {
public:
    explicit LXEditMathConstantsDlg(SMathConstantList& constants);
    ~LXEditMathConstantsDlg() override;

    void OnAddClicked();
    void OnDelete0Clicked();
    void OnDelete1Clicked();
    void OnDelete2Clicked();
    void OnDelete3Clicked();
    void OnDelete4Clicked();
    void OnName0Changed();
    void OnName1Changed();
    void OnName2Changed();
    void OnName3Changed();
    void OnName4Changed();
    void OnValue0Changed();
    void OnValue1Changed();
    void OnValue2Changed();
    void OnValue3Changed();
    void OnValue4Changed();
    void OnUnits0Changed();
    void OnUnits1Changed();
    void OnUnits2Changed();
    void OnUnits3Changed();
    void OnUnits4Changed();
    // Every places combo stores and shows the whole visible page again.
    void OnPlaces0Changed();
    void OnPlaces1Changed();
    void OnPlaces2Changed();
    void OnPlaces3Changed();
    void OnPlaces4Changed();
    void OnIncrement0Changed();
    void OnIncrement1Changed();
    void OnIncrement2Changed();
    void OnIncrement3Changed();
    void OnIncrement4Changed();
    void OnEditable0Clicked();
    void OnEditable1Clicked();
    void OnEditable2Clicked();
    void OnEditable3Clicked();
    void OnEditable4Clicked();
    // Button n serves row n - 1: the symbol chosen goes into that row's units.
    void OnInsertSymbol1Clicked();
    void OnInsertSymbol2Clicked();
    void OnInsertSymbol3Clicked();
    void OnInsertSymbol4Clicked();
    void OnInsertSymbol5Clicked();
    // Moves the bar for the scroll kind, then shows the constants from its new position; always
    // handled.
    bool OnScrollBarChange(Gtk::ScrollType kind, double value);

private:
    // One visible row's controls.
    struct SRow {
        Gtk::Entry name;
        Gtk::Entry value;
        Gtk::Entry units;
        Gtk::Button insertSymbol;
        Gtk::Image insertSymbolImage;
        Gtk::ComboBoxText places;
        Gtk::Entry increment;
        LXWidgetTriStateCheck editable;
        Gtk::Button deleteButton;
    };
    static constexpr size_t kRowCount = GEditMathConstantsDlg::kRowCount;
    static constexpr size_t kHeaderCount = 6;

    void BuildRow(size_t r);
    void ConnectSignals();
    // The guarded forwarding of the row handlers.
    void ForRow(void (GEditMathConstantsDlg::*operation)(int32_t), int32_t row);
    void ForPlaces();
    void InsertSymbolForRow(int32_t row);

    GEditMathConstantsDlg m_EditMathConstantsDlg;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_frame;
    Gtk::Button m_add;
    std::array<Gtk::Label, kHeaderCount> m_headers;
    std::array<SRow, kRowCount> m_rows;
    Gtk::VScrollbar m_scrollBar;
};
