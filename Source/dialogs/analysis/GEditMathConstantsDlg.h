#pragma once
// The logic of the math-constants editor: the document's named numbers (user parameters), five rows
// at a time with a scroll bar. Each row edits one constant's name, value, units, displayed places,
// increment and whether it is editable; rows can be added and deleted. The dialog works on the
// launcher's copy of the list, which reaches the document only when the dialog ends with OK.
//
// The constant at index 0 named as the built-in pi is fixed: only its places can be chosen.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "data/SMathConstant.h"

#include <array>
#include <cstdint>
#include <string>

class GEditMathConstantsDlg : public GXPlatformDlg {
public:
    static constexpr int32_t kRowCount = 5;
    // The controls of one row.
    struct SRowIDs {
        int32_t name, value, units, insertSymbol, places, increment, editable, deleteButton;
    };
    static constexpr std::array<SRowIDs, kRowCount> kRows = {{
        {1911, 1927, 1922, 2037, 1916, 1906, 1901, 1896},
        {1912, 1928, 1923, 2041, 1917, 1907, 1902, 1897},
        {1913, 1929, 1924, 2042, 1918, 1908, 1903, 1898},
        {1914, 1930, 1925, 2043, 1919, 1909, 1904, 1899},
        {1915, 1931, 1926, 2044, 1920, 1910, 1905, 1900},
    }};
    static constexpr int32_t kAddButton = 1895;
    static constexpr int32_t kScrollBar = 1921;
    static constexpr uint32_t kHelpTopic = 114;

    GEditMathConstantsDlg() = default;

    // Shows the list from its first constant; the list stays the caller's.
    void Initialize(SPlatformDialog* dialog, SMathConstantList* constants);

    // Checks every constant in order; the first refused shows its message, is scrolled into view and
    // (when editable) its name gets the focus. True when all are good.
    bool OnOK() override;
    void OnHelp() override;

    // Row handlers. The edits take their text only while they have the focus, so texts the dialog
    // writes itself do not feed back; a value or increment that is not a finite number is not taken.
    void OnNameEdit(int32_t row);
    void OnValueEdit(int32_t row);
    void OnIncrementEdit(int32_t row);
    void OnUnitsEdit(int32_t row);
    void OnPlacesCombo();
    void OnEditableCheck(int32_t row);
    void OnDeleteRow(int32_t row);
    void OnAddRow();
    void OnScroll();

    // A letter, then letters, digits and "_"; a name beginning with "z" needs a letter after it (z,
    // z1 and z_2 name the positions of the list). The empty name passes here.
    static bool IsValidConstantName(const std::wstring& name);

    int32_t GetFirstShown() const { return fFirst; }

private:
    size_t Count() const;
    SMathConstant* ConstantOfRow(int32_t row);
    bool IsRemovable(size_t index) const;
    void StoreRows();
    void DisplayRows();
    void UpdateScrollRange();
    // Shows the message (with the name in place of the placeholder key's text, when given).
    void Refuse(const wchar_t* key, const wchar_t* placeholderKey, const std::wstring& name) const;
    static std::wstring FieldOwnerName(const std::wstring& name);

    SMathConstantList* fConstants = nullptr; // not owned
    int32_t fFirst = 0;                      // the constant of row 0
};
