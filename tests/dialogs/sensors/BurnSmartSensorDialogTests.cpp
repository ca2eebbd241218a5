// The smart-sensor write dialog logic over the in-memory control store.

#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "dialogs/sensors/GBurnSmartSensorDlg.h"

#include <gtest/gtest.h>

namespace {

using T = GBurnSmartSensorDlg;

// Open fills the record and initializes the logic, the tests then change controls by id and call
// the matching handler, and OnOK writes the outcome back into fRecord, where it is checked.
class BurnSmartSensorDialog : public ::testing::Test {
protected:
    BurnSmartSensorDialog() : fDialog(OSNewDialogStore()) {
        for (int32_t id : {T::kNewPage, T::kReplacePage})
            OSAddControl(fDialog, id, EControlKind::kButton);
        for (int32_t id : {T::kReplacePopup, T::kDefaultPopup})
            OSAddControl(fDialog, id, EControlKind::kPopup);
        for (int32_t id : {T::kWarning, T::kDefaultHeading, T::kPreviousDefault})
            OSAddControl(fDialog, id, EControlKind::kText);
    }
    ~BurnSmartSensorDialog() override { OSDeleteDialogStore(fDialog); }
    SControlState& C(int32_t id) { return *OSControlState(fDialog, id); }
    void Open(int32_t pages, int32_t toWrite, int32_t previousDefault = 0) {
        fRecord.m_pageName = L"kPa";
        fRecord.m_pageCount = pages;
        fRecord.m_pageToWrite = toWrite;
        fRecord.m_defaultPage = toWrite;
        fRecord.m_previousDefault = previousDefault;
        // A name's position in the list is its page number, and kPa is the name of the page about
        // to be written. The list is filled again on each call, so one test can open the dialog
        // several times.
        fRecord.m_pageNames = {L"(Factory)", L"(mmHg)", L"(atm)"};
        // At most three names are kept, so a page count of 7 gives a record that claims more pages
        // than it names.
        fRecord.m_pageNames.resize(static_cast<size_t>(std::clamp(pages, 0, 3)));
        fDlg.Initialize(fDialog, &fRecord);
    }
    void Click(int32_t radio) {
        // Sets both radios by hand, since the store does not clear one when the other is checked,
        // and only then runs the handler.
        C(T::kNewPage).checked = radio == T::kNewPage;
        C(T::kReplacePage).checked = radio == T::kReplacePage;
        if (radio == T::kNewPage)
            fDlg.OnNewPage();
        else
            fDlg.OnReplacePage();
    }

    SPlatformDialog* fDialog;
    SBurnSmartSensorRecord fRecord;
    GBurnSmartSensorDlg fDlg;
};

} // namespace

// Page 0 is never replaced, so a memory with that page alone can only grow: the new page becomes
// page 1 and the count goes from 1 to 2.
TEST_F(BurnSmartSensorDialog, OnePageOnlyAppends) {
    Open(1, 1);
    EXPECT_TRUE(C(T::kNewPage).enabled);
    EXPECT_FALSE(C(T::kReplacePage).enabled);
    EXPECT_TRUE(C(T::kNewPage).checked);
    EXPECT_EQ(C(T::kDefaultPopup).items, (std::vector<std::wstring>{L"Page 0 (Factory)", L"Page 1 (kPa)"}));
    EXPECT_EQ(C(T::kDefaultPopup).popupIndex, 1);
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_EQ(fRecord.m_pageToWrite, 1);
    EXPECT_EQ(fRecord.m_pageCount, 2);
    EXPECT_EQ(fRecord.m_defaultPage, 1);
}

TEST_F(BurnSmartSensorDialog, AFullMemoryOnlyReplacesAndNeverPageZero) {
    Open(3, 0); // a proposal of page 0 is kept to page 1
    EXPECT_FALSE(C(T::kNewPage).enabled);
    EXPECT_TRUE(C(T::kReplacePage).checked);
    EXPECT_NE(C(T::kNewPage).text.find(L"("), 0u) << "the layout's text stays";
    // This pop-up starts at page 1, so its index is the page number minus one; the default pop-up
    // starts at page 0 and its index is the page itself. Picking index 1 here therefore moves the
    // default to index 2.
    EXPECT_EQ(C(T::kReplacePopup).items, (std::vector<std::wstring>{L"Page 1 (mmHg)", L"Page 2 (atm)"}));
    EXPECT_EQ(C(T::kReplacePopup).popupIndex, 0);
    C(T::kReplacePopup).popupIndex = 1;
    fDlg.OnChangeReplacedPage();
    EXPECT_EQ(C(T::kDefaultPopup).popupIndex, 2);
    EXPECT_EQ(C(T::kDefaultPopup).items[2], L"Page 2 (kPa)") << "the page written shows the new name";
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_EQ(fRecord.m_pageToWrite, 2);
    // Replacing leaves the count at 3.
    EXPECT_EQ(fRecord.m_pageCount, 3);
}

TEST_F(BurnSmartSensorDialog, SwitchingFromAddingToReplacingChoosesPageOneInBoth) {
    // A page to write equal to the page count means a new page, so the dialog opens on adding.
    Open(2, 2);
    EXPECT_TRUE(C(T::kNewPage).checked);
    EXPECT_FALSE(C(T::kReplacePopup).enabled);
    Click(T::kReplacePage);
    EXPECT_TRUE(C(T::kReplacePopup).enabled);
    EXPECT_EQ(C(T::kReplacePopup).popupIndex, 0);
    // Index 1 here and index 0 in the other pop-up both stand for page 1.
    EXPECT_EQ(C(T::kDefaultPopup).popupIndex, 1);
    EXPECT_EQ(C(T::kDefaultPopup).items.size(), 2u) << "no page 2 when replacing";
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_EQ(fRecord.m_pageToWrite, 1);
    EXPECT_EQ(fRecord.m_pageCount, 2);
}

TEST_F(BurnSmartSensorDialog, ThePreviousDefaultIsNamedOnlyWhenItIsAValidPage) {
    const std::wstring heading = GetStringByKey(L"IDSX_PREVIOUS_DEFAULT");
    // With two pages a previous default of 5 names nothing, so only the heading is left. In the
    // last case the count of 7 is too high, yet page 1 exists and is named.
    struct Case {
        int32_t pages;
        int32_t previous;
        std::wstring shown;
    } cases[] = {{2, 1, heading + L" Page 1 (mmHg)"}, {2, 5, heading}, {7, 1, heading + L" Page 1 (mmHg)"}};
    for (const Case& c : cases) {
        Open(c.pages, c.pages, c.previous);
        EXPECT_EQ(C(T::kPreviousDefault).text, c.shown);
        EXPECT_LE(C(T::kDefaultPopup).items.size(), 3u) << "a memory holds three pages at most";
    }
}
