// The math-constants editor's logic: the rows, scrolling, adding and deleting, and the checks at OK.
#include "dialogs/analysis/GEditMathConstantsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>

namespace {

// Edits a list of named constants through a fixed table of rows that acts as a window onto the
// list, starting at index fFirst. StoreRows copies the controls into the list and DisplayRows
// copies the list back, so adding, deleting and scrolling store first, then change the list or
// fFirst, then display. The edit handlers also keep the list current while the user types. Changes
// go straight into the caller's list, so a refused OK does not undo them. OnOK checks the whole
// list, including constants out of view, and leads the user to the first one that fails.
constexpr int32_t kMaxPlaces = 9;

// The places a constant shows with; a document may hold any number, the popup offers 0 to 9.
int32_t ShownPlaces(const SMathConstant& constant) {
    // A stored 12 is shown as 9 and a stored -1 as 0; the constant itself is not changed.
    return std::clamp(constant.numPlaces, 0, kMaxPlaces);
}

// DisplayRows writes this text and StoreRows compares against it to see whether the user changed a
// field. Both must format alike, or untouched numbers would be taken as edited and lose digits.
std::wstring ShownNumber(double value, const SMathConstant& constant) {
    return FormatNumberWithPrecision(value, ShownPlaces(constant), true);
}

bool IsFinite(double value) {
    return std::isfinite(value);
}

} // namespace

void GEditMathConstantsDlg::Initialize(SPlatformDialog* dialog, SMathConstantList* constants) {
    m_dialog = dialog;
    fConstants = constants;
    fFirst = 0;
    UpdateScrollRange();
    OSSetScrollPosition(m_dialog, kScrollBar, 0);
    std::vector<std::wstring> places;
    // The items run from 0 upwards, so an item's index is its number of places; StoreRows and
    // DisplayRows rely on that.
    for (int32_t n = 0; n <= kMaxPlaces; ++n)
        places.push_back(LongToString(n));
    for (const SRowIDs& row : kRows)
        OSSetPopupItems(m_dialog, row.places, places, std::wstring(), -1);
    DisplayRows();
}

size_t GEditMathConstantsDlg::Count() const {
    return fConstants != nullptr ? fConstants->size() : 0;
}

// Gives null for a row outside the table or past the end of the list, which callers use as the
// test for an empty row. The pointer leads into the list itself, so fetch it again after adding or
// deleting a constant.
SMathConstant* GEditMathConstantsDlg::ConstantOfRow(int32_t row) {
    if (row < 0 || row >= kRowCount)
        return nullptr;
    const size_t k = static_cast<size_t>(fFirst + row);
    return k < Count() ? &(*fConstants)[k] : nullptr;
}

// Pi is protected only as the first entry and under its resource name; the same name further down
// can be deleted. DisplayRows also uses this to lock the row's fields.
bool GEditMathConstantsDlg::IsRemovable(size_t index) const {
    return !(index == 0 && Count() > 0 && (*fConstants)[0].name == GetStringByKey(L"IDSX_PI"));
}

// Must run while fFirst and the list still match what is on screen, since row r is written to
// constant fFirst + r. Rows without a constant are skipped, so text left in hidden controls does
// no harm.
void GEditMathConstantsDlg::StoreRows() {
    for (int32_t r = 0; r < kRowCount; ++r) {
        SMathConstant* constant = ConstantOfRow(r);
        if (constant == nullptr)
            continue;
        const SRowIDs& row = kRows[static_cast<size_t>(r)];
        OSGetControlText(m_dialog, row.name, constant->name);
        OSGetControlText(m_dialog, row.units, constant->units);
        // The increment edit shows the increment rounded to the places: only a text the user
        // changed replaces it, so showing fewer places never rounds the increment itself.
        // So is the value: a text that reads as no number, or as one no double holds, is kept as
        // no number, for OK to refuse.
        std::wstring value;
        OSGetControlText(m_dialog, row.value, value);
        // With 3.14159 at 2 places the edit shows 3.14. Left as it is, the full value survives;
        // typing 3.15 replaces it.
        if (value != ShownNumber(constant->value, *constant) &&
            !ReadNumberBeforeRange(value, constant->value))
            constant->value = std::numeric_limits<double>::quiet_NaN();
        std::wstring increment;
        OSGetControlText(m_dialog, row.increment, increment);
        if (increment != ShownNumber(constant->increment, *constant) &&
            !ReadNumberBeforeRange(increment, constant->increment))
            constant->increment = std::numeric_limits<double>::quiet_NaN();
        // The texts above were shown with the places stored: only now may other places be taken.
        // A popup left as shown keeps the stored places (a document's places may lie outside 0-9).
        const int32_t places = OSGetPopupIndex(m_dialog, row.places);
        // Stored places of 12 show as 9, and a popup still at 9 keeps the 12; picking 4 stores 4.
        // An index below 0 means nothing is chosen.
        if (places >= 0 && places != ShownPlaces(*constant))
            constant->numPlaces = places;
        constant->editable = OSGetCheckState(m_dialog, row.editable);
    }
}

