// The data-collection set-up window's events-with-entry and selected-events pages under Xvfb: each
// page built from its shipped layout, its mode combo, its column texts and insert-symbol buttons,
// its refusals shown in the control that can fix them, and what OK hands back to the caller's record.
#include "GuiCollectionPagesSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/settings/SColumnHeader.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace collectionpages;

namespace {

// ---- Building from the shipped layouts.

TEST_F(CollectionPagesTest, PagesTakeTheirSizesAndJustificationFromTheirLayouts) {
    // What one page should show. The four id lists name only the controls whose height,
    // justification or arrow is checked, not everything on the page; an empty list skips that
    // check.
    struct Case {
        const char* name;
        int32_t mode;
        const wchar_t* layout;
        std::vector<int32_t> combos;
        std::vector<int32_t> rightJustified;
        std::vector<int32_t> leftJustified;
        std::vector<int32_t> symbolButtons;
    };
    const Case cases[] = {
        {"events with entry",
         GCollectionRecord::kModeEventsWithEntry,
         L"IDD_COLLECTION_PAGE1",
         {kEWEPanelModePopup, kEWEPanelNumColumns},
         {kEWEPanelNumColumnsCaption},
         {kEWEPanelCol1NameCaption, kEWEPanelCol2UnitsCaption, kEWEPanelCol3ShortNameCaption, kEWEPanelInfo},
         {kEWEPanelSymbol1, kEWEPanelSymbol2, kEWEPanelSymbol3, kEWEPanelSymbol4, kEWEPanelSymbol5,
          kEWEPanelSymbol6, kEWEPanelSymbol7, kEWEPanelSymbol8, kEWEPanelSymbol9}},
        {"selected events",
         GCollectionRecord::kModeSelectedEvents,
         L"IDD_COLLECTION_PAGE2",
         {kSEPanelModePopup, kSEPanelTimeUnits},
         {kSEPanelNameCaption, kSEPanelShortNameCaption, kSEPanelUnitsCaption},
         {kSEPanelTimeUnitsCaption, kSEPanelInfo},
         {kSEPanelNameSymbol, kSEPanelShortNameSymbol, kSEPanelUnitsSymbol}},
        {"digital events",
         GCollectionRecord::kModeDigitalEvents,
         L"IDD_COLLECTION_PAGE3",
         {kDigitalPanelModePopup},
         {},
         {kDigitalPanelEndCaption, kDigitalPanelEventsCaption, kDigitalPanelInfo},
         {}},
        {"full spectrum",
         GCollectionRecord::kModeFullSpectrum,
         L"IDD_COLLECTION_PAGE4",
         {kFullSpectrumPanelModePopup},
         {},
         {kFullSpectrumPanelInfo},
         {}},
    };
    // A fresh record and window are used for each page, since the record's mode decides which page
    // the window opens on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCollectionRecord record = RecordInMode(c.mode);
        RunCollectionSetUp(record, [&](LXDialog& dialog) {
            // The cast to a reference throws if the launcher opened anything but a tabbed dialog,
            // so the lines below need no null check.
            auto& tabbed = dynamic_cast<LXTabbedDialog&>(dialog);
            // The notebook holds just the page of the current mode, which is why index 0 is the
            // right page in all four cases.
            ASSERT_EQ(tabbed.GetNotebook().get_n_pages(), 1);
            Gtk::Widget* area = tabbed.GetNotebook().get_nth_page(0);
            // The resource keys are put together from this prefix, the layout's name and a suffix:
            // the first case reads its width from LINUXSX_IDD_COLLECTION_PAGE1_W and its tab text
            // from LINUXSX_IDD_COLLECTION_PAGE1_TEXT.
            const std::wstring layout = std::wstring(L"LINUXSX_") + c.layout;
            // A notebook page keeps its whole height: the button row lies outside the notebook.
            EXPECT_EQ(SizeRequest(*area), std::make_pair(LXDialog::LayoutNumber(layout + L"_W"),
                                                         LXDialog::LayoutNumber(layout + L"_H")));
            EXPECT_EQ(tabbed.GetNotebook().get_tab_label_text(*area),
                      std::string(LXDialog::LayoutText(layout + L"_TEXT")));
            for (int32_t id : c.combos) {
                ASSERT_NE(dialog.GetControlWidget(id), nullptr);
                // Only the second half of the size request, the height, is compared. It has to be
                // the common combo height, whatever the width.
                EXPECT_EQ(SizeRequest(*dialog.GetControlWidget(id)).second, LXDialog::ComboHeight()) << id;
            }
            for (int32_t id : c.rightJustified)
                EXPECT_EQ(ControlAs<Gtk::Label>(dialog, id)->get_justify(), Gtk::JUSTIFY_RIGHT) << id;
            for (int32_t id : c.leftJustified)
                EXPECT_EQ(ControlAs<Gtk::Label>(dialog, id)->get_justify(), Gtk::JUSTIFY_LEFT) << id;
            // Each insert-symbol button shows the arrow.
            for (int32_t id : c.symbolButtons) {
                // A button without an image gives a null pointer, which the cast passes on as
                // null, so the next line reports a failed expectation with the id and does not
                // crash.
                auto* image = dynamic_cast<Gtk::Image*>(ControlAs<Gtk::Button>(dialog, id)->get_image());
                EXPECT_TRUE(image != nullptr && image->get_pixbuf()) << id;
            }
            // The window runs modally, so the player has to answer it before RunCollectionSetUp
            // can return.
            dialog.response(Gtk::RESPONSE_CANCEL);
        });
    }
}

