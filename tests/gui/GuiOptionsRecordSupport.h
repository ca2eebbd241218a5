/*
 * Turns option records into sorted maps of name and text, so that two records can be compared and
 * a difference read by name, and drives a dialog while its run is on. The Text overloads write
 * single values; the functions that build the maps call them for each field, with the FFT and
 * histogram records starting from the part they share. Flags then narrows such a map by its names
 * alone. The dialog helpers keep no state between calls: what WatchResponses records belongs to
 * its caller, and PressEnterIn relies on it to tell whether the run ended.
 */
#pragma once
// The FFT, histogram, column and manual-fit options windows' tests: each record kind's settings as
// text by name (a definite flag as "set"/"unset", a value as its text), and the four ways a shown
// window ends (OK, Cancel, Escape, the close box) with the answer each gives.

#include "GuiDialogSupport.h"

#include "core/GTextUtils_Convert.h"
#include "data/SColumnDisplayOptions.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace optionsrecords {

using Settings = std::map<std::string, std::string>;

// Pass real values here: a string literal, even a wide one, converts to bool before it converts to
// std::wstring, so it would come out as "set".
inline std::string Text(bool flag) {
    return flag ? "set" : "unset";
}
// Seventeen significant digits tell any two different doubles apart, so equal text means an equal
// value. The price is that 0.1 reads "0.10000000000000001".
inline std::string Text(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}
inline std::string Text(int32_t value) {
    return std::to_string(value);
}
// Needed beside the int32_t overload: an unsigned argument would otherwise convert equally well to
// bool, double or int32_t, and the call would be ambiguous.
inline std::string Text(uint32_t value) {
    return std::to_string(value);
}
inline std::string Text(const std::wstring& value) {
    return WideToUTF8String(value);
}
inline std::string Text(const GXColor& color) {
    return std::to_string(color.red) + "," + std::to_string(color.green) + "," + std::to_string(color.blue);
}
// Each element is followed by ";", so {1, 2} gives "1;2;", an empty vector gives "", and one empty
// string gives ";". Keep this below the overloads for single values: for element types such as
// double the template finds just those declared before it.
template <class T> std::string Text(const std::vector<T>& values) {
    std::string text;
    for (const T& value : values)
        text += Text(value) + ";";
    return text;
}
// Preferred to the template for flags, one digit each and no separator: {true, false, true} gives
// "101", where the template would give "set;unset;set;".
inline std::string Text(const std::vector<bool>& values) {
    std::string text;
    for (bool value : values)
        text += value ? "1" : "0";
    return text;
}

// Only the definite flags of a record's settings (the names ending in "?").
inline Settings Flags(const Settings& settings) {
    Settings flags;
    // The choice goes by the name, not the value: "title?" stays and "title" goes. An empty name
    // is ruled out first because back() needs at least one character.
    for (const auto& [name, value] : settings)
        if (!name.empty() && name.back() == '?')
            flags[name] = value;
    return flags;
}

// A value is written whether or not its flag is set, so comparing whole maps also compares values
// that no flag marks as definite. The "?" at the end of a flag's name is what Flags looks for.
inline Settings BinGraphSettings(const SBinGraphOptions& r) {
    return {{"title?", Text(r.m_applyTitle)},
            {"title", Text(r.m_title)},
            {"title colour?", Text(r.m_applyTitleColor)},
            {"title colour", Text(r.m_titleColor)},
            {"legend?", Text(r.m_applyShowLegend)},
            {"legend", Text(r.m_showLegend)},
            {"major style?", Text(r.m_applyMajorTickStyle)},
            {"major style", Text(r.m_majorTickStyle)},
            {"major colour?", Text(r.m_applyMajorTickColor)},
            {"major colour", Text(r.m_majorTickColor)},
            {"minor style?", Text(r.m_applyMinorTickStyle)},
            {"minor style", Text(r.m_minorTickStyle)},
            {"minor colour?", Text(r.m_applyMinorTickColor)},
            {"minor colour", Text(r.m_minorTickColor)},
            {"x scaling?", Text(r.m_applyXAutoscaleMode)},
            {"x scaling", Text(r.m_xAutoscaleMode)},
            {"x min?", Text(r.m_applyXMin)},
            {"x min", Text(r.m_xMin)},
            {"x max?", Text(r.m_applyXMax)},
            {"x max", Text(r.m_xMax)}};
}

