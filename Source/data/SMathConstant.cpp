// The lookup of a math constant by name.
#include "data/SMathConstant.h"

int32_t FindMathConstantIndex(const SMathConstantList& constants, const std::wstring& name) {
    for (size_t i = constants.size(); i-- > 0;)
        if (constants[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}
