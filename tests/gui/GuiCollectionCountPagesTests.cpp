// The data-collection set-up window's digital-events and full-spectrum pages under Xvfb: the end
// choice and its radio group, the number of events and the store maximum as OK reads them, and the
// refusals shown in the control that can fix them.
#include "GuiCollectionPagesSupport.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace collectionpages;

namespace {

// ---- Digital events.

TEST_F(CollectionPagesTest, TheEndChoiceEnablesTheNumberOfEvents) {
    GCollectionRecord record = RecordInMode(GCollectionRecord::kModeDigitalEvents);
    RunCollectionSetUp(record, [&](LXDialog& dialog) {
        auto* onStop = ControlAs<Gtk::RadioButton>(dialog, kDigitalPanelEndOnStop);
        auto* after = ControlAs<Gtk::RadioButton>(dialog, kDigitalPanelEndAfter);
        ASSERT_NE(onStop, nullptr);
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(onStop->get_active());
        EXPECT_EQ(TextOf(dialog, kDigitalPanelNumEvents), "10");
        EXPECT_FALSE(Sensitive(dialog, kDigitalPanelNumEvents));
        Click(dialog, kDigitalPanelEndAfter);
        EXPECT_TRUE(after->get_active());
        EXPECT_FALSE(onStop->get_active());
        EXPECT_TRUE(Sensitive(dialog, kDigitalPanelNumEvents));
        Shoot("collection-page-digital-events");
        Click(dialog, kDigitalPanelEndOnStop);
        EXPECT_TRUE(onStop->get_active());
        EXPECT_FALSE(Sensitive(dialog, kDigitalPanelNumEvents));
        dialog.response(Gtk::RESPONSE_CANCEL);
    });
}

TEST_F(CollectionPagesTest, ClearingTheActiveEndChoiceLeavesBothOffWithoutItsHandler) {
    GCollectionRecord record = RecordInMode(GCollectionRecord::kModeDigitalEvents);
    RunCollectionSetUp(record, [&](LXDialog& dialog) {
        OSSetCheckState(dialog.GetHandle(), kDigitalPanelEndOnStop, false);
        // Its handler would have turned it back on through the panel's radio table.
        EXPECT_FALSE(ControlAs<Gtk::RadioButton>(dialog, kDigitalPanelEndOnStop)->get_active());
        EXPECT_FALSE(ControlAs<Gtk::RadioButton>(dialog, kDigitalPanelEndAfter)->get_active());
        EXPECT_FALSE(Sensitive(dialog, kDigitalPanelNumEvents));
        dialog.response(Gtk::RESPONSE_CANCEL);
    });
}

TEST_F(CollectionPagesTest, TheNumberOfEventsIsCheckedOnlyWhenTheRunEndsAfterIt) {
    struct Case {
        const char* name;
        bool endAfter;
        uint32_t stored;
        const char* typed; // null: as the page shows it
        bool accepted;
        uint32_t count;
    };
    const Case cases[] = {
        {"end after 0", true, 10, "0", false, 0},
        {"end after nothing", true, 10, "", false, 0},
        {"end after letters", true, 10, "abc", false, 0},
        {"end after a negative count", true, 10, "-5", false, 0},
        {"end after a fraction of an event", true, 10, "2.5", false, 0},
        // A document's negative count reads into the unsigned field wrapped round; shown, it is no
        // whole number of 32 bits and is refused as 0 is.
        {"a document's negative count", true, static_cast<uint32_t>(-5), nullptr, false, 0},
        {"end after 25", true, 10, "25", true, 25},
        {"end on stop with letters", false, 10, "abc", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StScriptMessageBoxes boxes;
        GCollectionRecord record = RecordInMode(GCollectionRecord::kModeDigitalEvents);
        record.m_bEndDigitalAfterNum = c.endAfter;
        record.m_numDigitalEvents = c.stored;
        SRefusal refusal;
        const bool accepted = RunCollectionSetUp(record, [&](LXDialog& dialog) {
            EXPECT_EQ(Sensitive(dialog, kDigitalPanelNumEvents), c.endAfter);
            if (c.typed != nullptr)
                Type(dialog, kDigitalPanelNumEvents, c.typed);
            if (c.accepted)
                Click(dialog, LXDialog::kOKButtonID);
            else
                refusal = PressOKExpectingRefusal(dialog, kDigitalPanelNumEvents);
        });
        EXPECT_EQ(accepted, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(record.m_bEndDigitalAfterNum, c.endAfter);
            EXPECT_EQ(record.m_numDigitalEvents, c.count);
        } else {
            EXPECT_TRUE(refusal.stillOpen);
            EXPECT_EQ(refusal.page, 0);
            EXPECT_TRUE(refusal.focused);
            ASSERT_EQ(boxes.Requests().size(), 1u);
            // The field named with what it takes.
            const std::wstring& message = boxes.Requests()[0].message;
            EXPECT_EQ(message.find(GetStringByKey(L"IDSX_FIELD_NUMBER_OF_EVENTS") +
                                   L" takes a whole number from 1 to 1000000000"),
                      0u)
                << WideToUTF8String(message);
            EXPECT_EQ(record.m_numDigitalEvents, c.stored);
        }
    }
}

// ---- Full spectrum.

TEST_F(CollectionPagesTest, TheStoreMaximumIsAWholeCountOrRefusedNamingTheField) {
    struct Case {
        const char* typed;
        int32_t stored;
        bool refused;
    };
    const Case cases[] = {
        {"12", 12, false},
        {"0", 0, false},
        // No number, a fraction of a spectrum, a count below none, or one beyond the count's 32 bits:
        // refused, the old count kept, never a cut or wrapped one.
        {"12.9", 7, true},
        {"-3.7", 7, true},
        {"-1", 7, true},
        {"", 7, true},
        {"letters", 7, true},
        {"99999999999", 7, true},
        {"-99999999999", 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        StScriptMessageBoxes boxes;
        GCollectionRecord record = RecordInMode(GCollectionRecord::kModeFullSpectrum);
        record.m_storeLatestMax = 7;
        std::string shown;
        SRefusal refusal;
        const bool accepted = RunCollectionSetUp(record, [&](LXDialog& dialog) {
            shown = TextOf(dialog, kFullSpectrumPanelStoreMax);
            Type(dialog, kFullSpectrumPanelStoreMax, c.typed);
            if (c.refused) {
                refusal = PressOKExpectingRefusal(dialog, kFullSpectrumPanelStoreMax);
                return;
            }
            if (std::string(c.typed) != "12") {
                Click(dialog, LXDialog::kOKButtonID);
                return;
            }
            Shoot("collection-page-full-spectrum");
            // Enter in the entry presses OK.
            ControlAs<Gtk::Entry>(dialog, kFullSpectrumPanelStoreMax)->activate();
        });
        EXPECT_EQ(accepted, !c.refused);
        EXPECT_EQ(shown, "7");
        EXPECT_EQ(static_cast<int32_t>(record.m_storeLatestMax), c.stored);
        if (c.refused) {
            EXPECT_TRUE(refusal.stillOpen);
            EXPECT_TRUE(refusal.focused);
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(
                boxes.Requests()[0].message.find(L"Keep at most takes a whole number from 0 to 1000000000"),
                0u)
                << WideToUTF8String(boxes.Requests()[0].message);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
        }
    }
}

} // namespace