inline Settings FFTSettings(const SGUIGraphFFTOptions& r) {
    Settings s = BinGraphSettings(r);
    // insert keeps an entry that is already there, so a name added here must differ from those of
    // BinGraphSettings, or its value would be dropped without a sign.
    s.insert({{"peak?", Text(r.m_applyShowPeakFrequency)},
              {"peak", Text(r.m_showPeakFrequency)},
              {"high pass?", Text(r.m_applyHighPassFilter)},
              {"high pass", Text(r.m_highPassFilter)},
              {"window?", Text(r.m_applyWindow)},
              {"window", Text(r.m_window)},
              {"region", Text(r.m_selectedRegion)},
              {"region from", Text(r.m_regionFrom)},
              {"region to", Text(r.m_regionTo)},
              {"base?", Text(r.m_applyBaseColumnName)},
              {"base", Text(r.m_baseColumnName)},
              {"columns?", Text(r.m_applyColumns)},
              {"columns", Text(r.m_columns)},
              {"x label?", Text(r.m_applyXLabel)},
              {"x label", Text(r.m_xLabel)},
              {"x log?", Text(r.m_applyXLog)},
              {"x log", Text(r.m_xLog)},
              {"y label?", Text(r.m_applyYLabel)},
              {"y label", Text(r.m_yLabel)},
              {"y scaling?", Text(r.m_applyYAutoscaleMode)},
              {"y scaling", Text(r.m_yAutoscaleMode)},
              {"y min?", Text(r.m_applyYMin)},
              {"y min", Text(r.m_yMin)},
              {"y max?", Text(r.m_applyYMax)},
              {"y max", Text(r.m_yMax)},
              {"y log?", Text(r.m_applyYLog)},
              {"y log", Text(r.m_yLog)}});
    return s;
}

inline Settings HistogramSettings(const SGUIGraphHistogramOptions& r) {
    Settings s = BinGraphSettings(r);
    // As with the FFT record, these names must not repeat the shared ones. The scaling and limits
    // of y are added here because the shared part covers x alone.
    s.insert({{"add new data?", Text(r.m_applyAddNewData)},
              {"add new data", Text(r.m_addNewData)},
              {"bin size?", Text(r.m_applyBinSize)},
              {"bin size", Text(r.m_binSize)},
              {"bin start?", Text(r.m_applyBinDivide)},
              {"bin start", Text(r.m_binDivide)},
              {"x label?", Text(r.m_xLabelSet)},
              {"x label", Text(r.m_xLabel)},
              {"stack?", Text(r.m_applyStackColumns)},
              {"stack", Text(r.m_stackColumns)},
              {"columns?", Text(r.m_applyColumns)},
              {"columns", Text(r.m_columns)},
              {"y scaling?", Text(r.m_applyYAutoscaleMode)},
              {"y scaling", Text(r.m_yAutoscaleMode)},
              {"y min?", Text(r.m_applyYMin)},
              {"y min", Text(r.m_yMin)},
              {"y max?", Text(r.m_applyYMax)},
              {"y max", Text(r.m_yMax)},
              {"y label?", Text(r.m_yLabelSet)},
              {"y label", Text(r.m_yLabel)}});
    return s;
}

// "kind?" is the flag of "decimal places"; in the other pairs the two names differ by the "?"
// alone.
inline Settings ColumnSettings(const SColumnDisplayOptions& r) {
    return {{"colour?", Text(r.m_bUseColor)},
            {"colour", Text(r.m_color)},
            {"kind?", Text(r.m_bUsePrecisionDecimal)},
            {"decimal places", Text(r.m_bPrecisionDecimal)},
            {"digits?", Text(r.m_bUsePrecision)},
            {"digits", Text(r.m_precision)},
            {"automatic?", Text(r.m_bUseAutomaticDecimal)},
            {"automatic", Text(r.m_bAutomaticDecimal)},
            {"scientific?", Text(r.m_bUseForceScientific)},
            {"scientific", Text(r.m_bForceScientific)}};
}

