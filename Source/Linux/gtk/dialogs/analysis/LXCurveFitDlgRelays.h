#pragma once
// What the two forms of the curve-fit window share: the widgets whose signals reach the logic, the
// relays that connect them (each returns at once while the dialog itself changes a control), and the
// choice of the form for one showing.
//
// GUI thread only.

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scrollbar.h>

#include <array>

#include <string>

class GCurveFitDlg;
class LXDialog;
class LXWidgetGraph;
struct SCurveFitDlgRecord;

namespace Gtk {
class Fixed;
class Label;
} // namespace Gtk

struct SCurveFitRelayWidgets {
    static constexpr size_t kRows = 6;
    std::array<Gtk::Entry*, kRows> coefficients{};
    std::array<Gtk::Button*, kRows> spinUps{};
    std::array<Gtk::Button*, kRows> spinDowns{};
    std::array<Gtk::Button*, kRows> deltas{};
    std::array<Gtk::RadioButton*, kRows> equationRows{};
    Gtk::Entry* power = nullptr;
    Gtk::Button* createColumn = nullptr;
    Gtk::Button* tryFit = nullptr;
    Gtk::Button* defineFunction = nullptr;
    Gtk::Button* deleteFunction = nullptr;
    Gtk::RadioButton* automatic = nullptr;
    Gtk::RadioButton* manual = nullptr;
    Gtk::Button* autoscale = nullptr;
    Gtk::Button* zoomIn = nullptr;
    Gtk::Button* zoomOut = nullptr;
    Gtk::Button* timeOffset = nullptr;
    Gtk::VScrollbar* scroll = nullptr;
};

// Connects every signal of the widgets to its operation of the logic. Plot Column, Show Curve Fit, the
// labels, the frames and the graph get none: OK reads the two check boxes.
void ConnectCurveFitRelays(LXDialog& dialog, GCurveFitDlg& logic, const SCurveFitRelayWidgets& widgets);

// The equation line shows its text on one line in its place, drawn smaller when an equation (a long
// user equation) is wider than the place: never wrapped below it, behind the coefficients' names.
void KeepEquationOnOneLine(Gtk::Label& line);

// A numbered control name of the layouts: before + n + after.
std::wstring CurveFitControlName(const wchar_t* before, size_t n, const wchar_t* after);

// The end of either form's construction, once its own controls are placed: the action buttons (from
// the left Help, Try Fit, Cancel, OK), the equation and fit-type radio groups (entered into the
// widgets), the relays, the note of an OK the logic accepted, the preview graph and the logic bound to
// the record.
void FinishCurveFitForm(LXDialog& dialog, Gtk::Fixed& area, GCurveFitDlg& logic, LXWidgetGraph& graph,
                        SCurveFitRelayWidgets& widgets, SCurveFitDlgRecord& record, bool fitMode,
                        bool& accepted);

// Runs the curve-fit window for the record in its mode: the small form when the resources force it
// or the main window is narrower or lower than the full form's layout, else the full form. True when
// the run ended with OK.
bool RunCurveFitWindow(SCurveFitDlgRecord& record);