// How often the host's page told it of a mode the user chose.
int ModeChanges(LXDialog& dialog) {
    // Each host is a different instance of the PageHost template with no common base that holds
    // the counter, so the four types are tried one after another.
    if (auto* host = dynamic_cast<EWEHost*>(&dialog))
        return host->modeChanges;
    if (auto* host = dynamic_cast<SEHost*>(&dialog))
        return host->modeChanges;
    if (auto* host = dynamic_cast<DigitalHost*>(&dialog))
        return host->modeChanges;
    if (auto* host = dynamic_cast<FullSpectrumHost*>(&dialog))
        return host->modeChanges;
    // No host matched. The value can equal neither 0 nor 1, so a dialog of the wrong type fails
    // the expectations of the caller.
    return -1;
}

// Runs the page in its own host and not in the real window, because the host's callback does
// nothing but count. The page therefore stays in place after the choice and the count can be read.
TEST_F(CollectionPagesTest, OnlyTheUsersModeChoiceReachesTheWindow) {
    struct Case {
        const char* name;
        int32_t mode;
        int32_t combo;
    };
    const Case cases[] = {
        {"events with entry", GCollectionRecord::kModeEventsWithEntry, kEWEPanelModePopup},
        {"selected events", GCollectionRecord::kModeSelectedEvents, kSEPanelModePopup},
        {"digital events", GCollectionRecord::kModeDigitalEvents, kDigitalPanelModePopup},
        {"full spectrum", GCollectionRecord::kModeFullSpectrum, kFullSpectrumPanelModePopup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCollectionRecord record = RecordInMode(c.mode);
        // The counts start at -1 so that a player that never ran cannot pass for "told 0 times" or
        // "told once".
        int selected = -1;
        int afterFilling = -1;
        int afterChoice = -1;
        RunPageHost(record, [&](LXDialog& dialog) {
            auto* combo = ControlAs<Gtk::ComboBox>(dialog, c.combo);
            ASSERT_NE(combo, nullptr);
            // The panel filled it with its own mode's row chosen, the window not told.
            selected = combo->get_active_row_number();
            // The host's constructor initializes the panel before run() starts, so this count
            // already covers the filling of the combo. A callback fired by that filling would show
            // up here as 1 or more.
            afterFilling = ModeChanges(dialog);
            // Combo rows follow the mode numbers, so a mode constant serves as the row. This mode
            // is none of the four under test, which makes the choice a real change; GTK sends no
            // change signal when the active row is set again.
            combo->set_active(GCollectionRecord::kModeTime);
            afterChoice = ModeChanges(dialog);
            dialog.response(Gtk::RESPONSE_CANCEL);
        });
        EXPECT_EQ(selected, c.mode);
        EXPECT_EQ(afterFilling, 0);
        EXPECT_EQ(afterChoice, 1);
    }
}

// Answers every check of the settings with its remark.
class RemarkHandler : public GKDXCollectHandler {
public:
    // The source goes to the base class and the remark is moved into the handler, which keeps its
    // own copy for as long as it lives.
    RemarkHandler(GKDXSource* source, std::wstring remark)
        : GKDXCollectHandler(source), fRemark(std::move(remark)) {}
    // The record is ignored, so the remark appears in every mode and the test does not depend on
    // which settings a real interface would object to.
    std::wstring CheckConfigForCollect(const GCollectionRecord&) override { return fRemark; }

private:
    std::wstring fRemark;
};

// Adds two live sources with one that is not connected between them, then opens the window in each
// mode. The text must hold the first and third remarks in the order the sources were added, with
// neither the second remark nor an empty line in its place.
TEST_F(CollectionPagesTest, EachPageShowsTheLiveSourcesRemarksInItsInformationText) {
    GKDXBrain* brain = FindKDXBrain();
    ASSERT_NE(brain, nullptr);
    std::vector<uint32_t> added;
    // make_tuple turns the literals into plain pointers, so the three tuples have the same type in
    // spite of their different text lengths and can stand in one braced list.
    for (const auto& [port, live, remark] :
         {std::make_tuple(L"COM1", true, L"The first interface cannot time these events this fast."),
          std::make_tuple(L"COM2", false, L"An interface that is not connected."),
          std::make_tuple(L"COM3", true,
                          L"The second interface has no sensor that reports this kind of event.")}) {
        // The brain takes ownership of the source and hands back a plain pointer. That pointer is
        // used only to set the source up; the id is what is kept for the removal at the end.
        GKDXSource* source = brain->AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXZandle, brain));
        ASSERT_NE(source, nullptr);
        source->SetPortName(port);
        // The port type is what sets the unconnected source apart: 0 for the two live ones and -1
        // for COM2, whose remark must stay out of the text.
        source->SetPortType(live ? 0 : -1);
        source->KDXAddCollectHandler(std::make_unique<RemarkHandler>(source, remark));
        added.push_back(source->GetID());
    }
    // Each remark on a line of its own.
    const std::string expected = "The first interface cannot time these events this fast.\n"
                                 "The second interface has no sensor that reports this kind of event.";
    // info is the id of the page's own information label; the four pages do not share one.
    struct Case {
        const char* name;
        int32_t mode;
        int32_t info;
    };
    const Case cases[] = {
        {"events-with-entry", GCollectionRecord::kModeEventsWithEntry, kEWEPanelInfo},
        {"selected-events", GCollectionRecord::kModeSelectedEvents, kSEPanelInfo},
        {"digital-events", GCollectionRecord::kModeDigitalEvents, kDigitalPanelInfo},
        {"full-spectrum", GCollectionRecord::kModeFullSpectrum, kFullSpectrumPanelInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCollectionRecord record = RecordInMode(c.mode);
        std::string shown;
        RunCollectionSetUp(record, [&](LXDialog& dialog) {
            auto* info = ControlAs<Gtk::Label>(dialog, c.info);
            // The text is copied into a string outside the player, so it can be compared after the
            // window has closed. A missing label leaves a marker that cannot match the expected
            // remarks.
            shown = info != nullptr ? std::string(info->get_text()) : "<no label>";
            Shoot(std::string("collection-page-remarks-") + c.name);
            dialog.response(Gtk::RESPONSE_CANCEL);
        });
        EXPECT_EQ(shown, expected);
    }
    // The sources go only after the last case, since all four windows read the same ones. Left in
    // the brain, they would add their remarks to later windows that use it.
    for (uint32_t id : added)
        brain->RemoveSource(id);
}

