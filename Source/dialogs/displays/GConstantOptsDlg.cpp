// The constant control's options dialog logic over the platform's controls.
#include "dialogs/displays/GConstantOptsDlg.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GTypedField.h"
#include "core/GHelpTopics.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GDialogs.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"

#include <cmath>

namespace {

// Lets the user pick a math constant for the selected controls and edit it on a working copy,
// together with the controls' font and colours. Initialize loads the copy; FillConstantControls
// and then UpdateControlStates bring the controls in line with it whenever another constant is
// taken. The edit handlers keep the copy current, and OnOK reads the entries again, checks them
// and writes the copy to the document if it differs. Changes to the document's list go through
// ReplaceDocumentConstants, which records the undo step. The options' constantKnown flag decides
// whether value, places and increment are shown and checked at all.
constexpr char kSourceFile[] = "GConstantOptsDlg";
// The places pop-up is filled with 0 to 9 in order, so a row's index is also its number of places.
constexpr int32_t kMostPlaces = 9;

// A number typed into an entry, read whole (not put at the edge of the magnitudes a value keeps);
// false when it does not read as a finite number.
bool ReadFinite(SPlatformDialog* dialog, int32_t id, double& value) {
    // The number is stored even when the result is false, so callers must look at the result
    // before they use it.
    value = ReadTypedFieldNumber(dialog, id);
    return std::isfinite(value);
}

} // namespace

void GConstantOptsDlg::Initialize(SPlatformDialog* dialog, SGUIConstantDlgOptions* options) {
    m_dialog = dialog;
    // Stored before the check below, so it can be null afterwards; the handlers test it for that
    // reason.
    fOptions = options;
    if (!Assert(dialog != nullptr && options != nullptr, kSourceFile, "Initialize", __LINE__,
                L"No dialog or no options"))
        return;
    if (options->constantKnown)
        if (const GDocument* document = GetCurrentDocument())
            document->GetMathConstant(options->constantName, &fWorking);
    FillConstantControls();
    // Comes after the working constant is loaded, because the entries are enabled according to its
    // editable flag.
    UpdateControlStates();

    // Family, bold and italic each carry a flag of their own, so a definite bold can be shown
    // beside a family that is not definite.
    SFontButtonFont font;
    font.familyDefinite = options->fontKnown;
    font.family = options->fontFamily;
    font.boldDefinite = options->boldKnown;
    font.bold = options->bold;
    font.italicDefinite = options->italicKnown;
    font.italic = options->italic;
    OSSetFontButtonFont(m_dialog, kFontButton, font);
    FillColorPopup(m_dialog, kTextColorPopup, false);
    if (options->textColorKnown) {
        OSSetColorButtonColor(m_dialog, kTextColorPicker, options->textColor);
        SelectColorInPopup(m_dialog, kTextColorPopup, options->textColor, false);
    }
    FillColorPopup(m_dialog, kBackColorPopup, true);
    if (options->backColorKnown) {
        // A transparent background has no colour of its own to show: the swatch takes a standard
        // colour and the pop-up goes to row 0, its transparent entry. That entry is there because
        // the pop-up was filled with true, unlike the text colour's.
        OSSetColorButtonColor(m_dialog, kBackColorPicker,
                              options->backTransparent ? GetStandardColor(44) : options->backColor);
        if (options->backTransparent)
            OSSetPopupIndex(m_dialog, kBackColorPopup, 0);
        else
            SelectColorInPopup(m_dialog, kBackColorPopup, options->backColor, true);
    }
}

// A colour becomes definite only when something was chosen: a cancelled chooser (the swatch or the
// Custom entry) leaves it as the controls had it.
void GConstantOptsDlg::OnTextColorPopup() {
    // The pop-up call stands first in the condition, so the swatch follows the choice even when
    // there is no options record to mark.
    if (OnColorPopupChanged(m_dialog, kTextColorPopup, kTextColorPicker, false) && fOptions != nullptr)
        fOptions->textColorKnown = true;
}

void GConstantOptsDlg::OnTextColorPicker() {
    if (ChooseCustomColor(m_dialog, kTextColorPopup, kTextColorPicker, false) && fOptions != nullptr)
        fOptions->textColorKnown = true;
}

