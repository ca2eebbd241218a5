// The FFT source: its output columns, recomputation after edits, the owning graph's options and
// deleting inputs.
#include "DerivedSourceTestWorld.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "data/GFFTSource.h"

#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using IDs = std::vector<uint32_t>;

// Multiplies instead of adding up the step, so rounding errors do not grow along the run. Times(3,
// 0.5) gives 0, 0.5 and 1. Some tests use it simply for rising values.
std::vector<double> Times(size_t n, double step) {
    std::vector<double> times;
    for (size_t i = 0; i < n; ++i)
        times.push_back(static_cast<double>(i) * step);
    return times;
}

std::vector<double> Sine(const std::vector<double>& times, double hertz) {
    std::vector<double> values;
    for (double t : times)
        values.push_back(std::sin(2 * M_PI * hertz * t));
    return values;
}

// The run is extended to a power of two, N, and the spectrum has N / 2 + 1 rows, spaced 1 / (N *
// step) apart.
TEST_F(DerivedSourceTest, SpectrumLengthsAndSpacing) {
    struct Case {
        size_t points;
        double step;
        std::wstring units;
        size_t rows;
        double spacing;
    };
    // 100 points use N = 128: 65 rows, and 1 / (128 * 0.01 s) = 0.78125 Hz. 120 points go to 256,
    // not to the 128 that would hold them, which gives 129 rows. Steps of 10 ms must give the same
    // spectrum as 0.01 s, so the time column's units count.
    const Case cases[] = {
        {100, 0.01, L"s", 65, 1 / 1.28},
        {120, 0.01, L"s", 129, 1 / 2.56},
        {100, 10, L"ms", 65, 1 / 1.28},
    };
    for (const Case& c : cases) {
        GFFTSource source(nullptr);
        GColumn* time = Column(L"Time", Times(c.points, c.step), c.units);
        GColumn* value = Column(L"Position", Sine(Times(c.points, c.step), 5));
        // Inputs are a flat list of pairs, time before values. The outputs come in pairs too,
        // frequencies before amplitudes.
        source.AddDataObjectInputs({time->GetID(), value->GetID()});
        ASSERT_EQ(source.GetOutputIDs().size(), 2u);
        DeliverAllPendingMessages();
        const auto frequencies = Values(source.GetOutputIDs()[0]);
        // Fatal, because the second element is read below.
        ASSERT_EQ(frequencies.size(), c.rows) << c.points;
        EXPECT_EQ(Values(source.GetOutputIDs()[1]).size(), c.rows);
        EXPECT_NEAR(frequencies[1], c.spacing, 1e-12) << c.points;
    }
}

TEST_F(DerivedSourceTest, OutputColumnsAndTheirDataSet) {
    GFFTSource source(nullptr);
    GColumn* time = Column(L"Time", Times(8, 0.5), L"s");
    GColumn* value = Column(L"Force", {1, 2, 1, 2, 1, 2, 1, 2});
    // The same pair is given twice in one call and then once more in a second call, so repeats
    // have to be recognised both within a list and against inputs already held.
    source.AddDataObjectInputs({time->GetID(), value->GetID(), time->GetID(), value->GetID()});
    source.AddDataObjectInputs({time->GetID(), value->GetID()});
    ASSERT_EQ(source.GetOutputIDs().size(), 2u) << "the same pair makes one pair of outputs";
    auto* frequency = dynamic_cast<GColumn*>(GetObjectByID(source.GetOutputIDs()[0]));
    auto* amplitude = dynamic_cast<GColumn*>(GetObjectByID(source.GetOutputIDs()[1]));
    // The casts give null for a missing object or one of another type, so this must hold before
    // the pointers are used.
    ASSERT_TRUE(frequency && amplitude);
    EXPECT_EQ(frequency->m_name, L"Time - " + GetStringByKey(L"IDSX_FREQUENCY"));
    EXPECT_EQ(amplitude->m_name, L"Force - " + GetStringByKey(L"IDSX_FFT"));
    EXPECT_EQ(frequency->GetUnits(), GetStringByKey(L"IDSX_HZ"));
    // Both outputs belong to the source: the user cannot edit them, they name the source by ID,
    // and they listen to it.
    for (GColumn* column : {frequency, amplitude}) {
        EXPECT_TRUE(column->m_bProtected);
        EXPECT_FALSE(column->m_bUserEditable);
        EXPECT_EQ(column->m_dataSourceID, source.GetID());
        EXPECT_TRUE(source.IsListener(column->GetID()));
    }
    EXPECT_EQ(frequency->m_precision, 2);
    EXPECT_EQ(amplitude->m_precision, 3);
    // The amplitude's precision of 3 counts significant figures, not decimal places as the
    // frequency's 2 does.
    EXPECT_FALSE(amplitude->m_bPrecisionDecimal);
    // The other end of the chain: the source listens to its input, which is how an edit of the
    // time column reaches it.
    EXPECT_TRUE(time->IsListener(source.GetID()));
    auto* set = dynamic_cast<GDataSet*>(frequency->GetParent());
    ASSERT_NE(set, nullptr);
    // This mark is what keeps the set out of a GIS export.
    EXPECT_TRUE(set->m_bFFT);
    EXPECT_EQ(set->m_sourceName, GetStringByKey(L"IDSX_FFT_SOURCE"));
}

