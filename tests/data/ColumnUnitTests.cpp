// Column units: a change reaches the calculated columns built on the column, and converting a column
// to other units changes its values, extremes and precision.

#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SUnitConversion.h"
#include "data/SUnitConversionRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records the ids it hears and, for range records, the range.
class Listener : public GStdObject {
public:
    explicit Listener(int32_t type) : GStdObject(type, nullptr) {}
    int32_t Message(int32_t id, void* data) override {
        // Message 560 is answered before it is recorded, so the exact comparisons of heard below
        // don't have to account for it.
        if (id == 560)
            return 0;
        heard.push_back(id);
        // The range is copied because the tests read it after the broadcast has returned; for this
        // id, data must point to an SColumnRange.
        if (id == kMsgColumnRangeChanged)
            range = *static_cast<SColumnRange*>(data);
        // The address alone is kept, to compare identity, so it is meaningful just as long as the
        // test's own request lives.
        if (id == kMsgAppUnitConversion)
            request = static_cast<SUnitConversionRequest*>(data);
        return 0;
    }
    std::vector<int32_t> heard;
    SColumnRange range;
    const SUnitConversionRequest* request = nullptr;
};

class ColumnUnitTest : public ::testing::Test {
protected:
    ColumnUnitTest()
        : fApp(kTypeAppBrain), fWorld(std::make_unique<GDataWorld>(&fApp)), fSet(new GDataSet(fWorld.get())) {
        fSet->SetName(L"Run 1");
        fWorld->InsertObject(fSet);
    }
    // Sources are destroyed while the set they were built on still exists, and the world while
    // fApp, whose address it was given, is still alive.
    ~ColumnUnitTest() override {
        fSources.clear();
        fWorld.reset();
    }

    // The units are set after the insertion, so SetUnits runs on a column that already belongs to
    // the set.
    GColumn* Add(const std::wstring& name, const std::wstring& units) {
        auto* column = new GColumn(fSet);
        column->SetName(name, false);
        fSet->InsertObject(column);
        column->SetUnits(units);
        return column;
    }

    // Ties column and source together by id in both directions: the source names its output
    // column, and the column names its source. The equation refers to its inputs by quoted column
    // name.
    GColumn* AddCalculated(const std::wstring& name, const std::wstring& units,
                           const std::wstring& equation) {
        GColumn* column = Add(name, units);
        fSources.push_back(std::make_unique<GCalcColumnSource>(fSet));
        fSources.back()->SetEquationString(equation);
        fSources.back()->m_outputColumnID = column->GetID();
        column->m_dataSourceID = fSources.back()->GetID();
        fSources.back()->PrepareFilter(); // parsed, as when it first computes
        return column;
    }

    // Members are built in declaration order: the world needs the address of fApp, and the set
    // needs the world. The fixture never deletes fSet itself, having handed it to the world.
    Listener fApp;
    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet;
    std::vector<std::unique_ptr<GCalcColumnSource>> fSources;
};

TEST_F(ColumnUnitTest, CalculatedColumnsFollowTheirInputs) {
    GColumn* distance = Add(L"Distance", L"m");
    GColumn* time = Add(L"Time", L"s");
    GColumn* millimetres = Add(L"Gap", L"mm");
    GColumn* speed = AddCalculated(L"Speed", L"m/s", L"\"Distance\"/\"Time\"");
    GColumn* strain = AddCalculated(L"Strain", L"mm/m", L"\"Gap\"/\"Distance\"");
    GColumn* other = AddCalculated(L"Other", L"kg", L"\"Distance\"*2");
    GColumn* faster = AddCalculated(L"Doubled", L"m/s", L"2*\"Speed\"");

    // Replacing m by cm turns m/s into cm/s. In mm/m the m inside mm must survive, giving mm/cm.
    distance->SetUnits(L"cm");
    EXPECT_EQ(speed->GetUnits(), L"cm/s");
    EXPECT_EQ(strain->GetUnits(), L"mm/cm");
    EXPECT_EQ(other->GetUnits(), L"kg") << "units without the old text stay";
    EXPECT_EQ(faster->GetUnits(), L"cm/s") << "the change goes on to columns computed from computed ones";
    time->SetUnits(L"min");
    EXPECT_EQ(speed->GetUnits(), L"cm/min");
    // Puts strain back to mm/m, so the next change starts from a text where the old units mm and
    // the other input's m overlap.
    distance->SetUnits(L"m");
    millimetres->SetUnits(L"um");
    EXPECT_EQ(strain->GetUnits(), L"um/m") << "the longer units text is replaced first";
}

