// The add-page dialog logic, played through the document's add-page command.
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/SAddPageRequest.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"
#include "dialogs/pages/GAddNewPageDlg.h"
#include "page/GPage.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>

namespace {

using A = GAddNewPageDlg;
using StoreDeleter = void (*)(SPlatformDialog*);

// Builds the control set the dialog logic works on. The deleter is a plain function pointer, so it
// has to be handed over together with the store; the caller owns the result.
std::unique_ptr<SPlatformDialog, StoreDeleter> NewAddPageStore() {
    std::unique_ptr<SPlatformDialog, StoreDeleter> store(OSNewDialogStore(), OSDeleteDialogStore);
    SPlatformDialog* dialog = store.get();
    for (int32_t id : {A::kAfterRadio, A::kBeforeRadio, A::kBlankRadio, A::kCopyCurrentRadio,
                       A::kStandardDefaultRadio, A::kDisplayPageInfoBox, A::kGraphPaperBox})
        OSAddControl(dialog, id, EControlKind::kTriState);
    for (int32_t id : {A::kBackColorPopup, A::kLineColorPopup, A::kSpacingPopup})
        OSAddControl(dialog, id, EControlKind::kPopup);
    for (int32_t id : {A::kBackColorPicker, A::kLineColorPicker})
        OSAddControl(dialog, id, EControlKind::kColorButton);
    for (int32_t id :
         {A::kTitleText, A::kPageInfoText, A::kPageNumberLabel, A::kLineColorLabel, A::kSpacingLabel})
        OSAddControl(dialog, id, EControlKind::kText);
    OSAddControl(dialog, A::kInsertSymbolButton, EControlKind::kButton);
    return store;
}

// The settings controls (everything but the kind and position radios).
const int32_t kSettingsControls[] = {A::kBackColorPopup,     A::kBackColorPicker, A::kTitleText,
                                     A::kGraphPaperBox,      A::kLineColorPopup,  A::kLineColorPicker,
                                     A::kSpacingPopup,       A::kLineColorLabel,  A::kSpacingLabel,
                                     A::kDisplayPageInfoBox, A::kPageInfoText};

// Lists the enabled controls in the order of kSettingsControls, so the tests can compare whole
// vectors. The state is dereferenced unchecked, so each id in that array must also be added in
// NewAddPageStore.
std::vector<int32_t> EnabledSettings(SPlatformDialog* dialog) {
    std::vector<int32_t> enabled;
    for (int32_t id : kSettingsControls)
        if (OSControlState(dialog, id)->enabled)
            enabled.push_back(id);
    return enabled;
}

// One showing: the user's part, then OK pressed once; Cancel after a refusal.
struct SAddPagePlay {
    // May be left empty; OK is then pressed on the dialog as it opened. The other fields are
    // filled in by PlayAddPage.
    std::function<void(A&, SPlatformDialog*)> user;
    std::vector<std::wstring> messages;
    int32_t focus = 0;
    bool accepted = false;
};

// The responder keeps a reference to play, so play must outlive the StScriptDialogs that holds it;
// the tests declare it first for that reason.
DialogResponder PlayAddPage(SAddPagePlay& play) {
    return [&play](const std::string& name, std::any record) {
        // A dialog of any other name is answered with false and leaves play untouched.
        if (name != "OSAddNewPageDialog")
            return false;
        auto store = NewAddPageStore();
        A dlg;
        // The dialog works on the request the command passed in, so what OnOK accepts goes back to
        // the command.
        dlg.Initialize(store.get(), std::any_cast<SAddPageRequest*>(record));
        // Created after Initialize, so the messages gathered are those of the user's part and of
        // OK.
        StScriptMessageBoxes boxes;
        if (play.user)
            play.user(dlg, store.get());
        play.accepted = dlg.OnOK();
        // Collected after OnOK, which can add a message of its own to those raised while the user
        // was typing.
        for (const auto& request : boxes.Requests())
            play.messages.push_back(request.message);
        // Has to be read here, because the store is destroyed when the responder returns.
        play.focus = OSFocusedControl(store.get());
        return play.accepted;
    };
}

// Provides an application, a data world and a document whose first page has known settings for the
// copy tests to look for.
class AddNewPageDialog : public ::testing::Test {
protected:
    AddNewPageDialog() {
        // World and document are created only if none exists yet, so the fixture also works beside
        // ones that are already there.
        if (GetObjectByID(kTypeDataWorld) == nullptr)
            fOwnWorld = std::make_unique<GDataWorld>(&fApplication);
        if (GetCurrentDocument() == nullptr)
            fOwnDocument = std::make_unique<GDocument>(true);
        // Looked up instead of taken from fOwnDocument, which is null when a document already
        // existed.
        fDocument = GetCurrentDocument();
        SGPageDlgOptions first;
        first.m_title = L"Motion";
        first.m_pageColor = GetStandardColor(7);
        first.m_bGraphPaper = true;
        first.m_graphPaperSpacing = 0.5;
        fDocument->GetPage(0)->SetPageOptions(first);
    }
    std::vector<std::wstring> Titles() const {
        std::vector<std::wstring> titles;
        for (uint32_t i = 0; i < fDocument->GetPageCount(); ++i)
            titles.push_back(fDocument->GetPage(i)->GetTitle());
        return titles;
    }