TEST_F(DerivedSourceTest, SpectrumFollowsEditsOfItsInputs) {
    GFFTSource source(nullptr);
    const auto times = Times(64, 0.01);
    GColumn* time = Column(L"Time", times, L"s");
    // 64 samples at 0.01 s span 0.64 s, and 12.5 Hz makes exactly 8 cycles in that time. The tone,
    // and the one of 25 Hz below, therefore fall exactly on a row, also when the length is
    // doubled, and the peak's row can be compared without a tolerance.
    GColumn* value = Column(L"Position", Sine(times, 12.5));
    source.AddDataObjectInputs({time->GetID(), value->GetID()});
    DeliverAllPendingMessages();
    // Returns the row of the largest amplitude, not its frequency. It fetches the output column on
    // each call, so it sees the recomputed values.
    auto peak = [&] {
        const auto amplitudes = Values(source.GetOutputIDs()[1]);
        return std::max_element(amplitudes.begin(), amplitudes.end()) - amplitudes.begin();
    };
    const auto before = peak();
    const auto doubled = Sine(times, 25);
    for (uint32_t row = 0; row < doubled.size(); ++row)
        value->SetValue(row, doubled[row]);
    // SetValue is called for each row and the change is announced once, after the last one. The
    // spectrum is then read without a call that delivers pending messages.
    value->Broadcast(kMsgColumnDataChanged, value);
    EXPECT_EQ(peak(), 2 * before);

    // Two equal first times: no spacing, empty outputs.
    time->SetValue(1, 0);
    time->Broadcast(kMsgColumnDataChanged, time);
    EXPECT_TRUE(Values(source.GetOutputIDs()[0]).empty());
}

// The source takes its options and region from the graph that listens to it. The expected spectra
// come from calling GetAmplitudeSpectrum directly on the rows the region should select.
TEST_F(DerivedSourceTest, OwningGraphChoosesRegionAndOptions) {
    const auto times = Times(200, 0.01);
    std::vector<double> values = Sine(times, 10);
    // An offset of 3 and a slope of 2 per second give the removal of the linear trend something to
    // remove; on a plain sine the option would hardly show.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] += 3 + 2 * times[i];
    GColumn* time = Column(L"Time", times, L"s");
    GColumn* value = Column(L"Position", values);
    GFFTSource source(nullptr);
    source.AddDataObjectInputs({time->GetID(), value->GetID()});
    TestBinGraph graph(kTypePageGraphFFT);
    source.AddListener(graph.GetID());

    const auto expect = [&](const std::vector<double>& t, const std::vector<double>& v, int32_t options) {
        // The tests change the graph's fields directly, which announces nothing, so the source has
        // to be told to compute again.
        source.FilterData(nullptr);
        const auto spectrum = GetAmplitudeSpectrum(t, v, options);
        EXPECT_EQ(Values(source.GetOutputIDs()[0]), spectrum.first);
        EXPECT_EQ(Values(source.GetOutputIDs()[1]), spectrum.second);
    };
    graph.options = kFFTRemoveLinearTrend | kFFTApplyWindow;
    expect(times, values, graph.options);
    graph.selectedRegion = true;
    // Both limits lie midway between samples, so rounding in the times cannot move a row across
    // them.
    graph.regionFrom = 0.495;
    graph.regionTo = 0.995;
    // Rows 50 to 100, times 0.50 to 1.00. For rising times the first row past the region's end is
    // included, so there are 51 rows although the region ends at 0.995.
    expect(std::vector<double>(times.begin() + 50, times.begin() + 101),
           std::vector<double>(values.begin() + 50, values.begin() + 101), graph.options);
    // The last time is 1.99, so no row lies at or after the new start.
    graph.regionFrom = 5;
    source.FilterData(nullptr);
    EXPECT_TRUE(Values(source.GetOutputIDs()[0]).empty()) << "a region past the last time";
}