// ---- Events with entry.

// Columns 2 and 3's captions, entries and insert-symbol buttons.
const std::vector<int32_t> kEWEColumn2 = {
    kEWEPanelCol2NameCaption,      kEWEPanelCol2Name,      kEWEPanelSymbol4,
    kEWEPanelCol2ShortNameCaption, kEWEPanelCol2ShortName, kEWEPanelSymbol5,
    kEWEPanelCol2UnitsCaption,     kEWEPanelCol2Units,     kEWEPanelSymbol6};
// Same layout as the list above: one row each for name, short name and units, in the order
// caption, entry, button.
const std::vector<int32_t> kEWEColumn3 = {
    kEWEPanelCol3NameCaption,      kEWEPanelCol3Name,      kEWEPanelSymbol7,
    kEWEPanelCol3ShortNameCaption, kEWEPanelCol3ShortName, kEWEPanelSymbol8,
    kEWEPanelCol3UnitsCaption,     kEWEPanelCol3Units,     kEWEPanelSymbol9};

TEST_F(CollectionPagesTest, TheNumberOfEntryColumnsEnablesTheirBlocks) {
    // row is the index in the number-of-columns combo, one less than the number of columns: row 2
    // stands for three columns, row 0 for one.
    struct Case {
        int row;
        bool second;
        bool third;
    };
    // The order matters. The page starts on row 0, so going 2, 1, 0 makes each step a real change
    // that reaches the page's handler. Choosing row 0 first would change nothing and prove
    // nothing. Going down also shows that blocks are greyed again after having been enabled.
    const Case cases[] = {{2, true, true}, {1, true, false}, {0, false, false}};
    GCollectionRecord record = RecordInMode(GCollectionRecord::kModeEventsWithEntry);
    RunCollectionSetUp(record, [&](LXDialog& dialog) {
        // One column: the other two blocks start greyed and empty.
        for (int32_t id : kEWEColumn2)
            EXPECT_FALSE(Sensitive(dialog, id)) << id;
        // The greyed third name is empty, while the first column already carries its default name
        // from the resources.
        EXPECT_EQ(TextOf(dialog, kEWEPanelCol3Name), "");
        EXPECT_EQ(TextOf(dialog, kEWEPanelCol1Name), WideToUTF8String(GetStringByKey(L"IDSX_EWE1_NAME")));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.row);
            ChooseRow(dialog, kEWEPanelNumColumns, c.row);
            for (int32_t id : kEWEColumn2)
                EXPECT_EQ(Sensitive(dialog, id), c.second) << id;
            for (int32_t id : kEWEColumn3)
                EXPECT_EQ(Sensitive(dialog, id), c.third) << id;
        }
        dialog.response(Gtk::RESPONSE_CANCEL);
    });
}

