#pragma once
// What a model object offers a screen reader as values: one value of its own, or values by index,
// each readable and perhaps writable. An accessible node (GAccNode) names its provider by object ID.
//
// GUI thread only.

#include <cstdint>
#include <string>

class GAccValueProviderMixin {
public:
    virtual ~GAccValueProviderMixin() = default;
    virtual std::wstring GetAccValue() const = 0;
    virtual std::wstring GetAccValue(int32_t index) const = 0;
    // Index -1 asks about the single value.
    virtual bool IsAccValueWritable(int32_t index) const = 0;
    virtual void SetAccValue(const std::wstring& text) = 0;
    virtual void SetAccValue(const std::wstring& text, int32_t index) = 0;
};
