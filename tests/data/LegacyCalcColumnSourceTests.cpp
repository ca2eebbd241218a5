// Older documents' calculated-column, spectrum and histogram elements rebuilt into current sources,
// and the repair of equations read from the handheld unit's files.
#include "ColumnCommandsTestWorld.h"
#include "DataTestWorldSupport.h"

#include "core/GFileIO.h"
#include "core/GMessenger.h"
#include "data/G3_0CalcColumnSource.h"
#include "data/GCalcColumnSource.h"
#include "data/GFFTSource.h"
#include "data/GHistogramSource.h"
#include "data/GSourceServer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using IDs = std::vector<uint32_t>;
using columns_test::CommandWorld;

// Builds one DataPipe element: the input list, then the output list, each written as a count
// followed by its IDs. Inputs {7} and outputs {8, 9} give the lines "1 7" and "2 8 9", and an
// empty list gives "0". The lineEnd argument ends the inner lines only; the closing tag ends with
// a plain LF whatever is passed.
std::wstring Pipe(const IDs& inputs, const IDs& outputs, const wchar_t* lineEnd = L"\n") {
    auto list = [](const IDs& ids) {
        std::wstring text = std::to_wstring(ids.size());
        for (uint32_t id : ids)
            text += L" " + std::to_wstring(id);
        return text;
    };
    return std::wstring(L"<DataPipe>") + lineEnd + list(inputs) + lineEnd + list(outputs) + lineEnd +
           L"</DataPipe>\n";
}

// Fixture with one data set whose Position is twice its Time. Tests feed text to the source server
// through ReadServerBlock, look up what was made with Sources, and deliver the pending messages
// when they need computed values.
class LegacySourceTest : public ::testing::Test {
protected:
    LegacySourceTest() {
        // The message queue is not part of the world object, so it is emptied before the world is
        // filled and again at the end. Otherwise a delivery could handle messages that another
        // test left behind.
        DeleteAllPendingMessages();
        set = w.NewSet(L"Run 1");
        time = w.AddColumn(set, L"Time", {0, 1, 2, 3});
        position = w.AddColumn(set, L"Position", {0, 2, 4, 6});
    }
    ~LegacySourceTest() override { DeleteAllPendingMessages(); }

    // Reads the source server's block holding the element.
    void ReadServerBlock(const std::wstring& element) {
        // The element is wrapped in the server's own tags. GetNextTag takes the opening tag first,
        // so ReadFromFile starts at the contents. A failed ASSERT_EQ leaves only this helper, and
        // the calling test runs on.
        std::wistringstream in(L"<DataSourceServer>\n" + element + L"</DataSourceServer>\n<Stop></Stop>\n");
        GFileIO reader(in);
        ASSERT_EQ(reader.GetNextTag(), kTagDataSourceServer);
        w.server->ReadFromFile(reader);
    }
    // The tests count on new sources standing at the end of this list, in the order in which they
    // were read.
    std::vector<GStdObject*> Sources(int32_t type) const { return w.server->GetChildVectorOfType(type); }

    CommandWorld w;
    GDataSet* set = nullptr;
    GColumn* time = nullptr;
    GColumn* position = nullptr;
};

