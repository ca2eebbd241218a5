// The spectrometer's wavelength dialog logic.
#include "dialogs/collection/GSelectWavelengthsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GDialogs.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The text to replace is itself a resource: the string under sub is looked up and each place it
// occurs in the string under key gives way to value. Both strings must therefore stay in step, or
// the placeholder remains visible in the caption.
std::wstring Filled(const wchar_t* key, const wchar_t* sub, const std::wstring& value) {
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(sub), value);
}

} // namespace

// Measures the three parallel lists against m_wavelengths and only reports; Initialize does the
// cutting. m_series is not part of the test, so code that indexes a series needs its own bounds
// check.
bool GSelectWavelengthsDlg::ListsAgree() const {
    const size_t n = fRecord->m_wavelengths.size();
    const bool agree =
        fRecord->m_labels.size() == n && fRecord->m_selected.size() == n && fRecord->m_selectable.size() == n;
    if (!agree)
        GTRACE(L"The wavelength lists differ in length; only their common length is offered.");
    return agree;
}

// The order matters: the lists are cut before anything indexes them, the radios are set before the
// Update helpers read them back, and fQuantity is filled before the captions that contain it. A
// null record leaves the controls untouched, and the handlers that need the record then return
// early.
void GSelectWavelengthsDlg::Initialize(SPlatformDialog* dialog, SWavelengthSelection* record,
                                       GUIGraph2D* graph) {
    m_dialog = dialog;
    fRecord = record;
    fGraph = graph;
    if (record == nullptr)
        return;
    if (!ListsAgree()) {
        // A record from a device that lists its wavelengths unevenly: the lists are cut to one length.
        const size_t n = std::min({record->m_wavelengths.size(), record->m_labels.size(),
                                   record->m_selected.size(), record->m_selectable.size()});
        // With lengths of 10, 8, 10 and 9, n is 8. From here on an index that is valid in one of
        // the four lists is valid in the other three, which the later loops rely on when they test
        // only one length.
        record->m_wavelengths.resize(n);
        record->m_labels.resize(n);
        record->m_selected.resize(n);
        record->m_selectable.resize(n);
    }
    OSSetDialogTitle(dialog, Filled(L"IDSX_SELECT_WAVELENGTHS_DLG_TITLEBAR",
                                    L"IDSX_SELECT_WAVELENGTHS_DLG_TITLEBAR_SUB", record->m_title));
    // Starting from the record's mode makes a click on the radio that is already chosen a no-op in
    // SetMode and OnFullSpectrum.
    fMode = record->m_mode;
    // Modes other than 4, 1 and 0 give id 0, which belongs to none of the three radios. That is
    // the state NoModeSelected looks for.
    const int32_t radio = fMode == 4   ? kFullSpectrum
                          : fMode == 1 ? kEventsWithEntry
                          : fMode == 0 ? kTimeBased
                                       : 0;
    SetRadioGroup(dialog, fModeRadios, radio);
    if (fMode == 2 || fMode == 3)
        OSEnableControl(dialog, kOKButton, false);
    UpdateGraphControls();
    if (record->m_columnNames.size() < 2)
        GTRACE(L"The spectrum names fewer than two columns; the captions name no quantity.");
    // Index 1 names the measured quantity, matching m_series[1], which supplies the measured
    // values. With fewer than two names the placeholder is replaced by nothing.
    fQuantity = record->m_columnNames.size() >= 2 ? record->m_columnNames[1] : std::wstring();
    OSSetControlText(dialog, kFullSpectrum,
                     Filled(L"IDSX_SPECTROMETER_FULL_SPECTRUM_RADIO",
                            L"IDSX_SPECTROMETER_FULL_SPECTRUM_RADIO_SUB", fQuantity));
    OSSetControlText(dialog, kEventsWithEntry, EventsRadioCaption(record->m_eventColumnName));
    OSSetControlText(
        dialog, kTimeBased,
        Filled(L"IDSX_SPECTROMETER_TIME_BASED_RADIO", L"IDSX_SPECTROMETER_TIME_BASED_RADIO_SUB", fQuantity));
    OSSetControlText(dialog, kEventName, record->m_eventColumnName);
    OSSetControlText(dialog, kEventShortName, record->m_eventColumnShortName);
    OSSetControlText(dialog, kEventUnits, record->m_eventColumnUnits);
    UpdateEventEntryControls();
    OSSetCheckState(dialog, kRanges, record->m_bRanges);
    OSSetScrollRange(dialog, kScroll, 0, static_cast<int32_t>(record->m_labels.size()) - 1,
                     kVisibleCheckBoxes);
    // Opens the list at the first chosen wavelength, which could otherwise lie outside the twenty
    // visible rows.
    const auto first = std::find(record->m_selected.begin(), record->m_selected.end(), true);
    if (first != record->m_selected.end())
        ScrollTo(static_cast<size_t>(first - record->m_selected.begin()));
    // Comes last because it reads the radios and the scroll position set above, and it has the
    // final say on the OK button.
    UpdateWavelengthCheckBoxes();
}

