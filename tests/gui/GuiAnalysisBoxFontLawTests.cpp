// The law of the analysis boxes' fonts under Xvfb, run on the window table's rows of their options
// windows: every font control that an analysis box's options window shows, in the window or in the Appearance
// window its Appearance button opens, has something to choose (a family on a font button, rows in a
// pop-up), and another choice there, then OK, reaches the box's written form in one undo step and
// shows when the windows are opened again. A list with nothing to choose is not shown.
#include "GuiOptionWindowControlLaw.h"

#include <gtest/gtest.h>
#include <gtkmm/fontbutton.h>

#include <string>
#include <vector>

using namespace guidialog;
using namespace optionwindows;

namespace {

// The set-up table's rows of the analysis boxes' windows.
std::vector<size_t> AnalysisBoxRows() {
    std::vector<size_t> rows;
    for (size_t k = 0; k < WindowSetUps().size(); ++k)
        if (WindowSetUps()[k].layouts.front().rfind("IDD_HELPER_", 0) == 0)
            rows.push_back(k);
    return rows;
}

bool IsFontControl(const std::string& control) {
    return control.find("_FONT") != std::string::npos || control.find("_SIZE") != std::string::npos;
}

// A dialog shown over the one given, or null.
LXDialog* ShownOver(const LXDialog* under) {
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (auto* dialog = dynamic_cast<LXDialog*>(window);
            dialog != nullptr && dialog != under && dialog->get_visible())
            return dialog;
    return nullptr;
}

// Drives a font control to another choice: a font button to another family in a face both bold and
// italic, which the box keeps with the family and the size; the other controls by their kind.
std::string DriveFont(Gtk::Widget* widget) {
    auto* button = dynamic_cast<Gtk::FontButton*>(widget);
    if (button == nullptr || !button->is_sensitive())
        return Drive(widget);
    const std::string shown = button->get_font_name();
    const std::string size = shown.substr(shown.find_last_of(' ') + 1);
    const char* face = shown.rfind("Serif Bold Italic ", 0) == 0 ? "Sans " : "Serif Bold Italic ";
    button->set_font_name(face + size);
    g_signal_emit_by_name(button->gobj(), "font-set");
    return "";
}

struct SFontControl {
    std::string name;  // layout and control
    int32_t id;        // in the window that places it
    bool inAppearance; // placed by the Appearance window
};

class AnalysisBoxFontLawRows : public OptionWindowsWorld, public testing::WithParamInterface<size_t> {
protected:
    // Opens the row's window on the object; the action gets the window that holds the control (the
    // options window, or the Appearance window its button opens over it) and answers whether to press
    // OK there. The options window is then closed with OK when its Appearance window was, else Cancel.
    void Play(const SWindowSetUp& row, uint32_t id, bool inAppearance,
              const std::function<bool(LXDialog&)>& act) {
        OpenWindow(*this, row, id, [&](LXDialog& d) {
            bool accept = false;
            if (!inAppearance) {
                accept = act(d);
            } else {
                const int32_t button = AppearanceButton(d);
                ASSERT_NE(button, 0);
                sigc::connection when = Glib::signal_timeout().connect(
                    [&] {
                        LXDialog* over = ShownOver(&d);
                        if (over == nullptr)
                            return true;
                        RunMainLoopFor(50);
                        accept = act(*over);
                        Click(*over, accept ? LXDialog::kOKButtonID : LXDialog::kCancelButtonID);
                        return false;
                    },
                    20);
                Click(d, button);
                when.disconnect();
            }
            if (!accept || !PressOK(d))
                Click(d, LXDialog::kCancelButtonID);
        });
    }

    // The control id of the window's Appearance button, 0 without one.
    static int32_t AppearanceButton(LXDialog& d) {
        for (const auto& [control, placed] : d.GetLayoutControls())
            if (WideToUTF8String(placed.control).find("APPEARANCE_BN") != std::string::npos)
                return control;
        return 0;
    }

    static void AddFontControls(LXDialog& d, bool inAppearance, std::vector<SFontControl>& found) {
        for (const auto& [control, placed] : d.GetLayoutControls())
            if (IsFontControl(WideToUTF8String(placed.control)))
                found.push_back(
                    {WideToUTF8String(placed.layout + L" " + placed.control), control, inAppearance});
    }
};

TEST_P(AnalysisBoxFontLawRows, EveryFontControlShownHasAChoiceThatReachesTheBox) {
    const SWindowSetUp& row = WindowSetUps()[GetParam()];
    SCOPED_TRACE(row.layouts.front());
    GStdObject* object = row.make(*this);
    ASSERT_NE(object, nullptr);
    DeliverAllPendingMessages();
    app->ClearUndoAndRedo();
    const uint32_t id = object->GetID();
    // The font controls of the window and of its Appearance window.
    std::vector<SFontControl> controls;
    bool withAppearance = false;
    OpenWindow(*this, row, id, [&](LXDialog& d) {
        AddFontControls(d, false, controls);
        withAppearance = AppearanceButton(d) != 0;
        Click(d, LXDialog::kCancelButtonID);
    });
    if (withAppearance)
        Play(row, id, true, [&](LXDialog& appearance) {
            AddFontControls(appearance, true, controls);
            return false;
        });
    ASSERT_FALSE(controls.empty()) << "the window or its Appearance window places the box's font";
    size_t shownControls = 0;
    for (const SFontControl& control : controls) {
        SCOPED_TRACE(control.name);
        const std::wstring before = Written(Document());
        const size_t undo = app->GetUndoCount();
        std::string value, reason = "the window did not open";
        Play(row, id, control.inAppearance, [&](LXDialog& d) {
            Gtk::Widget* widget = d.GetControlWidget(control.id);
            if (widget == nullptr || !widget->is_drawable()) {
                reason = "hidden";
                return false;
            }
            reason = DriveFont(widget);
            value = Shown(widget);
            return reason.empty();
        });
        if (reason == "hidden")
            continue;
        ++shownControls;
        ASSERT_EQ(reason, "") << "a font control shown has another choice";
        EXPECT_NE(Written(Document()), before) << "\"" << value << "\" reaches the box";
        EXPECT_EQ(app->GetUndoCount(), undo + 1) << "in one step";
        std::string shown;
        Play(row, id, control.inAppearance, [&](LXDialog& d) {
            shown = Shown(d.GetControlWidget(control.id));
            return false;
        });
        EXPECT_TRUE(SameShown(value, shown)) << "set \"" << value << "\", shown again \"" << shown << "\"";
        while (app->GetUndoCount() > undo) {
            app->DoAppUndo();
            DeliverAllPendingMessages();
        }
        Refresh();
    }
    EXPECT_GT(shownControls, 0u) << "the window offers the box's font";
}

INSTANTIATE_TEST_SUITE_P(Windows, AnalysisBoxFontLawRows, testing::ValuesIn(AnalysisBoxRows()), RowName);

} // namespace