// One old element with three pipes and one equation becomes one source per pipe that has outputs.
// The middle pipe has none, so two sources are expected, not three. The first pipe also lists
// 99999 as a second output, and its source must still take the first one.
TEST_F(LegacySourceTest, CalculatedColumnsOnePerPipeWithOutputs) {
    GColumn* first = w.AddColumn(set, L"Double", {});
    GColumn* second = w.AddColumn(set, L"Twice", {});
    // Counts are compared with this starting value, so the test does not depend on what the world
    // already holds.
    const size_t before = Sources(kTypeSourceCalcColumn).size();
    for (const wchar_t* lineEnd : {L"\n", L"\r\n"}) {
        ReadServerBlock(L"<CalcColumnSource>\n<FilterPipeFitterType>1</FilterPipeFitterType>\n" +
                        Pipe({time->GetID()}, {first->GetID(), 99999}, lineEnd) + Pipe({}, {}, lineEnd) +
                        Pipe({time->GetID()}, {second->GetID()}, lineEnd) +
                        L"<CalcExpression>\"Position\"*2</CalcExpression>\n</CalcColumnSource>\n");
        const auto sources = Sources(kTypeSourceCalcColumn);
        ASSERT_EQ(sources.size(), before + 2) << "CR LF reads as LF";
        // The two newest sources are last: the one before the end comes from the first pipe, the
        // last one from the third pipe.
        auto* a = dynamic_cast<GCalcColumnSource*>(sources[sources.size() - 2]);
        auto* b = dynamic_cast<GCalcColumnSource*>(sources.back());
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->m_outputColumnID, first->GetID());
        EXPECT_EQ(b->m_outputColumnID, second->GetID());
        EXPECT_EQ(a->GetEquationString(), b->GetEquationString());
        EXPECT_EQ(first->m_dataSourceID, a->GetID());
        // The pipe stores Time as its input while the equation names Position. The source must
        // listen to the column that the equation uses.
        EXPECT_TRUE(position->IsListener(a->GetID()));
        // The values appear only when the messages are delivered. Position {0, 2, 4, 6} times 2
        // gives {0, 4, 8, 12}.
        DeliverAllPendingMessages();
        EXPECT_EQ(first->GetValuesWithNANs(), (std::vector<double>{0, 4, 8, 12}))
            << "computed after the read";
        EXPECT_EQ(second->GetValuesWithNANs(), first->GetValuesWithNANs());
        // Both sources are taken out of the server and then deleted here, so the CR LF pass starts
        // from the same count and no old source still feeds the two columns. The casts give the
        // list a single element type.
        for (GStdObject* source : {static_cast<GStdObject*>(a), static_cast<GStdObject*>(b)}) {
            w.server->RemoveChildByID(source->GetID());
            delete source;
        }
    }
}

// Kind 2 becomes a spectrum source and kind 3 a histogram source, both read from the same server
// block. The histogram's output IDs are shifted by 1000 from the real columns, and its source is
// expected all the same.
TEST_F(LegacySourceTest, SpectrumAndHistogramSources) {
    GColumn* frequency = w.AddColumn(set, L"F", {});
    GColumn* amplitude = w.AddColumn(set, L"A", {});
    ReadServerBlock(L"<CalcColumnSource>\n<FilterPipeFitterType>2</FilterPipeFitterType>\n" +
                    Pipe({time->GetID(), position->GetID()}, {frequency->GetID(), amplitude->GetID()}) +
                    L"<FilterOutputDataSetID>" + std::to_wstring(set->GetID()) +
                    L"</FilterOutputDataSetID>\n</CalcColumnSource>\n" +
                    L"<CalcColumnSource>\n<FilterPipeFitterType>3</FilterPipeFitterType>\n" +
                    Pipe({position->GetID()}, {frequency->GetID() + 1000, amplitude->GetID() + 1000}) +
                    L"</CalcColumnSource>\n");
    const auto ffts = Sources(kTypeSourceFFT);
    ASSERT_EQ(ffts.size(), 1u);
    auto* fft = dynamic_cast<GFFTSource*>(ffts[0]);
    EXPECT_EQ(fft->GetInputIDs(), (IDs{time->GetID(), position->GetID()}));
    EXPECT_EQ(fft->GetOutputIDs(), (IDs{frequency->GetID(), amplitude->GetID()}));
    EXPECT_EQ(fft->GetOutputDataSetID(), set->GetID());
    // The source fills this column, so the user may no longer edit it, and the column points back
    // to its source by ID.
    EXPECT_FALSE(amplitude->m_bUserEditable);
    EXPECT_EQ(amplitude->m_dataSourceID, fft->GetID());
    EXPECT_TRUE(time->IsListener(fft->GetID()));
    DeliverAllPendingMessages();
    // Four samples alone would give 4/2 + 1 = 3 frequencies; 5 rows match a transform length of 8,
    // since 8/2 + 1 = 5.
    EXPECT_EQ(frequency->GetNumRows(), 5u)
        << "computed once the document is read (0 Hz to the Nyquist frequency)";
    ASSERT_EQ(Sources(kTypeSourceHistogram).size(), 1u);
}

