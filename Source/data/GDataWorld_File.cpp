// The data world's part in documents: unique data-set names, and data sets created or read and added.
#include "data/GDataWorld.h"

#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataSet.h"

#include <sstream>
#include <unordered_set>

std::wstring GDataWorld::MakeUniqueDataSetName(const std::wstring& name) const {
    std::wstring base = name.empty() ? GetStringByKey(L"IDSX_DATA_SET") : name;
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    if (!separator.empty())
        base = ReplaceAllInString(base, separator, GetStringByKey(L"IDSX_BLANK"));

    // One walk over the data sets; each candidate is then a set lookup.
    std::unordered_set<std::wstring> taken;
    for (GStdObject* child : GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child))
            taken.insert(set->m_setName);
    if (taken.count(base) == 0)
        return base;
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    for (uint64_t counter = 2;; ++counter) {
        std::wostringstream candidate;
        candidate << base << space << counter;
        if (taken.count(candidate.str()) == 0)
            return candidate.str();
    }
}

GDataSet* GDataWorld::CreateDataSet(const std::wstring& name) {
    auto* set = new GDataSet(this);
    set->SetName(MakeUniqueDataSetName(name));
    InsertObject(set);
    return set;
}

GDataSet* GDataWorld::AddDataSet(GDataSet* dataSet) {
    if (dataSet == nullptr)
        return nullptr;
    dataSet->SetName(MakeUniqueDataSetName(dataSet->m_setName));
    InsertObject(dataSet); // refused only for a set already below the world
    return dataSet;
}

GDataSet* GDataWorld::ReadDataSet(GFileIO& reader) {
    auto* set = new GDataSet(this);
    set->ReadFromFile(reader);
    return AddDataSet(set);
}
