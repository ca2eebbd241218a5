#pragma once
// A drop counter's source for tests: it records the steps of a count (prepare and handler with the
// collection mode they saw, start, stop) and lets the test drop what the worker would have counted.

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "core/GObjectTypes.h"

#include "StatefulKDXSource.h"

#include <string>
#include <vector>

class DropCounterSource : public StatefulKDXSource {
public:
    explicit DropCounterSource(GStdObject* parent) : StatefulKDXSource(kTypeSourceKDXOmbrix, parent) {}
    int32_t KDXPrepareForCollection() override {
        calls.push_back("prepare@" + std::to_string(Mode()));
        return prepareAnswer;
    }
    void KDXStartCollection() override { calls.push_back("start"); }
    void KDXStopCollection() override { calls.push_back("stop"); }
    void KDXCreateCollectHandler() override { calls.push_back("handler@" + std::to_string(Mode())); }
    // Drops the worker would have counted.
    void Drop(int count) {
        StLockSharedData lock(GetCollectHandler(0), 10);
        std::vector<SSharedColumnData>& shared = GetCollectHandler(0)->GetSharedData();
        if (shared.empty())
            shared.emplace_back();
        for (int i = 0; i < count; ++i)
            shared.front().m_values.push_back(1.0);
    }

    std::vector<std::string> calls;
    int32_t prepareAnswer = 0;

private:
    static int32_t Mode() { return FindKDXBrain()->GetCollectionRecord().m_collectionMode; }
};