    // Declaration order matters: the world is given the application's address, and members are
    // destroyed in reverse, so the document goes first, then the world, and the application last.
    GApplicationBrain fApplication;
    std::unique_ptr<GDataWorld> fOwnWorld;
    std::unique_ptr<GDocument> fOwnDocument;
    // Not owned; a test that may have changed the current document has to fetch it again.
    GDocument* fDocument = nullptr;
};

} // namespace

TEST_F(AddNewPageDialog, ATitleOf129CharactersIsRefusedAtEveryChangeAndAtOK) {
    const std::wstring tooLong = GetStringByKey(L"IDSX_WARNING_PAGETITLE_TOO_LONG");
    // The two rows sit on either side of the limit: 128 characters is the longest title accepted.
    const struct {
        size_t length;
        bool accepted;
    } cases[] = {{128, true}, {129, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::wstring title(c.length, L'T');
        // Counted anew for each row, because both use the same document and the accepted title has
        // already added a page when the second row starts.
        const size_t pages = fDocument->GetPageCount();
        SAddPagePlay play;
        play.user = [&title](A& dlg, SPlatformDialog* dialog) {
            OSSetControlText(dialog, A::kTitleText, title);
            // Setting the text does not stand for the change event, so the handler is called as
            // well; it raises the first of the two messages expected for 129 characters.
            dlg.OnTitleChanged();
        };
        StScriptDialogs dialogs(PlayAddPage(play));
        fDocument->AddNewPage();
        EXPECT_EQ(play.accepted, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(play.messages.empty());
            ASSERT_EQ(fDocument->GetPageCount(), pages + 1);
            EXPECT_EQ(Titles().back(), title) << "the new page goes after the current one";
        } else {
            EXPECT_EQ(play.messages, (std::vector<std::wstring>{tooLong, tooLong}))
                << "at the change and at OK";
            // The refusal also puts the focus on the title, where the user has to correct it.
            EXPECT_EQ(play.focus, A::kTitleText);
            EXPECT_EQ(fDocument->GetPageCount(), pages);
        }
    }
}

// Goes from copying to blank and back to copying, so the page that OK adds is a copy.
TEST_F(AddNewPageDialog, CopyCurrentShowsTheCurrentPageAndLocksTheSettings) {
    SAddPagePlay play;
    std::vector<int32_t> whileCopying, afterBlank;
    std::wstring titleShown;
    play.user = [&](A& dlg, SPlatformDialog* dialog) {
        // Page information off: its text stays locked after Blank too.
        dlg.OnCopyCurrent();
        // Text and enabled states are saved during the showing, since the store is gone once
        // AddNewPage returns.
        titleShown = OSControlState(dialog, A::kTitleText)->text;
        whileCopying = EnabledSettings(dialog);
        OSSetCheckState(dialog, A::kBlankRadio, true);
        // The radio is set first and its handler called after it, in the order of a real click.
        dlg.OnBlank();
        afterBlank = EnabledSettings(dialog);
        OSSetCheckState(dialog, A::kCopyCurrentRadio, true);
        dlg.OnCopyCurrent();
    };
    StScriptDialogs dialogs(PlayAddPage(play));
    fDocument->AddNewPage();
    EXPECT_EQ(titleShown, L"Motion-" + GetStringByKey(L"IDSX_COPY"));
    EXPECT_TRUE(whileCopying.empty()) << whileCopying.size();
    // Ten of the eleven settings are back; only kPageInfoText is absent.
    EXPECT_EQ(afterBlank,
              (std::vector<int32_t>{A::kBackColorPopup, A::kBackColorPicker, A::kTitleText, A::kGraphPaperBox,
                                    A::kLineColorPopup, A::kLineColorPicker, A::kSpacingPopup,
                                    A::kLineColorLabel, A::kSpacingLabel, A::kDisplayPageInfoBox}));
    ASSERT_TRUE(play.accepted);
    ASSERT_EQ(Titles(), (std::vector<std::wstring>{L"Motion", L"Motion-" + GetStringByKey(L"IDSX_COPY")}));
    // Color 7, graph paper and the spacing 0.5 are the values the fixture gave page 0, so they
    // show that the settings were copied along with the title.
    const SGPageDlgOptions copied = fDocument->GetPage(1)->GetPageOptions();
    EXPECT_TRUE(AreColorsEqual(copied.m_pageColor, GetStandardColor(7)));
    EXPECT_TRUE(copied.m_bGraphPaper);
    EXPECT_EQ(copied.m_graphPaperSpacing, 0.5);
    // The added page becomes the current one.
    EXPECT_EQ(fDocument->GetCurrentPageIndex(), 1u);

    // One undo step takes the new page away again.
    EXPECT_EQ(fApplication.GetUndoMenuText(), L"Undo " + GetStringByKey(L"IDSX_NEWPAGE"));
    SendAppMessage(GApplicationBrain::kMsgAppUndo, nullptr);
    // Fetched again because the pointer taken before the undo is not relied on afterwards.
    fDocument = GetCurrentDocument();
    ASSERT_TRUE(fDocument != nullptr);
    EXPECT_EQ(Titles(), std::vector<std::wstring>{L"Motion"});
}

TEST_F(AddNewPageDialog, AnUntitledPageCopiesToAnUntitledPage) {
    // Only the title is cleared; the other settings of the page stay as the fixture set them.
    SGPageDlgOptions untitled = fDocument->GetPage(0)->GetPageOptions();
    untitled.m_title.clear();
    fDocument->GetPage(0)->SetPageOptions(untitled);
    SAddPagePlay play;
    play.user = [](A& dlg, SPlatformDialog*) { dlg.OnCopyCurrent(); };
    StScriptDialogs dialogs(PlayAddPage(play));
    fDocument->AddNewPage();
    // An empty title is copied as it is, without the hyphen and copy suffix that "Motion"
    // receives.
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"", L""}));
}

