// The asynchronous queue: posting and delivering distinct messages, some of them owning a text, to
// live objects, and posting into a long queue that holds duplicates of what is posted.
#include "core/GMessenger.h"
#include "core/GStdObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Receiver : public GStdObject {
public:
    Receiver() : GStdObject(1000, nullptr) {}
    int32_t Message(int32_t, void*) override {
        ++received;
        return 0;
    }
    int64_t received = 0;
};

void PostAndDeliverDistinct(benchmark::State& state) {
    const int64_t count = state.range(0);
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < 16; ++i)
        receivers.push_back(std::make_unique<Receiver>());
    for (auto _ : state) {
        for (int64_t i = 0; i < count; ++i) {
            const uint32_t target = receivers[i % 16]->GetID();
            if (i % 4 == 0)
                PostAsyncMessage(SAsyncMessage(target, 60, new std::wstring(std::to_wstring(i)), true),
                                 __FILE__, __func__, __LINE__);
            else
                PostAsyncMessageNoData(target, int32_t(1000 + i), __FILE__, __func__, __LINE__);
        }
        DeliverAllPendingMessages();
    }
    int64_t received = 0;
    for (const auto& receiver : receivers)
        received += receiver->received;
    if (received != count * int64_t(state.iterations()))
        state.SkipWithError("messages lost");
    state.SetItemsProcessed(count * int64_t(state.iterations()));
}
BENCHMARK(PostAndDeliverDistinct)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every posting finds its duplicate already waiting in a queue of the given length.
void PostDuplicatesIntoLongQueue(benchmark::State& state) {
    const int64_t count = state.range(0);
    Receiver receiver;
    for (int64_t i = 0; i < count; ++i)
        PostAsyncMessageNoData(receiver.GetID(), int32_t(1000 + i), __FILE__, __func__, __LINE__);
    int64_t i = 0;
    for (auto _ : state)
        PostAsyncMessageNoData(receiver.GetID(), int32_t(1000 + (i++ % count)), __FILE__, __func__, __LINE__);
    DeleteAllPendingMessages();
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(PostDuplicatesIntoLongQueue)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
