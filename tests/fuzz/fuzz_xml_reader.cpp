// Arbitrary bytes read as a resource XML file: the reader must neither crash, loop, recurse without
// bound nor leak, and what it builds must hold together.
#include "FuzzSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GXMLReader.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Decodes the input bytes to wide text, has ReadDocument fill an element list, then passes each
// top-level element to Walk. A broken expectation ends in std::abort, which the fuzzer records as
// a crash. The walk also runs when ReadDocument reports failure, so whatever elements were left in
// the list must hold together too.
bool HasSpace(const std::wstring& text) {
    return text.find_first_of(L" \t\n\r\v\f") != std::wstring::npos;
}

void Walk(const GXMLElement& root) {
    // Pending elements wait in a vector, not in recursive calls, so deep nesting cannot exhaust
    // the stack here.
    std::vector<const GXMLElement*> pending{&root};
    while (!pending.empty()) {
        const GXMLElement* element = pending.back();
        pending.pop_back();
        if (HasSpace(element->GetName()))
            std::abort();
        for (const auto& attribute : element->GetAttributes()) {
            // Each getter must accept a listed attribute whatever its text, so even "abc" read as
            // an integer must answer true.
            int32_t integer = 0;
            double real = 0;
            bool flag = false;
            std::wstring value;
            if (!element->GetAttributeIntValue(attribute.first, integer) ||
                !element->GetAttributeRealValue(attribute.first, real) ||
                !element->GetAttributeBoolValue(attribute.first, flag) ||
                !element->GetAttributeValue(attribute.first, value))
                std::abort();
        }
        element->GetIntValue();
        element->GetRealValue();
        for (const auto& child : element->GetChildren()) {
            if (element->GetChildElement(child->GetName()) == nullptr)
                std::abort();
            pending.push_back(child.get());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    std::wistringstream in(UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size)));
    GXMLElementList elements;
    const bool ok = ReadDocument(&in, &elements);
    // Success with no element at all counts as a contradiction.
    if (ok && elements.empty())
        std::abort();
    for (const auto& element : elements)
        Walk(*element);
    return 0;
}
