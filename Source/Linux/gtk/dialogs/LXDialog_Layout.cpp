// The dialog base's layout from resource keys (the layout files, numbers, texts, placing controls
// and the action buttons) and its small services: scroll bars, button images and label fonts.
#include "Linux/gtk/dialogs/LXDialog.h"

#include "Linux/LXStartup.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/range.h>
#include <gtkmm/stock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace {

// One set for the whole process, made at first use, so a layout file is read once however many
// dialogs use it.
std::set<std::wstring>& LoadedDialogNames() {
    static std::set<std::wstring> names;
    return names;
}

// The layouts whose files could not be read: reported once when loaded, their keys then read quietly
// as 0 and "".
std::set<std::wstring>& UnreadableLayouts() {
    static std::set<std::wstring> names;
    return names;
}

// The name must be followed by an underscore or the key's end, so that a name which merely begins
// another does not match: with IDD_PROGRESS_DIALOG unreadable, LINUXSX_IDD_PROGRESS_DIALOG_W is
// caught but LINUXSX_IDD_PROGRESS_DIALOGS_W is not.
bool IsKeyOfUnreadableLayout(const std::wstring& key) {
    for (const std::wstring& name : UnreadableLayouts()) {
        const std::wstring prefix = L"LINUXSX_" + name;
        if (key.compare(0, prefix.size(), prefix) == 0 &&
            (key.size() == prefix.size() || key[prefix.size()] == L'_'))
            return true;
    }
    return false;
}

// Whether the key is to be looked up (and reported when missing): not when its layout is unreadable.
bool LookUpLayoutKey(const std::wstring& key) {
    if (UnreadableLayouts().empty())
        return true;
    std::wstring text;
    // A key that is found elsewhere is still used, and a missing key of a readable layout gives
    // true, so that the real lookup reports it.
    return FindStringByKey(key, text) || !IsKeyOfUnreadableLayout(key);
}

// Truncated toward zero and kept within 32 bits.
int32_t Truncated(double value) {
    // NaN and both infinities become 0; a finite value past the limits stops at 2147483647 or
    // -2147483647. 161.6 gives 161.
    if (!std::isfinite(value))
        return 0;
    const double limit = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(std::fmax(-limit, std::fmin(limit, value))));
}

void ReportUnscaled(const char* what) {
    std::fprintf(stderr, "Scaling %s TBD\n", what);
}

} // namespace

void LXDialog::LoadResources(const std::wstring& dialogName) {
    // The name goes in before the file is read, so a file that fails is neither read nor reported
    // again, and GetLoadedResourceCount counts it too.
    if (!LoadedDialogNames().insert(dialogName).second)
        return;
    const std::wstring path = GetLanguageFolder() + dialogName + L".txt";
    std::fprintf(stderr, "Loading dialog resources from: %s\n", WideToUTF8String(path).c_str());
    EnsureStringTableLoaded();
    if (!ReadStringsFromFile(path)) {
        // A support file missing or damaged: the window still opens, with its controls at 0.
        Trace(L"Failed to load: " + path);
        UnreadableLayouts().insert(dialogName);
        MessageBox(GetStringByKey(L"IDSX_LINUX_LAYOUT_FILE_UNREADABLE"));
    }
}

size_t LXDialog::GetLoadedResourceCount() {
    return LoadedDialogNames().size();
}

// Scaled first and truncated once at the end: 101 at a scale of 1.6 is 161.6 and gives 161.
// LayoutScale is never below 1, so a small font does not shrink the layout.
int32_t LXDialog::LayoutNumber(const std::wstring& key) {
    return LookUpLayoutKey(key) ? Truncated(GetStringNumberByKey(key, 0.0) * LayoutScale()) : 0;
}

int32_t LXDialog::LayoutDrawnNumber(const std::wstring& key) {
    return LookUpLayoutKey(key) ? Truncated(GetStringNumberByKey(key, 0.0)) : 0;
}

Glib::ustring LXDialog::LayoutText(const std::wstring& key) {
    return LookUpLayoutKey(key) ? Glib::ustring(GetNarrowStringByKey(key)) : Glib::ustring();
}