TEST_F(AddNewPageDialog, ThePositionRadiosNumberTheNewPage) {
    SAddPagePlay play;
    std::vector<std::wstring> labels;
    play.user = [&labels](A& dlg, SPlatformDialog* dialog) {
        // OnTitleChanged is not called here, so the title has to be picked up by OnOK.
        OSSetControlText(dialog, A::kTitleText, L"Before");
        // Read before any radio is touched: the dialog opens on "after", which makes the new page
        // number 2.
        labels.push_back(OSControlState(dialog, A::kPageNumberLabel)->text);
        OSSetCheckState(dialog, A::kBeforeRadio, true);
        dlg.OnBefore();
        labels.push_back(OSControlState(dialog, A::kPageNumberLabel)->text);
        OSSetCheckState(dialog, A::kAfterRadio, true);
        dlg.OnAfter();
        labels.push_back(OSControlState(dialog, A::kPageNumberLabel)->text);
        OSSetCheckState(dialog, A::kBeforeRadio, true);
        dlg.OnBefore();
        // kAfterRadio was switched on by hand just before, so it is off only if the change to
        // Before cleared it.
        EXPECT_FALSE(OSGetCheckState(dialog, A::kAfterRadio));
    };
    StScriptDialogs dialogs(PlayAddPage(play));
    fDocument->AddNewPage();
    // Builds the expected label by putting the number into the localized text in place of its
    // marker. Numbers count from 1, while page indexes count from 0.
    const auto page = [](uint32_t n) {
        return ReplaceAllInString(GetStringByKey(L"IDSX_PAGE_NUMBER"),
                                  GetStringByKey(L"IDSX_PAGE_NUMBER_SUB"), UnsignedLongToString(n));
    };
    EXPECT_EQ(labels, (std::vector<std::wstring>{page(2), page(1), page(2)}));
    // The last choice was Before, so the new page stands in front of "Motion".
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"Before", L"Motion"}));
}

// Runs the dialog directly on a request, with no document or command. The rows show the table as
// 0.125, 0.25 and 0.5 at entries 0 to 2; 0.3 matches none of them and opens with nothing selected.
TEST(AddNewPageSpacing, GraphPaperWithoutASpacingChosenKeepsATableSpacing) {
    const struct {
        double stored;
        int32_t shown;  // the entry selected at opening
        int32_t chosen; // the entry the user leaves selected
        double kept;
    } cases[] = {
        {0.5, 2, -1, 0.5},   // unselected: the page's spacing stays
        {0.3, -1, -1, 0.25}, // not a spacing of the table: the standard one
        {0.3, -1, 0, 0.125},
        {0.125, 0, 1, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SAddPageRequest request;
        request.m_newPageOptions.m_bGraphPaper = true;
        request.m_newPageOptions.m_graphPaperSpacing = c.stored;
        auto store = NewAddPageStore();
        A dlg;
        dlg.Initialize(store.get(), &request);
        EXPECT_EQ(OSGetPopupIndex(store.get(), A::kSpacingPopup), c.shown);
        EXPECT_EQ(OSControlState(store.get(), A::kSpacingPopup)->items.size(), 3u);
        // In the first row this clears the selected entry 2, so the 0.5 that remains comes from
        // the request and not from the popup.
        OSSetPopupIndex(store.get(), A::kSpacingPopup, c.chosen);
        EXPECT_TRUE(dlg.OnOK());
        // Compared exactly, which works because 0.125, 0.25 and 0.5 have exact binary values.
        EXPECT_EQ(request.m_newPageOptions.m_graphPaperSpacing, c.kept);
    }
}