// The resource string holds two placeholders. The quantity goes in first and the event name last,
// so a typed name that happens to contain the quantity's placeholder is left as typed.
std::wstring GSelectWavelengthsDlg::EventsRadioCaption(const std::wstring& eventColumnName) const {
    const std::wstring caption =
        Filled(L"IDSX_SPECTROMETER_EWE_RADIO", L"IDSX_SPECTROMETER_EWE_RADIO_SUB", fQuantity);
    return ReplaceAllInString(caption, GetStringByKey(L"IDSX_SPECTROMETER_EWE_RADIO_SUB1"), eventColumnName);
}

// Asks the radio controls, not fMode, so it is only meaningful once SetRadioGroup has run. It is
// true after opening with a mode such as 2 or 3, until the user picks a radio.
bool GSelectWavelengthsDlg::NoModeSelected() const {
    return !OSGetCheckState(m_dialog, kFullSpectrum) && !OSGetCheckState(m_dialog, kEventsWithEntry) &&
           !OSGetCheckState(m_dialog, kTimeBased);
}

// Having no radio chosen counts as full spectrum here, so single wavelengths cannot be ticked
// until a mode that uses them is picked.
bool GSelectWavelengthsDlg::FullSpectrumInForce() const {
    return OSGetCheckState(m_dialog, kFullSpectrum) || NoModeSelected();
}

// The name, short name and units fields, with their labels and symbol buttons, follow the events
// radio. Call it after each change of the radios, since it reads the control's state.
void GSelectWavelengthsDlg::UpdateEventEntryControls() {
    const bool on = OSGetCheckState(m_dialog, kEventsWithEntry);
    for (int32_t id : {kEventNameLabel, kEventName, kInsertSymbol1, kEventShortNameLabel, kEventShortName,
                       kInsertSymbol2, kEventUnitsLabel, kEventUnits, kInsertSymbol3})
        OSEnableControl(m_dialog, id, on);
}

// The graph and its tools are enabled just when FullSpectrumInForce is false, the same condition
// under which the mouse handler accepts a choice.
void GSelectWavelengthsDlg::UpdateGraphControls() {
    const bool on = !OSGetCheckState(m_dialog, kFullSpectrum) && !NoModeSelected();
    for (int32_t id : {kGraph, kGraphTool1, kGraphTool2, kGraphTool3})
        OSEnableControl(m_dialog, id, on);
}

// The record holds the selection and the graph is only told of it. This does not request a
// repaint; RedrawGraph does.
void GSelectWavelengthsDlg::CopySelectionToGraph() {
    if (fGraph != nullptr && fRecord != nullptr)
        fGraph->SetSelectedWavelengths(fRecord->m_selected);
}

void GSelectWavelengthsDlg::RedrawGraph() {
    if (fGraph != nullptr)
        fGraph->OSInvalidate();
    OSInvalidateControl(m_dialog, kGraph);
}

// Puts the wavelength in the top row unless that would leave empty rows at the end of a long list:
// for index 45 of 50, first becomes 30 and rows 30 to 49 show. The check boxes keep their old
// contents until UpdateWavelengthCheckBoxes is called.
void GSelectWavelengthsDlg::ScrollTo(size_t wavelength) {
    int32_t first = static_cast<int32_t>(wavelength);
    const int32_t count = static_cast<int32_t>(fRecord->m_wavelengths.size());
    if (count >= kVisibleCheckBoxes)
        first = std::min(first, count - kVisibleCheckBoxes);
    fFirstVisible = std::max(first, 0);
    OSSetScrollPosition(m_dialog, kScroll, fFirstVisible);
}