TEST_F(ColumnUnitTest, SameUnitsChangeNothing) {
    GColumn* column = Add(L"Distance", L"m");
    // Clears whatever building the column left in the flag, so the check speaks for the repeated
    // SetUnits alone.
    column->m_bModified = false;
    column->SetUnits(L"m");
    EXPECT_FALSE(column->m_bModified);
    column->SetUnits(L"km");
    EXPECT_TRUE(column->m_bModified);
}

TEST_F(ColumnUnitTest, ConvertCelsiusToFahrenheit) {
    SUnitConversionRequest request;
    request.m_toPlaces = 1;
    SUnitConversion& conversion = request.m_conversion;
    // The tree is x*A+B, with A and B taken from the coefficients in order: 0 becomes 32, and 100
    // becomes 100*1.8+32 = 212.
    conversion.m_tree.reset(
        MakeAddNode(MakeMultiplyNode(MakeNameNode(kNodeVariable, "x"), MakeNameNode(kNodeCoefficient1, "A")),
                    MakeNameNode(kNodeCoefficient1 + 1, "B")),
        DeleteTree);
    conversion.m_coefficients = {1.8, 32};

    GColumn* column = Add(L"Temperature", L"°C");
    request.m_columnID = column->GetID();
    column->AppendValue(0);
    column->AppendValue(100);
    column->AppendText(L"probe off");
    double v = 0;
    // Asks for the maximum while it is still 100, so a value remembered from before the conversion
    // would show up in the checks below.
    column->GetMaxValue(v, nullptr, false);
    Listener listener(kTypeTimerMessageObj);
    column->AddListener(listener.GetID());

    column->ConvertUnits(request);
    EXPECT_EQ(column->GetValidValues(), (std::vector<double>{32, 212}));
    EXPECT_TRUE(column->IsTextCell(2));
    uint32_t row = 0;
    column->GetMinValue(v, &row, false);
    EXPECT_EQ(v, 32);
    column->GetMaxValue(v, &row, false);
    EXPECT_EQ(v, 212);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(column->m_precision, 1);
    EXPECT_FALSE(column->m_bAutomaticDecimal);
    // fApp.heard was not cleared after the setup, so this also requires that adding and filling
    // the column sent the application nothing but 560.
    EXPECT_EQ(fApp.heard, (std::vector<int32_t>{kMsgAppUnitConversion}));
    EXPECT_EQ(fApp.request, &request);
    ASSERT_EQ(listener.heard, (std::vector<int32_t>{kMsgColumnRangeChanged}));
    EXPECT_EQ(listener.range.m_columnID, column->GetID());
    EXPECT_EQ(listener.range.m_firstRow, 0);
    // The text in row 2 isn't converted, yet the reported range runs through it.
    EXPECT_EQ(listener.range.m_lastRow, 2);

    // A failed evaluation stores NaN; an empty column changes nothing and broadcasts nothing.
    conversion.m_coefficients.clear();
    request.m_toPlaces = -1;
    column->ConvertUnits(request);
    // Without coefficients A and B have no values, so both numbers become NaN. The cells keep
    // their valid status, which is why three are still counted, the text included.
    EXPECT_TRUE(column->GetValidValues().empty());
    EXPECT_EQ(column->GetNumValidCells(), 3u);

    GColumn* empty = Add(L"Empty", L"°C");
    Listener quiet(kTypeTimerMessageObj);
    empty->AddListener(quiet.GetID());
    fApp.heard.clear();
    empty->ConvertUnits(request);
    // The application is told of the request even when there are no rows; the column's own
    // listeners hear nothing.
    EXPECT_EQ(fApp.heard, (std::vector<int32_t>{kMsgAppUnitConversion}));
    EXPECT_TRUE(quiet.heard.empty());
    EXPECT_TRUE(empty->m_bAutomaticDecimal);
}

TEST(ColumnUnitNames, FormatNameWithUnits) {
    EXPECT_EQ(FormatNameWithUnits(L"Time", L"s"), L"Time (s)");
    EXPECT_EQ(FormatNameWithUnits(L"Time", L""), L"Time");
}

} // namespace
