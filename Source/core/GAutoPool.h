#pragma once
// The scope that encloses one unit of repeated work: each child's message in
// GStdObject::MessageToAllChildren, each pass of the element loop that reads an object from a
// document, each object a page maps into a new rectangle. A platform that gathers short-lived
// resources per unit of work releases them when the scope ends; on Linux there are none, so making
// and ending it does nothing.

class GAutoPool {
public:
    GAutoPool() = default;
    virtual ~GAutoPool() = default;
    GAutoPool(const GAutoPool&) = delete;
    GAutoPool& operator=(const GAutoPool&) = delete;
};
