// The data-table options window under Xvfb, run by the page's option edit of its tables: a setting
// the tables disagree on opens mixed and an untouched OK changes neither, a click decides it for
// both, an emptied column list asks before closing, records come back from OK as they went in, and
// Cancel, Escape and the close box answer false.
#include "GuiDialogSupport.h"
#include "GuiObjectOptionsWorld.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/dialogs/displays/LXTableOptionsDlg.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>
#include <gtkmm/treeview.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::WhenShown;
using G = GTableOptionsDlg;

// Flattens a record to strings so that two can be compared and printed on failure: seven flags,
// four on/off values, the column IDs, the font name and the size. A value whose flag is off
// becomes "-", so leftovers in settings not given do not count; a record with no setting gives
// seven "0" and six "-".
std::vector<std::string> Settings(const SGUITableDlgOptions& o) {
    std::vector<std::string> s;
    for (bool flag : {o.m_setColumns, o.m_setFontName, o.m_setFontSize, o.m_setBold, o.m_setItalic,
                      o.m_setBlackAndWhite, o.m_setAddNewData})
        s.push_back(flag ? "1" : "0");
    // The values of the settings given.
    for (const auto& [set, value] :
         {std::make_pair(o.m_setBold, o.m_bold), std::make_pair(o.m_setItalic, o.m_italic),
          std::make_pair(o.m_setBlackAndWhite, o.m_blackAndWhite),
          std::make_pair(o.m_setAddNewData, o.m_addNewData)})
        s.push_back(set ? (value ? "on" : "off") : "-");
    // The IDs are added in list order, so a reordered column list compares as different.
    if (o.m_setColumns)
        for (uint32_t id : o.m_columnIDs)
            s.push_back(std::to_string(id));
    s.push_back(o.m_setFontName ? WideToUTF8String(o.m_fontName) : "-");
    s.push_back(o.m_setFontSize ? std::to_string(o.m_fontSize) : "-");
    return s;
}

// "close" is the signal GTK binds to the Escape key in a dialog, so emitting it stands in for the
// key press.
void Escape(LXDialog& d) {
    g_signal_emit_by_name(d.gobj(), "close");
}

// Needs a dialog that is already realized, since its GdkWindow goes into the event. The extra
// reference is the one gdk_event_free gives up.
void CloseBox(LXDialog& d) {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(d.get_window()->gobj()));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

// Each test starts with a data set of two columns and a help opener that does nothing.
class TableOptionsTest : public objectoptions::ObjectOptionsWorld {
protected:
    void SetUp() override {
        // The base must be set up first, because the data set below is made in its app.
        ObjectOptionsWorld::SetUp();
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Run 1");
        for (const wchar_t* name : {L"Time", L"Position"}) {
            auto* column = new GColumn(set);
            column->SetName(name, false);
            set->InsertObject(column);
            columns.push_back(column->GetID());
        }
    }
    void TearDown() override {
        // The opener is restored while the base world still stands, in the reverse order of SetUp.
        SetHelpPageOpener(previousOpener);
        ObjectOptionsWorld::TearDown();
    }
    // Adds a new table to the page at each call. It begins with the table's own options and
    // changes two of them, so tables made here differ only in those two settings.
    GUITable* Table(bool blackAndWhite, bool addNewData) {
        auto* table = Add<GUITable>();
        table->SetColumnList(columns, true);
        SGUITableDlgOptions options = table->GetSGUITableDlgOptions();
        options.m_blackAndWhite = blackAndWhite;
        options.m_addNewData = addNewData;
        table->SetSGUITableDlgOptions(options);
        return table;
    }

    // IDs of Time and Position, in that order; tests use them as the list a table shows.
    std::vector<uint32_t> columns;
    HelpPageOpener previousOpener;
};

