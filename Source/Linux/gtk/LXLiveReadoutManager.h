#pragma once
// The live-readout bar of the main window: a strip between the tool bar and the pages with one
// button per connected data source, showing the source's icon and its latest readings. A click
// shows the source's sensor-setup window, or hides it when it is shown. Without a source the bar
// shows that no device is connected.
//
// The readings are fitted to the window's width: every reading is measured in its three forms (with
// the column name, with the short name, the value only) and readings give way from the last one
// backwards, first to the short form, then to the value only, then to nothing.
//
// main makes it after the menu manager and destroys it after the application controller; the main
// window's hooks reach it through Get(). GUI thread only.

#include <glibmm/refptr.h>
#include <sigc++/trackable.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Gtk {
class HBox;
class Widget;
} // namespace Gtk
namespace Pango {
class Layout;
}

class LXLiveReadoutManager : public sigc::trackable {
public:
    // The width in pixels of a text as the bar shows it.
    using TextMeasurer = std::function<double(const std::wstring& text)>;

    LXLiveReadoutManager();
    virtual ~LXLiveReadoutManager();
    LXLiveReadoutManager(const LXLiveReadoutManager&) = delete;
    LXLiveReadoutManager& operator=(const LXLiveReadoutManager&) = delete;

    // The manager while it exists, or none.
    static LXLiveReadoutManager* Get();

    // Makes the bar with the no-device label and packs it into the main window, when there is one.
    void InitLiveReadoutBar();
    // A button for the source at the end of the bar; nothing when it has one already.
    void CreateButtonForSource(int32_t sourceID);
    // The source's button goes; the no-device label comes back after the last one.
    void RemoveButtonForSource(int32_t sourceID);
    // Every button's label from its source's current readings, fitted to the window's width.
    void UpdateLiveReadouts();
    // The readings of one source's button: a long and a short text per reading.
    struct SButtonReadings {
        int32_t m_sourceID = 0;
        std::vector<std::wstring> m_longTexts, m_shortTexts;
    };
    // The labels of those buttons, in that order, with their readings fitted to a window that wide.
    void ShowReadings(const std::vector<SButtonReadings>& readings, int32_t windowWidth);
    // The click on a source's button: shows or hides its sensor-setup window.
    void ToggleSourceWindow(int32_t sourceID);

    // The chosen text of every reading for the available width (see above).
    static std::vector<std::wstring> FitStringVectors(const TextMeasurer& measure,
                                                      const std::vector<std::wstring>& longTexts,
                                                      const std::vector<std::wstring>& shortTexts,
                                                      double available);
    // The value-only form of a reading's short text: what follows the first "=" less the one
    // character after it; the whole text without "=".
    static std::wstring ValueOnlyText(const std::wstring& shortText);
    // The room the readings have in a window of that width.
    static double AvailableWidth(int32_t windowWidth, size_t sources, size_t readings);
    // A button's label: the texts in order, each after a bullet once the label is not empty.
    static std::wstring JoinReadings(const std::vector<std::wstring>& texts);
    // The icon file name (without folder and ".png") of a source type; empty for none.
    static std::wstring IconNameForSourceType(int32_t type);

    // Measuring is replaced (tests); an empty measurer measures with the bar's Pango layout again.
    void SetTextMeasurer(TextMeasurer measure) { fMeasure = std::move(measure); }
    Gtk::HBox* GetBar() const { return m_bar.get(); }
    // The button of the source, the label under 0, or null.
    Gtk::Widget* GetWidget(int32_t sourceID) const;

private:
    double MeasureWithLayout(const std::wstring& text) const;

    std::unique_ptr<Gtk::HBox> m_bar;
    std::map<int32_t, std::unique_ptr<Gtk::Widget>> m_widgets; // 0: the no-device label
    TextMeasurer fMeasure;
    mutable Glib::RefPtr<Pango::Layout> fLayout; // made at the first measuring
};
