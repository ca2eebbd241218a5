// The dialog base's builders: each kind of control read from its layout keys, placed on the fixed
// area and entered under its id; radio groups with their hidden members.
#include "Linux/gtk/dialogs/LXDialog.h"

#include "core/GUtils.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/stock.h>
#include <gtkmm/style.h>
#include <gtkmm/togglebutton.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A size from a layout file. No size (a missing or unreadable key) or a negative one leaves the
// widget its natural size: GTK refuses sizes below -1 and cannot lay out a frame of none.
int32_t LayoutSize(int32_t pixels) {
    return pixels <= 0 ? -1 : pixels;
}

// GTK wraps a label at a width of its own guess, not at its requested width, and aligns the text
// within that: a right-justified caption would stand at the left of its place. Wrapping at the
// requested width (in average characters) lets it end at the place's right edge.
void WrapAtRequestedWidth(Gtk::Label& label) {
    int width = 0;
    int height = 0;
    label.get_size_request(width, height);
    const Pango::FontMetrics metrics = label.get_pango_context()->get_metrics(label.get_style()->get_font());
    const int charWidth = PANGO_PIXELS(metrics.get_approximate_char_width());
    if (width <= 0 || charWidth <= 0)
        return;
    label.set_width_chars(std::max(1, width / charWidth));
    label.set_max_width_chars(std::max(1, width / charWidth));
}

} // namespace

void LXDialog::UseLayout(const std::wstring& layoutName) {
    fLayout = layoutName;
    LoadResources(layoutName);
}

void LXDialog::BeginLayout(Gtk::Fixed& area, const std::wstring& layoutName, bool buttonRow) {
    get_vbox()->add(area);
    UseLayout(layoutName);
    set_title(LayoutText(LayoutKey(std::wstring(), L"_TEXT")));
    const int32_t height = FixedAreaHeight(LayoutKey(std::wstring(), L"_H"), buttonRow);
    area.set_size_request(LayoutNumber(LayoutKey(std::wstring(), L"_W")), height);
}

void LXDialog::AddLayoutControl(int32_t id, Gtk::Widget* widget, const std::wstring& control) {
    AddControl(id, widget);
    m_layoutControls[id] = {fLayout, control};
}

std::wstring LXDialog::LayoutKey(const std::wstring& control, const wchar_t* ending) const {
    std::wstring key = L"LINUXSX_" + fLayout;
    if (!control.empty())
        key += L"_" + control;
    return key + ending;
}

void LXDialog::AddLabel(Gtk::Fixed& area, Gtk::Label& label, int32_t id, const std::wstring& control,
                        Gtk::Justification justify) {
    label.set_line_wrap(true);
    label.set_label(LayoutText(LayoutKey(control, L"_TEXT")));
    label.set_justify(justify);
    // The text stands on the side it is justified to, as a static text of its width does.
    label.set_alignment(justify == Gtk::JUSTIFY_RIGHT ? 1.0f : 0.0f, 0.5f);
    AddSized(area, label, id, control);
    if (justify == Gtk::JUSTIFY_RIGHT)
        WrapAtRequestedWidth(label);
}

void LXDialog::AddFrame(Gtk::Fixed& area, Gtk::Frame& frame, const std::wstring& control) {
    frame.set_label(LayoutText(LayoutKey(control, L"_TEXT")));
    AddSized(area, frame, 0, control);
}

void LXDialog::AddButton(Gtk::Fixed& area, Gtk::Button& button, int32_t id, const std::wstring& control) {
    button.set_label(LayoutText(LayoutKey(control, L"_TEXT")));
    button.set_use_underline(true);
    AddSized(area, button, id, control);
}

void LXDialog::AddStockButton(Gtk::Fixed& area, Gtk::Button& button, const Gtk::StockID& stock, int32_t id,
                              const std::wstring& control) {
    button.set_use_underline(true);
    button.set_use_stock(true);
    button.set_label(stock.get_string());
    area.put(button, LayoutNumber(LayoutKey(control, L"_X")), LayoutNumber(LayoutKey(control, L"_Y")));
    AddControl(id, &button);
    LineUpRow(area, button);
}

void LXDialog::LineUpRow(Gtk::Fixed& area, Gtk::Button& button) {
    const auto top = [&area](Gtk::Widget& widget) {
        gint y = 0;
        gtk_container_child_get(GTK_CONTAINER(area.gobj()), widget.gobj(), "y", &y, nullptr);
        return y;
    };
    // Push buttons with a caption: check boxes, radio buttons and pictures' buttons keep their size.
    std::vector<Gtk::Button*> row;
    for (Gtk::Widget* child : area.get_children())
        if (auto* b = dynamic_cast<Gtk::Button*>(child); b != nullptr &&
                                                         dynamic_cast<Gtk::ToggleButton*>(child) == nullptr &&
                                                         !b->get_label().empty() && top(*b) == top(button))
            row.push_back(b);
    int height = 0;
    for (Gtk::Button* b : row) {
        int width = 0;
        int asked = 0;
        b->get_size_request(width, asked);
        b->set_size_request(width, -1);
        height = std::max({height, asked, b->size_request().height});
        b->set_size_request(width, asked);
    }
    for (Gtk::Button* b : row) {
        int width = 0;
        int asked = 0;
        b->get_size_request(width, asked);
        b->set_size_request(width, height);
    }
}

