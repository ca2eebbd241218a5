// What a typed cell holds under the desktop's locale: a text kept among numbers is told, and every
// kind of cell holds what was typed under "C", de_DE.UTF-8 and ar_EG.UTF-8.
#include "table/TableTestSupport.h"

#include "TestSupport.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A value typed with its unit into a number column is kept as text and told with the text the cell
// kept, as the edit ends (a click elsewhere or a command ends it): before anything else goes on, and
// nothing later; a number then tells nothing, and a text column tells nothing of its texts.
TEST(TableEditTest, ATextTypedAmongNumbersIsToldAsKeptAsTextWhenTheEditEnds) {
    const struct {
        std::vector<const wchar_t*> edits; // texts typed into the same cell, each edit ended
        bool textColumn;
        std::vector<const wchar_t*> told; // after each edit, in order
    } cases[] = {
        {{L"3.191 m"}, false, {L"3.191 m"}},
        {{L"3.191 s", L"3.191 m"}, false, {L"3.191 s", L"3.191 m"}},
        {{L"3.191 m", L"3.191"}, false, {L"3.191 m"}},
        {{L"abc"}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.edits.back()));
        STypedTable t;
        if (c.textColumn)
            t.a->SetDataType(kColumnText);
        StScriptMessageBoxes boxes;
        for (const wchar_t* text : c.edits) {
            t.Type(t.a, 2, text);
            EXPECT_NE(t.table->GetKeptValuesTimer().GetState(), GKRXTimer::kRunning);
        }
        t.PauseTyping();
        ASSERT_EQ(boxes.Requests().size(), c.told.size());
        for (size_t i = 0; i < c.told.size(); ++i)
            EXPECT_EQ(boxes.Requests()[i].message,
                      ReplaceAllInString(GetStringByKey(L"IDSX_TYPED_VALUE_KEPT_AS_TEXT"), L"{VALUE}",
                                         QuotedInMessage(c.told[i])));
    }
}

// The law of typed cells under the desktop's locale: every kind of cell (a number, a time of day, a
// text) typed a number with either decimal separator, a leading minus, letters, nothing and 1e400
// under "C", de_DE.UTF-8 and ar_EG.UTF-8 holds what was typed, every character of it, as the number it reads
// as or as a text that is told; a number is never another number without a word.
TEST(TableEditTest, TypedCellsUnderEveryLocaleHoldWhatWasTyped) {
    enum EKind { kNumber, kTimeOfDay, kText };
    // Digits of another script (Arabic-Indic, with the Arabic decimal separator) read as no number
    // in any of them: kept as typed, and told.
    const wchar_t* const typed[] = {L"2,5",   L"2.5", L"-5", L"abc", L"", L"1e400", L"\u0663\u066B\u0665",
                                    L"\u0663"};
    for (const char* locale : {"C", "de_DE.UTF-8", "ar_EG.UTF-8"}) {
        const StDesktopLocale desktop(locale);
        if (!desktop.Present())
            return;
        const bool comma = std::string(locale) == "de_DE.UTF-8";
        for (EKind kind : {kNumber, kTimeOfDay, kText}) {
            for (const wchar_t* text : typed) {
                SCOPED_TRACE(testing::Message()
                             << locale << " kind " << kind << " \"" << WideToUTF8String(text) << "\"");
                STypedTable t;
                if (kind == kText)
                    t.a->SetDataType(kColumnText);
                else if (kind == kTimeOfDay)
                    t.a->SetDataType(kColumnTimeOfDay1);
                StScriptMessageBoxes boxes;
                t.Type(t.a, 3, text);
                t.PauseTyping();
                const std::wstring typedText = text;
                double value = 0.0;
                const bool number = !t.a->IsTextCell(3) && t.a->GetValue(3, value, true);
                if (kind == kText || typedText.empty()) {
                    EXPECT_FALSE(number);
                    EXPECT_EQ(t.a->GetCellTextAt(3), typedText);
                    EXPECT_TRUE(boxes.Requests().empty());
                    continue;
                }
                if (!number) {
                    // Kept as text, as typed, and told.
                    EXPECT_EQ(t.a->GetCellTextAt(3), typedText);
                    EXPECT_EQ(boxes.Requests().size(), 1u);
                    continue;
                }
                // A number: the one typed, with the desktop's separator or the point; 1e400 is kept
                // as the largest magnitude and told.
                std::wstring point = typedText;
                if (comma)
                    std::replace(point.begin(), point.end(), L',', L'.');
                EXPECT_EQ(point.find(L','), std::wstring::npos) << "a comma read under C";
                if (typedText == L"1e400") {
                    EXPECT_EQ(value, 1e99);
                    EXPECT_EQ(boxes.Requests().size(), 1u);
                } else if (kind == kNumber) {
                    EXPECT_EQ(value, ClassicStrtod(WideToUTF8String(point)));
                    EXPECT_TRUE(boxes.Requests().empty());
                }
            }
        }
    }
}

// The text a number cell's editor opens with, typed as it stands into another cell, is the same number
// under every desktop locale, also where the table shows digit groups.
TEST(TableEditTest, ANumberCellsEditorTextTypedBackIsTheSameNumberUnderEveryLocale) {
    const double values[] = {1234.5678, -0.5, 12345678.9, 1e-07, 12345679.0};
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8", "ar_EG.UTF-8"}) {
        const StDesktopLocale desktop(locale);
        if (!desktop.Present())
            continue;
        for (double v : values) {
            STypedTable t;
            t.a->SetValue(3, v);
            t.table->SelectCell(t.a->GetID(), 3);
            t.table->BeginLocalEdit(std::wstring());
            ASSERT_TRUE(t.table->IsLocalEditActive());
            const std::wstring opened = t.table->GetEditor().OSGetText();
            t.table->EndLocalEdit(false);
            SCOPED_TRACE(testing::Message() << locale << " \"" << WideToUTF8String(opened) << "\"");
            StScriptMessageBoxes boxes;
            t.Type(t.a, 4, opened);
            double value = 0.0;
            EXPECT_FALSE(t.a->IsTextCell(4));
            EXPECT_TRUE(t.a->GetValue(4, value, true));
            EXPECT_EQ(value, v);
        }
    }
}

} // namespace
