// The smart-sensor memory record.
#include "collect/GKDXCommon.h"

// Placeholders until the memory record is built.
void StringToDDSTextField(const std::wstring&, uint8_t* field, int32_t fieldSize) {
    for (int32_t i = 0; i < fieldSize; ++i)
        field[i] = 0;
}

std::wstring DDSTextFieldToString(const uint8_t*, int32_t) {
    return std::wstring();
}
