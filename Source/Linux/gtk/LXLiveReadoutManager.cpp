// The live-readout bar: its buttons, their labels fitted to the window, and the click that shows or
// hides a source's sensor-setup window.
#include "Linux/gtk/LXLiveReadoutManager.h"

#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <pangomm/layout.h>

#include <cstdio>

namespace {
// Keeps one button per connected source in a bar and spreads the width of the main window over all
// their readings. The map m_widgets owns the widgets by source ID, with 0 reserved for the label
// shown while no source is connected; the bar merely displays them. An update collects the texts
// of every source, shortens them as one list until they fit, and hands each button its own slice
// back. A click goes the other way, from the ID bound to the button to the source's window.
LXLiveReadoutManager* gLiveReadoutManager = nullptr;

// An absolute size in pixels, used for measuring, so the screen's resolution setting does not
// change it.
constexpr double kReadoutFontPixels = 13.0;
constexpr wchar_t kBullet = 0x2022;

// Device texts as a label shows them: a character that is no Unicode scalar value becomes U+FFFD.
std::string LabelText(std::wstring text) {
    // A lone surrogate such as 0xD83D is replaced, and so is anything above 0x10FFFF. The cast
    // matters where wchar_t is signed: a negative value becomes a huge one and is caught too.
    for (wchar_t& c : text)
        if ((c >= 0xD800 && c <= 0xDFFF) || static_cast<uint32_t>(c) > 0x10FFFF)
            c = 0xFFFD;
    return WideToUTF8String(text);
}
} // namespace

LXLiveReadoutManager::LXLiveReadoutManager() {
    InitLiveReadoutBar();
    // Published only after the bar exists, so Get() does not hand out a manager without one.
    gLiveReadoutManager = this;
}

LXLiveReadoutManager::~LXLiveReadoutManager() {
    // Clears the pointer only if it is still this object's; a manager created later stays
    // reachable.
    if (gLiveReadoutManager == this)
        gLiveReadoutManager = nullptr;
    // The buttons and the label go before the bar that holds them; the bar leaves the main window.
    for (auto& entry : m_widgets)
        if (entry.second && entry.second->get_parent() == m_bar.get())
            m_bar->remove(*entry.second);
    m_widgets.clear();
    m_bar.reset();
}

LXLiveReadoutManager* LXLiveReadoutManager::Get() {
    return gLiveReadoutManager;
}

void LXLiveReadoutManager::InitLiveReadoutBar() {
    m_bar = std::make_unique<Gtk::HBox>(false, 0);
    auto label = std::make_unique<Gtk::Label>(LabelText(GetStringByKey(L"IDSX_NO_DEVICE_CONNECTED")), false);
    label->set_alignment(0.0, 0.5);
    label->set_padding(7, 0);
    // Shortened at its end rather than making the main window wider than the screen at a large font.
    label->set_ellipsize(Pango::ELLIPSIZE_END);
    m_bar->add(*label);
    // The label stays in the map for the manager's whole life, even while it is out of the bar, so
    // it can be put back later.
    m_widgets[0] = std::move(label);
    if (LXMainWindow* window = LXMainWindow::Get())
        window->PackIntoMainBox(*m_bar, Gtk::PACK_SHRINK);
    m_bar->show_all();
}

// The map keeps ownership; the pointer is good only until the entry is removed.
Gtk::Widget* LXLiveReadoutManager::GetWidget(int32_t sourceID) const {
    const auto found = m_widgets.find(sourceID);
    return found != m_widgets.end() ? found->second.get() : nullptr;
}

std::wstring LXLiveReadoutManager::IconNameForSourceType(int32_t type) {
    const SDeviceFamily* family = FindDeviceFamily(type);
    return family != nullptr ? family->readoutIcon : L"";
}

void LXLiveReadoutManager::CreateButtonForSource(int32_t sourceID) {
    // A second connect for the same source keeps the existing button. ID 0 also ends here, as the
    // label holds that key.
    if (GetWidget(sourceID) != nullptr)
        return;
    Gtk::Widget* label = GetWidget(0);
    if (label != nullptr && label->get_parent() == m_bar.get())
        m_bar->remove(*label);
    const std::wstring icon = IconNameForSourceType(GetObjectTypeFromID(static_cast<uint32_t>(sourceID)));
    auto button = std::make_unique<Gtk::Button>();
    if (icon.empty()) {
        GTRACE(L"Setting ID for live readouts button to unknown source type");
    } else {
        // The managed image belongs to the button and goes with it, while the button itself is
        // owned by the map.
        auto* image = Gtk::manage(new Gtk::Image(WideToUTF8String(OSGetIconsFolder() + icon + L".png")));
        button->set_image(*image);
        button->set_image_position(Gtk::POS_LEFT);
    }
    button->set_alignment(0.0, 0.5);
    // Readings are shown as they come: an underscore is no mnemonic.
    button->set_use_underline(false);
    // The ID is bound rather than a source pointer, so a click after the source has gone finds
    // nothing instead of a dead object.
    button->signal_clicked().connect(
        sigc::bind(sigc::mem_fun(*this, &LXLiveReadoutManager::ToggleSourceWindow), sourceID));
    m_bar->add(*button);
    m_widgets[sourceID] = std::move(button);
    m_bar->show_all();
}

