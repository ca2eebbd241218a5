// The math-constants editor's window: its controls from the layout, the signal connections and the
// handlers that pass each action on to the logic.
#include "Linux/gtk/dialogs/analysis/LXEditMathConstantsDlg.h"

#include <string>

namespace {

// Builds a window of five identical rows and routes each control's signal to the logic together
// with the row it came from. BuildRow places one row and ConnectSignals ties its widgets to small
// per-row handlers, which call ForRow, ForPlaces or InsertSymbolForRow. Those three drop the call
// while the dialog is changing its own controls, so only the user's actions arrive. A row number
// is a position on the visible page, counted from 0, not an index into the whole list. The scroll
// bar is the exception in the wiring: its handler runs before the widget's own and replaces it.
constexpr const wchar_t* kLayout = L"IDD_EDIT_MATH_CONSTANTS";

// The first command number of a row's insert-symbol menu.
constexpr int32_t kInsertSymbolMenuBase = 4345;
// Spaces the menus of neighbouring rows: row 0 starts at 4345, row 1 at 4444 and row 2 at 4543. A
// menu may therefore use at most 99 numbers before it runs into the next row's.
constexpr int32_t kInsertSymbolMenuStep = 99;

// A row's control name: the prefix, the row's digit, the ending.
std::wstring RowControl(const wchar_t* prefix, size_t digit, const wchar_t* ending) {
    // The digit is written in plain decimal without padding, so the name prefix with digit 3 and
    // "_ED" gives "IDC_EDIT_MATH_CONSTANTS_NAME3_ED". The result has to match the layout's
    // spelling exactly.
    return prefix + std::to_wstring(digit) + ending;
}

} // namespace

LXEditMathConstantsDlg::LXEditMathConstantsDlg(SMathConstantList& constants) : LXDialog(true) {
    BeginLayout(m_fixed, kLayout);
    AddFrame(m_fixed, m_frame, L"IDC_STATIC_GROUPIDD_EDIT_MATH_CONSTANTS135");
    AddButton(m_fixed, m_add, GEditMathConstantsDlg::kAddButton, L"IDC_EDIT_MATH_CONSTANTS_ADD_BN");
    // The six headings have consecutive numbers in the layout, 242 for the first up to 247 for the
    // last. They all take id 0.
    for (size_t i = 0; i < m_headers.size(); ++i)
        AddLabel(m_fixed, m_headers[i], 0, L"IDC_STATICIDD_EDIT_MATH_CONSTANTS" + std::to_wstring(242 + i));
    for (size_t r = 0; r < kRowCount; ++r)
        BuildRow(r);
    AddSized(m_fixed, m_scrollBar, GEditMathConstantsDlg::kScrollBar, L"IDC_EDIT_MATH_CONSTANTS_SC");
    SetHelpTopic(GEditMathConstantsDlg::kHelpTopic);
    AddActionButtons(true, true, true);
    // Connected before the logic fills the controls, so the changed signals raised by that filling
    // do reach the handlers. The check of IsSuppressingEvents in each forwarding method is what
    // keeps them from coming back to the logic as edits.
    ConnectSignals();
    SetLogic(&m_EditMathConstantsDlg);
    // Shown before the logic fills the rows, so that the rows and the bar it hides stay hidden.
    show_all_children();
    // Last step: the logic gets the address of the caller's list, not a copy made here, and needs
    // the controls built and itself attached by now.
    m_EditMathConstantsDlg.Initialize(GetHandle(), &constants);
}

LXEditMathConstantsDlg::~LXEditMathConstantsDlg() {
    // The logic is a member and goes before the LXDialog base does, so the base must not keep
    // pointing at it.
    SetLogic(nullptr);
}