// Rebuilds the visible rows, the summary and the buttons from the record, so callers change the
// record first and then call this. The twenty controls are reused for whichever wavelengths are
// scrolled into view.
void GSelectWavelengthsDlg::UpdateWavelengthCheckBoxes() {
    if (fRecord == nullptr)
        return;
    const bool full = FullSpectrumInForce();
    const size_t count = fRecord->m_labels.size();
    for (int32_t n = 0; n < kVisibleCheckBoxes; ++n) {
        const int32_t id = kFirstCheckBox + n;
        // Box n stands for wavelength fFirstVisible + n: with 30 as the first visible one, box 5
        // shows wavelength 35.
        const size_t w = static_cast<size_t>(fFirstVisible + n);
        const bool inside = w < count;
        if (inside) {
            OSSetControlText(m_dialog, id, fRecord->m_labels[w]);
            // A full spectrum shows its boxes unticked even though the record may hold the peak as
            // selected.
            OSSetCheckState(m_dialog, id, fRecord->m_selected[w] && !full);
        }
        // Testing inside first keeps w within m_selectable; rows past the end of the list are
        // disabled and hidden.
        OSEnableControl(m_dialog, id, inside && !full && fRecord->m_selectable[w]);
        OSShowControl(m_dialog, id, inside);
        OSInvalidateControl(m_dialog, id);
    }
    // Counts the whole list, including wavelengths scrolled out of view.
    const size_t selected =
        static_cast<size_t>(std::count(fRecord->m_selected.begin(), fRecord->m_selected.end(), true));
    OSSetControlText(m_dialog, kSummary,
                     full ? GetStringByKey(L"IDSX_SPECTROMETER_FULL_SPECTRUM")
                          : Filled(L"IDSX_SELECT_WAVELENGTHS_CHECKBOX_CAPTION",
                                   L"IDSX_SELECT_WAVELENGTHS_CHECKBOX_CAPTION_SUB",
                                   UnsignedLongToString(static_cast<uint32_t>(selected))));
    CopySelectionToGraph();
    if (NoModeSelected()) {
        OSEnableControl(m_dialog, kOKButton, false);
        OSEnableControl(m_dialog, kSelectionControl, false);
    } else {
        // A full spectrum needs no chosen wavelength for OK, while the other modes need at least
        // one. The selection control needs one in either case.
        OSEnableControl(m_dialog, kOKButton, full || selected > 0);
        OSEnableControl(m_dialog, kSelectionControl, selected > 0);
    }
}

// Replaces the user's choice with a single wavelength, the peak of the measured series. The radio
// is set first because the helpers called afterwards read it.
void GSelectWavelengthsDlg::OnFullSpectrum() {
    if (fRecord == nullptr || fMode == 4)
        return;
    SetRadioGroup(m_dialog, fModeRadios, kFullSpectrum);
    UpdateEventEntryControls();
    // The earlier choice is not kept: a later switch to time based or events with entry starts
    // from the peak alone.
    std::fill(fRecord->m_selected.begin(), fRecord->m_selected.end(), false);
    CopySelectionToGraph();
    RedrawGraph();
    UpdateWavelengthCheckBoxes();
    if (fGraph != nullptr)
        fGraph->SetSelectionRect(GRect(), false);
    // The one wavelength a full spectrum follows: the spectrum's peak.
    if (fRecord->m_series.size() >= 2 && !fRecord->m_series[1].empty()) {
        const std::vector<double>& values = fRecord->m_series[1];
        // Stays negative if the search finds no valid value, in which case nothing is selected.
        int32_t peak = -1;
        // The range includes its last index, so the test for an empty series above also keeps
        // size() - 1 from wrapping round. For the values 0.1, 0.8, 0.3 the peak is index 1.
        GetMaximumValidValueInRange(values, &peak, 0, static_cast<uint32_t>(values.size() - 1));
        // The series can be longer than the selection list, which Initialize may have cut, so the
        // index is checked again.
        if (peak >= 0 && static_cast<size_t>(peak) < fRecord->m_selected.size())
            fRecord->m_selected[static_cast<size_t>(peak)] = true;
    } else {
        GTRACE(L"The spectrum holds no measured series; no peak is chosen.");
    }
    UpdateGraphControls();
    RedrawGraph();
    fMode = 4;
    // The refresh above ran with nothing selected. This one hands the peak to the graph and
    // enables the selection control.
    UpdateWavelengthCheckBoxes();
}

