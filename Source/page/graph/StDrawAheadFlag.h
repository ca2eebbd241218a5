#pragma once
// One of a graph's draw-ahead flags (its draw being prepared, its drawing work running on a worker)
// raised for the guard's lifetime and given back what it held however the work in between ends, a
// cancellation or an exception included: a draw the main loop makes meanwhile keeps the layout and
// leaves the traces alone, and once the work is over the graph draws as before.

class StDrawAheadFlag {
public:
    explicit StDrawAheadFlag(bool& flag) : fFlag(flag), fHeld(flag) { fFlag = true; }
    ~StDrawAheadFlag() { fFlag = fHeld; }
    StDrawAheadFlag(const StDrawAheadFlag&) = delete;
    StDrawAheadFlag& operator=(const StDrawAheadFlag&) = delete;

private:
    bool& fFlag;
    bool fHeld;
};