void LXDialog::AddEntry(Gtk::Fixed& area, Gtk::Entry& entry, int32_t id, const std::wstring& control) {
    entry.set_activates_default(true);
    AddSized(area, entry, id, control);
}

void LXDialog::AddFixedHeight(Gtk::Fixed& area, Gtk::Widget& widget, int32_t id,
                              const std::wstring& control) {
    widget.set_size_request(LayoutSize(LayoutNumber(LayoutKey(control, L"_W"))), ComboHeight());
    const int32_t y = LayoutNumber(LayoutKey(control, L"_Y"));
    area.put(widget, LayoutNumber(LayoutKey(control, L"_X")), y);
    if (id != 0)
        AddLayoutControl(id, &widget, control);
}

void LXDialog::AddSized(Gtk::Fixed& area, Gtk::Widget& widget, int32_t id, const std::wstring& control) {
    const int32_t height = LayoutNumber(LayoutKey(control, L"_H"));
    widget.set_size_request(LayoutSize(LayoutNumber(LayoutKey(control, L"_W"))), LayoutSize(height));
    const int32_t y = LayoutNumber(LayoutKey(control, L"_Y"));
    area.put(widget, LayoutNumber(LayoutKey(control, L"_X")), y);
    if (id != 0)
        AddLayoutControl(id, &widget, control);
}

void LXDialog::AddColorPair(Gtk::Fixed& area, Gtk::Button& swatch, int32_t swatchID,
                            const std::wstring& swatchControl, Gtk::Widget& popup, int32_t popupID,
                            const std::wstring& popupControl) {
    AddSized(area, swatch, swatchID, swatchControl);
    AddFixedHeight(area, popup, popupID, popupControl);
}

void LXDialog::AddCommandButton(Gtk::Button& button, int32_t id, const std::wstring& control) {
    button.set_label(LayoutText(LayoutKey(control, L"_TEXT")));
    button.set_use_underline(true);
    get_action_area()->pack_end(button, Gtk::PACK_EXPAND_WIDGET, 0);
    // GTK's button row places its buttons in the order of its list: the one packed last goes first.
    get_action_area()->reorder_child(button, 0);
    const int32_t height = LayoutNumber(LayoutKey(control, L"_H"));
    button.set_size_request(LayoutSize(LayoutNumber(LayoutKey(control, L"_W"))), LayoutSize(height));
    if (id != 0)
        AddLayoutControl(id, &button, control);
}

void LXDialog::AddOwnActionButtons(Gtk::Button& help, Gtk::Button& cancel, Gtk::Button& ok,
                                   std::function<void()> onHelp, std::function<void()> onOK) {
    const struct {
        Gtk::Button& button;
        int32_t id;
        const char* stock;
        std::function<void()> clicked;
    } buttons[] = {
        {help, kHelpButtonID, Gtk::Stock::HELP.id, std::move(onHelp)},
        // Through the virtual call, so that an override holds.
        {cancel, kCancelButtonID, Gtk::Stock::CANCEL.id, [this] { OnCancelButton(); }},
        {ok, kOKButtonID, Gtk::Stock::OK.id, std::move(onOK)},
    };
    for (const auto& b : buttons) {
        b.button.set_use_underline(true);
        b.button.set_use_stock(true);
        b.button.set_label(b.stock);
        get_action_area()->pack_end(b.button, Gtk::PACK_EXPAND_WIDGET, 0);
        b.button.signal_clicked().connect(b.clicked);
        AddControl(b.id, &b.button);
    }
    ok.set_can_default(true);
    ok.grab_default();
}

int32_t LXDialog::NewRadioGroup() {
    fRadioGroups.push_back(std::make_unique<SRadioGroup>());
    return static_cast<int32_t>(fRadioGroups.size()) - 1;
}

Gtk::RadioButton& LXDialog::AddRadio(Gtk::Fixed& area, int32_t group, int32_t id,
                                     const std::wstring& control) {
    if (!GASSERT(group >= 0 && group < static_cast<int32_t>(fRadioGroups.size()), L"AddRadio: no such group"))
        group = NewRadioGroup();
    SRadioGroup& owner = *fRadioGroups[static_cast<size_t>(group)];
    // Handed to the area, which destroys it with itself.
    auto* radio = Gtk::manage(new Gtk::RadioButton(owner.group));
    radio->set_label(LayoutText(LayoutKey(control, L"_TEXT")));
    radio->set_use_underline(true);
    const int32_t y = LayoutNumber(LayoutKey(control, L"_Y"));
    area.put(*radio, LayoutNumber(LayoutKey(control, L"_X")), y);
    if (id != 0) {
        AddLayoutControl(id, radio, control);
        fDummyOfRadio[id] = &owner.hidden;
    }
    return *radio;
}

void LXDialog::SetDummyRadioButton(int32_t id) {
    const auto found = fDummyOfRadio.find(id);
    if (found != fDummyOfRadio.end())
        found->second->set_active(true);
}
