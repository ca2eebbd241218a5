// The relays both curve-fit forms share, and the choice of the form for a showing.
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlgRelays.h"

#include "Linux/gtk/dialogs/analysis/LXTypedKeyKeeper.h"

#include "Linux/gtk/LXLaunch.h"
#include "Linux/gtk/LXShellUtils.h"
#include "Linux/gtk/LXWidgetGraph.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitSmallDlg.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "page/analysis/SCurveFitDlgRecord.h"

#include <gtkmm/arrow.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/rc.h>
#include <pangomm/attributes.h>
#include <pangomm/attrlist.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// The radio indicator and its spacing before a row's text, in pixels.
constexpr int kIndicatorRoom = 28;

// The step buttons of a coefficient are smaller than a button's usual frame and padding: without
// this style their arrows would have no room. Set Delta is large enough for the usual frame.
constexpr const char* kStepButtonName = "dp-curvefit-step";

void DecorateStepButton(Gtk::Button& button, Gtk::Widget* content, const wchar_t* tooltipKey, bool thin) {
    static const bool styled = [] {
        Gtk::RC::parse_string(std::string("style \"dp-curvefit-step\" { xthickness = 0 ythickness = 0 "
                                          "GtkButton::inner-border = { 0, 0, 0, 0 } "
                                          "GtkButton::default-border = { 0, 0, 0, 0 } "
                                          "GtkButton::focus-padding = 0 GtkWidget::focus-line-width = 0 }\n"
                                          "widget \"*.") +
                              kStepButtonName + "\" style \"dp-curvefit-step\"\n");
        return true;
    }();
    (void)styled;
    if (thin)
        button.set_name(kStepButtonName);
    button.set_focus_on_click(false);
    button.remove();
    button.add(*Gtk::manage(content));
    button.set_tooltip_text(WideToUTF8String(GetStringByKey(tooltipKey)));
}

// Arrows on the step buttons and a caption on Set Delta, each with its tooltip.
void DecorateStepButtons(const SCurveFitRelayWidgets& w) {
    for (size_t i = 0; i < SCurveFitRelayWidgets::kRows; ++i) {
        DecorateStepButton(*w.spinUps[i], new Gtk::Arrow(Gtk::ARROW_UP, Gtk::SHADOW_NONE),
                           L"IDSX_CURVEFIT_TOOLTIP_STEP_UP", true);
        DecorateStepButton(*w.spinDowns[i], new Gtk::Arrow(Gtk::ARROW_DOWN, Gtk::SHADOW_NONE),
                           L"IDSX_CURVEFIT_TOOLTIP_STEP_DOWN", true);
        DecorateStepButton(*w.deltas[i],
                           new Gtk::Label(WideToUTF8String(GetStringByKey(L"IDSX_CURVEFIT_DELTA_BUTTON"))),
                           L"IDSX_CURVEFIT_TOOLTIP_DELTA", false);
    }
}

// The handler of a placed control: nothing while the dialog itself changes a control.
std::function<void()> Relay(LXDialog& dialog, std::function<void()> operation) {
    return [&dialog, operation] {
        if (!dialog.IsSuppressingEvents())
            operation();
    };
}

// The handler of a radio button: only the button turned on acts. GTK also reports a click of the
// button a user's click turns off, which would run that button's handler first.
std::function<void()> RadioRelay(LXDialog& dialog, Gtk::RadioButton* button,
                                 std::function<void()> operation) {
    return [&dialog, button, operation] {
        if (!dialog.IsSuppressingEvents() && button->get_active())
            operation();
    };
}

// Draws the label's text smaller when it is wider than the room (down to half its size), so that it
// shows whole on its line instead of cut by what stands beside it.
void ShrinkToRoom(Gtk::Label& label, int room) {
    Pango::AttrList plain;
    label.set_attributes(plain);
    int width = 0;
    int height = 0;
    label.get_layout()->get_pixel_size(width, height);
    if (room <= 0 || width <= room)
        return;
    Pango::AttrList attributes;
    Pango::Attribute scale = Pango::Attribute::create_attr_scale(std::max(0.5, double(room) / width));
    attributes.insert(scale);
    label.set_attributes(attributes);
}

// Keeps an equation row's text within the room left of the list's scroll bar: a text wider than the
// room is drawn smaller, never cut by the scroll bar or the preview beside.
void FitEquationRowText(Gtk::RadioButton& row, int room) {
    if (room <= 0)
        return;
    // A new text makes the button a new label: the handler looks for it each time.
    const auto fit = [&row, room] {
        if (auto* label = dynamic_cast<Gtk::Label*>(row.get_child()))
            ShrinkToRoom(*label, room);
    };
    row.property_label().signal_changed().connect(fit);
    fit();
}

} // namespace

