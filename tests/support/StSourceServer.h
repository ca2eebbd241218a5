#pragma once
// A source server for tests that add device sources to a brain: the brain keeps its sources as the
// server's children. Made only when the object registry has none (an application or a document of
// the test may bring one); the server made here goes, with its sources, at the end of the scope.
// Declare it before the brain, so the brain goes first.

#include "data/GSourceServer.h"

#include <memory>

class StSourceServer {
public:
    StSourceServer() {
        if (GetSourceServer() == nullptr)
            fServer = std::make_unique<GSourceServer>(nullptr);
    }
    GSourceServer* Get() const { return GetSourceServer(); }

private:
    std::unique_ptr<GSourceServer> fServer;
};