void GEditMathConstantsDlg::DisplayRows() {
    for (int32_t r = 0; r < kRowCount; ++r) {
        const SRowIDs& row = kRows[static_cast<size_t>(r)];
        const SMathConstant* constant = ConstantOfRow(r);
        const bool exists = constant != nullptr;
        const bool removable = exists && IsRemovable(static_cast<size_t>(fFirst + r));
        if (exists) {
            OSSetControlText(m_dialog, row.name, constant->name);
            OSSetControlText(m_dialog, row.value, ShownNumber(constant->value, *constant));
            OSSetControlText(m_dialog, row.units, constant->units);
            OSSetPopupIndex(m_dialog, row.places, ShownPlaces(*constant));
            OSSetControlText(m_dialog, row.increment, ShownNumber(constant->increment, *constant));
            // Set even for the protected constant, whose check box is hidden below, because
            // StoreRows reads the box back for each row that has a constant.
            OSSetCheckState(m_dialog, row.editable, constant->editable);
        }
        for (int32_t id : {row.name, row.value, row.units, row.insertSymbol, row.places, row.increment})
            OSShowControl(m_dialog, id, exists);
        OSShowControl(m_dialog, row.editable, removable);
        OSShowControl(m_dialog, row.deleteButton, removable);
        if (!exists)
            continue;
        // Locked rows still show their contents. Units and the symbol button also need
        // unitsEditable, so a constant may have an open value with fixed units.
        const bool open = constant->editable && removable;
        OSEnableControl(m_dialog, row.name, open);
        OSEnableControl(m_dialog, row.value, open);
        OSEnableControl(m_dialog, row.increment, open);
        OSEnableControl(m_dialog, row.units, open && constant->unitsEditable);
        OSEnableControl(m_dialog, row.insertSymbol, open && constant->unitsEditable);
    }
}

void GEditMathConstantsDlg::UpdateScrollRange() {
    const int32_t count = static_cast<int32_t>(Count());
    // The bar appears only when the list is longer than the table; otherwise it is hidden and its
    // range is left alone.
    const bool scrolls = count > kRowCount;
    if (scrolls)
        OSSetScrollRange(m_dialog, kScrollBar, 0, count - 1, kRowCount);
    OSShowControl(m_dialog, kScrollBar, scrolls);
}

// The four edit handlers take text only while their field has the focus, so what DisplayRows
// writes is not mistaken for typing.
void GEditMathConstantsDlg::OnNameEdit(int32_t row) {
    SMathConstant* constant = ConstantOfRow(row);
    const SRowIDs* ids = constant != nullptr ? &kRows[static_cast<size_t>(row)] : nullptr;
    if (ids != nullptr && OSControlHasFocus(m_dialog, ids->name))
        OSGetControlText(m_dialog, ids->name, constant->name);
}

void GEditMathConstantsDlg::OnValueEdit(int32_t row) {
    SMathConstant* constant = ConstantOfRow(row);
    if (constant == nullptr || !OSControlHasFocus(m_dialog, kRows[static_cast<size_t>(row)].value))
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kRows[static_cast<size_t>(row)].value, text);
    const double value = TypedTextToDouble(text);
    // A text that is no finite number yet, such as a lone minus sign, leaves the last number in
    // place while typing. StoreRows later turns an unreadable text into NaN, which OnOK refuses.
    if (IsFinite(value))
        constant->value = value;
}

void GEditMathConstantsDlg::OnIncrementEdit(int32_t row) {
    SMathConstant* constant = ConstantOfRow(row);
    if (constant == nullptr || !OSControlHasFocus(m_dialog, kRows[static_cast<size_t>(row)].increment))
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kRows[static_cast<size_t>(row)].increment, text);
    const double increment = TypedTextToDouble(text);
    // Zero and negative increments are let through here, as they may be half typed; OnOK refuses
    // them.
    if (IsFinite(increment))
        constant->increment = increment;
}

void GEditMathConstantsDlg::OnUnitsEdit(int32_t row) {
    SMathConstant* constant = ConstantOfRow(row);
    const SRowIDs* ids = constant != nullptr ? &kRows[static_cast<size_t>(row)] : nullptr;
    if (ids != nullptr && OSControlHasFocus(m_dialog, ids->units))
        OSGetControlText(m_dialog, ids->units, constant->units);
}