// Shared by the two modes that follow single wavelengths. It leaves m_selected alone, so switching
// between them keeps the choice; the radio must change before the helpers run, as they read it.
void GSelectWavelengthsDlg::SetMode(int32_t radio, int32_t mode) {
    if (fRecord == nullptr || fMode == mode)
        return;
    SetRadioGroup(m_dialog, fModeRadios, radio);
    UpdateEventEntryControls();
    CopySelectionToGraph();
    UpdateGraphControls();
    RedrawGraph();
    fMode = mode;
    UpdateWavelengthCheckBoxes();
}

void GSelectWavelengthsDlg::OnTimeBased() {
    SetMode(kTimeBased, 0);
}

void GSelectWavelengthsDlg::OnEventsWithEntry() {
    SetMode(kEventsWithEntry, 1);
}

// Toggles the record, not the control: UpdateWavelengthCheckBoxes then sets the tick from the
// record. A click on a wavelength that is not selectable therefore changes nothing.
void GSelectWavelengthsDlg::OnWavelengthCheckBox(int32_t n) {
    if (fRecord == nullptr || n < 0 || n >= kVisibleCheckBoxes)
        return;
    const size_t w = static_cast<size_t>(fFirstVisible + n);
    if (w < fRecord->m_selectable.size() && fRecord->m_selectable[w])
        fRecord->m_selected[w] = !fRecord->m_selected[w];
    CopySelectionToGraph();
    RedrawGraph();
    UpdateWavelengthCheckBoxes();
}

// The position has no upper limit here. For 50 wavelengths at position 40, boxes 10 to 19 fall
// past the end and UpdateWavelengthCheckBoxes hides them.
void GSelectWavelengthsDlg::OnScrollWavelengths() {
    fFirstVisible = std::max(OSGetScrollPosition(m_dialog, kScroll), 0);
    UpdateWavelengthCheckBoxes();
}

// Only the radio's caption follows the typing; the record receives the name in OnOK.
void GSelectWavelengthsDlg::OnEventColumnNameChanged() {
    std::wstring name;
    OSGetControlText(m_dialog, kEventName, name);
    OSSetControlText(m_dialog, kEventsWithEntry, EventsRadioCaption(name));
}

void GSelectWavelengthsDlg::OnGraphZoomOut() {
    if (fGraph == nullptr)
        return;
    fGraph->ZoomOut();
    RedrawGraph();
}

void GSelectWavelengthsDlg::OnGraphZoomIn() {
    if (fGraph == nullptr)
        return;
    fGraph->ZoomIn(true, true, true);
    RedrawGraph();
}

void GSelectWavelengthsDlg::OnGraphAutoscale() {
    if (fGraph == nullptr)
        return;
    fGraph->Autoscale(0);
    RedrawGraph();
}

// Works in two ways: a selection rectangle on the graph chooses the selectable wavelengths inside
// it, otherwise the point clicked chooses the nearest measured one. Both only set entries to true;
// unchoosing is left to the check boxes.
void GSelectWavelengthsDlg::HandleHostedPageElementMouseEvent(const GXMouseEvent& event,
                                                              GXPageElement* element) {
    auto* graph = dynamic_cast<GUIGraph2D*>(element);
    if (!GASSERT(graph != nullptr, L"The wavelength dialog hosts a 2-D graph.") || fRecord == nullptr)
        return;
    if (NoModeSelected() || OSGetCheckState(m_dialog, kFullSpectrum))
        return;
    // Waiting for the release means the rectangle of a drag is complete when it is read.
    if (event.button != 1 || event.kind != GXMouseEvent::kUp)
        return;
    const std::vector<double>& wavelengths = fRecord->m_wavelengths;
    // The list's size stands for "nothing chosen", and the list then does not scroll.
    size_t remembered = wavelengths.size();
    if (graph->HasSelection()) {
        const GRect& rect = graph->GetSelectionRect();
        // Both edges belong to the rectangle: a drag from 400 to 500 takes wavelengths of exactly
        // 400 and 500 too.
        for (size_t i = 0; i < wavelengths.size() && i < fRecord->m_selected.size(); ++i)
            if (fRecord->m_selectable[i] && wavelengths[i] >= rect.left && wavelengths[i] <= rect.right) {
                fRecord->m_selected[i] = true;
                // Keeps the lowest index hit, so the list scrolls to the start of the dragged
                // range.
                remembered = std::min(remembered, i);
            }
    } else {
        // The event's point is in page coordinates and must become local to the graph before it
        // can be turned into axis values.
        const GRealPoint at = graph->PagePointToDataPoint(graph->PageToLocalPoint(event.point), false);
        const auto [xMin, xMax] = graph->GetXAxisLimits();
        const double yMin = graph->GetYLinkMin();
        const double yMax = graph->GetYLinkMax();
        // The limits are ordered by min and max, so the test also holds on an axis that runs from
        // high to low.
        const bool inside = at.x >= std::min(xMin, xMax) && at.x <= std::max(xMin, xMax) &&
                            at.y >= std::min(yMin, yMax) && at.y <= std::max(yMin, yMax);
        const std::vector<double>* measured = fRecord->m_series.size() >= 2 ? &fRecord->m_series[1] : nullptr;
        if (inside && measured != nullptr) {
            double best = std::numeric_limits<double>::infinity();
            // The size again means none found, as when each measured value is not finite.
            size_t nearest = wavelengths.size();
            for (size_t i = 0; i < wavelengths.size() && i < measured->size(); ++i) {
                // A wavelength without a finite measured value has no point on the graph to click,
                // so it cannot be the nearest.
                if (!std::isfinite((*measured)[i]))
                    continue;
                const double distance = std::fabs(wavelengths[i] - at.x);
                // The strict comparison gives a tie to the earlier entry: a click at 401 between
                // 400 and 402 takes 400 when that comes first in the list.
                if (distance < best) {
                    best = distance;
                    nearest = i;
                }
            }
            // If the nearest wavelength is not selectable the click chooses nothing; it does not
            // move on to the next nearest.
            if (nearest < wavelengths.size() && fRecord->m_selectable[nearest]) {
                fRecord->m_selected[nearest] = true;
                remembered = nearest;
            }
        }
    }
    if (remembered < wavelengths.size())
        ScrollTo(remembered);
    CopySelectionToGraph();
    RedrawGraph();
    UpdateWavelengthCheckBoxes();
}