// The same r selects the row's widgets and its ids, so it must be below kRowCount. Layout names
// count rows from 0, except for the insert-symbol button.
void LXEditMathConstantsDlg::BuildRow(size_t r) {
    SRow& row = m_rows[r];
    const GEditMathConstantsDlg::SRowIDs& ids = GEditMathConstantsDlg::kRows[r];
    AddEntry(m_fixed, row.name, ids.name, RowControl(L"IDC_EDIT_MATH_CONSTANTS_NAME", r, L"_ED"));
    AddEntry(m_fixed, row.value, ids.value, RowControl(L"IDC_EDIT_MATH_CONSTANTS_VALUE", r, L"_ED"));
    AddEntry(m_fixed, row.units, ids.units, RowControl(L"IDC_EDIT_MATH_CONSTANTS_UNITS", r, L"_ED"));
    // The insert-symbol buttons count from 1; the picture is scaled to the size requested.
    AddSized(m_fixed, row.insertSymbol, ids.insertSymbol,
             RowControl(L"IDC_GENERIC_INSERT_SYMBOL", r + 1, L""));
    // Has to follow the AddSized call, which sets the size the picture is scaled to.
    SetButtonImage(row.insertSymbol, row.insertSymbolImage, L"downarrow.png");
    AddFixedHeight(m_fixed, row.places, ids.places,
                   RowControl(L"IDC_EDIT_MATH_CONSTANTS_PLACES", r, L"_COMBO"));
    AddEntry(m_fixed, row.increment, ids.increment,
             RowControl(L"IDC_EDIT_MATH_CONSTANTS_INCREMENT", r, L"_ED"));
    AddButton(m_fixed, row.editable, ids.editable,
              RowControl(L"IDC_EDIT_MATH_CONSTANTS_EDITABLE", r, L"_BN"));
    AddButton(m_fixed, row.deleteButton, ids.deleteButton,
              RowControl(L"IDC_EDIT_MATH_CONSTANTS_DELETE", r, L"_BN"));
}

// Each table below is indexed by row and the loops run to kRowCount, so every table needs at least
// that many entries, in row order. A further row means a new handler in each of the eight tables.
void LXEditMathConstantsDlg::ConnectSignals() {
    using Self = LXEditMathConstantsDlg;
    using Handler = void (Self::*)();
    m_add.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnAddClicked));
    const Handler deletes[] = {&Self::OnDelete0Clicked, &Self::OnDelete1Clicked, &Self::OnDelete2Clicked,
                               &Self::OnDelete3Clicked, &Self::OnDelete4Clicked};
    // An entry's changed signal also fires when code sets its text, not just when the user types,
    // so these handlers depend on the suppression check.
    const Handler names[] = {&Self::OnName0Changed, &Self::OnName1Changed, &Self::OnName2Changed,
                             &Self::OnName3Changed, &Self::OnName4Changed};
    const Handler values[] = {&Self::OnValue0Changed, &Self::OnValue1Changed, &Self::OnValue2Changed,
                              &Self::OnValue3Changed, &Self::OnValue4Changed};
    const Handler units[] = {&Self::OnUnits0Changed, &Self::OnUnits1Changed, &Self::OnUnits2Changed,
                             &Self::OnUnits3Changed, &Self::OnUnits4Changed};
    const Handler places[] = {&Self::OnPlaces0Changed, &Self::OnPlaces1Changed, &Self::OnPlaces2Changed,
                              &Self::OnPlaces3Changed, &Self::OnPlaces4Changed};
    const Handler increments[] = {&Self::OnIncrement0Changed, &Self::OnIncrement1Changed,
                                  &Self::OnIncrement2Changed, &Self::OnIncrement3Changed,
                                  &Self::OnIncrement4Changed};
    const Handler editables[] = {&Self::OnEditable0Clicked, &Self::OnEditable1Clicked,
                                 &Self::OnEditable2Clicked, &Self::OnEditable3Clicked,
                                 &Self::OnEditable4Clicked};
    // The handler names start at 1 but the table starts at 0: symbols[0] is
    // OnInsertSymbol1Clicked, which serves row 0.
    const Handler symbols[] = {&Self::OnInsertSymbol1Clicked, &Self::OnInsertSymbol2Clicked,
                               &Self::OnInsertSymbol3Clicked, &Self::OnInsertSymbol4Clicked,
                               &Self::OnInsertSymbol5Clicked};
    // After the widgets' own handling, family by family.
    for (size_t r = 0; r < kRowCount; ++r)
        m_rows[r].deleteButton.signal_clicked().connect(sigc::mem_fun(*this, deletes[r]), true);
    for (size_t r = 0; r < kRowCount; ++r)
        m_rows[r].name.signal_changed().connect(sigc::mem_fun(*this, names[r]), true);
    for (size_t r = 0; r < kRowCount; ++r)
        m_rows[r].value.signal_changed().connect(sigc::mem_fun(*this, values[r]), true);
    for (size_t r = 0; r < kRowCount; ++r)
        m_rows[r].units.signal_changed().connect(sigc::mem_fun(*this, units[r]), true);
    for (size_t r = 0; r < kRowCount; ++r)
        m_rows[r].places.signal_changed().connect(sigc::mem_fun(*this, places[r]), true);
    for (size_t r = 0; r < kRowCount; ++r)
        m_rows[r].increment.signal_changed().connect(sigc::mem_fun(*this, increments[r]), true);
    for (size_t r = 0; r < kRowCount; ++r)
        m_rows[r].editable.signal_clicked().connect(sigc::mem_fun(*this, editables[r]), true);
    for (size_t r = 0; r < kRowCount; ++r)
        m_rows[r].insertSymbol.signal_clicked().connect(sigc::mem_fun(*this, symbols[r]), true);
    // Before the bar's own handling: OnScrollBarChange moves the bar itself and stops the signal, so
    // that a step or page is not taken twice.
    m_scrollBar.signal_change_value().connect(sigc::mem_fun(*this, &Self::OnScrollBarChange), false);
}