void ConnectCurveFitRelays(LXDialog& dialog, GCurveFitDlg& logic, const SCurveFitRelayWidgets& w) {
    GCurveFitDlg* l = &logic;
    // A key typed into a coefficient or the power shows its curve at once, which over many rows is
    // long work that holds the window: the keys typed meanwhile are kept and handed on after it,
    // and the curve of all of them is shown once, after the last.
    auto keeper = std::make_shared<LXTypedKeyKeeper>(dialog);
    auto pending = std::make_shared<std::function<void()>>();
    keeper->SetAfterReplay([pending] {
        std::function<void()> edit;
        edit.swap(*pending);
        if (edit)
            edit();
    });
    const auto edit = [keeper, pending](std::function<void()> operation) {
        return [keeper, pending, operation] {
            if (keeper->Replaying())
                *pending = operation;
            else
                operation();
        };
    };
    for (size_t i = 0; i < SCurveFitRelayWidgets::kRows; ++i) {
        const int32_t row = static_cast<int32_t>(i);
        w.coefficients[i]->signal_changed().connect(
            Relay(dialog, edit([l, row] { l->OnParameterEdit(row); })));
        w.spinUps[i]->signal_clicked().connect(Relay(dialog, [l, row] { l->OnSpinUpDown(row, true); }));
        w.spinDowns[i]->signal_clicked().connect(Relay(dialog, [l, row] { l->OnSpinUpDown(row, false); }));
        w.deltas[i]->signal_clicked().connect(Relay(dialog, [l, row] { l->OnDelta(row); }));
        w.equationRows[i]->signal_clicked().connect(
            RadioRelay(dialog, w.equationRows[i], [l, row] { l->OnEquationRow(row); }));
    }
    w.power->signal_changed().connect(Relay(dialog, edit([l] { l->OnPowerEdit(); })));
    w.createColumn->signal_clicked().connect(Relay(dialog, [l] { l->OnCreateColumn(); }));
    w.tryFit->signal_clicked().connect(Relay(dialog, [l] { l->OnTryFit(); }));
    w.defineFunction->signal_clicked().connect(Relay(dialog, [l] { l->OnDefineFunction(); }));
    w.deleteFunction->signal_clicked().connect(Relay(dialog, [l] { l->OnDeleteFunction(); }));
    w.manual->signal_clicked().connect(RadioRelay(dialog, w.manual, [l] { l->OnManual(); }));
    w.automatic->signal_clicked().connect(RadioRelay(dialog, w.automatic, [l] { l->OnAutomatic(); }));
    w.autoscale->signal_clicked().connect(Relay(dialog, [l] { l->OnAutoscale(); }));
    w.zoomIn->signal_clicked().connect(Relay(dialog, [l] { l->OnZoomIn(); }));
    w.zoomOut->signal_clicked().connect(Relay(dialog, [l] { l->OnZoomOut(); }));
    w.timeOffset->signal_clicked().connect(Relay(dialog, [l] { l->OnTimeOffset(); }));
    Gtk::VScrollbar* scroll = w.scroll;
    LXDialog* d = &dialog;
    // The bar moves first, as the scroll kind says; the logic then reads where it stands. Connected
    // before GTK's own handler and reported as handled, so that GTK does not move it again.
    scroll->signal_change_value().connect(
        [d, l, scroll](Gtk::ScrollType kind, double value) {
            LXDialog::OnScroll(scroll, kind, value);
            if (!d->IsSuppressingEvents())
                l->OnEquationScroll();
            return true;
        },
        false);
    // The wheel over the equation rows scrolls them as it scrolls the bar itself; the bar has a
    // window of its own and keeps the wheel over it. The rows' layout area hears the wheel in a window
    // of its own, before the scrolled window a small screen puts the dialog's content in, which would
    // scroll the whole content instead.
    Gtk::RadioButton* first = w.equationRows[0];
    auto* area = dynamic_cast<Gtk::Fixed*>(first->get_parent());
    if (area == nullptr || area->get_realized())
        return;
    area->set_has_window(true);
    area->add_events(Gdk::SCROLL_MASK);
    area->signal_scroll_event().connect([area, scroll, first](GdkEventScroll* event) {
        if (event == nullptr || !area->get_window() || !first->is_visible())
            return false;
        // The area's children are placed in its window.
        int originX = 0;
        int originY = 0;
        area->get_window()->get_origin(originX, originY);
        const double x = event->x_root - originX;
        const double y = event->y_root - originY;
        const Gtk::Allocation row = first->get_allocation();
        const Gtk::Allocation bar = scroll->get_allocation();
        const bool inside = x >= row.get_x() && x < bar.get_x() + bar.get_width() && y >= bar.get_y() &&
                            y < bar.get_y() + bar.get_height();
        return inside && scroll->event(reinterpret_cast<GdkEvent*>(event));
    });
}

