// Text measuring and sizing hooks of the platform-neutral text helpers. This platform cannot measure
// text outside a widget: the hooks answer 0 and leave a trace, since user text reaches them.

#include "core/GTextUtils_Names.h"
#include "core/GUtils.h"

int32_t OSGetTextLength(const std::wstring& text) {
    GTRACE(L"Text measuring is not available on this platform.");
    return 0;
}

int32_t OSApplyTextSize(short size, void* target) {
    GTRACE(L"Applying a text size is not available on this platform.");
    return 0;
}