void GConstantOptsDlg::OnBackColorPopup() {
    if (OnColorPopupChanged(m_dialog, kBackColorPopup, kBackColorPicker, true) && fOptions != nullptr)
        fOptions->backColorKnown = true;
}

void GConstantOptsDlg::OnBackColorPicker() {
    if (ChooseCustomColor(m_dialog, kBackColorPopup, kBackColorPicker, true) && fOptions != nullptr)
        fOptions->backColorKnown = true;
}

void GConstantOptsDlg::FillConstantControls() {
    std::vector<std::wstring> names;
    // Stays -1, no selection, when there is no document or when none of its constants has the
    // working constant's name.
    int32_t selected = -1;
    if (const GDocument* document = GetCurrentDocument()) {
        // The working constant stands in for the document's constant of its name.
        SMathConstantList shown = document->GetMathConstants();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i].name == fWorking.name) {
                // Changes only the local list, so edits not yet confirmed show in the pop-up
                // without reaching the document.
                shown[i] = fWorking;
                selected = static_cast<int32_t>(i);
            }
        // One entry per constant in the document's order, which OnConstantCombo relies on to turn
        // a row back into a constant. A constant g of 9.8 with units N/kg reads "g = 9.8 N/kg";
        // without units nothing follows the number.
        for (const SMathConstant& constant : shown)
            names.push_back(constant.name + L" = " + FormatNumber(constant.value, 12, 0) +
                            (constant.units.empty() ? std::wstring() : L" " + constant.units));
    }
    OSSetPopupItems(m_dialog, kConstantPopup, names, L"", selected);
    const bool known = fOptions != nullptr && fOptions->constantKnown;
    if (known) {
        // The text and the exact number are kept as a pair so that ReadShown can tell an untouched
        // entry from an edited one. They must be renewed whenever the entry is filled.
        fShownValue = {FormatNumber(fWorking.value, 12, 0), fWorking.value};
        OSSetControlText(m_dialog, kValueEdit, fShownValue.first);
    }
    std::vector<std::wstring> places;
    for (int32_t i = 0; i <= kMostPlaces; ++i)
        places.push_back(std::to_wstring(i));
    OSSetPopupItems(m_dialog, kPlacesPopup, places, L"", known ? fWorking.numPlaces : -1);
    if (known) {
        // The text depends on the number of places, so a change of places has to fill this entry
        // again.
        fShownIncrement = {FormatNumberWithPrecision(fWorking.increment, fWorking.numPlaces, true),
                           fWorking.increment};
        OSSetControlText(m_dialog, kIncrementEdit, fShownIncrement.first);
    }
}

// Compares texts, not numbers. An increment of 0.125 shown to 2 places comes back as 0.125 while
// its text is untouched; any other text is parsed and must be finite. An empty stored text means
// the entry was never filled, so the entry is always parsed then.
bool GConstantOptsDlg::ReadShown(int32_t id, const std::pair<std::wstring, double>& shown,
                                 double& value) const {
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    if (!shown.first.empty() && text == shown.first) {
        value = shown.second;
        return true;
    }
    return ReadFinite(m_dialog, id, value);
}

void GConstantOptsDlg::UpdateControlStates() {
    const bool known = fOptions != nullptr && fOptions->constantKnown;
    OSEnableControl(m_dialog, kValueEdit, known && fWorking.editable);
    OSEnableControl(m_dialog, kIncrementEdit, known && fWorking.editable);
    // Places depend only on a constant being known. One that is not editable can still have its
    // places changed, while its value and increment stay disabled.
    OSEnableControl(m_dialog, kPlacesPopup, known);
}

void GConstantOptsDlg::OnConstantCombo() {
    const int32_t row = OSGetPopupIndex(m_dialog, kConstantPopup);
    const GDocument* document = GetCurrentDocument();
    if (row < 0 || document == nullptr || fOptions == nullptr)
        return;
    const SMathConstantList& constants = document->GetMathConstants();
    if (!Assert(static_cast<size_t>(row) < constants.size(), kSourceFile, "OnConstantCombo", __LINE__,
                L"A row past the constants"))
        return;
    fOptions->constantKnown = true;
    // Replaces the copy as a whole: edits to the constant shown before that had not reached the
    // document are gone.
    fWorking = constants[static_cast<size_t>(row)];
    FillConstantControls();
    // FillConstantControls selects by name and, if names were equal, would end on the last match;
    // this puts the selection back on the row the user chose.
    OSSetPopupIndex(m_dialog, kConstantPopup, row);
    UpdateControlStates();
}

