// The calculated-column source's document element "CalcColumnSource2".
#include "data/GCalcColumnSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "core/GUtils_Numeric.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GCalcColumnOXFunctionDefinitions.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataWorld.h"
#include "data/GEquationText.h"

#include <cwctype>
#include <sstream>

// Writes the calculated column as a document element and reads it back tag by tag. The equation
// travels in stored form and is localized on reading if a data world exists. A handheld save adds
// the matched function record, from which the column IDs are collected in m_storedInputIDs on
// reading. ReconcileStoredInputIDs later compares them with the IDs computed from the equation
// and, where they differ, puts the stored column's name into the text. It looks columns up by ID,
// so they must be registered by then.
void GCalcColumnSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagCalcColumnSource2, true);
    GStdObject::WriteToXKDXStream(out);
    PrepareFilter();
    // The equation in stored form, printed from the tree; one that does not parse keeps the text the
    // user typed, so that nothing is lost.
    std::wstring equation;
    if (m_expressionTree)
        GetTreeAsString(m_expressionTree.get(), equation, true, false, false, 0.0);
    else
        equation = m_equationText;
    // The escaping is undone by ProcessTag when it reads the same element.
    WriteValueElement(out, kTagCalcEquation, CopyWithCharactersEscaped(equation, true));
    WriteValueElement(out, kTagCalcOutColumnID, UnsignedLongToString(m_outputColumnID));
    SCalcFunctionRecord definition;
    // The save mode is tested first, so the matching is done only for a handheld save. An equation
    // that matches no definition writes none of the function elements.
    if (GetDataHost().GetSaveMode() == kSaveHandheld && GetOXDefinition(definition)) {
        WriteValueElement(out, kTagCalcFunction, definition.m_functionName);
        WriteValueElement(out, kTagCalcFunctionColumnArray,
                          IDVectorToString(definition.m_columnIDs, false, false));
        WriteValueElement(out, kTagCalcFunctionCoefficientArray,
                          DoubleVectorToString(definition.m_coefficients, false));
        // Written empty: for the functions ProcessOXDefinition treats, the constant's value is
        // already among the coefficients.
        WriteValueElement(out, kTagCalcFunctionUserParameterArray, std::wstring());
    }
    WriteValueElement(out, kTagCalcWantNANs, FlagToDocumentText(m_wantNaNs));
    WriteEndTag(out, kTagCalcColumnSource2, true);
}

bool GCalcColumnSource::ProcessTag(GFileIO& reader, int32_t tag) {
    // Held until the method returns, so that setting the equation below also happens at the
    // lowered level.
    StLowerBroadcastLevel quiet(this);
    fReadFromDocument = true;
    fReadDigestKnown = false;
    switch (tag) {
    case kTagCalcOutColumnID:
        m_outputColumnID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagCalcWantNANs:
        // Only 1 sets the flag; 0, 2 or other numbers clear it.
        m_wantNaNs = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagCalcEquation: {
        // The user's form needs the data world's column names; without a world the text stays as stored.
        const std::wstring stored = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        SetEquationString(GetObjectByID(kTypeDataWorld) ? LocalizeEquationString(stored) : stored);
        return true;
    }
    case kTagCalcFunctionColumnArray: {
        std::wistringstream items(reader.GetTagContent(tag));
        std::wstring item;
        // Reading stops at the first item that is not all digits: "12 15 x 9" yields 12 and 15.
        // The IDs are appended to those already held.
        while (items >> item) {
            if (item.empty() ||
                !std::all_of(item.begin(), item.end(), [](wchar_t c) { return std::iswdigit(c); }))
                break;
            m_storedInputIDs.push_back(static_cast<uint32_t>(std::wcstoul(item.c_str(), nullptr, 10)));
        }
        return true;
    }
    default:
        return GStdObject::ProcessTag(reader, tag);
    }
}

void GCalcColumnSource::ReconcileStoredInputIDs() {
    PrepareFilter();
    const std::vector<uint32_t> computed = GetInputIDs();
    // A copy, because the loop below clears the member while the IDs are still being read.
    const std::vector<uint32_t> stored = m_storedInputIDs;
    // Only a pair can be compared position by position; another count on either side, or an
    // identical pair, leaves the equation alone.
    if (computed.size() != 2 || stored.size() != 2 || (computed[0] == stored[0] && computed[1] == stored[1]))
        return;
    std::wstring text = m_equationText;
    for (size_t position = 0; position < 2; ++position) {
        // With computed {4, 9} and stored {4, 12}, only the second position is treated.
        if (stored[position] == computed[position])
            continue;
        const GColumn* storedColumn = GetColumnFromID(stored[position]);
        const auto* computedColumn = dynamic_cast<const GColumn*>(GetObjectByID(computed[position]));
        if (!storedColumn || !computedColumn)
            continue;
        const std::wstring& oldName = computedColumn->GetName();
        // An empty name would be found at position 0 and the new name inserted there, so it counts
        // as not found.
        size_t at = oldName.empty() ? std::wstring::npos : text.find(oldName);
        if (position == 1 && at != std::wstring::npos)
            at = text.find(oldName, at + 1);
        if (at == std::wstring::npos)
            continue;
        // Only the name itself is exchanged, so quotes around it stay. The changed text is kept
        // for the next position.
        text.replace(at, oldName.size(), storedColumn->GetName());
        SetEquationString(text);
        // Once a name has been replaced, a later call finds no stored pair and returns early.
        m_storedInputIDs.clear();
    }
}
