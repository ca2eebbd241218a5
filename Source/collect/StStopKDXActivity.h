#pragma once
// Stops the data-collection brain's live activity for the life of the scope and restarts it at the
// end, whatever way the scope is left. Without a brain it does nothing.

class GKDXBrain;

class StStopKDXActivity {
public:
    StStopKDXActivity();
    ~StStopKDXActivity();
    StStopKDXActivity(const StStopKDXActivity&) = delete;
    StStopKDXActivity& operator=(const StStopKDXActivity&) = delete;

private:
    GKDXBrain* fBrain = nullptr;
};