// Two elements have a kind that makes no source, one is a spectrum without a pipe, and one has an
// empty pipe and no kind. All four must be passed over without a source and without an assertion.
TEST_F(LegacySourceTest, UnknownKindsAndEmptyElementsMakeNothing) {
    StRecordAssertions asserts;
    // Counts children of every type, so a source of an unexpected type would show as well.
    const size_t before = w.server->GetChildCount();
    for (const wchar_t* element :
         {L"<CalcColumnSource>\n<FilterPipeFitterType>4</FilterPipeFitterType>\n</CalcColumnSource>\n",
          L"<CalcColumnSource>\n<FilterPipeFitterType>0</FilterPipeFitterType>\n</CalcColumnSource>\n",
          L"<CalcColumnSource>\n<FilterPipeFitterType>2</FilterPipeFitterType>\n</CalcColumnSource>\n",
          L"<CalcColumnSource>\n<DataPipe>\n</DataPipe>\n</CalcColumnSource>\n"})
        ReadServerBlock(element);
    EXPECT_EQ(w.server->GetChildCount(), before);
    EXPECT_TRUE(asserts.Failures().empty());
}

// Stored input IDs are matched by position with the column names in the equation, and a name that
// differs from its stored column is replaced. This tells apart two uses of the same name that once
// meant different columns.
TEST_F(LegacySourceTest, StoredInputsPutTheirNamesIntoTheEquation) {
    GColumn* renamed = w.AddColumn(set, L"T2", {5, 5, 5, 5});
    struct Case {
        std::wstring equation;
        IDs stored;
        std::wstring expected;
    };
    // In the first case the second "Time" is paired with T2 and becomes "T2". The last three must
    // leave the equation alone: one ID for two names, three IDs for two names, and an ID that
    // belongs to no column. One bad ID is enough to stop the whole replacement.
    const Case cases[] = {
        {L"\"Time\"+\"Time\"", {time->GetID(), renamed->GetID()}, L"\"Time\"+\"T2\""},
        {L"\"Time\"+\"Position\"", {renamed->GetID(), position->GetID()}, L"\"T2\"+\"Position\""},
        {L"\"Time\"+\"Time\"", {time->GetID()}, L"\"Time\"+\"Time\""},
        {L"\"Time\"+\"Time\"", {time->GetID(), renamed->GetID(), time->GetID()}, L"\"Time\"+\"Time\""},
        {L"\"Time\"+\"Time\"", {time->GetID(), 999999}, L"\"Time\"+\"Time\""},
    };
    for (const Case& c : cases) {
        GColumn* output = w.AddCalcColumn(set, L"Sum", c.equation);
        auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(output->m_dataSourceID));
        ASSERT_NE(source, nullptr);
        // The list is set by hand here in place of a read; the reconcile call then works on it
        // together with the equation.
        source->m_storedInputIDs = c.stored;
        source->ReconcileStoredInputIDs();
        EXPECT_EQ(source->GetEquationString(), c.expected) << c.equation;
        // The list is checked to be empty only where the equation changed. The other cases make no
        // claim about what remains in it.
        if (c.expected != c.equation)
            EXPECT_TRUE(source->m_storedInputIDs.empty());
        source->ReconcileStoredInputIDs();
        EXPECT_EQ(source->GetEquationString(), c.expected) << "a second call changes nothing";
    }
}

} // namespace
