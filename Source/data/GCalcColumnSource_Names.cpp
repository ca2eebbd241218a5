// The calculated-column source's dependencies within its data set and the rewriting of quoted names
// after a column or data set was renamed.
#include "data/GCalcColumnSource.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>

// Follows the quoted names in an equation to the columns it depends on, and rewrites those names
// after a rename. Both methods search the equation's text rather than its tree. Dependencies are
// matched against the columns of the whole data world but resolved to the columns of the same name
// in the output data set, then followed through their own calculated sources. Stale names are
// found by elimination: the names that inputs still bear are blanked out in a copy, and what
// remains in quotes is replaced in the real equation.
void GCalcColumnSource::GetRelativeDependentIDs(std::vector<uint32_t>& ids) {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (!Assert(world != nullptr, "GCalcColumnSource", "GetRelativeDependentIDs", __LINE__, L"no data world"))
        return;
    auto* set = dynamic_cast<GDataSet*>(GetObjectByID(GetOutputDataSetID()));
    if (!set)
        return;
    for (uint32_t id : world->GetColumnIDs()) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        if (!column)
            continue;
        // The quotes belong to the search, so that Dose is not found inside "Dose 2".
        const std::wstring quoted = L"\"" + column->GetName() + L"\"";
        const std::wstring quotedFull = L"\"" + column->GetFullName() + L"\"";
        if (m_equationText.find(quoted) == std::wstring::npos &&
            m_equationText.find(quotedFull) == std::wstring::npos)
            continue;
        GColumn* own = set->GetColumnByName(column->GetName());
        // The list doubles as the record of visited columns; one already in it is neither added
        // nor followed again.
        if (!own || std::find(ids.begin(), ids.end(), own->GetID()) != ids.end())
            continue;
        // Added before the recursion: two columns that refer to each other would otherwise recurse
        // without end.
        ids.push_back(own->GetID());
        if (auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(own->m_dataSourceID)))
            source->GetRelativeDependentIDs(ids);
    }
}

void GCalcColumnSource::UpdateRenamedReferences(uint32_t id) {
    GStdObject* object = GetObjectByID(id);
    auto* renamed = dynamic_cast<GKRXData*>(object);
    auto* renamedSet = dynamic_cast<GDataSet*>(object);
    const std::vector<uint32_t> inputs = GetInputIDs();
    // Without inputs nothing could be blanked out, and every quoted name would pass for a stale
    // one.
    if (inputs.empty())
        return;
    const std::wstring blank = GetStringByKey(L"IDSX_BLANK");
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    // The names still borne by an input are taken out; the quoted names left are stale.
    std::wstring stale = m_equationText;
    for (uint32_t input : inputs) {
        auto* data = dynamic_cast<GKRXData*>(GetObjectByID(input));
        if (!data)
            continue;
        stale = ReplaceAllInString(stale, L"\"" + data->GetFullName() + L"\"", blank);
        stale = ReplaceAllInString(stale, L"\"" + data->GetName() + L"\"", blank);
    }
    size_t open = stale.find(L'"');
    while (open != std::wstring::npos) {
        const size_t close = stale.find(L'"', open + 1);
        // A quote without a partner ends the scan.
        if (close == std::wstring::npos)
            break;
        // The name keeps both its quotes, so each replacement has to supply its own.
        const std::wstring name = stale.substr(open, close - open + 1);
        // The separator tells a full name from a plain one. An empty separator would be found at 0
        // and make every name look full.
        const size_t at = separator.empty() ? std::wstring::npos : name.find(separator);
        // If the separator is a colon and the set is now New, "Old:Dose" has it at 4, counting the
        // opening quote. The rest from there, with its closing quote, is kept and gives
        // "New:Dose".
        std::wstring replacement;
        if (at == std::wstring::npos && renamed)
            replacement = L"\"" + renamed->GetName() + L"\"";
        else if (at != std::wstring::npos && renamed)
            replacement = L"\"" + renamed->GetFullName() + L"\"";
        else if (at != std::wstring::npos && renamedSet)
            replacement = L"\"" + renamedSet->GetName() + name.substr(at);
        // A stale plain name after a data set was renamed is none of the renamed object's: it stays.
        if (!replacement.empty())
            SetEquationString(ReplaceAllInString(m_equationText, name, replacement));
        // The scan runs over the copy, which the replacements do not touch, so its positions hold
        // even when the equation changes length.
        open = stale.find(L'"', close + 1);
    }
    // Comes after the last replacement, so that the tree is examined for the renamed text.
    PrepareFilter();
    bool usesOtherData = false;
    ContainsDataSetsOrAnalysis(m_expressionTree.get(), usesOtherData);
    if (usesOtherData)
        FilterData(nullptr);
}