// Takes the logic's operation as a member pointer, so one check covers all the per-row operations.
// A suppressed call is dropped, not kept for later.
void LXEditMathConstantsDlg::ForRow(void (GEditMathConstantsDlg::*operation)(int32_t), int32_t row) {
    if (!IsSuppressingEvents())
        (m_EditMathConstantsDlg.*operation)(row);
}

void LXEditMathConstantsDlg::InsertSymbolForRow(int32_t row) {
    if (IsSuppressingEvents())
        return;
    // The row sets both the menu's first command number and the entry that belongs to it: row 3
    // gives 4345 + 99 * 3 = 4642 and the units entry of kRows[3]. Row must be 0 to 4, since it is
    // used as an index unchecked.
    m_EditMathConstantsDlg.SetupInsertSymbolPopup(
        kInsertSymbolMenuBase + kInsertSymbolMenuStep * row, 0, 0,
        GEditMathConstantsDlg::kRows[static_cast<size_t>(row)].units);
}

// Passes no row, unlike ForRow, because the logic handles the visible page as a whole when any
// places combo changes.
void LXEditMathConstantsDlg::ForPlaces() {
    if (!IsSuppressingEvents())
        m_EditMathConstantsDlg.OnPlacesCombo();
}

void LXEditMathConstantsDlg::OnAddClicked() {
    if (!IsSuppressingEvents())
        m_EditMathConstantsDlg.OnAddRow();
}

bool LXEditMathConstantsDlg::OnScrollBarChange(Gtk::ScrollType kind, double value) {
    // The bar moves first, because the logic then shows the constants from the position it finds.
    // This step is taken even while events are suppressed; only the call to the logic is skipped.
    OnScroll(&m_scrollBar, kind, value);
    if (!IsSuppressingEvents())
        m_EditMathConstantsDlg.OnScroll();
    // True ends the signal's emission, so GTK's default handler does not apply the same movement
    // again.
    return true;
}

