// The colour, font and tri-state widgets under Xvfb: the state they keep for the dialog logic that
// GTK does not, and the tri-state box's look, with the logic's own changes heard as no click.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "core/GXColor.h"
#include "core/OSDialogControls.h"

#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/rc.h>

#include <memory>

namespace {

enum { kColor = 1, kFont, kTriState };

// A dialog that counts the tri-state box's clicks it would hand to its logic, and answers them as a
// dialog logic does.
class WidgetDialog : public LXDialog {
public:
    WidgetDialog() {
        get_vbox()->pack_start(color);
        get_vbox()->pack_start(font);
        get_vbox()->pack_start(triState);
        AddControl(kColor, &color);
        AddControl(kFont, &font);
        AddControl(kTriState, &triState);
        triState.signal_toggled().connect([this] {
            if (IsSuppressingEvents())
                return;
            ++clicks;
            clickMadeDefinite = OSTriStateOnClick(GetHandle(), kTriState);
        });
        show_all_children();
    }
    LXWidgetColorButton color;
    LXWidgetFontButton font;
    LXWidgetTriStateCheck triState;
    int clicks = 0;
    bool clickMadeDefinite = false;
};

// Whether the widget's background is overridden in the state, and with which grey.
bool HasBackground(Gtk::Widget& widget, Gtk::StateType state, Gdk::Color* shown = nullptr) {
    Glib::RefPtr<Gtk::RcStyle> style = widget.get_modifier_style();
    if (!(style->get_color_flags(state) & Gtk::RC_BG))
        return false;
    if (shown)
        *shown = style->get_bg(state);
    return true;
}

class WidgetStateTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        dialog = std::make_unique<WidgetDialog>();
    }
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<WidgetDialog> dialog;
};

TEST_F(WidgetStateTest, ColourButtonsStartBlackWithoutAStandardColour) {
    GXColor read(1, 2, 3);
    read.standardIndex = 9;
    EXPECT_EQ(OSGetColorButtonColor(dialog->GetHandle(), kColor, &read), 1);
    EXPECT_EQ(read.red, 0);
    EXPECT_EQ(read.green, 0);
    EXPECT_EQ(read.blue, 0);
    EXPECT_EQ(read.standardIndex, kCustomColor);
}

TEST_F(WidgetStateTest, TriStateBoxesShowMixedAsGreyAndAClickMakesThemDefinite) {
    const struct {
        bool definite;
        bool checked;
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    const Gtk::StateType states[] = {Gtk::STATE_NORMAL, Gtk::STATE_ACTIVE, Gtk::STATE_PRELIGHT,
                                     Gtk::STATE_SELECTED, Gtk::STATE_INSENSITIVE};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "definite " << c.definite << ", checked " << c.checked);
        dialog->clicks = 0;
        // Set from the other side first, so that the logic's call changes the box.
        OSTriStateSetState(dialog->GetHandle(), kTriState, !c.definite, !c.checked);
        OSTriStateSetState(dialog->GetHandle(), kTriState, c.definite, c.checked);
        EXPECT_EQ(dialog->clicks, 0);
        bool definite = !c.definite, checked = !c.checked;
        OSTriStateGetState(dialog->GetHandle(), kTriState, &definite, &checked);
        EXPECT_EQ(definite, c.definite);
        EXPECT_EQ(checked, c.checked);
        for (Gtk::StateType state : states) {
            Gdk::Color shown;
            EXPECT_EQ(HasBackground(dialog->triState, state, &shown), !c.definite);
            if (!c.definite) {
                EXPECT_EQ(shown.get_red(), 0x7777);
                EXPECT_EQ(shown.get_green(), 0x7777);
                EXPECT_EQ(shown.get_blue(), 0x7777);
            }
        }
        // The user's click: definite, with the state GTK toggled it to, and the theme's background.
        dialog->triState.clicked();
        EXPECT_EQ(dialog->clicks, 1);
        EXPECT_TRUE(dialog->clickMadeDefinite);
        OSTriStateGetState(dialog->GetHandle(), kTriState, &definite, &checked);
        EXPECT_TRUE(definite);
        EXPECT_EQ(checked, !c.checked);
        for (Gtk::StateType state : states)
            EXPECT_FALSE(HasBackground(dialog->triState, state));
    }
}

TEST_F(WidgetStateTest, PickingAFontMakesEveryPropertyKnownAgain) {
    SFontButtonFont font;
    font.family = L"Sans";
    font.size = 12;
    font.familyDefinite = true;
    font.sizeDefinite = false;
    font.boldDefinite = false;
    font.italicDefinite = true;
    font.underlineDefinite = false;
    OSSetFontButtonFont(dialog->GetHandle(), kFont, font);
    EXPECT_FALSE(dialog->font.get_show_size());
    EXPECT_FALSE(dialog->font.get_show_style());
    // The chooser's choice arrives as the button's font-set signal.
    dialog->font.set_font_name("Serif Bold 14");
    g_signal_emit_by_name(dialog->font.gobj(), "font-set");
    EXPECT_TRUE(dialog->font.get_show_size());
    EXPECT_TRUE(dialog->font.get_show_style());
    for (bool known : dialog->font.m_definite)
        EXPECT_TRUE(known);
    bool sizeDefinite = false;
    int32_t size = 0;
    OSGetFontButtonFont(dialog->GetHandle(), kFont, nullptr, nullptr, &sizeDefinite, &size, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(sizeDefinite);
    EXPECT_EQ(size, 14);
}

} // namespace
