// A read that stops before the end of its text: cancelled from its progress window, or over its
// memory budget. Both end the reading at once like damage does, and neither is damage.

#include "ScriptedProgress.h"
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GMemoryBudget.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

class StReadLimit {
public:
    explicit StReadLimit(uint64_t bytes) : fPrevious(GMemoryBudget::SetReadLimitForTesting(bytes)) {}
    ~StReadLimit() { GMemoryBudget::SetReadLimitForTesting(fPrevious); }

private:
    uint64_t fPrevious;
};

// An element whose content never ends, handed out 64K characters at a time, as a compressed file
// that unpacks without end. Counts the characters it handed out.
class EndlessContent : public std::wstreambuf {
public:
    EndlessContent() : fBuffer(65536, L'1') {
        for (size_t i = 1; i < fBuffer.size(); i += 2)
            fBuffer[i] = L'\n';
        const std::wstring head = L"<ColumnCells>\n";
        std::copy(head.begin(), head.end(), fBuffer.begin());
        setg(fBuffer.data(), fBuffer.data(), fBuffer.data() + fBuffer.size());
        fHandedOut = fBuffer.size();
    }
    size_t HandedOut() const { return fHandedOut; }

protected:
    int_type underflow() override {
        std::fill(fBuffer.begin(), fBuffer.begin() + 14, L'1');
        for (size_t i = 1; i < 14; i += 2)
            fBuffer[i] = L'\n';
        fHandedOut += fBuffer.size();
        setg(fBuffer.data(), fBuffer.data(), fBuffer.data() + fBuffer.size());
        return traits_type::to_int_type(fBuffer[0]);
    }

private:
    std::vector<wchar_t> fBuffer;
    size_t fHandedOut = 0;
};

} // namespace

// The user's Cancel is heard at the next redraw, only in a read that allows it; the element under
// way ends there, and every read after finds the end of the input.
TEST(FileIOStopTest, CancelEndsAnEndlessElementAtTheRedrawThatHearsIt) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        SCancelScript script;
        script.cancelAtRedraw = 3;
        StScriptedProgress progress(script);
        EndlessContent source;
        std::wistream stream(&source);
        GFileIO reader(stream, 1000000, L"endless.ckdx");
        if (allowed)
            reader.AllowCancel();
        EXPECT_EQ(script.offered, allowed);
        ASSERT_EQ(reader.GetNextTag(), kTagColumnCells);
        size_t content = 0;
        // Without a Cancel the test stops the read itself, well past where the Cancel came.
        reader.ReadTagContent(kTagColumnCells, [&](const wchar_t*, size_t length) {
            content += length;
            if (content > 4000000)
                reader.ReportDamage(L"test stop");
        });
        EXPECT_EQ(reader.WasCancelled(), allowed);
        EXPECT_EQ(reader.IsStopped(), allowed);
        if (allowed) {
            EXPECT_TRUE(reader.GetDamage().empty()) << "a cancel is no damage";
            // The window is drawn as it opens and at the content's first character: the third redraw
            // falls at the first tenth of the expected length.
            EXPECT_LT(content, 400000u);
            EXPECT_LT(source.HandedOut(), 500000u);
        }
        EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile);
        EXPECT_TRUE(reader.GetTagContent(kTagColumnCells).empty());
    }
}

// Between the bar's tenths (here never reached) the window is still redrawn, and a Cancel heard,
// every 100 ms or so.
TEST(FileIOStopTest, ALongReadBetweenTenthsRedrawsAndHearsTheCancel) {
    SCancelScript script;
    script.cancelAtRedraw = 4;
    StScriptedProgress progress(script);
    EndlessContent source;
    std::wistream stream(&source);
    GFileIO reader(stream, 4000000000u, L"endless.ckdx");
    reader.AllowCancel();
    ASSERT_EQ(reader.GetNextTag(), kTagColumnCells);
    const uint32_t start = OSGetTickCountMS();
    reader.ReadTagContent(kTagColumnCells, [&](const wchar_t*, size_t) {
        OSSleepMilliseconds(1);
        if (OSGetTickCountMS() - start > 20000)
            reader.ReportDamage(L"test stop");
    });
    const uint32_t elapsed = OSGetTickCountMS() - start;
    EXPECT_TRUE(reader.WasCancelled());
    EXPECT_EQ(script.redraws, 4);
    EXPECT_LT(script.lastValue, 65536u) << "the bar moves only at its tenths";
    // The window is drawn as it opens and at the content's first character; two more take at least
    // 200 ms, and not much more.
    EXPECT_GE(elapsed, 190u);
    EXPECT_LT(elapsed, 5000u);
}