// The selection has been edited in the record all along; this adds the mode, event texts and
// ranges flag, then checks the number of columns. A false return does not undo what has been
// written by then. With no radio chosen, m_mode keeps its value.
bool GSelectWavelengthsDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    if (OSGetCheckState(m_dialog, kFullSpectrum))
        fRecord->m_mode = 4;
    else if (OSGetCheckState(m_dialog, kTimeBased))
        fRecord->m_mode = 0;
    else if (OSGetCheckState(m_dialog, kEventsWithEntry))
        fRecord->m_mode = 1;
    OSGetControlText(m_dialog, kEventName, fRecord->m_eventColumnName);
    // An empty event name is refused only in mode 1, the mode that uses the event column.
    if (fRecord->m_eventColumnName.empty() && fRecord->m_mode == 1) {
        MessageBox(GetStringByKey(L"IDSX_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME_EMPTY"));
        OSSetFocus(m_dialog, kEventName);
        return false;
    }
    OSGetControlText(m_dialog, kEventShortName, fRecord->m_eventColumnShortName);
    OSGetControlText(m_dialog, kEventUnits, fRecord->m_eventColumnUnits);
    fRecord->m_bRanges = OSGetCheckState(m_dialog, kRanges);
    // With ranges, a run of neighbouring chosen wavelengths makes one column.
    uint32_t count = 0;
    // A wavelength is skipped when ranges are on and its left neighbour is chosen, so each run
    // counts once. Chosen, chosen, not, chosen gives 2 with ranges and 3 without.
    for (size_t i = 0; i < fRecord->m_selected.size(); ++i)
        if (fRecord->m_selected[i] && !(fRecord->m_bRanges && i > 0 && fRecord->m_selected[i - 1]))
            ++count;
    const double limit = GetStringNumberByKey(L"IDSX_SPECTROMETER_MAX_WAVELENGTHS_NO_WARNING", 11.0);
    // The limit itself is allowed: with 11, eleven columns pass and twelve are refused, not merely
    // warned about.
    if (count > limit) {
        std::wstring message = GetStringByKey(fRecord->m_bRanges ? L"IDSX_LOTS_OF_WAVELENGTHS_RANGES"
                                                                 : L"IDSX_LOTS_OF_WAVELENGTHS");
        message = ReplaceAllInString(message, GetStringByKey(L"IDSX_LOTS_OF_WAVELENGTHS_SUB"),
                                     UnsignedLongToString(count));
        message = ReplaceAllInString(message, GetStringByKey(L"IDSX_LOTS_OF_WAVELENGTHS_MAX_SUB"),
                                     FormatNumber(limit, 12, 0, false));
        MessageBox(message);
        return false;
    }
    return true;
}

void GSelectWavelengthsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