void GConstantOptsDlg::OnPlacesCombo() {
    const int32_t row = OSGetPopupIndex(m_dialog, kPlacesPopup);
    if (row < 0 || row > kMostPlaces)
        return;
    fWorking.numPlaces = row;
    // Fills every entry again from the copy, not just the increment. Text in the value entry that
    // did not read as a number is replaced by the last good value.
    FillConstantControls();
}

void GConstantOptsDlg::OnValueEdit() {
    double value = 0;
    // Text that is not a finite number, as may happen halfway through typing, leaves the copy at
    // its last good value without a message. OnOK does the reporting and the range check.
    if (ReadFinite(m_dialog, kValueEdit, value))
        fWorking.value = value;
}

void GConstantOptsDlg::OnIncrementEdit() {
    double increment = 0;
    // An increment of 0 or below is ignored here just as unreadable text is; the copy keeps the
    // last positive one.
    if (ReadFinite(m_dialog, kIncrementEdit, increment) && increment > 0)
        fWorking.increment = increment;
}

void GConstantOptsDlg::ReplaceDocumentConstants(const SMathConstantList& constants) {
    GDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return;
    // The undo step is recorded before the list changes. Without an application object the change
    // still goes through, but no step is recorded.
    if (GApplicationBrain* app = GetApplicationBrain())
        app->RecordComboUndo(GetStringByKey(L"IDSX_MATH_CONSTANTS_CHANGED"), true, false);
    // Copied before the new list is set, since the message must carry the old one. The copy is
    // local and its address is good only until this method returns.
    SMathConstantList previous = document->GetMathConstants();
    document->SetMathConstants(constants);
    SendAppMessage(kMsgDocConstantsChanged, &previous);
}

void GConstantOptsDlg::OnEditConstants() {
    GDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return;
    SMathConstantList edited = document->GetMathConstants();
    // The editor starts from the document's list with the working copy put in, so it shows edits
    // that have not been confirmed yet. Cancelling it returns before the document is touched.
    for (SMathConstant& constant : edited)
        if (constant.name == fWorking.name)
            constant = fWorking;
    if (!OSEditMathConstantsDialog(edited))
        return;
    ReplaceDocumentConstants(edited);
    if (edited.empty()) {
        // The user deleted every constant: none is shown, and there is nothing to give a value,
        // places or increment, so the controls keep the constants they had.
        fWorking = SMathConstant();
        if (fOptions != nullptr)
            fOptions->constantKnown = false;
        FillConstantControls();
        // With constantKnown off, FillConstantControls leaves these two entries alone, so their
        // old texts have to be cleared here.
        OSSetControlText(m_dialog, kValueEdit, std::wstring());
        OSSetControlText(m_dialog, kIncrementEdit, std::wstring());
        UpdateControlStates();
        return;
    }
    // Looks the constant up again by name to take over what the editor changed. If that name was
    // deleted or renamed, the first constant takes its place; there is one, as the empty list
    // returned above.
    if (!document->GetMathConstant(fWorking.name, &fWorking))
        fWorking = edited.front();
    FillConstantControls();
    UpdateControlStates();
}

namespace {

// The text of the key with the constant whose field it speaks of named in it, as the constants editor
// names it ("the parameter "g"").
std::wstring OwnedFieldMessage(const wchar_t* key, const std::wstring& constantName) {
    // The same placeholder is filled twice: first the constant's name goes into the owner phrase,
    // then that phrase goes into the message. An empty name uses the phrase for an unnamed
    // constant, which needs no first step.
    const std::wstring sub = GetStringByKey(L"IDSX_CONSTANT_FIELD_NAME_SUB");
    const std::wstring owner =
        constantName.empty()
            ? GetStringByKey(L"IDSX_CONSTANT_FIELD_UNNAMED")
            : ReplaceAllInString(GetStringByKey(L"IDSX_CONSTANT_FIELD_NAME"), sub, constantName);
    return ReplaceAllInString(GetStringByKey(key), sub, owner);
}

} // namespace