// Greying a column must keep its typed text on the page but leave it out of the record. Three
// columns are filled in, the number is cut to two, and OK is pressed: "Trial" is still in the
// third entry, yet the third header comes back empty.
TEST_F(CollectionPagesTest, OKStoresTheColumnsInUseAndDropsTheGreyedOnes) {
    GCollectionRecord record = RecordInMode(GCollectionRecord::kModeEventsWithEntry);
    std::string keptInGreyedEntry;
    const bool accepted = RunCollectionSetUp(record, [&](LXDialog& dialog) {
        // Row 2 enables all three blocks, so the third name is typed while its entry is in use and
        // is greyed only afterwards.
        ChooseRow(dialog, kEWEPanelNumColumns, 2);
        Type(dialog, kEWEPanelCol1Name, "Mass");
        Type(dialog, kEWEPanelCol1ShortName, "m");
        Type(dialog, kEWEPanelCol1Units, "g");
        Type(dialog, kEWEPanelCol2Name, "Volume");
        Type(dialog, kEWEPanelCol2Units, "mL");
        Type(dialog, kEWEPanelCol3Name, "Trial");
        ChooseRow(dialog, kEWEPanelNumColumns, 1);
        // Read after the cut to two columns and before OK, while the window is still open.
        keptInGreyedEntry = TextOf(dialog, kEWEPanelCol3Name);
        ControlAs<Gtk::CheckButton>(dialog, kEWEPanelAverage)->set_active(true);
        Shoot("collection-page-events-with-entry");
        Click(dialog, LXDialog::kOKButtonID);
    });
    ASSERT_TRUE(accepted);
    EXPECT_EQ(keptInGreyedEntry, "Trial");
    // Row 1 was the last choice, and row 1 means two columns.
    EXPECT_EQ(record.m_numEWEColumns, 2u);
    EXPECT_EQ(record.GetEWEColumnHeader(0).m_name, L"Mass");
    EXPECT_EQ(record.GetEWEColumnHeader(0).m_shortName, L"m");
    EXPECT_EQ(record.GetEWEColumnHeader(0).m_units, L"g");
    EXPECT_EQ(record.GetEWEColumnHeader(1).m_name, L"Volume");
    EXPECT_EQ(record.GetEWEColumnHeader(1).m_units, L"mL");
    EXPECT_EQ(record.GetEWEColumnHeader(2).m_name, L"");
    EXPECT_TRUE(record.m_bEWEAverageData);
}

