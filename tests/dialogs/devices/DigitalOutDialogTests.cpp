// The digital-output dialog logic, played through the brain's digital-out command.

#include "collect/brain/OutputTestSupport.h"

#include "app/GDocument.h"
#include "collect/brain/GKDXPyloxSource.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GSourceServer.h"
#include "dialogs/GDialogs.h"
#include "dialogs/devices/GDigitalOutDlg.h"

#include <algorithm>
#include <any>
#include <functional>
#include <memory>

namespace {

using T = GDigitalOutDlg;
constexpr int32_t kLine = 5;

// A showing of the dialog on a control store: the user's actions, then OK pressed once.
struct SDigitalPlay {
    std::function<void(GDigitalOutDlg&, SPlatformDialog*)> act;
    std::function<void(SPlatformDialog*)> look; // before OK
    std::vector<std::wstring> messages;
    bool accepted = false;
};

DialogResponder PlayDigital(SDigitalPlay& play) {
    return [&play](const std::string& name, std::any record) {
        if (name != "OSDigitalOutDialog")
            return false;
        std::unique_ptr<SPlatformDialog, void (*)(SPlatformDialog*)> store(OSNewDialogStore(),
                                                                           OSDeleteDialogStore);
        for (int32_t id : {T::kEnable, T::kConstantRadio, T::kGreaterThan, T::kLessThan, T::kManualRadio})
            OSAddControl(store.get(), id, EControlKind::kButton);
        for (int32_t id : {T::kConstantPopup, T::kLinePopup, T::kColumnPopup})
            OSAddControl(store.get(), id, EControlKind::kPopup);
        for (int32_t id : {T::kLinesCaption, T::kColumnCaption, T::kThreshold, T::kUnits})
            OSAddControl(store.get(), id, EControlKind::kText);
        GDigitalOutDlg dlg;
        dlg.Initialize(store.get(), std::any_cast<SDigitalOutSettings*>(record));
        if (play.act)
            play.act(dlg, store.get());
        if (play.look)
            play.look(store.get());
        StScriptMessageBoxes boxes;
        play.accepted = dlg.OnOK();
        for (const SMessageBoxRequest& request : boxes.Requests())
            play.messages.push_back(request.message);
        return play.accepted;
    };
}

class DigitalOutDialog : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        if (GetCurrentDocument() == nullptr)
            fDocument = std::make_unique<GDocument>(true);
        ASSERT_NE(GetCurrentDocument(), nullptr);
        fConstantsBefore = GetCurrentDocument()->GetMathConstants();
        GetCurrentDocument()->SetMathConstants({});
        GetCurrentDocument()->AddMathConstant(L"Limit", 25.0, 1.0, L"lx");
        GetCurrentDocument()->AddMathConstant(L"Floor", 3.0, 1.0, L"");
        fSource = AddRecordingSource();
        fLight = Latest()->AddNewColumn(L"Light", L"L", L"lx", false, true);
        fSound = Latest()->AddNewColumn(L"Sound", L"S", L"dB", false, true);
    }
    void TearDown() override {
        GetCurrentDocument()->SetMathConstants(fConstantsBefore);
        OutputTest::TearDown();
    }
    static SControlState& C(SPlatformDialog* store, int32_t id) { return *OSControlState(store, id); }
    GKDXPyloxSource* Line() {
        for (GStdObject* child : GetSourceServer()->GetChildVectorOfType(kTypeSourceKDXPylox))
            return dynamic_cast<GKDXPyloxSource*>(child);
        return nullptr;
    }

    std::unique_ptr<GDocument> fDocument;
    SMathConstantList fConstantsBefore;
    RecordingSource* fSource = nullptr;
    GColumn* fLight = nullptr;
    GColumn* fSound = nullptr;
};

} // namespace

