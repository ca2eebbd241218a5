// The sensor conflict forms under Xvfb, run by the brain's reconcile command through the program's
// own dialog windows over a scripted world: what the full form shows, Connect closing it once nothing
// is missing, the once-a-second identification, the ways to continue without collecting, Help, and
// the small form with its message first.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiSensorConflictWorld.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/dialogs/sensors/LXSensorConflictDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSensorConflictSmallDlg.h"
#include "app/GApplicationBrain.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/label.h>
#include <gtkmm/listviewtext.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace guidialog;
using guiconflict::SensorConflictWorld;

namespace {

// The control ids of both forms.
enum : int32_t {
    kConnect = 2198,
    kFound = 2199,
    kInfo = 2200,
    kPlace = 2201,
    kMissing = 2202,
    kScan = 2203,
    kSensor = 2204,
    kContinue = 2569,
    kWireless = 2722,
    kHelp = 2153,
};

// Converted to UTF-8 because gtkmm's titles and labels hand back UTF-8, so the two sides compare
// directly.
std::string Resource(const wchar_t* key) {
    return WideToUTF8String(GetStringByKey(key));
}

// The rows of column 0 from top to bottom. A null list gives an empty vector; ComboRows and
// LabelText below dereference their control unchecked, so call those with ids the form has.
std::vector<std::string> ListRows(LXDialog& dialog) {
    std::vector<std::string> rows;
    auto* list = ControlAs<Gtk::ListViewText>(dialog, kMissing);
    for (guint row = 0; list != nullptr && row < list->size(); ++row)
        rows.push_back(list->get_text(row, 0));
    return rows;
}

// Read through the model, because the combo box itself hands out just its active text. Column 0 is
// where Gtk::ComboBoxText keeps the text.
std::vector<std::string> ComboRows(LXDialog& dialog, int32_t id) {
    std::vector<std::string> rows;
    auto* combo = ControlAs<Gtk::ComboBoxText>(dialog, id);
    for (const Gtk::TreeRow& row : combo->get_model()->children()) {
        Glib::ustring text;
        row.get_value(0, text);
        rows.push_back(text);
    }
    return rows;
}

std::string LabelText(LXDialog& dialog, int32_t id) {
    return ControlAs<Gtk::Label>(dialog, id)->get_text();
}

// Runs the main loop until the condition holds or the time passes; the milliseconds it took.
int64_t WaitFor(const std::function<bool()>& condition, int timeoutMS) {
    // The loop counts its budget in nominal 20 ms slices, while the result is real elapsed time,
    // so it can exceed timeoutMS when handlers are slow. A condition that already holds returns at
    // once without running the main loop. The result does not tell success from a timeout: callers
    // check the condition's subject again afterwards.
    const auto start = std::chrono::steady_clock::now();
    int waited = 0;
    while (!condition() && waited < timeoutMS) {
        RunMainLoopFor(20);
        waited += 20;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// While alive, a form still up after a few seconds is cancelled as a failure (it did not close by
// itself), so that the test ends.
class StCancelIfHung {
public:
    // The timer is served by whichever main loop is running, including the nested loop of a modal
    // form. That is how it can end a form while the test itself is blocked inside Reconcile().
    StCancelIfHung()
        : fTimeout(Glib::signal_timeout().connect(
              [] {
                  if (LXDialog* dialog = FindShownDialog<LXDialog>()) {
                      ADD_FAILURE() << "the form stayed open";
                      dialog->OnCancelButton();
                  }
                  // True keeps the timer going, so a further form that hangs is cancelled 5
                  // seconds later too.
                  return true;
              },
              5000)) {}
    // Without this the timer would outlive the guard and cancel forms of later tests.
    ~StCancelIfHung() { fTimeout.disconnect(); }
    // A copied connection refers to the same timer, so destroying a copy would silently disarm the
    // guard.
    StCancelIfHung(const StCancelIfHung&) = delete;
    StCancelIfHung& operator=(const StCancelIfHung&) = delete;

private:
    sigc::connection fTimeout;
};

// Each test starts with two interfaces, A with channels 1 to 3 and B with 1 and 2, and a document
// that expects TMPA on A1 and FRC on A2. Nothing is plugged in, so both sensors are missing when
// Reconcile() runs.
class SensorConflictFormTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        // Reconcile() opens its form through the registered windows, so this comes before a test
        // can call it.
        RegisterDialogWindows();
        // Large enough for the full form.
        window->resize(1024, 768);
        world = std::make_unique<SensorConflictWorld>(*app->GetKDXBrainObject());
        world->AddInterface('A', 3);
        world->AddInterface('B', 2);
        world->ExpectSensor('A', 1, L"TMPA");
        world->ExpectSensor('A', 2, L"FRC");
    }
    void TearDown() override {
        // The world refers to the application's brain and its destructor removes sensors and
        // sources there, so it has to go before the base fixture is torn down.
        world.reset();
        AppWindowTest::TearDown();
    }

    std::unique_ptr<SensorConflictWorld> world;
};

// The lambda is only stored here; it runs once the form is up, inside the Reconcile() call further
// down. The shown flag makes the test fail if it did not run at all, since its expectations would
// then be skipped unnoticed.
TEST_F(SensorConflictFormTest, TheFullFormShowsTheMissingSensorsAndConnectingTheLastClosesIt) {
    StRecordAssertions assertions;
    bool shown = false;
    WhenShown<LXSensorConflictDlg>([&](LXSensorConflictDlg& d) {
        shown = true;
        EXPECT_EQ(d.get_title(), std::string(LXDialog::LayoutText(L"LINUXSX_IDD_SENSOR_CONFLICT_TEXT")));
        EXPECT_EQ(LabelText(d, kInfo), Resource(L"IDSX_LOCATE_SENSORS_INFO"));
        EXPECT_EQ(ListRows(d), (std::vector<std::string>{"Temperature", "Force"}));
        std::vector<int32_t> selected;
        d.GetListSelection(kMissing, selected);
        // The first missing sensor is selected from the start, which is why the sensor list and
        // the place below already belong to the temperature sensor.
        EXPECT_EQ(selected, std::vector<int32_t>{0});
        // Two different sensors share the name Temperature, so entries have to be told apart by
        // position; position 1 is the stainless one used below.
        EXPECT_EQ(ComboRows(d, kSensor),
                  (std::vector<std::string>{"Temperature", "Stainless Temperature", "Temperature"}));
        EXPECT_EQ(ControlAs<Gtk::ComboBoxText>(d, kPlace)->get_active_text(),
                  WideToUTF8String(world->Place('A', 1)));
        EXPECT_TRUE(d.GetControlWidget(kConnect)->is_sensitive());
        // The scan is entered but hidden; the wireless note keeps its layout text.
        EXPECT_FALSE(d.GetControlWidget(kScan)->get_visible());
        EXPECT_TRUE(d.GetControlWidget(kWireless)->get_visible());
        EXPECT_FALSE(LabelText(d, kWireless).empty());
        EXPECT_TRUE(d.GetControlWidget(kContinue)->get_can_default());
        RunMainLoopFor(100);
        SaveScreenShot("sensor-conflict");

        // The user's choices reach the logic: the second row offers only the force sensor's kind.
        ControlAs<Gtk::ListViewText>(d, kMissing)->get_selection()->select(Gtk::TreePath("1"));
        EXPECT_EQ(ComboRows(d, kSensor), std::vector<std::string>{"Force"});
        ControlAs<Gtk::ListViewText>(d, kMissing)->get_selection()->select(Gtk::TreePath("0"));
        // The stainless probe on B2.
        ControlAs<Gtk::ComboBoxText>(d, kSensor)->set_active(1);
        const std::vector<std::string> places = ComboRows(d, kPlace);
        // A failed ASSERT leaves just this lambda. The form then stays up until the guard cancels
        // it.
        ASSERT_EQ(places.size(), 6u);
        ControlAs<Gtk::ComboBoxText>(d, kPlace)->set_active(5);
        Click(d, kConnect);
        EXPECT_EQ(ListRows(d), std::vector<std::string>{"Force"});
        EXPECT_EQ(LabelText(d, kFound), "Stainless Temperature\n");
        // One sensor is still missing, so the first Connect must not close the form.
        EXPECT_TRUE(d.get_visible());
        // The last one: the form closes with no further click.
        Click(d, kConnect);
    });
    // Made before Reconcile(), which does not return until the form has closed.
    StCancelIfHung guard;
    EXPECT_TRUE(world->Reconcile());
    EXPECT_TRUE(shown);
    // The stainless probe expected on A1 was connected on B2, giving "0 A1 B2 TMPB". The force
    // sensor was connected with the place the form offered by itself, A1, which was still free: "0
    // A2 A1 FRC".
    EXPECT_EQ(world->Decisions(), (std::vector<std::string>{"0 A1 B2 TMPB", "0 A2 A1 FRC"}));
    EXPECT_EQ(assertions.Count(), 0u);
}

// Nothing is clicked here: plugging a sensor in changes the scripted interface, and the form has
// to notice by its own repeated identification. WaitFor() runs the main loop inside the callback
// so that those ticks can happen.
TEST_F(SensorConflictFormTest, SensorsPluggedWhereExpectedLeaveTheListAtTheNextTick) {
    WhenShown<LXSensorConflictDlg>([&](LXSensorConflictDlg& d) {
        world->Plug('A', 1, L"TMPA", 10);
        const int64_t took = WaitFor([&] { return ListRows(d).size() == 1; }, 2500);
        EXPECT_EQ(ListRows(d), std::vector<std::string>{"Force"});
        // A tick is at most about 1000 ms away, which leaves some 500 ms for the identification
        // and a slow machine. The wait itself allows 2500 ms, so a late tick is reported as late
        // and not as a missing one.
        EXPECT_LE(took, 1500) << "one tick a second";
        EXPECT_EQ(LabelText(d, kFound), "Temperature\n");
        // The last conflict gone: the form closes by itself.
        world->Plug('A', 2, L"FRC", 20);
    });
    StCancelIfHung guard;
    EXPECT_TRUE(world->Reconcile());
    // Both sensors were found where the document has them, so the document place and the live
    // place are equal in each line.
    EXPECT_EQ(world->Decisions(), (std::vector<std::string>{"0 A1 A1 TMPA", "0 A2 A2 FRC"}));
}

// Each ending must make Reconcile() answer false and leave an empty decision list.
TEST_F(SensorConflictFormTest, ContinuingWithoutCollectingEndsWithoutOKAndKeepsNothing) {
    const struct {
        const char* name;
        std::function<void(LXDialog&)> end;
    } endings[] = {
        {"the continue button", [](LXDialog& d) { Click(d, kContinue); }},
        {"Enter presses it", [](LXDialog& d) { d.activate_default(); }},
        {"the close box", [](LXDialog& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        WhenShown<LXSensorConflictDlg>([&](LXSensorConflictDlg& d) {
            // One sensor is connected first, so there is a decision to discard; without it the
            // empty list at the end would prove little.
            Click(d, kConnect);
            ending.end(d);
        });
        // A new guard for each ending gives each form its full 5 seconds.
        StCancelIfHung guard;
        EXPECT_FALSE(world->Reconcile());
        EXPECT_TRUE(world->Decisions().empty());
    }
}

TEST_F(SensorConflictFormTest, HelpOpensItsPageEvenWhileTheProgramChangesControls) {
    WhenShown<LXSensorConflictDlg>([&](LXSensorConflictDlg& d) {
        // The depth is raised by hand around this one click to imitate the program changing
        // controls, and lowered again before Continue is clicked, which has to act normally.
        ++d.m_suppressionDepth;
        Click(d, kHelp);
        --d.m_suppressionDepth;
        EXPECT_EQ(OSLastHelpTopic(), 99u);
        EXPECT_TRUE(d.get_visible());
        // Both sensors are still listed: asking for help neither closes the form nor connects a
        // sensor.
        EXPECT_EQ(ListRows(d).size(), 2u);
        Click(d, kContinue);
    });
    StCancelIfHung guard;
    EXPECT_FALSE(world->Reconcile());
}

// Which form opens, and the small form's message before it.
struct SFormSeen {
    bool small = false;
    bool messageFirst = false;
    bool infoInForm = false;
};

// Opens whichever form the program picks, notes what it sees and leaves through Continue, so the
// same world can be reconciled again. The lambda writes to locals by reference, which holds
// because it runs within Reconcile(), before this function returns.
SFormSeen ReconcileAndSee(SensorConflictWorld& world) {
    SFormSeen seen;
    StScriptMessageBoxes boxes;
    // Waiting for the base class catches either form; the cast inside then tells which one came.
    WhenShown<LXDialog>([&](LXDialog& d) {
        seen.small = dynamic_cast<LXSensorConflictSmallDlg*>(&d) != nullptr;
        // Evaluated while the form is already up, so a request recorded by now was made before it.
        // With the full form there is no such request and this stays false.
        seen.messageFirst =
            boxes.Requests().size() == 1 &&
            boxes.Requests()[0].message == GetStringByKey(L"IDSX_LOCATE_SENSORS_INFO_SMALLSCREEN");
        // A null widget means the form's layout has no such control.
        seen.infoInForm = d.GetControlWidget(kInfo) != nullptr;
        if (seen.small) {
            RunMainLoopFor(100);
            SaveScreenShot("sensor-conflict-small");
        }
        Click(d, kContinue);
    });
    StCancelIfHung guard;
    world.Reconcile();
    return seen;
}

// The second and third case each fall short in one dimension, 500 wide or 400 high, so either one
// alone must be enough to get the small form.
TEST_F(SensorConflictFormTest, ASmallerMainWindowGetsTheSmallFormWithItsMessageFirst) {
    const struct {
        int width, height;
        bool small;
    } cases[] = {{1024, 768, false}, {500, 768, true}, {1024, 400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        window->resize(c.width, c.height);
        // Resizing is a request that the window system answers later; the main loop has to run
        // before the new size is in force.
        RunMainLoopFor(50);
        const SFormSeen seen = ReconcileAndSee(*world);
        EXPECT_EQ(seen.small, c.small);
        EXPECT_EQ(seen.messageFirst, c.small);
        EXPECT_EQ(seen.infoInForm, !c.small);
    }
}

// The resources' answer is looked up once per run, so a process of its own asks each.
TEST_F(SensorConflictFormTest, OnlyYesInTheResourcesForcesTheSmallForm) {
    // In this style the child process starts the test program afresh and runs this test up to the
    // statement, so SetUp() is repeated there and the answer has not been looked up yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The window keeps the 1024x768 of SetUp(), which gives the full form by itself, so a small
    // form can come from the resource alone. The comparison is case-sensitive: "Yes" does not
    // count.
    for (const auto& [text, small] : {std::pair<const wchar_t*, bool>{L"yes", true}, {L"Yes", false}}) {
        SCOPED_TRACE(WideToUTF8String(text));
        // The child reports through its exit code: 0 when both the form and its message match the
        // expectation, otherwise 1. Leaving by _Exit skips the exit handlers and static
        // destructors.
        EXPECT_EXIT(
            {
                SetStringByIndex(GetStringIndexByKey(L"IDSX_LINUX_FORCE_SMALL_SCREEN"), text);
                const SFormSeen seen = ReconcileAndSee(*world);
                std::_Exit(seen.small == small && seen.messageFirst == small ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

} // namespace