// Changes typed on a page are dropped when the user switches to another mode without pressing OK.
// The record starts with two columns and "Mass"; the player types "Typed" and picks three columns,
// goes to selected events and back, and must find row 1 and "Mass" again.
TEST_F(CollectionPagesTest, LeavingTheModeAndComingBackRefillsThePageFromTheSettings) {
    GCollectionRecord record = RecordInMode(GCollectionRecord::kModeEventsWithEntry);
    record.m_numEWEColumns = 2;
    record.SetEWEColumnHeader(0, {L"Mass", L"m", L"g"});
    record.SetEWEColumnHeader(1, {L"Volume", L"V", L"mL"});
    // These start with values opposite to the expected ones, so they fail if the player never sets
    // them.
    int columnsRow = -1;
    std::string firstName;
    bool thirdEnabled = true;
    const bool accepted = RunCollectionSetUp(record, [&](LXDialog& dialog) {
        Type(dialog, kEWEPanelCol1Name, "Typed");
        ChooseRow(dialog, kEWEPanelNumColumns, 2);
        ChooseRow(dialog, kEWEPanelModePopup, GCollectionRecord::kModeSelectedEvents);
        // The way back uses the combo of the selected-events page, because each page has a mode
        // combo with an id of its own and the one used a line earlier belonged to the page just
        // left.
        ChooseRow(dialog, kSEPanelModePopup, GCollectionRecord::kModeEventsWithEntry);
        columnsRow = ControlAs<Gtk::ComboBox>(dialog, kEWEPanelNumColumns)->get_active_row_number();
        firstName = TextOf(dialog, kEWEPanelCol1Name);
        thirdEnabled = Sensitive(dialog, kEWEPanelCol3Name);
        // OK after the return shows that the dropped text was not kept aside either: the record
        // must still say "Mass", not "Typed".
        Click(dialog, LXDialog::kOKButtonID);
    });
    ASSERT_TRUE(accepted);
    EXPECT_EQ(columnsRow, 1);
    EXPECT_EQ(firstName, "Mass");
    EXPECT_FALSE(thirdEnabled);
    EXPECT_EQ(record.m_collectionMode, GCollectionRecord::kModeEventsWithEntry);
    EXPECT_EQ(record.GetEWEColumnHeader(0).m_name, L"Mass");
    EXPECT_EQ(record.GetEWEColumnHeader(1).m_name, L"Volume");
}