void LXLiveReadoutManager::RemoveButtonForSource(int32_t sourceID) {
    const auto found = m_widgets.find(sourceID);
    if (sourceID == 0 || found == m_widgets.end() || !found->second)
        return;
    if (found->second->get_parent() == m_bar.get())
        m_bar->remove(*found->second);
    // Erasing destroys the button, so it has to leave the bar first.
    m_widgets.erase(found);
    // The label returns only when the last button has gone.
    if (m_bar->get_children().empty())
        if (Gtk::Widget* label = GetWidget(0)) {
            m_bar->add(*label);
            label->show();
        }
}

void LXLiveReadoutManager::ToggleSourceWindow(int32_t sourceID) {
    std::printf("ToggleSourceWindow for sourceID: %d\n", sourceID);
    std::fflush(stdout);
    if (dynamic_cast<Gtk::Button*>(GetWidget(sourceID)) == nullptr)
        return;
    GApplicationBrain* app = GetApplicationBrain();
    GMainWindow* main = app != nullptr ? app->GetMainWindow() : nullptr;
    GKDXInterface* window =
        main != nullptr ? main->GetKDXInterface(static_cast<uint32_t>(sourceID)) : nullptr;
    if (window == nullptr) {
        GTRACE(L"Orphaned readouts window found");
        return;
    }
    // Asks the window itself instead of keeping a flag, so a window hidden by other means opens at
    // the next click.
    if (window->OSIsWindowVisible())
        window->HideWindow();
    else
        window->ShowWindow();
}

// For "T = 23.4" the sign is at index 2 and the result starts at index 4: "23.4". A text without
// "=" comes back whole, and one that ends at the "=" gives an empty text.
std::wstring LXLiveReadoutManager::ValueOnlyText(const std::wstring& shortText) {
    const size_t equals = shortText.find(L'=');
    if (equals == std::wstring::npos)
        return shortText;
    // The value follows the "=" after one blank.
    if (equals + 2 >= shortText.size())
        return std::wstring();
    return shortText.substr(equals + 2);
}

// A tenth of the window, at least 40, stays free, plus 30 per source and 10 per reading. A width
// of 1000 with 2 sources and 5 readings leaves 1000 - 100 - 60 - 50 = 790. A very narrow window
// gives a negative result, for which the fitting empties every reading.
double LXLiveReadoutManager::AvailableWidth(int32_t windowWidth, size_t sources, size_t readings) {
    const int32_t margin = std::max<int32_t>(windowWidth / 10, 40);
    return static_cast<double>(windowWidth) - margin - 30.0 * static_cast<double>(sources) -
           10.0 * static_cast<double>(readings);
}

std::wstring LXLiveReadoutManager::JoinReadings(const std::vector<std::wstring>& texts) {
    std::wstring label;
    for (const std::wstring& text : texts) {
        // Tests the text joined so far, not the position, so empty readings at the start add no
        // bullet.
        if (!label.empty())
            label += kBullet;
        label += text;
    }
    return label;
}

// Takes two readings with long widths of 100, short widths of 60 and value widths of 30. With 170
// available, shortening the last one gives 160 and the first stays long. With 50 available, both
// go to short (120), then to values (60), and clearing the last one leaves 30.
std::vector<std::wstring> LXLiveReadoutManager::FitStringVectors(const TextMeasurer& measure,
                                                                 const std::vector<std::wstring>& longTexts,
                                                                 const std::vector<std::wstring>& shortTexts,
                                                                 double available) {
    std::vector<std::wstring> chosen = longTexts;
    if (longTexts.empty())
        return chosen;
    // Without one short text per reading the indexes below would not match, so the long texts are
    // returned unshortened, as they are without a measurer.
    if (!GASSERT(shortTexts.size() == longTexts.size(), L"a short text for every reading") || !measure)
        return chosen;
    const size_t count = longTexts.size();
    std::vector<std::wstring> valueTexts(count);
    std::vector<double> longWidths(count), shortWidths(count), valueWidths(count);
    double total = 0.0;
    for (size_t i = 0; i < count; ++i) {
        valueTexts[i] = ValueOnlyText(shortTexts[i]);
        longWidths[i] = measure(longTexts[i]);
        shortWidths[i] = measure(shortTexts[i]);
        valueWidths[i] = measure(valueTexts[i]);
        total += longWidths[i];
    }
    // Each step runs from the last reading to the first and stops once the total fits; the next
    // step starts only when the last one shrank every reading.
    for (size_t i = count; i-- > 0 && total >= available;) {
        chosen[i] = shortTexts[i];
        total += shortWidths[i] - longWidths[i];
    }
    // Tells a loop that stopped because the texts fit from one that ran out of readings. A total
    // equal to the available width does not count as fitting.
    if (total < available)
        return chosen;
    for (size_t i = count; i-- > 0 && total >= available;) {
        chosen[i] = valueTexts[i];
        // Subtracting the short width is right only because the first step has shortened every
        // reading by this point.
        total += valueWidths[i] - shortWidths[i];
    }
    if (total < available)
        return chosen;
    for (size_t i = count; i-- > 0 && total >= available;) {
        chosen[i].clear();
        total -= valueWidths[i];
    }
    return chosen;
}