// The row is taken off in drawn units and the rest scaled, so the height left for the buttons
// grows with the font. At a scale of 1.5, 200 without a row gives 300.
int32_t LXDialog::FixedAreaHeight(const std::wstring& heightKey, bool buttonRow) {
    const double height = LookUpLayoutKey(heightKey) ? GetStringNumberByKey(heightKey, 0.0) : 0.0;
    // A window lower than its button row gets no area rather than a size GTK refuses.
    return std::max(0, Truncated((buttonRow ? height - kButtonRowHeight : height) * LayoutScale()));
}

void LXDialog::PlaceControl(Gtk::Fixed& area, Gtk::Widget& widget, const wchar_t* xKey, const wchar_t* yKey,
                            const wchar_t* widthKey, const wchar_t* heightKey) {
    if (widthKey != nullptr && heightKey != nullptr)
        widget.set_size_request(LayoutNumber(widthKey), LayoutNumber(heightKey));
    area.put(widget, LayoutNumber(xKey), LayoutNumber(yKey));
}

void LXDialog::AddActionButtons(bool help, bool cancel, bool ok) {
    const struct {
        bool wanted;
        int32_t id;
        const Gtk::StockID& stock;
        void (LXDialog::*clicked)();
    } buttons[] = {
        {help, kHelpButtonID, Gtk::Stock::HELP, &LXDialog::OnHelpButton},
        {cancel, kCancelButtonID, Gtk::Stock::CANCEL, &LXDialog::OnCancelButton},
        {ok, kOKButtonID, Gtk::Stock::OK, &LXDialog::OnOKButton},
    };
    for (const auto& b : buttons) {
        if (!b.wanted)
            continue;
        auto* button = Gtk::manage(new Gtk::Button(b.stock));
        button->set_use_underline(true);
        button->set_use_stock(true);
        // Through the virtual call, so that a subclass's Cancel holds.
        const auto clicked = b.clicked;
        // The member pointer is copied into the handler because the table is gone by the time the
        // button is clicked.
        button->signal_clicked().connect([this, clicked] { (this->*clicked)(); });
        get_action_area()->pack_end(*button, Gtk::PACK_EXPAND_WIDGET, 0);
        AddControl(b.id, button);
        if (b.id == kOKButtonID) {
            // The button must already be packed into the window, and able to be the default,
            // before grab_default has an effect.
            button->set_can_default(true);
            button->grab_default();
        }
    }
}

void LXDialog::OnOKButton() {
    // The response handler asks the logic first; a refusal keeps the dialog open.
    response(Gtk::RESPONSE_OK);
}

void LXDialog::OnHelpButton() {
    OSDisplayHTMLHelpPage(fHelpTopic);
}

// Moves the bar to a whole position worked out from the kind of move. At 20 with a page increment
// of 1 and a page size of 10, a step goes to 21 or 19 and a page to 30 or 10; only a jump uses
// newValue.
void LXDialog::OnScroll(Gtk::Range* scrollBar, Gtk::ScrollType kind, double newValue) {
    if (!GASSERT(scrollBar != nullptr, L"OnScroll without a scroll bar"))
        return;
    Gtk::Adjustment* adjustment = scrollBar->get_adjustment();
    if (!GASSERT(adjustment != nullptr, L"OnScroll without an adjustment"))
        return;
    const int32_t pageIncrement = Truncated(adjustment->get_page_increment());
    const int32_t pageSize = Truncated(adjustment->get_page_size());
    const int32_t value = Truncated(adjustment->get_value());
    // Kept as a double so that adding a page near the int32_t limits cannot overflow. A kind not
    // listed below keeps this truncated value, so 20.6 is written back as 20.
    double position = value;
    switch (kind) {
    case Gtk::SCROLL_JUMP:
        position = Truncated(newValue);
        break;
    case Gtk::SCROLL_STEP_BACKWARD:
    case Gtk::SCROLL_STEP_UP:
    case Gtk::SCROLL_STEP_LEFT:
        position = double(value) - pageIncrement;
        break;
    case Gtk::SCROLL_STEP_FORWARD:
    case Gtk::SCROLL_STEP_DOWN:
    case Gtk::SCROLL_STEP_RIGHT:
        position = double(value) + pageIncrement;
        break;
    case Gtk::SCROLL_PAGE_BACKWARD:
    case Gtk::SCROLL_PAGE_UP:
    case Gtk::SCROLL_PAGE_LEFT:
        position = double(value) - pageSize;
        break;
    case Gtk::SCROLL_PAGE_FORWARD:
    case Gtk::SCROLL_PAGE_DOWN:
    case Gtk::SCROLL_PAGE_RIGHT:
        position = double(value) + pageSize;
        break;
    case Gtk::SCROLL_START:
        position = Truncated(adjustment->get_lower());
        break;
    case Gtk::SCROLL_END:
        position = Truncated(adjustment->get_upper());
        break;
    default:
        break;
    }
    adjustment->set_value(position);
}