TEST_F(CollectionPagesTest, RefusedColumnNamesKeepThePageOpenOnTheFaultyName) {
    // names holds the texts from the first column on, and its length also sets how many columns
    // are in use. faulty is the entry that must get the focus, and message is the full text of the
    // refusal.
    struct Case {
        const char* name;
        std::vector<std::string> names;
        int32_t faulty;
        std::wstring message;
    };
    // The duplicate is blamed on the later of the two equal names, column 2, and its message
    // quotes the name. The other two messages name the column by number.
    const Case cases[] = {
        {"duplicate second column",
         {"Mass", "Mass"},
         kEWEPanelCol2Name,
         ReplaceAllInString(GetStringByKey(L"IDSX_EWE_COLUMN_NAME_DUPLICATE"),
                            GetStringByKey(L"IDSX_EWE_COLUMN_NAME_DUPLICATE_SUB"), L"Mass")},
        {"empty first column",
         {"", "Mass"},
         kEWEPanelCol1Name,
         ReplaceAllInString(GetStringByKey(L"IDSX_TYPED_NAME_EMPTY"), L"{FIELD}", L"Column 1 name")},
        {"quote in third column",
         {"A", "B", "C\"D"},
         kEWEPanelCol3Name,
         ReplaceAllInString(GetStringByKey(L"IDSX_TYPED_NAME_CHARACTER"), L"{FIELD}", L"Column 3 name")},
    };
    const int32_t nameEntries[] = {kEWEPanelCol1Name, kEWEPanelCol2Name, kEWEPanelCol3Name};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of one request below belongs to this case alone.
        StScriptMessageBoxes boxes;
        GCollectionRecord record = RecordInMode(GCollectionRecord::kModeEventsWithEntry);
        // A copy to compare with afterwards: a refused OK followed by Cancel must leave the
        // caller's record as it was, including the number of columns changed on the page.
        const GCollectionRecord before = record;
        SRefusal refusal;
        const bool accepted = RunCollectionSetUp(record, [&](LXDialog& dialog) {
            // Two names give row 1 and three give row 2, so each entry typed into below belongs to
            // an enabled column.
            ChooseRow(dialog, kEWEPanelNumColumns, static_cast<int>(c.names.size()) - 1);
            for (size_t i = 0; i < c.names.size(); ++i)
                Type(dialog, nameEntries[i], c.names[i]);
            refusal = PressOKExpectingRefusal(dialog, c.faulty);
        });
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(refusal.stillOpen);
        EXPECT_EQ(refusal.page, 0);
        EXPECT_TRUE(refusal.focused);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, c.message);
        EXPECT_TRUE(record.Equals(before));
    }
}