TEST_F(DigitalOutDialog, EnablingOffersTheThresholdEditOrTheConstantsNeverBoth) {
    SDigitalPlay play;
    std::vector<std::pair<bool, bool>> seen; // threshold, constants popup enabled
    play.act = [&seen](GDigitalOutDlg& dlg, SPlatformDialog* store) {
        EXPECT_FALSE(C(store, T::kColumnPopup).enabled);
        EXPECT_FALSE(C(store, T::kThreshold).enabled);
        EXPECT_FALSE(C(store, T::kConstantPopup).enabled);
        C(store, T::kEnable).checked = true;
        dlg.OnEnable();
        seen.emplace_back(C(store, T::kThreshold).enabled, C(store, T::kConstantPopup).enabled);
        C(store, T::kConstantRadio).checked = true; // the click turns the radio on, the handler the group
        dlg.OnConstantRadio();
        seen.emplace_back(C(store, T::kThreshold).enabled, C(store, T::kConstantPopup).enabled);
        EXPECT_EQ(C(store, T::kThreshold).text, L"25") << "the chosen constant's value shows at once";
        EXPECT_FALSE(C(store, T::kManualRadio).checked);
    };
    StScriptDialogs dialogs(PlayDigital(play));
    fBrain.UserDigitalOut(fSource->GetID(), kLine);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
    ASSERT_TRUE(play.accepted);
    ASSERT_NE(Line(), nullptr);
    EXPECT_TRUE(Line()->GetUseConstant());
    EXPECT_EQ(Line()->GetConstantName(), L"Limit");
    EXPECT_EQ(Line()->GetValue(), 25.0);
    // A new line's record names no column: the second column of the run is proposed.
    EXPECT_EQ(Line()->GetWatchedColumnID(), Latest()->GetColumnIDs(true)[1]);
}

TEST_F(DigitalOutDialog, LinePatternsShowOnlyTheirNames) {
    SDigitalPlay play;
    play.look = [](SPlatformDialog* store) {
        const std::vector<std::wstring>& items = C(store, T::kLinePopup).items;
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front(), L"Line 1");
        EXPECT_EQ(items.back(), L"All lines");
        EXPECT_EQ(C(store, T::kLinePopup).popupIndex, 0);
    };
    StScriptDialogs dialogs(PlayDigital(play));
    fBrain.UserDigitalOut(fSource->GetID(), kLine);
    EXPECT_TRUE(play.accepted);
}

TEST_F(DigitalOutDialog, TheColumnListShowsTheLatestRunsColumnsByTheirNames) {
    SDigitalPlay play;
    std::vector<std::wstring> expected;
    for (uint32_t id : Latest()->GetColumnIDs(true))
        expected.push_back(Latest()->GetColumn(id)->m_name);
    play.look = [&expected](SPlatformDialog* store) {
        const std::vector<std::wstring>& items = C(store, T::kColumnPopup).items;
        EXPECT_EQ(items, expected);
        EXPECT_NE(std::find(items.begin(), items.end(), L"Light"), items.end()) << "no run name before it";
        C(store, T::kEnable).checked = true;
        C(store, T::kColumnPopup).popupIndex = static_cast<int32_t>(items.size()) - 1;
    };
    StScriptDialogs dialogs(PlayDigital(play));
    fBrain.UserDigitalOut(fSource->GetID(), kLine);
    ASSERT_TRUE(play.accepted);
    ASSERT_NE(Line(), nullptr);
    EXPECT_EQ(Line()->GetWatchedColumnID(), fSound->GetID()) << "the entry chosen is still its column";
}

TEST_F(DigitalOutDialog, OKRefusesWhatCannotDriveTheLine) {
    struct Case {
        const char* what;
        std::function<void(GDigitalOutDlg&, SPlatformDialog*)> act;
        const wchar_t* messageKey; // null: accepted
    } cases[] = {
        {"an unreadable threshold",
         [](GDigitalOutDlg&, SPlatformDialog* store) { C(store, T::kThreshold).text = L"12abc"; },
         L"IDSX_WARNING_INVALID_NUMBER"},
        {"the constant radio on the edit entry",
         [](GDigitalOutDlg& dlg, SPlatformDialog* store) {
             SetRadioGroup(store, {T::kManualRadio, T::kConstantRadio}, T::kConstantRadio);
             C(store, T::kConstantPopup).popupIndex = 2; // the edit entry, after the two constants
             dlg.OnEnable();
         },
         L"IDSX_DIGITAL_OUT_NO_CONSTANT"},
        {"a typed threshold",
         [](GDigitalOutDlg&, SPlatformDialog* store) { C(store, T::kThreshold).text = L"7.5"; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDigitalPlay play;
        play.act = [&c](GDigitalOutDlg& dlg, SPlatformDialog* store) {
            C(store, T::kEnable).checked = true;
            dlg.OnEnable();
            c.act(dlg, store);
        };
        StScriptDialogs dialogs(PlayDigital(play));
        fBrain.UserDigitalOut(fSource->GetID(), kLine);
        EXPECT_EQ(play.accepted, c.messageKey == nullptr);
        if (c.messageKey != nullptr) {
            ASSERT_EQ(play.messages.size(), 1u);
            EXPECT_EQ(play.messages[0], GetStringByKey(c.messageKey));
        } else {
            ASSERT_NE(Line(), nullptr);
            EXPECT_EQ(Line()->GetValue(), 7.5);
        }
    }
}