// Runs each box once untouched and once clicked, with a new pair of tables each time so that no
// run sees the result of another.
TEST_F(TableOptionsTest, ASettingTheTablesDisagreeOnOpensMixedAndOnlyAClickDecidesIt) {
    const struct {
        const char* name;
        int32_t box;
    } boxes[] = {{"black and white", G::kBlackAndWhite}, {"add new data", G::kAddNewData}};
    for (const auto& b : boxes) {
        for (const bool click : {false, true}) {
            SCOPED_TRACE(std::string(b.name) + (click ? ", clicked" : ", untouched"));
            // This makes the first table hold the tested setting on and the second hold it off,
            // whichever box is under test. For "add new data" it is false, so the tables are
            // Table(false, true) and Table(true, false).
            const bool first = b.box == G::kBlackAndWhite;
            GUITable* one = Table(first, !first);
            GUITable* two = Table(!first, first);
            // Asks the table afresh at each call, so the same helper serves before and after the
            // edit.
            const auto value = [&](GUITable* t) {
                const SGUITableDlgOptions o = t->GetSGUITableDlgOptions();
                return b.box == G::kBlackAndWhite ? o.m_blackAndWhite : o.m_addNewData;
            };
            const bool oneBefore = value(one), twoBefore = value(two);
            bool mixed = false, definiteAfterClick = false, checked = false;
            WhenShown<LXTableOptionsDlg>([&](LXTableOptionsDlg& d) {
                auto* box = ControlAs<LXWidgetTriStateCheck>(d, b.box);
                mixed = !box->IsDefinite();
                if (click) {
                    box->clicked();
                    definiteAfterClick = box->IsDefinite();
                    // The side the click settles on is read from the box, so the test demands only
                    // that both tables take that side.
                    checked = box->get_active();
                }
                if (!click && b.box == G::kBlackAndWhite)
                    SaveScreenShot("table-options-mixed");
                Click(d, LXDialog::kOKButtonID);
            });
            // OK answers true even when nothing was touched; what must stay the same is the
            // tables.
            EXPECT_TRUE(page->EditTableOptions({one, two}));
            EXPECT_TRUE(mixed);
            if (click) {
                EXPECT_TRUE(definiteAfterClick);
                EXPECT_EQ(value(one), checked);
                EXPECT_EQ(value(two), checked);
            } else {
                // The two values differ, so writing either one to both tables would fail one of
                // these checks.
                EXPECT_EQ(value(one), oneBefore);
                EXPECT_EQ(value(two), twoBefore);
            }
        }
    }
}

TEST_F(TableOptionsTest, RecordsComeBackFromOKAsTheyWentIn) {
    SGUITableDlgOptions every;
    every.m_columnIDs = columns;
    every.m_fontName = L"Sans";
    every.m_blackAndWhite = true;
    // The opposite extreme: every flag is off, so the window has no value to show for any setting
    // and must not hand one back as given.
    SGUITableDlgOptions none;
    none.m_setColumns = none.m_setFontName = none.m_setFontSize = none.m_setBold = none.m_setItalic = false;
    none.m_setBlackAndWhite = none.m_setAddNewData = false;
    for (SGUITableDlgOptions* record : {&every, &none}) {
        SCOPED_TRACE(record == &every ? "every setting" : "no setting");
        const std::vector<std::string> before = Settings(*record);
        WhenShown<LXTableOptionsDlg>([](LXTableOptionsDlg& d) { Click(d, LXDialog::kOKButtonID); });
        EXPECT_TRUE(AnswerDialog("OSTableOptionsDialog", record));
        EXPECT_EQ(Settings(*record), before);
        // Neither record may raise a question, not even the one that gives no columns at all.
        EXPECT_TRUE(boxes.Requests().empty());
    }
}

