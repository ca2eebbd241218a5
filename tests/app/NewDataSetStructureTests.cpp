// Data > New Data Set copies the first data set's structure without its rows: the new set's columns,
// their settings and the equations of its calculated columns are those of the first set.
#include "DocumentOpenSaveTests.h"

#include "app/GMenuDispatcher.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "data/GDataWorld.h"

#include <map>
#include <regex>

namespace {

constexpr const char* kFixture = "documents/new_data_set_structure.txt";

// The markup with the copying document's identity left out, and the IDs given since firstID (the
// counter runs on from test to test) written as their order of appearance: #1, #2...
std::string Normalized(std::string text, uint32_t firstID) {
    const std::string open = "<FileIDString>", close = "</FileIDString>";
    const size_t from = text.find(open), to = text.find(close);
    if (from != std::string::npos && to != std::string::npos && to > from)
        text.erase(from, to + close.size() - from);
    std::map<uint32_t, int> order;
    const std::regex element("<([A-Za-z]+)>([^<]*)</\\1>"), number("[0-9]+");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), element), end; it != end; ++it) {
        const std::smatch& match = *it;
        out.append(last, match[2].first);
        std::string content = match[2].str();
        if (match[1].str().find("Color") == std::string::npos) {
            std::string renamed;
            auto at = content.cbegin();
            for (std::sregex_iterator n(content.begin(), content.end(), number); n != end; ++n) {
                renamed.append(at, (*n)[0].first);
                const unsigned long value = std::stoul((*n)[0].str());
                if (value >= firstID && value < GetIDCounter()) {
                    const auto id = static_cast<uint32_t>(value);
                    order.emplace(id, static_cast<int>(order.size()) + 1);
                    renamed += "#" + std::to_string(order[id]);
                } else {
                    renamed += (*n)[0].str();
                }
                at = (*n)[0].second;
            }
            renamed.append(at, content.cend());
            content = renamed;
        }
        out += content;
        last = match[2].second;
    }
    out.append(last, text.cend());
    return out;
}

class NewDataSetStructureTest : public DocumentFilesTest {
protected:
    // Run 1 with typed columns in their own formats, a column of texts, a column whose errors come
    // from another, and a calculated column, each with rows.
    GDataSet* BuildRun(uint32_t rows) {
        GDataSet* set = app.world->CreateDataSet(L"Run 1");
        auto add = [&](const wchar_t* name, const wchar_t* units) {
            auto* column = new GColumn(set);
            column->SetName(name, false);
            column->SetUnits(units);
            set->AddColumn(column, false);
            return column;
        };
        GColumn* time = add(L"Time", L"s");
        GColumn* gate = add(L"Gate", L"m");
        GColumn* spread = add(L"Spread", L"m");
        GColumn* label = add(L"Label", L"");
        label->SetDataType(kColumnText);
        for (uint32_t i = 0; i < rows; ++i) {
            time->AppendValue(0.5 * i);
            gate->AppendValue(0.25 * i * i);
            spread->AppendValue(0.01 * (i % 7));
            label->AppendText(L"trial " + std::to_wstring(i));
        }
        time->SetPrecision(3);
        gate->m_bPrecisionDecimal = false;
        gate->SetPrecision(4);
        gate->m_bForceScientific = true;
        gate->m_bUseErrorCalculations = true;
        gate->m_bErrorFixed = false;
        gate->SetErrorColumnID(spread->GetID());
        spread->m_pointSize = 3;
        set->NewColumnFromNames(L"Speed", L"v", L"m/s", L"derivative(\"Gate\")");
        DeliverAllPendingMessages();
        return set;
    }
};

// The new set's markup is the one the program gave when it copied the whole set with its rows and
// deleted them after: the same columns, settings and equations, none of the rows.
TEST_F(NewDataSetStructureTest, TheNewSetTakesTheFirstSetsStructureWithoutItsRows) {
    const uint32_t firstID = GetIDCounter();
    GDataSet* run = BuildRun(400);
    const size_t runColumns = run->GetChildCount();
    {
        StScriptMessageBoxes boxes;
        ASSERT_TRUE(GMenuDispatcher().Dispatch(L"DSet"));
        DeliverAllPendingMessages();
    }
    ASSERT_EQ(app.world->GetChildCount(), 2u);
    auto* made = dynamic_cast<GDataSet*>(app.world->GetChildAtIndex(1));
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetChildCount(), runColumns);
    for (uint32_t id : made->GetColumnIDs(true))
        EXPECT_EQ(made->GetColumn(id)->GetNumRows(), 0u) << WideToUTF8String(made->GetColumn(id)->m_name);
    EXPECT_EQ(run->GetColumnByName(L"Label")->GetNumRows(), 400u);

    const std::string markup =
        Normalized(WideToUTF8String(app.world->DataObjectsToTextMarkup({made->GetID()})), firstID);
    EXPECT_EQ(markup, ReadTestFile(FixturePath(kFixture)));
}

} // namespace
