#pragma once
// Stops the data-collection brain's live readouts for the life of the scope when they run, and starts
// them again at its end unless something in between made that wrong: a collection started, the user
// switched live readouts off, or they were started again already. While guards overlap, only the
// last one to end restarts what any of them stopped, whatever the order they end in: an inner guard
// finds nothing running, and a guard that ends inside another one's scope restarts nothing. Without an
// application brain (at start-up or shutdown) it does nothing. It never stops or starts a collection. GUI
// thread only.

class StStopKDXActivity {
public:
    StStopKDXActivity();
    virtual ~StStopKDXActivity();
    StStopKDXActivity(const StStopKDXActivity&) = delete;
    StStopKDXActivity& operator=(const StStopKDXActivity&) = delete;

private:
    // This guard found live readouts running and stopped them.
    bool fStoppedLiveReadouts = false;
};