TEST_F(DerivedSourceTest, RowsWhoseTimesNoLongerRiseAreTakenInOrderOfTime) {
    // 300 rows of two tones over rising time, then the same rows sorted by the value descending (the
    // data set sorted by another column) and by time descending: the spectrum is that of the rows in
    // order of time, over the whole run and over a region of the graph.
    const auto times = Times(300, 0.01);
    std::vector<double> values = Sine(times, 7);
    // A second tone and a slight slope make the values depend on the order of the rows in more
    // than one way, so a spectrum of wrongly ordered rows would not match.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] += 0.5 * std::cos(2 * M_PI * 21 * times[i]) + 0.1 * times[i];
    std::vector<size_t> byValue(times.size());
    for (size_t i = 0; i < byValue.size(); ++i)
        byValue[i] = i;
    // Sorts row numbers, not the data, so times and values can be rearranged together. Being
    // stable, it keeps equal values in order of time.
    std::stable_sort(byValue.begin(), byValue.end(),
                     [&](size_t a, size_t b) { return values[a] > values[b]; });
    const struct {
        const char* what;
        std::vector<size_t> rows;
    } orders[] = {{"sorted by value, descending", byValue},
                  {"sorted by time, descending", std::vector<size_t>(byValue.size())}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.what);
        std::vector<double> t, v;
        for (size_t k = 0; k < times.size(); ++k) {
            // The second entry's row list is a placeholder of zeros, recognised by comparing the
            // lists. Its rows are counted from the end instead: k = 0 gives row 299.
            const size_t row = order.rows == orders[1].rows ? times.size() - 1 - k : order.rows[k];
            t.push_back(times[row]);
            v.push_back(values[row]);
        }
        GColumn* time = Column(L"Time", t, L"s");
        GColumn* value = Column(L"Position", v);
        GFFTSource source(nullptr);
        source.AddDataObjectInputs({time->GetID(), value->GetID()});
        TestBinGraph graph(kTypePageGraphFFT);
        source.AddListener(graph.GetID());
        graph.options = kFFTRemoveLinearTrend | kFFTApplyWindow;
        source.FilterData(nullptr);
        // Computed from the rows in their first, rising order, so equality shows that the source
        // put the times and their values back in order together.
        const auto whole = GetAmplitudeSpectrum(times, values, graph.options);
        // Two empty spectra would compare equal, so the expected one must have rows for the checks
        // below to mean anything.
        ASSERT_FALSE(whole.first.empty());
        EXPECT_EQ(Values(source.GetOutputIDs()[0]), whole.first);
        EXPECT_EQ(Values(source.GetOutputIDs()[1]), whole.second);
        graph.selectedRegion = true;
        // The limits are given from high to low here and must select the same stretch of time as
        // 0.495 to 0.995.
        graph.regionFrom = 0.995;
        graph.regionTo = 0.495;
        source.FilterData(nullptr);
        // Rows 50 to 99. Unlike the region over rising times in the test above, this one does not
        // include the row at 1.00, so there are 50 rows.
        const auto region = GetAmplitudeSpectrum(
            std::vector<double>(times.begin() + 50, times.begin() + 100),
            std::vector<double>(values.begin() + 50, values.begin() + 100), graph.options);
        EXPECT_EQ(Values(source.GetOutputIDs()[0]), region.first);
        EXPECT_EQ(Values(source.GetOutputIDs()[1]), region.second);
    }
}