// StoreRows takes the new places and DisplayRows formats the stored number again: 3.14159 goes
// from 3.14 at 2 places to 3.1416 at 4, since the full value was kept.
void GEditMathConstantsDlg::OnPlacesCombo() {
    StoreRows();
    DisplayRows();
}

void GEditMathConstantsDlg::OnEditableCheck(int32_t row) {
    SMathConstant* constant = ConstantOfRow(row);
    if (constant == nullptr)
        return;
    // Read first because DisplayRows opens or locks the row's fields by this flag.
    constant->editable = OSGetCheckState(m_dialog, kRows[static_cast<size_t>(row)].editable);
    DisplayRows();
}

void GEditMathConstantsDlg::OnDeleteRow(int32_t row) {
    // Typed texts are saved before the erase; afterwards the later constants move up a row and the
    // texts on screen would go to the wrong ones.
    StoreRows();
    if (ConstantOfRow(row) == nullptr || !IsRemovable(static_cast<size_t>(fFirst + row)))
        return;
    fConstants->erase(fConstants->begin() + fFirst + row);
    const int32_t count = static_cast<int32_t>(Count());
    // Moves the window back by one when the deletion would leave an empty row at the bottom. With
    // fFirst at 2 and two constants more than rows, one more remains after the erase, so fFirst
    // becomes 1.
    if (fFirst > 0 && count < fFirst + kRowCount) {
        --fFirst;
        UpdateScrollRange();
        OSSetScrollPosition(m_dialog, kScrollBar, fFirst);
    } else {
        UpdateScrollRange();
    }
    DisplayRows();
}

void GEditMathConstantsDlg::OnAddRow() {
    if (fConstants == nullptr)
        return;
    StoreRows();
    SMathConstant added;
    added.value = 0.0;
    added.numPlaces = 3;
    added.increment = 1.0;
    added.editable = true;
    added.unitsEditable = true;
    fConstants->push_back(added);
    const int32_t count = static_cast<int32_t>(Count());
    // Scrolls to the end so that the new constant lands in the last row: with one constant more
    // than rows, fFirst becomes 1. The range is widened before the position is set, so that the
    // position lies inside it.
    if (count + fFirst > kRowCount) {
        fFirst = count - kRowCount;
        UpdateScrollRange();
        OSSetScrollPosition(m_dialog, kScrollBar, fFirst);
    }
    DisplayRows();
    // The new constant is the last in the list, so this is its row on screen; the name gets the
    // focus because that is what the user has to fill in.
    const int32_t row = count - fFirst - 1;
    if (row >= 0 && row < kRowCount)
        OSSetFocus(m_dialog, kRows[static_cast<size_t>(row)].name);
}

void GEditMathConstantsDlg::OnScroll() {
    // The texts belong to the old fFirst and must be stored before it changes.
    StoreRows();
    // The last start that still fills the table, or 0 for a short list: with two constants more
    // than rows it is 2.
    const int32_t last = std::max(static_cast<int32_t>(Count()) - kRowCount, 0);
    fFirst = std::clamp(OSGetScrollPosition(m_dialog, kScrollBar), 0, last);
    DisplayRows();
}

bool GEditMathConstantsDlg::IsValidConstantName(const std::wstring& name) {
    // An empty name passes here because OnOK reports it with a message of its own.
    if (name.empty())
        return true;
    if (!std::iswalpha(static_cast<wint_t>(name[0])))
        return false;
    bool letterAfterFirst = false;
    for (size_t i = 1; i < name.size(); ++i) {
        const wint_t c = static_cast<wint_t>(name[i]);
        const bool letter = std::iswalpha(c) != 0;
        if (!letter && !std::iswdigit(c) && c != L'_')
            return false;
        letterAfterFirst = letterAfterFirst || letter;
    }
    // A name starting with a small z needs a further letter: "z", "z1" and "z_2" are refused,
    // "zeta" and "z1a" are accepted. A capital Z has no such rule.
    return name[0] != L'z' || letterAfterFirst;
}

void GEditMathConstantsDlg::Refuse(const wchar_t* key, const wchar_t* placeholderKey,
                                   const std::wstring& name) const {
    std::wstring message = GetStringByKey(key);
    if (placeholderKey != nullptr)
        message = ReplaceAllInString(message, GetStringByKey(placeholderKey), name);
    MessageBox(message);
}

