// Writing a smart sensor's memory through the older interface: the channel in memory mode, sixteen
// block commands of eight bytes, the channel back in its normal mode, and the interface's set-up
// restored whatever happened.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "core/GProgressMonitor.h"
#include "devices/GTessaroCommon.h"

#include <functional>
#include <string>

namespace {
constexpr int32_t kMemoryBlocks = 16;
// The channel operations around the write: memory access, then the analog input it reads again.
constexpr int32_t kMemoryAccessOperation = 1;
constexpr int32_t kAnalogInputOperation = 14;
// The progress moves from 30 by 4 a block, then to 99 once the blocks are written.
constexpr uint32_t kFirstProgress = 30;
constexpr uint32_t kProgressPerBlock = 4;
constexpr uint32_t kBlocksWrittenProgress = 99;
// How long one step may take at most (the bar's length when the step shows its own window): the last
// one restores the set-up and waits for the status.
constexpr int32_t kMemoryStepExpectedMS = 4000;

void ShowProgress(GProgressMonitor* progress, uint32_t value) {
    if (progress == nullptr)
        return;
    progress->SetValue(value);
    progress->OSUpdateMonitor();
}
} // namespace

int32_t GKDXTessaroSource::KDXWriteSensorDDSMemoryBlock(int32_t channel, const DDSRecord& bytes,
                                                        GProgressMonitor* progress, int32_t /*extra*/) {
    std::string blocks[kMemoryBlocks];
    for (int32_t i = 0; i < kMemoryBlocks; ++i)
        blocks[i] = MakeSensorMemoryBlockCommand(channel, i, bytes.data(), bytes.size());
    // On a serial line each step's pauses are waited out off the GUI thread, which shows the progress
    // between the steps: the worker never touches the progress window.
    const auto offThread = [this](const std::function<int32_t()>& step) {
        return RunOffGUIThread(step, kMemoryStepExpectedMS);
    };
    const int32_t pause = GetDataListPause();
    int32_t result = offThread([&] {
        ResetInterface();
        return KDXCommandToInterface(MakeChannelSetupCommand(channel, kMemoryAccessOperation), pause);
    });
    for (int32_t i = 0; result == 0 && i < kMemoryBlocks; ++i) {
        result = offThread([&] { return KDXCommandToInterface(blocks[i], pause); });
        if (result == 0)
            ShowProgress(progress, kFirstProgress + kProgressPerBlock * static_cast<uint32_t>(i));
    }
    ShowProgress(progress, kBlocksWrittenProgress);
    return offThread([&] {
        int32_t last = result;
        if (last == 0) {
            last = KDXCommandToInterface(MakeChannelSetupCommand(channel, kMemoryAccessOperation),
                                         GetCommandPause());
            if (last == 0)
                last = KDXCommandToInterface(MakeChannelSetupCommand(channel, kAnalogInputOperation),
                                             GetCommandPause());
        }
        RestoreInterfaceSetup();
        return last;
    });
}