// "values common" and "steps common" come from the record's given fields but carry no "?", so
// Flags leaves them out; a test of them must read the full map.
inline Settings ManualFitSettings(const SGUIHelperDataCurveFitDlgOptions& r) {
    return {{"precision?", Text(r.m_bPrecisionGiven)},
            {"precision", Text(r.m_precision)},
            {"kind?", Text(r.m_bDecimalGiven)},
            {"decimal places", Text(r.m_bDecimal)},
            {"box?", Text(r.m_bVisibleGiven)},
            {"box", Text(r.m_bVisible)},
            {"rmse?", Text(r.m_bRMSEGiven)},
            {"rmse", Text(r.m_bRMSE)},
            {"entire range?", Text(r.m_bAllDataGiven)},
            {"entire range", Text(r.m_bAllData)},
            {"values common", Text(r.m_coefficientGiven)},
            {"values", Text(r.m_coefficients)},
            {"steps common", Text(r.m_incrementGiven)},
            {"steps", Text(r.m_increments)},
            {"names", Text(r.m_coefficientNames)}};
}

// The ways a shown window ends, with the launcher's answer for each.
struct SEnding {
    const char* what;
    std::function<void(LXDialog&)> end;
    bool answer;
};
inline std::vector<SEnding> Endings() {
    // A fresh list on each call. Escape goes through the dialog's own "close" signal, while the
    // close box is given as the response it produces, so the two take different paths to the same
    // answer.
    return {{"OK", [](LXDialog& d) { guidialog::Click(d, LXDialog::kOKButtonID); }, true},
            {"Cancel", [](LXDialog& d) { guidialog::Click(d, LXDialog::kCancelButtonID); }, false},
            // The key binding of Escape on a dialog.
            {"Escape", [](LXDialog& d) { g_signal_emit_by_name(G_OBJECT(d.gobj()), "close"); }, false},
            {"the close box", [](LXDialog& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); }, false}};
}

// The responses that end the dialog's run from now on (a refused OK does not reach them).
inline std::shared_ptr<std::vector<int>> WatchResponses(LXDialog& dialog) {
    // The handler holds its own share of the list, so the list can still be read after the dialog
    // is gone, and the dialog can still respond after the caller has let go.
    auto responses = std::make_shared<std::vector<int>>();
    dialog.signal_response().connect([responses](int response) { responses->push_back(response); });
    return responses;
}

// Enter pressed in the entry: whether it ended the run with OK. A run it did not end is cancelled.
inline bool PressEnterIn(LXDialog& dialog, int32_t id) {
    // Connected before the key is pressed, since a response sent earlier would not be recorded.
    const auto responses = WatchResponses(dialog);
    auto* entry = guidialog::ControlAs<Gtk::Entry>(dialog, id);
    if (entry == nullptr)
        return false;
    entry->grab_focus();
    entry->activate();
    // A button activated from the keyboard clicks once its pressed look has shown.
    RunMainLoopFor(400);
    // No response means that Enter did nothing or that OK was refused. The dialog is still running
    // then, and without the Cancel its run would go on waiting.
    if (responses->empty()) {
        guidialog::Click(dialog, LXDialog::kCancelButtonID);
        return false;
    }
    // The first response is the one that ended the run, so later ones do not count.
    return responses->front() == Gtk::RESPONSE_OK;
}

// The id of the control that has the dialog's focus, or 0.
inline int32_t FocusedControl(LXDialog& dialog) {
    // is_focus asks for the focus widget within the window, so it holds even when the window is
    // not the active one. It looks at the control itself: focus on a child inside it does not
    // count.
    for (const auto& [id, widget] : dialog.m_controls)
        if (widget->is_focus())
            return id;
    return 0;
}

} // namespace optionsrecords