double LXLiveReadoutManager::MeasureWithLayout(const std::wstring& text) const {
    // A Pango layout of the bar measures before any button is realised.
    if (!fLayout) {
        fLayout = m_bar->create_pango_layout("");
        Pango::FontDescription font = m_bar->get_style()->get_font();
        font.set_absolute_size(kReadoutFontPixels * PANGO_SCALE);
        fLayout->set_font_description(font);
    }
    // Measures the text after the same character replacement the buttons get, so the width belongs
    // to what is displayed.
    fLayout->set_text(LabelText(text));
    int width = 0, height = 0;
    fLayout->get_pixel_size(width, height);
    return width;
}

void LXLiveReadoutManager::UpdateLiveReadouts() {
    std::vector<SButtonReadings> readings;
    for (auto& [id, widget] : m_widgets) {
        if (id == 0 || dynamic_cast<Gtk::Button*>(widget.get()) == nullptr)
            continue;
        // A button whose ID names no source (a connect message without data) keeps its label.
        auto* source = id > 0 ? dynamic_cast<GKDXSource*>(GetObjectByID(static_cast<uint32_t>(id))) : nullptr;
        if (source == nullptr)
            continue;
        SButtonReadings each;
        each.m_sourceID = id;
        source->GetLiveReadoutStrings(&each.m_longTexts, &each.m_shortTexts);
        // Fitting needs exactly one short text per long one; missing ones become empty and surplus
        // ones are dropped.
        each.m_shortTexts.resize(each.m_longTexts.size());
        readings.push_back(std::move(each));
    }
    if (readings.empty())
        return;
    LXMainWindow* window = LXMainWindow::Get();
    if (!GASSERT(window != nullptr, L"the live readouts belong to the main window"))
        return;
    // The width the window was last configured to; before its first configure event the width it
    // has been given (an empty width would leave every reading out).
    const GRect rect = window->GetWindowRect();
    int32_t width = static_cast<int32_t>(rect.right - rect.left);
    if (width <= 0)
        width = window->get_allocation().get_width();
    ShowReadings(readings, width);
}

// All sources are fitted together, so the readings of the last button are shortened first and
// those of the first button last.
void LXLiveReadoutManager::ShowReadings(const std::vector<SButtonReadings>& readings, int32_t windowWidth) {
    std::vector<std::wstring> longTexts, shortTexts;
    for (const SButtonReadings& each : readings) {
        longTexts.insert(longTexts.end(), each.m_longTexts.begin(), each.m_longTexts.end());
        shortTexts.insert(shortTexts.end(), each.m_shortTexts.begin(), each.m_shortTexts.end());
        // Keeps both lists aligned across buttons: after a source with 3 long and 2 short texts,
        // the next source starts at index 3 in both.
        shortTexts.resize(longTexts.size());
    }
    const double available = AvailableWidth(windowWidth, readings.size(), longTexts.size());
    // A measurer set in fMeasure takes the place of the Pango one. The lambda captures this, which
    // is fine as it is used only during this call.
    const TextMeasurer measure =
        fMeasure ? fMeasure
                 : TextMeasurer([this](const std::wstring& text) { return MeasureWithLayout(text); });
    const std::vector<std::wstring> chosen = FitStringVectors(measure, longTexts, shortTexts, available);
    size_t next = 0;
    for (const SButtonReadings& each : readings) {
        const size_t count = each.m_longTexts.size();
        // With 2 and 3 readings, the first button takes entries 0 to 1 and the second 2 to 4.
        const std::vector<std::wstring> own(chosen.begin() + static_cast<std::ptrdiff_t>(next),
                                            chosen.begin() + static_cast<std::ptrdiff_t>(next + count));
        // Advances before the button is looked up, so a missing button does not shift the texts of
        // those after it.
        next += count;
        auto* button = dynamic_cast<Gtk::Button*>(GetWidget(each.m_sourceID));
        if (button == nullptr)
            continue;
        const std::string label = LabelText(JoinReadings(own));
        // An unchanged label is not set again, which spares GTK a new layout at each update.
        if (button->get_label() != label)
            button->set_label(label);
    }
}