TEST_F(CollectionPagesTest, AnInsertSymbolButtonReplacesTheSelectionOfItsOwnEntry) {
    // button opens the symbol menu, and target is the entry that must receive the symbol.
    struct Case {
        int32_t button;
        int32_t target;
    };
    // One button of each column, and the selected-events page's units.
    const Case cases[] = {{kEWEPanelSymbol2, kEWEPanelCol1ShortName},
                          {kEWEPanelSymbol6, kEWEPanelCol2Units},
                          {kEWEPanelSymbol7, kEWEPanelCol3Name},
                          {kSEPanelUnitsSymbol, kSEPanelUnits}};
    // The menu's actions count from 0 and the resource keys from 1, so this text belongs to the
    // action float_1 looked up below.
    const std::string symbol = WideToUTF8String(GetStringByKey(L"IDSX_INSERT_SYMBOL02"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GCollectionRecord record =
            RecordInMode(c.button == kSEPanelUnitsSymbol ? GCollectionRecord::kModeSelectedEvents
                                                         : GCollectionRecord::kModeEventsWithEntry);
        // Enables all three column blocks, so the buttons of columns 2 and 3 can be clicked. The
        // selected-events case makes no use of it.
        record.m_numEWEColumns = 3;
        std::string text;
        bool focused = false;
        RunCollectionSetUp(record, [&](LXDialog& dialog) {
            // Another entry has the focus, and "in" is selected in the target.
            ControlAs<Gtk::Entry>(dialog, c.button == kSEPanelUnitsSymbol ? kSEPanelName : kEWEPanelCol1Name)
                ->grab_focus();
            Type(dialog, c.target, "T in C");
            // Positions count from 0 and the end is left out, so 2 to 4 covers "in" in "T in C".
            // Only those two letters may go: the result is "T ", the symbol, then " C". The
            // selection comes after the typing because setting an entry's text clears it.
            ControlAs<Gtk::Entry>(dialog, c.target)->select_region(2, 4);
            Click(dialog, c.button);
            // The menu pops up through the main loop, so it needs some turns before ShownMenu can
            // find it.
            RunMainLoopFor(100);
            GtkWidget* menu = ShownMenu();
            // A missing menu or item leaves this null and the text unchanged, so the comparison at
            // the end reports the failure.
            GtkWidget* second = menu != nullptr ? FindMenuItem(menu, "float_1") : nullptr;
            if (second != nullptr) {
                gtk_menu_item_activate(GTK_MENU_ITEM(second));
                RunMainLoopFor(50);
            }
            text = TextOf(dialog, c.target);
            // The focus was put in another entry at the start, so finding it here means that
            // inserting the symbol moved it.
            focused = dialog.get_focus() == dialog.GetControlWidget(c.target);
            if (GtkWidget* open = ShownMenu())
                gtk_menu_shell_deactivate(GTK_MENU_SHELL(open));
            // Comes after any menu still open has been shut, so the pop-up does not outlast the
            // dialog it was opened from.
            dialog.response(Gtk::RESPONSE_CANCEL);
        });
        EXPECT_EQ(text, "T " + symbol + " C");
        EXPECT_TRUE(focused);
    }
}

// OK follows the brain's collecting state, which is set before each window opens. Both states are
// tried in each of the four modes, so OK cannot pass by being greyed all the time.
TEST_F(CollectionPagesTest, OKIsOffWhileACollectionRuns) {
    GKDXBrain* brain = FindKDXBrain();
    ASSERT_NE(brain, nullptr);
    for (int32_t mode : {GCollectionRecord::kModeEventsWithEntry, GCollectionRecord::kModeSelectedEvents,
                         GCollectionRecord::kModeDigitalEvents, GCollectionRecord::kModeFullSpectrum}) {
        SCOPED_TRACE(mode);
        // Running comes first, so each mode ends with the state switched off again before the next
        // begins.
        for (bool collecting : {true, false}) {
            brain->SetCollecting(collecting);
            GCollectionRecord record = RecordInMode(mode);
            // Starts with the wrong answer for the state under test, so a player that never ran
            // fails the expectation.
            bool okSensitive = collecting;
            RunCollectionSetUp(record, [&](LXDialog& dialog) {
                okSensitive = Sensitive(dialog, LXDialog::kOKButtonID);
                dialog.response(Gtk::RESPONSE_CANCEL);
            });
            EXPECT_EQ(okSensitive, !collecting);
        }
    }
    brain->SetCollecting(false);
}

// ---- Selected events.

TEST_F(CollectionPagesTest, RecordingTheTimeSwapsTheUnitForTheEventColumn) {
    const std::vector<int32_t> timeControls = {kSEPanelTimeUnitsCaption, kSEPanelTimeUnits};
    // These must be enabled exactly when the two time controls are not: the event column has its
    // own texts only when the time does not fill it.
    const std::vector<int32_t> columnControls = {
        kSEPanelNameCaption,      kSEPanelName,      kSEPanelNameSymbol,
        kSEPanelShortNameCaption, kSEPanelShortName, kSEPanelShortNameSymbol,
        kSEPanelUnitsCaption,     kSEPanelUnits,     kSEPanelUnitsSymbol};
    GCollectionRecord record = RecordInMode(GCollectionRecord::kModeSelectedEvents);
    RunCollectionSetUp(record, [&](LXDialog& dialog) {
        auto* useTime = ControlAs<Gtk::CheckButton>(dialog, kSEPanelUseTime);
        ASSERT_NE(useTime, nullptr);
        // Fresh settings: no time, seconds, the row-index texts.
        EXPECT_FALSE(useTime->get_active());
        EXPECT_EQ(ControlAs<Gtk::ComboBox>(dialog, kSEPanelTimeUnits)->get_active_row_number(), 1);
        EXPECT_EQ(TextOf(dialog, kSEPanelName), WideToUTF8String(GetStringByKey(L"IDSX_ROW_INDEX")));
        // The box starts unchecked and each pass clicks it once, so the first click checks it and
        // the second clears it. The second pass shows that the swap works in both directions.
        for (bool checked : {true, false}) {
            SCOPED_TRACE(checked);
            Click(dialog, kSEPanelUseTime);
            ASSERT_EQ(useTime->get_active(), checked);
            for (int32_t id : timeControls)
                EXPECT_EQ(Sensitive(dialog, id), checked) << id;
            for (int32_t id : columnControls)
                EXPECT_EQ(Sensitive(dialog, id), !checked) << id;
        }
        Shoot("collection-page-selected-events");
        dialog.response(Gtk::RESPONSE_CANCEL);
    });
}

// The same empty name is tried twice. With the time off it is refused with the focus in the name
// entry; with the time on the entry is greyed, so the name is not checked and OK goes through.
TEST_F(CollectionPagesTest, AnEmptyEventNameIsRefusedUnlessTheTimeIsRecorded) {
    {
        // The inner block ends the life of this message box script before the second run makes its
        // own, so the one refusal counted here is not among the requests checked there.
        StScriptMessageBoxes boxes;
        GCollectionRecord record = RecordInMode(GCollectionRecord::kModeSelectedEvents);
        SRefusal refusal;
        EXPECT_FALSE(RunCollectionSetUp(record, [&](LXDialog& dialog) {
            Type(dialog, kSEPanelName, "");
            refusal = PressOKExpectingRefusal(dialog, kSEPanelName);
        }));
        EXPECT_TRUE(refusal.stillOpen);
        EXPECT_EQ(refusal.page, 0);
        EXPECT_TRUE(refusal.focused);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, ReplaceAllInString(GetStringByKey(L"IDSX_TYPED_NAME_EMPTY"),
                                                                  L"{FIELD}", L"Event column name"));
    }
    StScriptMessageBoxes boxes;
    GCollectionRecord record = RecordInMode(GCollectionRecord::kModeSelectedEvents);
    EXPECT_TRUE(RunCollectionSetUp(record, [&](LXDialog& dialog) {
        Type(dialog, kSEPanelName, "");
        // Fresh settings have the time switched off, so this one click turns it on and enables the
        // unit combo used next.
        Click(dialog, kSEPanelUseTime);
        ChooseRow(dialog, kSEPanelTimeUnits, 2);
        Click(dialog, LXDialog::kOKButtonID);
    }));
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(record.m_bSelectedEventUseTime);
    // The unit is stored as the number of the chosen row: row 2 was picked in place of the default
    // row 1.
    EXPECT_EQ(record.m_timeUnit, 2);
    // The empty name is stored as typed; no default text is put in its place.
    EXPECT_EQ(record.m_selectedEventHeader.m_name, L"");
}

} // namespace