// The row handlers, each with its fixed row.
void LXEditMathConstantsDlg::OnDelete0Clicked() {
    ForRow(&GEditMathConstantsDlg::OnDeleteRow, 0);
}
void LXEditMathConstantsDlg::OnDelete1Clicked() {
    ForRow(&GEditMathConstantsDlg::OnDeleteRow, 1);
}
void LXEditMathConstantsDlg::OnDelete2Clicked() {
    ForRow(&GEditMathConstantsDlg::OnDeleteRow, 2);
}
void LXEditMathConstantsDlg::OnDelete3Clicked() {
    ForRow(&GEditMathConstantsDlg::OnDeleteRow, 3);
}
// Row 4 is the fifth visible row. After scrolling down by two it stands for the list's entry 6,
// counted from 0, not entry 4.
void LXEditMathConstantsDlg::OnDelete4Clicked() {
    ForRow(&GEditMathConstantsDlg::OnDeleteRow, 4);
}
void LXEditMathConstantsDlg::OnName0Changed() {
    ForRow(&GEditMathConstantsDlg::OnNameEdit, 0);
}
void LXEditMathConstantsDlg::OnName1Changed() {
    ForRow(&GEditMathConstantsDlg::OnNameEdit, 1);
}
void LXEditMathConstantsDlg::OnName2Changed() {
    ForRow(&GEditMathConstantsDlg::OnNameEdit, 2);
}
void LXEditMathConstantsDlg::OnName3Changed() {
    ForRow(&GEditMathConstantsDlg::OnNameEdit, 3);
}
void LXEditMathConstantsDlg::OnName4Changed() {
    ForRow(&GEditMathConstantsDlg::OnNameEdit, 4);
}
// Runs on each change of the text, not on leaving the entry, so the logic also gets called for
// half-typed numbers such as "-" or "1e".
void LXEditMathConstantsDlg::OnValue0Changed() {
    ForRow(&GEditMathConstantsDlg::OnValueEdit, 0);
}
void LXEditMathConstantsDlg::OnValue1Changed() {
    ForRow(&GEditMathConstantsDlg::OnValueEdit, 1);
}
void LXEditMathConstantsDlg::OnValue2Changed() {
    ForRow(&GEditMathConstantsDlg::OnValueEdit, 2);
}
void LXEditMathConstantsDlg::OnValue3Changed() {
    ForRow(&GEditMathConstantsDlg::OnValueEdit, 3);
}
void LXEditMathConstantsDlg::OnValue4Changed() {
    ForRow(&GEditMathConstantsDlg::OnValueEdit, 4);
}
void LXEditMathConstantsDlg::OnUnits0Changed() {
    ForRow(&GEditMathConstantsDlg::OnUnitsEdit, 0);
}
void LXEditMathConstantsDlg::OnUnits1Changed() {
    ForRow(&GEditMathConstantsDlg::OnUnitsEdit, 1);
}
void LXEditMathConstantsDlg::OnUnits2Changed() {
    ForRow(&GEditMathConstantsDlg::OnUnitsEdit, 2);
}
void LXEditMathConstantsDlg::OnUnits3Changed() {
    ForRow(&GEditMathConstantsDlg::OnUnitsEdit, 3);
}
void LXEditMathConstantsDlg::OnUnits4Changed() {
    ForRow(&GEditMathConstantsDlg::OnUnitsEdit, 4);
}
// The five places handlers are alike: which combo changed makes no difference to the call.
void LXEditMathConstantsDlg::OnPlaces0Changed() {
    ForPlaces();
}
void LXEditMathConstantsDlg::OnPlaces1Changed() {
    ForPlaces();
}
void LXEditMathConstantsDlg::OnPlaces2Changed() {
    ForPlaces();
}
void LXEditMathConstantsDlg::OnPlaces3Changed() {
    ForPlaces();
}
void LXEditMathConstantsDlg::OnPlaces4Changed() {
    ForPlaces();
}
// As with the values, the call comes while the user is still typing the increment.
void LXEditMathConstantsDlg::OnIncrement0Changed() {
    ForRow(&GEditMathConstantsDlg::OnIncrementEdit, 0);
}
void LXEditMathConstantsDlg::OnIncrement1Changed() {
    ForRow(&GEditMathConstantsDlg::OnIncrementEdit, 1);
}
void LXEditMathConstantsDlg::OnIncrement2Changed() {
    ForRow(&GEditMathConstantsDlg::OnIncrementEdit, 2);
}
void LXEditMathConstantsDlg::OnIncrement3Changed() {
    ForRow(&GEditMathConstantsDlg::OnIncrementEdit, 3);
}
void LXEditMathConstantsDlg::OnIncrement4Changed() {
    ForRow(&GEditMathConstantsDlg::OnIncrementEdit, 4);
}
// Connected to run after the box's own click handling, which is therefore finished when the logic
// is called.
void LXEditMathConstantsDlg::OnEditable0Clicked() {
    ForRow(&GEditMathConstantsDlg::OnEditableCheck, 0);
}
void LXEditMathConstantsDlg::OnEditable1Clicked() {
    ForRow(&GEditMathConstantsDlg::OnEditableCheck, 1);
}
void LXEditMathConstantsDlg::OnEditable2Clicked() {
    ForRow(&GEditMathConstantsDlg::OnEditableCheck, 2);
}
void LXEditMathConstantsDlg::OnEditable3Clicked() {
    ForRow(&GEditMathConstantsDlg::OnEditableCheck, 3);
}
void LXEditMathConstantsDlg::OnEditable4Clicked() {
    ForRow(&GEditMathConstantsDlg::OnEditableCheck, 4);
}
void LXEditMathConstantsDlg::OnInsertSymbol1Clicked() {
    InsertSymbolForRow(0);
}
void LXEditMathConstantsDlg::OnInsertSymbol2Clicked() {
    InsertSymbolForRow(1);
}
void LXEditMathConstantsDlg::OnInsertSymbol3Clicked() {
    InsertSymbolForRow(2);
}
void LXEditMathConstantsDlg::OnInsertSymbol4Clicked() {
    InsertSymbolForRow(3);
}
// Row 4 is the last, so its menu has the highest start, 4345 + 99 * 4 = 4741.
void LXEditMathConstantsDlg::OnInsertSymbol5Clicked() {
    InsertSymbolForRow(4);
}