void KeepEquationOnOneLine(Gtk::Label& line) {
    line.set_line_wrap(false);
    int width = 0;
    int height = 0;
    line.get_size_request(width, height);
    int xpad = 0;
    int ypad = 0;
    line.get_padding(xpad, ypad);
    const int room = width - 2 * xpad;
    line.property_label().signal_changed().connect([&line, room] { ShrinkToRoom(line, room); });
    ShrinkToRoom(line, room);
}

std::wstring CurveFitControlName(const wchar_t* before, size_t n, const wchar_t* after) {
    return before + std::to_wstring(n) + after;
}

void FinishCurveFitForm(LXDialog& dialog, Gtk::Fixed& area, GCurveFitDlg& logic, LXWidgetGraph& graph,
                        SCurveFitRelayWidgets& widgets, SCurveFitDlgRecord& record, bool fitMode,
                        bool& accepted) {
    using D = GCurveFitDlg;
    dialog.SetHelpTopic(16); // "CurveFit.html"
    dialog.AddActionButtons(true, false, false);
    dialog.AddCommandButton(*widgets.tryFit, D::kTryFit, L"IDC_CURVE_FIT_TRY_FIT_BT");
    dialog.AddActionButtons(false, true, true);
    dialog.get_action_area()->reorder_child(*widgets.tryFit, 1);

    const int32_t equations = dialog.NewRadioGroup();
    for (size_t i = 0; i < SCurveFitRelayWidgets::kRows; ++i)
        widgets.equationRows[i] =
            &dialog.AddRadio(area, equations, D::kEquationRow0 + int32_t(i),
                             CurveFitControlName(L"IDC_CURVE_FIT_EQUATIONS", i, L"_RB"));
    // The room of a row's text: from the row's place to the scroll bar, less the radio indicator.
    const auto at = [&dialog](const std::wstring& control) {
        return LXDialog::LayoutNumber(dialog.LayoutKey(control, L"_X"));
    };
    const int room =
        at(L"IDC_CURVE_FIT_EQUATION_SCROLL") - at(L"IDC_CURVE_FIT_EQUATIONS0_RB") - kIndicatorRoom;
    for (Gtk::RadioButton* row : widgets.equationRows)
        FitEquationRowText(*row, room);
    const int32_t fitType = dialog.NewRadioGroup();
    widgets.automatic = &dialog.AddRadio(area, fitType, D::kAutomatic, L"IDC_CURVE_FIT_AUTOMATIC_RB");
    widgets.manual = &dialog.AddRadio(area, fitType, D::kManual, L"IDC_CURVE_FIT_MANUAL_RB");
    DecorateStepButtons(widgets);
    ConnectCurveFitRelays(dialog, logic, widgets);
    // Only an OK the logic accepted reaches this handler: a refusal stops the response before it.
    dialog.signal_response().connect([&accepted](int response) { accepted = response == Gtk::RESPONSE_OK; },
                                     true);
    dialog.show_all_children();

    GUIGraph2D* preview = graph.CreateGraph(&logic, static_cast<uint32_t>(record.m_graphID),
                                            static_cast<uint32_t>(record.m_yColumnID), record.m_bRightAxis);
    dialog.SetLogic(&logic);
    logic.Initialize(dialog.GetHandle(), &record, preview, fitMode);
}

bool RunCurveFitWindow(SCurveFitDlgRecord& record) {
    // The full form's size as drawn decides, read from its own layout.
    LXDialog::LoadResources(L"IDD_CURVE_FIT");
    const int32_t width = LXDialog::LayoutDrawnNumber(L"LINUXSX_IDD_CURVE_FIT_W");
    const int32_t height = LXDialog::LayoutDrawnNumber(L"LINUXSX_IDD_CURVE_FIT_H");
    if (UseSmallScreenLayout(width, height))
        return LaunchDialog<LXCurveFitSmallDlg>(record, record.m_bFitMode);
    return LaunchDialog<LXCurveFitDlg>(record, record.m_bFitMode);
}
