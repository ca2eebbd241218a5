// What the page offers a screen reader.
#include "page/GPage.h"

#include "core/GUtils.h"
#include "page/GUIObject.h"

void GPage::GetJAWSStrings(std::vector<std::wstring>* texts, std::vector<bool>* selectedFlags) const {
    if (!GASSERT(texts != nullptr, L"GetJAWSStrings"))
        return;
    for (GStdObject* child : GetChildList()) {
        const auto* object = dynamic_cast<const GUIObject*>(child);
        // Skipping comes before either list grows, so a rejected child leaves no gap and texts and
        // flags stay paired. Both lists are appended to, not cleared, so pass them equally long.
        if (!GASSERT(object != nullptr, L"GetJAWSStrings"))
            continue;
        texts->push_back(object->GetJAWSText());
        if (selectedFlags != nullptr)
            selectedFlags->push_back(object->IsSelected());
    }
}