// A spectrum that cannot be computed has to come out empty, with a reason the graph can show, and
// without raising an assertion.
TEST_F(DerivedSourceTest, SpectraOfBadInputAreEmptyOrSoundWithoutAnAssertion) {
    struct Case {
        const char* what;
        std::vector<double> times;
        std::vector<double> values;
        bool texts; // the values are texts
        size_t rows;
        const wchar_t* why; // the key of what the graph says in place of an empty spectrum
    };
    // Two rows are enough: N = 4 gives 3 rows. Equal times at the start leave no step to work
    // with, even when later times rise, as in 2, 2, 3, 4.
    const Case cases[] = {
        {"two rows", {0, 0.5}, {1, -1}, false, 3, L""},
        {"one row", {0}, {1}, false, 0, L"IDSX_FFT_EMPTY_FEW_ROWS"},
        {"equal times", {2, 2, 2, 2, 2}, {1, 2, 3, 4, 5}, false, 0, L"IDSX_FFT_EMPTY_EQUAL_TIMES"},
        {"equal times, then rising", {2, 2, 3, 4}, {1, 2, 3, 4}, false, 0, L"IDSX_FFT_EMPTY_EQUAL_TIMES"},
        {"a column of texts", {0, 1, 2, 3}, {}, true, 0, L"IDSX_FFT_EMPTY_TEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before the columns and the source, so that assertions are counted from filling the
        // cells up to the last check.
        StRecordAssertions record;
        GColumn* time = Column(L"Time", c.times, L"s");
        GColumn* value = Column(L"Value", c.values);
        // The case's own value list is empty, so the column holds nothing but these four texts,
        // one for each time.
        if (c.texts) {
            for (const wchar_t* text : {L"red", L"green", L"blue", L"grey"})
                value->AppendText(text);
            value->SetDataType(kColumnText);
        }
        GFFTSource source(nullptr);
        source.AddDataObjectInputs({time->GetID(), value->GetID()});
        DeliverAllPendingMessages();
        // The spectrum is computed once more on request, so a second pass over the same bad input
        // has to give the same result.
        source.FilterData(nullptr);
        ASSERT_EQ(source.GetOutputIDs().size(), 2u);
        const std::vector<double> amplitudes = Values(source.GetOutputIDs()[1]);
        EXPECT_EQ(amplitudes.size(), c.rows);
        for (double amplitude : amplitudes)
            EXPECT_TRUE(std::isfinite(amplitude));
        // The one case that has a spectrum must give no reason.
        EXPECT_EQ(source.GetEmptySpectrumText(), *c.why ? GetStringByKey(c.why) : std::wstring());
        EXPECT_EQ(record.Count(), 0u);
    }
}

TEST_F(DerivedSourceTest, DeletingAValueColumnRemovesOnlyItsOutputs) {
    GColumn* time = Column(L"Time", Times(16, 0.1), L"s");
    GColumn* first = Column(L"A", Times(16, 1));
    GColumn* second = Column(L"B", Times(16, 2));
    GFFTSource source(nullptr);
    source.AddDataObjectInputs({time->GetID(), first->GetID(), time->GetID(), second->GetID()});
    // A copy, because the source's own list shrinks below. Elements 0 and 1 belong to A, 2 and 3
    // to B.
    const IDs outputs = source.GetOutputIDs();
    ASSERT_EQ(outputs.size(), 4u);
    // The source is told of the deletion directly; the column object itself is still there.
    // Pending messages are delivered before the checks, so that the removal of the outputs is
    // complete by then.
    source.DependentObjectDeleted(first->GetID());
    DeliverAllPendingMessages();
    // Inputs leave as a pair, so A takes one entry of the shared time column with it, and the
    // entry paired with B stays.
    EXPECT_EQ(source.GetInputIDs(), (IDs{time->GetID(), second->GetID()}));
    EXPECT_EQ(source.GetOutputIDs(), (IDs{outputs[2], outputs[3]}));
    EXPECT_EQ(GetObjectByID(outputs[0]), nullptr);
    EXPECT_EQ(GetObjectByID(outputs[1]), nullptr);
    EXPECT_NE(GetObjectByID(outputs[2]), nullptr);
    // The value column's ID alone is enough to find both outputs of its pair.
    EXPECT_EQ(source.GetOutputIDsForInputs({second->GetID()}), (IDs{outputs[2], outputs[3]}));
}

TEST_F(DerivedSourceTest, ElementFromADocumentWithOddListsComputesNothing) {
    // Each list starts with its count: three inputs, 1, 2 and 3, and one output, 9. An odd number
    // of inputs cannot be split into pairs, and one output is half a pair.
    const std::wstring element = L"<FFTSource>\n<BulkSourceInIDs>3 1 2 3 </BulkSourceInIDs>\n"
                                 L"<BulkSourceOutIDs>1 9 </BulkSourceOutIDs>\n</FFTSource>\n<Stop></Stop>\n";
    std::wistringstream in(element);
    GFileIO reader(in);
    // Reading the opening tag here moves the reader to the element's content, where ReadFromFile
    // goes on.
    ASSERT_EQ(reader.GetNextTag(), kTagFFTSource);
    GFFTSource source(nullptr);
    source.ReadFromFile(reader);
    // Recording starts after the element is read, so what counts are assertions from the three
    // calls that follow.
    StRecordAssertions asserts;
    source.FilterData(nullptr);
    source.DependentObjectDeleted(1);
    EXPECT_TRUE(source.GetOutputIDsForInputs({1}).empty());
    EXPECT_TRUE(asserts.Failures().empty());
    std::wostringstream out;
    source.WriteToXKDXStream(out);
    // The input list is written back as it was read, ID 1 included, although its deletion was
    // reported above.
    EXPECT_NE(out.str().find(L"<BulkSourceInIDs>3 1 2 3 </BulkSourceInIDs>"), std::wstring::npos)
        << out.str();
}

} // namespace