bool GConstantOptsDlg::OnOK() {
    // Without options there is nothing to check or store, so OK simply succeeds.
    if (fOptions == nullptr)
        return true;
    if (fOptions->constantKnown) {
        // A number past the magnitudes a calculation keeps would be kept as 1e99: it is refused.
        double value = 0;
        // Readable and too large are kept apart because they give different messages. The limit
        // applies to either sign, hence fabs.
        bool valueGood = ReadShown(kValueEdit, fShownValue, value);
        const bool valueHuge = valueGood && std::fabs(value) > kHugeValue;
        valueGood = valueGood && !valueHuge;
        if (valueGood)
            fWorking.value = value;
        else
            MessageBox(valueHuge ? OwnedFieldMessage(L"IDSX_CONSTANT_VALUE_RANGE", fWorking.name)
                                 : GetStringByKey(L"IDSX_CONSTANT_CONTROL_VALUE_BAD"));
        double increment = 0;
        const bool incrementHuge =
            ReadShown(kIncrementEdit, fShownIncrement, increment) && increment > kHugeValue;
        // Sorts the increment three ways: 0.1 is kept, 0 or unreadable text gets the general
        // message, and one above kHugeValue gets the range message.
        const bool incrementGood =
            ReadShown(kIncrementEdit, fShownIncrement, increment) && increment > 0 && !incrementHuge;
        if (incrementGood)
            fWorking.increment = increment;
        // Value and increment are both examined before OK is refused, so the user hears of both at
        // once. When both are bad the increment's block runs last and ends up with the focus.
        if (!valueGood) {
            OSEditSetSelectionIndex(m_dialog, kValueEdit, 0, -1);
            OSSetFocus(m_dialog, kValueEdit);
        }
        if (!incrementGood) {
            MessageBox(incrementHuge ? OwnedFieldMessage(L"IDSX_CONSTANT_INCREMENT_RANGE", fWorking.name)
                                     : GetStringByKey(L"IDSX_CONSTANT_CONTROL_INCREMENT_BAD"));
            OSEditSetSelectionIndex(m_dialog, kIncrementEdit, 0, -1);
            OSSetFocus(m_dialog, kIncrementEdit);
        }
        if (!valueGood || !incrementGood)
            return false;
        fOptions->constantName = fWorking.name;
        if (const GDocument* document = GetCurrentDocument()) {
            SMathConstantList constants = document->GetMathConstants();
            for (SMathConstant& constant : constants)
                if (constant.name == fWorking.name) {
                    // Only a real difference in value, places or increment replaces the list, so
                    // pressing OK without a change adds no undo step.
                    if (constant.value != fWorking.value || constant.numPlaces != fWorking.numPlaces ||
                        constant.increment != fWorking.increment) {
                        constant = fWorking;
                        ReplaceDocumentConstants(constants);
                    }
                    break;
                }
        }
    }
    // Size and underline are received only because the font button reports them; they are not
    // passed on to the options.
    bool sizeKnown = false;
    int32_t size = 0;
    bool underlineKnown = false;
    bool underline = false;
    OSGetFontButtonFont(m_dialog, kFontButton, &fOptions->fontKnown, &fOptions->fontFamily, &sizeKnown, &size,
                        &fOptions->boldKnown, &fOptions->bold, &fOptions->italicKnown, &fOptions->italic,
                        &underlineKnown, &underline);
    // The colours are read whether or not they are definite. The textColorKnown and backColorKnown
    // flags, raised by the colour handlers or already set on entry, say whether they count. Text
    // has no transparent choice, hence the null.
    GetColor(m_dialog, kTextColorPopup, kTextColorPicker, &fOptions->textColor, nullptr);
    GetColor(m_dialog, kBackColorPopup, kBackColorPicker, &fOptions->backColor, &fOptions->backTransparent);
    return true;
}

void GConstantOptsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
