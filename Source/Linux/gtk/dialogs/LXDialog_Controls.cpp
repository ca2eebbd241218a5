// The dialog base's control calls on check states, scroll bars, progress bars, colour and font
// buttons, the default button, redraws, floating menus and its own window.
#include "Linux/gtk/dialogs/LXDialog.h"

#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXShellUtils.h"
#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <gtkmm/adjustment.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/range.h>
#include <gtkmm/togglebutton.h>

#include <algorithm>

namespace {

// The adjustment of a scroll bar control; a scroll bar without one is reported.
Gtk::Adjustment* ScrollAdjustment(Gtk::Widget* widget) {
    // Scales and other Gtk::Range widgets pass as well; null or another kind of widget gives null
    // with no report, so each caller must test the result.
    auto* range = dynamic_cast<Gtk::Range*>(widget);
    if (!range)
        return nullptr;
    Gtk::Adjustment* adjustment = range->get_adjustment();
    GASSERT(adjustment != nullptr, L"");
    return adjustment;
}

// Values read from GTK are cut toward zero.
int32_t Whole(double value) {
    // Clamped before the cast, since converting a double outside the 32-bit range is undefined:
    // 7.9 gives 7, -7.9 gives -7 and 1e12 gives 2147483647.
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// The highest position: the upper bound less the page, but not below the lower bound.
int32_t HighestPosition(const Gtk::Adjustment& adjustment) {
    return std::max(Whole(adjustment.get_lower()),
                    Whole(adjustment.get_upper()) - Whole(adjustment.get_page_size()));
}

} // namespace

// True means only that the control exists: one that is no toggle is left alone and still gives
// true. SetScrollRange and SetProgressBarFraction answer the same way.
bool LXDialog::SetCheckState(int32_t id, bool checked) {
    Gtk::Widget* widget = GetControl(id);
    auto* toggle = dynamic_cast<Gtk::ToggleButton*>(widget);
    if (!toggle)
        return widget != nullptr;
    StSuppressEvents quiet(*this);
    // A group can show none selected only through its hidden member.
    if (dynamic_cast<Gtk::RadioButton*>(toggle) && toggle->get_active())
        SetDummyRadioButton(id);
    toggle->set_active(checked);
    return true;
}

// For a control that is no toggle the result is true but checked keeps the caller's value, so it
// should be set beforehand.
bool LXDialog::GetCheckState(int32_t id, bool& checked) {
    Gtk::Widget* widget = GetControl(id);
    if (auto* toggle = dynamic_cast<Gtk::ToggleButton*>(widget))
        checked = toggle->get_active();
    return widget != nullptr;
}

bool LXDialog::InvalidateControl(int32_t id) {
    Gtk::Widget* widget = GetControl(id);
    InvalidateWidget(widget);
    return widget != nullptr;
}

bool LXDialog::SetDefaultButton(int32_t id) {
    Gtk::Widget* widget = GetControl(id);
    if (!widget)
        return false;
    // GTK takes a widget as the window's default only once it can be one, so this comes before
    // set_default.
    widget->set_can_default(true);
    set_default(*widget);
    return true;
}

bool LXDialog::SetScrollRange(int32_t id, int32_t minimum, int32_t maximum, int32_t page) {
    Gtk::Widget* widget = GetControl(id);
    Gtk::Adjustment* adjustment = ScrollAdjustment(widget);
    if (!adjustment)
        return widget != nullptr;
    // The range given includes the maximum.
    StSuppressEvents quiet(*this);
    adjustment->set_lower(minimum);
    // Turned to double before the 1 is added, so the largest int32_t does not overflow. A range of
    // 0 to 99 is stored as 0 to 100, and with a page of 10 HighestPosition gives 90.
    adjustment->set_upper(static_cast<double>(maximum) + 1.0);
    // OnScroll moves by the page increment for a single step and by the page size for a page, so 1
    // here makes a step move one unit.
    adjustment->set_page_increment(1.0);
    adjustment->set_page_size(page);
    return true;
}

// Unlike SetScrollRange, it gives false for a control without an adjustment, and the three outputs
// are then untouched.
bool LXDialog::GetScrollRange(int32_t id, int32_t& minimum, int32_t& maximum, int32_t& page) {
    Gtk::Widget* widget = GetControl(id);
    Gtk::Adjustment* adjustment = ScrollAdjustment(widget);
    if (!adjustment)
        return false;
    minimum = Whole(adjustment->get_lower());
    maximum = Whole(adjustment->get_upper()) - 1;
    page = Whole(adjustment->get_page_size());
    return true;
}

bool LXDialog::SetScrollPosition(int32_t id, int32_t position) {
    Gtk::Widget* widget = GetControl(id);
    Gtk::Adjustment* adjustment = ScrollAdjustment(widget);
    if (!adjustment)
        return widget != nullptr;
    StSuppressEvents quiet(*this);
    // Only the top is limited here; a position below the lower bound is raised by set_value
    // itself. With bounds 0 to 100 and a page of 10, 95 becomes 90.
    adjustment->set_value(std::min(position, HighestPosition(*adjustment)));
    return true;
}

bool LXDialog::GetScrollPosition(int32_t id, int32_t& position) {
    Gtk::Widget* widget = GetControl(id);
    Gtk::Adjustment* adjustment = ScrollAdjustment(widget);
    if (!adjustment)
        return widget != nullptr;
    // The fraction is dropped before the value is reported and written back, so caller and bar
    // agree: 42.7 becomes 42 in both. Unlike SetScrollPosition, no StSuppressEvents is held over
    // the write.
    position = std::min(Whole(adjustment->get_value()), HighestPosition(*adjustment));
    // Written back as the user's own move would be.
    adjustment->set_value(position);
    return true;
}

bool LXDialog::SetProgressBarFraction(int32_t id, double fraction) {
    Gtk::Widget* widget = GetControl(id);
    if (auto* bar = dynamic_cast<Gtk::ProgressBar*>(widget))
        bar->set_fraction(!(fraction > 0.0) ? 0.0 : std::min(fraction, 1.0));
    return widget != nullptr;
}

bool LXDialog::GetColorButtonColor(int32_t id, GXColor& color) {
    auto* button = dynamic_cast<LXWidgetColorButton*>(GetControl(id));
    if (!button)
        return false;
    color = button->GetColor();
    return true;
}

bool LXDialog::SetColorButtonColor(int32_t id, const GXColor& color) {
    Gtk::Widget* widget = GetControl(id);
    if (auto* button = dynamic_cast<LXWidgetColorButton*>(widget))
        button->SetColor(color);
    return widget != nullptr;
}

bool LXDialog::SetFontButtonFont(int32_t id, const SFontButtonFont& font) {
    Gtk::Widget* widget = GetControl(id);
    if (auto* button = dynamic_cast<LXWidgetFontButton*>(widget))
        button->SetFont(font);
    return widget != nullptr;
}

bool LXDialog::GetFontButtonFont(int32_t id, SFontButtonFont& font) {
    auto* button = dynamic_cast<LXWidgetFontButton*>(GetControl(id));
    if (!button)
        return false;
    font = button->GetFont();
    return true;
}

void LXDialog::SetDialogTitle(const std::wstring& title) {
    set_title(WideToUTF8String(title));
}

std::wstring LXDialog::GetDialogTitle() {
    return UTF8ToWideString(get_title().raw());
}

// fLogic is taken away just for the response call and put back after it, so the dialog still has
// its logic afterwards.
void LXDialog::EndDialog(bool ok) {
    // The logic ends its own dialog: its OK handler is not asked again.
    GXPlatformDlg* logic = fLogic;
    fLogic = nullptr;
    response(ok ? Gtk::RESPONSE_OK : Gtk::RESPONSE_CANCEL);
    fLogic = logic;
}

bool LXDialog::BuildFloatingMenu(const std::vector<std::wstring>& texts, int32_t first, int32_t controlID,
                                 int32_t targetID) {
    if (gMenuManager == nullptr)
        return false;
    gMenuManager->BuildFloatingMenu(this, texts, first, controlID, targetID);
    return true;
}