TEST_F(TableOptionsTest, AnEmptiedColumnListAsksAndNoKeepsTheWindowOpenOnTheTree) {
    SGUITableDlgOptions record;
    record.m_columnIDs = columns;
    bool open = false, treeFocused = false;
    // The answers are GTK response codes, used up in order: one for each of the two clicks on OK.
    StScriptMessageBoxes answers({-9, -8}); // No, then Yes
    WhenShown<LXTableOptionsDlg>([&](LXTableOptionsDlg& d) {
        d.GetColumnTree().SetSelectedIDs({});
        Click(d, LXDialog::kOKButtonID);
        // Gives the window time to settle after the refusal, so the focus read next is the final
        // one.
        RunMainLoopFor(50);
        open = d.get_visible();
        Gtk::Widget* focus = d.get_focus();
        // The focus sits on a widget inside the column tree, not on the tree's outer widget, so
        // ancestry is tested and not equality.
        treeFocused = focus != nullptr && focus->is_ancestor(d.GetColumnTree());
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(AnswerDialog("OSTableOptionsDialog", &record));
    // Stops the test here if the count is wrong, since the next line indexes into the list.
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[0].message, GetStringByKey(L"IDSX_NO_COLUMNS_TO_DISPLAY"));
    EXPECT_TRUE(open);
    EXPECT_TRUE(treeFocused);
    // After Yes the empty list counts as a setting given, which is not the same as columns left
    // undecided.
    EXPECT_TRUE(record.m_setColumns);
    EXPECT_TRUE(record.m_columnIDs.empty());
}

// Columns to Display lists the user's data sets only: the hidden set of the curve-fit models, named
// for the program's own use, is never shown.
TEST_F(TableOptionsTest, TheColumnTreeListsNoHiddenDataSet) {
    // The hidden set is created first; without it the tree would have nothing to leave out and the
    // test would prove little.
    ASSERT_NE(GetOrCreateCurveFitDataSet(), nullptr);
    SGUITableDlgOptions record;
    record.m_columnIDs = columns;
    std::vector<std::string> titles;
    WhenShown<LXTableOptionsDlg>([&](LXTableOptionsDlg& d) {
        auto* view = dynamic_cast<Gtk::TreeView*>(d.GetColumnTree().get_child());
        // Walks the top-level rows only, which stand for the data sets; rows nested under them are
        // not visited.
        if (view != nullptr)
            for (const Gtk::TreeRow& row : view->get_model()->children()) {
                Glib::ustring title;
                row.get_value(1, title);
                titles.push_back(title);
            }
        SaveScreenShot("table-options-data-sets");
        Click(d, LXDialog::kCancelButtonID);
    });
    // The answer is of no interest here, since the window is left by Cancel once the titles are
    // read.
    AnswerDialog("OSTableOptionsDialog", &record);
    std::vector<std::string> shown;
    // The expected titles are taken from the data world in its own order, so the comparison checks
    // the order of the rows too.
    for (GStdObject* child : app->GetDataWorld()->GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child); set != nullptr && set->m_bShowInDataBrowser)
            shown.push_back(WideToUTF8String(set->GetName()));
    EXPECT_EQ(titles, shown);
    // Checked by name as well: if the hidden set were ever marked as shown, both lists would
    // contain it and the comparison above would still pass.
    EXPECT_EQ(std::find(titles.begin(), titles.end(), WideToUTF8String(kCurveFitDataSetName)), titles.end());
}

TEST_F(TableOptionsTest, HelpOpensItsPageAndCancelEscapeAndTheCloseBoxAnswerFalse) {
    const struct {
        const char* name;
        std::function<void(LXDialog&)> leave;
    } cases[] = {{"Cancel", [](LXDialog& d) { Click(d, LXDialog::kCancelButtonID); }},
                 {"Escape", Escape},
                 {"close box", CloseBox}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with black and white off, so a change that slipped through would be seen as on at
        // the end.
        GUITable* table = Table(false, true);
        WhenShown<LXTableOptionsDlg>([&](LXTableOptionsDlg& d) {
            Click(d, LXDialog::kHelpButtonID);
            EXPECT_EQ(OSLastHelpTopic(), 11u);
            EXPECT_TRUE(d.get_visible());
            // Makes a change that OK would have written, giving each way of leaving something to
            // discard.
            ControlAs<LXWidgetTriStateCheck>(d, G::kBlackAndWhite)->clicked();
            c.leave(d);
        });
        EXPECT_FALSE(page->EditTableOptions({table}));
        EXPECT_FALSE(table->GetSGUITableDlgOptions().m_blackAndWhite);
    }
}

} // namespace
