#pragma once
// The logic of the definition page of the calculated-column dialog: name, short name, units,
// equation, destination data set, live-readout and add-to-all options, and the equation's three menus
// (built-in functions, math constants, column names with a chooser of exact names). It edits the
// caller's record; the tabbed dialog (GCalcColumnOptsDlg) validates it on OK.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SCalcColumnDlgOptions;

// Control ids of the definition page.
enum : int32_t {
    kCalcColumnsButton = 1437,
    kCalcConstantsButton = 1438,
    kCalcFormula = 1439,
    kCalcFunctionsButton = 1440,
    kCalcName = 1441,
    kCalcShortName = 1442,
    kCalcUnits = 1443,
    kCalcAddToAllSimilar = 1444,
    kCalcDestinationLabel = 1445,
    kCalcDestination = 1446,
    kCalcShowLiveReadouts = 1447,
};

// First command numbers of the equation's menus.
enum : int32_t {
    kCalcColumnMenuFirst = 3150,
    kCalcEditConstantsCommand = 3249,
    kCalcConstantMenuFirst = 3250,
    kCalcFunctionMenuFirst = 3348,
};

class GCalcColumnDefPanel : public GXPlatformDlg {
public:
    GCalcColumnDefPanel(SPlatformDialog* dialog, SCalcColumnDlgOptions* options);

    void SetControls() override;
    void GetControls() override;
    // The id of the control to correct after a failed check (its text selected), or 0.
    int32_t ValidateOptions();
    void OnHelp() override;
    void OnDestinationDataSet();
    // Typing in the name, short name or units field makes that setting one to apply, also where the
    // edited columns differed.
    void OnNameChanged();
    void OnShortNameChanged();
    void OnUnitsChanged();
    void OnEquationTextChanged();
    void ShowFunctionMenu(int32_t x, int32_t y);
    void ShowConstantMenu(int32_t x, int32_t y);
    void ShowColumnMenu(int32_t x, int32_t y);
    void OnFunctionMenu(int32_t command);
    void OnConstantMenu(int32_t command);
    void OnColumnMenu(int32_t command);
    std::vector<uint32_t> GetDataSetIDs() const;

private:
    // The texts of the function, constant and column menus; a choice is turned back into its text
    // from the same list, counted as the menu counts.
    std::vector<std::wstring> FunctionMenuEntries() const;
    static std::vector<std::wstring> ConstantMenuEntries();
    // The data set whose columns the columns menu offers, and their names.
    uint32_t ColumnMenuDataSetID() const;
    std::vector<std::wstring> ColumnMenuNames() const;

    SCalcColumnDlgOptions* m_options; // not owned
};

// Whether an equation can have a live value: it names (blanks ignored) a column of the latest run
// that a sensor feeds, directly or through calculated columns.
bool IsShowShowLiveReadoutControl(std::wstring text);