// An object that waits on other threads in the middle of an element (the rows of a long column read
// by the worker pool) keeps the window redrawn and hears the Cancel while it waits, every 100 ms or so
// and not on every call.
TEST(FileIOStopTest, AnObjectWaitingInTheMiddleOfAnElementKeepsTheWindowLive) {
    SCancelScript script;
    script.cancelAtRedraw = 4;
    StScriptedProgress progress(script);
    EndlessContent source;
    std::wistream stream(&source);
    GFileIO reader(stream, 4000000000u, L"endless.ckdx");
    reader.AllowCancel();
    ASSERT_EQ(reader.GetNextTag(), kTagColumnCells);
    uint32_t elapsed = 0;
    int calls = 0;
    int redraws = 0;
    reader.ReadTagContent(kTagColumnCells, [&](const wchar_t*, size_t) {
        // The first run of characters is waited over until the read stops.
        const uint32_t start = OSGetTickCountMS();
        while (!reader.IsStopped() && OSGetTickCountMS() - start < 10000) {
            reader.RefreshProgressIfDue();
            ++calls;
            OSSleepMilliseconds(1);
        }
        if (elapsed == 0) {
            elapsed = OSGetTickCountMS() - start;
            redraws = script.redraws;
        }
        reader.ReportDamage(L"test stop");
    });
    EXPECT_TRUE(reader.WasCancelled());
    // Drawn as it opens and at the element's start, then twice while the object waits.
    EXPECT_EQ(redraws, 4);
    EXPECT_GE(elapsed, 190u);
    EXPECT_LT(elapsed, 5000u);
    EXPECT_GT(calls, 20);
}

// The objects read charge what they keep; the charge that passes the limit stops the read, and is
// no damage.
TEST(FileIOStopTest, AReadOverItsMemoryLimitStops) {
    StReadLimit limit(1000);
    std::wistringstream stream(L"<Document>\n<Visible>1</Visible>\n<Visible>0</Visible>\n</Document>\n");
    GFileIO reader(stream);
    ASSERT_EQ(reader.GetNextTag(), kTagDocument);
    ASSERT_EQ(reader.GetNextTag(), kTagVisible);
    EXPECT_EQ(reader.GetTagContent(kTagVisible), L"1");
    EXPECT_TRUE(reader.ChargeMemory(600));
    EXPECT_FALSE(reader.IsStopped());
    EXPECT_FALSE(reader.ChargeMemory(401));
    EXPECT_TRUE(reader.IsOverMemoryLimit());
    EXPECT_TRUE(reader.IsStopped());
    EXPECT_FALSE(reader.WasCancelled());
    EXPECT_TRUE(reader.GetDamage().empty());
    EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile);
}

TEST(FileIOStopTest, TheReadLimitIsAShareOfTheMachinesMemoryUnlessATestSetsOne) {
    const uint64_t available = OSGetAvailableMemoryBytes();
    EXPECT_GT(available, uint64_t{64} << 20);
    const uint64_t limit = GMemoryBudget::GetReadLimit();
    EXPECT_GT(limit, 0u);
    EXPECT_LE(limit, available);
    {
        StReadLimit small(4096);
        EXPECT_EQ(GMemoryBudget::GetReadLimit(), 4096u);
        GMemoryBudget budget;
        EXPECT_TRUE(budget.Charge(4096));
        EXPECT_FALSE(budget.Charge(1));
        EXPECT_FALSE(budget.Charge(0)) << "a budget once passed stays passed";
        EXPECT_EQ(budget.GetCharged(), 4097u);
    }
    EXPECT_GT(GMemoryBudget::GetReadLimit(), 4096u);
}