void LXDialog::SetButtonImage(Gtk::Button& button, Gtk::Image& image, const std::wstring& fileName) {
    // Set before the file is loaded: if loading fails the button still has the image widget, with
    // whatever it showed before.
    button.set_image(image);
    const std::string path = WideToUTF8String(OSGetIconsFolder() + fileName);
    Glib::RefPtr<Gdk::Pixbuf> picture;
    try {
        picture = Gdk::Pixbuf::create_from_file(path);
    } catch (const Glib::Error&) {
        return;
    }
    if (!picture)
        return;
    // Read once for the process and then shared by all buttons, so a later change of the string
    // has no effect.
    static const int32_t margin =
        Truncated(GetStringNumberByKey(L"IDSX_LINUX_SENSORSITE_BITMAP_OFFSET", 12.0));
    int width = 0;
    int height = 0;
    // This is the requested size, not the one on screen; a side never requested is -1 and so takes
    // the branch that keeps the picture's own size.
    button.get_size_request(width, height);
    const int64_t scaledWidth = int64_t(width) - margin;
    const int64_t scaledHeight = int64_t(height) - margin;
    // A button too small for the margin keeps the picture at its own size.
    if (scaledWidth <= 0 || scaledHeight <= 0) {
        image.set(picture);
        return;
    }
    // Each side is scaled separately, so the picture's proportions may change: a 60 by 40 button
    // with a margin of 12 gets a picture of 48 by 28.
    image.set(picture->scale_simple(int(scaledWidth), int(scaledHeight), Gdk::INTERP_BILINEAR));
}

void LXDialog::ScaleWidgetFont(Gtk::Widget* widget, double factor) {
    if (widget == nullptr) {
        ReportUnscaled("LXWidgetSensorList");
        return;
    }
    // A Gtk::Frame is a Gtk::Bin too, so it is tested first: its text is in the label widget,
    // while a button's is in its child.
    if (auto* frame = dynamic_cast<Gtk::Frame*>(widget))
        widget = frame->get_label_widget();
    else if (auto* bin = dynamic_cast<Gtk::Bin*>(widget))
        widget = bin->get_child();
    if (widget == nullptr) {
        ReportUnscaled("LXWidgetSensorList");
        return;
    }
    if (auto* label = dynamic_cast<Gtk::Label*>(widget)) {
        Pango::FontDescription font = label->get_pango_context()->get_font_description();
        // Pango sizes are in 1024ths: 10 points are 10240, and a factor of 1.25 gives 12800. The
        // factor applies to the label's present font, so calling twice scales twice.
        font.set_size(Truncated(font.get_size() * factor));
        label->modify_font(font);
    } else if (dynamic_cast<Gtk::Entry*>(widget) != nullptr) {
        ReportUnscaled("Gtk::Entry");
    } else if (dynamic_cast<Gtk::ComboBoxText*>(widget) != nullptr) {
        ReportUnscaled("combo box");
    } else {
        ReportUnscaled("LXWidgetSensorList");
    }
}