// The constant a value or increment message speaks of, by its name.
std::wstring GEditMathConstantsDlg::FieldOwnerName(const std::wstring& name) {
    // Needed because OnOK can report a bad increment for a constant whose empty name it has just
    // refused.
    if (name.empty())
        return GetStringByKey(L"IDSX_CONSTANT_FIELD_UNNAMED");
    return ReplaceAllInString(GetStringByKey(L"IDSX_CONSTANT_FIELD_NAME"),
                              GetStringByKey(L"IDSX_CONSTANT_FIELD_NAME_SUB"), name);
}

// Stops at the first constant that fails, so the user mends one at a time. Without a list there is
// nothing to check and the window may close.
bool GEditMathConstantsDlg::OnOK() {
    if (fConstants == nullptr)
        return true;
    StoreRows();
    const size_t count = Count();
    // A value of count means that nothing has failed; both the loop and the test after it rely on
    // this.
    size_t failed = count;
    // A pointer to a member of the row's control IDs, so that one piece of code below can focus
    // the name, value or increment of whichever row failed.
    int32_t SRowIDs::*field = &SRowIDs::name; // the field the window stays open on
    for (size_t i = 0; i < count && failed == count; ++i) {
        const SMathConstant& constant = (*fConstants)[i];
        bool reported = false;
        bool incrementReported = false;
        const std::wstring owner = FieldOwnerName(constant.name);
        if (constant.name.empty()) {
            Refuse(L"IDSX_CONSTANT_NAME_CANNOT_BE_EMPTY", nullptr, std::wstring());
            reported = true;
        } else if (!IsValidConstantName(constant.name)) {
            Refuse(L"IDSX_CONSTANT_NAME_BAD", L"IDSX_CONSTANT_NAME_BAD_SUB", constant.name);
            reported = true;
        } else if (!IsFinite(constant.value)) {
            Refuse(L"IDSX_CONSTANT_VALUE_BAD", L"IDSX_CONSTANT_FIELD_NAME_SUB", owner);
            reported = true;
            field = &SRowIDs::value;
        } else if (std::fabs(constant.value) > kHugeValue) {
            // A value past the magnitudes a calculation keeps would be shown and used as 1e99.
            Refuse(L"IDSX_CONSTANT_VALUE_RANGE", L"IDSX_CONSTANT_FIELD_NAME_SUB", owner);
            reported = true;
            field = &SRowIDs::value;
        } else if (!IsFinite(constant.increment)) {
            Refuse(L"IDSX_CONSTANT_INCREMENT_BAD", L"IDSX_CONSTANT_FIELD_NAME_SUB", owner);
            reported = incrementReported = true;
            field = &SRowIDs::increment;
        }
        // An increment that cannot step the value is refused also after a message on the name or
        // value: one constant may give two messages, but never the same one twice.
        if (!incrementReported && IsFinite(constant.increment) &&
            (constant.increment <= 0 || constant.increment > kHugeValue)) {
            Refuse(constant.increment <= 0 ? L"IDSX_CONSTANT_INCREMENT_BAD"
                                           : L"IDSX_CONSTANT_INCREMENT_RANGE",
                   L"IDSX_CONSTANT_FIELD_NAME_SUB", owner);
            // A constant with an empty name and an increment of 0 gives two messages, but the
            // focus stays on the name, the first fault reported.
            if (!reported)
                field = &SRowIDs::increment;
            reported = true;
        }
        if (reported) {
            failed = i;
            break;
        }
        // Looking ahead is enough, as earlier names have already been compared with this one. The
        // later of two equal names is the one marked, and field is still the name here. The
        // comparison is exact, so "k" and "K" are different constants.
        for (size_t j = i + 1; j < count; ++j)
            if ((*fConstants)[j].name == constant.name) {
                Refuse(L"IDSX_CONSTANT_DUPLICATE_NAME", L"IDSX_CONSTANT_DUPLICATE_NAME_SUB", constant.name);
                failed = j;
                break;
            }
    }
    if (failed == count)
        return true;
    const int32_t k = static_cast<int32_t>(failed);
    // The failing constant may be scrolled out of view; it is then brought to the top row, so that
    // k - fFirst below is a valid row.
    if (k < fFirst || k >= fFirst + kRowCount) {
        fFirst = k;
        DisplayRows();
    }
    // The fields of a constant that is not editable are disabled and cannot take the focus, so
    // there the message alone has to do.
    if ((*fConstants)[failed].editable) {
        const int32_t id = kRows[static_cast<size_t>(k - fFirst)].*field;
        OSEditSetSelectionIndex(m_dialog, id, 0, -1);
        OSSetFocus(m_dialog, id);
    }
    return false;
}

void GEditMathConstantsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
