// Equation text from users and documents: parsing must not crash, leak (also after a failed parse)
// or hang, whatever the bytes; a parsed tree prints, and its stored form parses again. The
// calculated columns' preprocessing, the equation checks and the handheld unit's equation shapes run
// over the same text in a small fixed world, and so does the photogate's search for the distance
// literal of a velocity equation: a literal found is a plain number, and the tree with that number
// turned into a constant reference still prints. The user-equation dialog's OK checks the text as
// typed: it keeps the text whatever the answer, an accepted one parses as a function of the variable,
// and a refused one puts the focus back on the equation.
#include "FuzzSupport.h"

#include "app/GDocument.h"
#include "core/GTextUtils.h"
#include "core/OSDialogControls.h"
#include "data/GCalcColumnOXFunctionDefinitions.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationChecks.h"
#include "data/GEquationParser.h"
#include "data/GEquationPreprocess.h"
#include "data/GEquationText.h"
#include "data/GTreeNode.h"
#include "dialogs/analysis/GCustomCurveFitDlg.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"
#include "dialogs/collection/GPhotogateDistance.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static const bool loaded =
        (FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"}), true);
    static GDataWorld* world = new GDataWorld(nullptr);
    static GDocument* document = new GDocument(true);
    static GDataSet* set = [] {
        GDataSet* run = world->CreateDataSet(L"Run 1");
        for (const wchar_t* name : {L"Time", L"Gate", L"Velocity"}) {
            auto* column = new GColumn(run);
            column->SetName(name, false);
            column->AppendValue(1.0);
            run->AddColumn(column, false);
        }
        return run;
    }();
    (void)loaded;
    (void)document;
    if (size > 4096)
        return 0;

    const std::wstring text = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    GTreeNodePtr tree(ParseEquationString(text));
    if (tree) {
        std::wstring stored;
        GetTreeAsString(tree.get(), stored, true, false, true, 0);
        GTreeNodePtr again(ParseEquationString(stored));
        // Column references print as names or nothing (they parse again only through the calculated
        // columns), #NAN and infinities as text, and unset nodes and TTest without a name: every
        // other tree must come back.
        bool valid = true;
        IsTreeValid(tree.get(), &valid);
        std::vector<GTreeNode*> unprintable;
        GTreeNode::FindNodesOfType(kNodeTTest, tree.get(), unprintable);
        GTreeNode::FindNodesOfType(kNodeColumn, tree.get(), unprintable);
        if (valid && unprintable.empty() && stored.find(L"NaN") == std::wstring::npos && !again)
            std::abort();
    }

    std::wstring function = text;
    GTreeNodePtr model(ParseFunctionEquation(function, L"x"));
    LocalizeEquationString(text);
    DelocalizeEquationString(text);

    GTreeNodePtr calculated(ParseEquationString(PreprocessEquation(text, set->GetID())));
    ValidateEquationString(text);
    SCalcFunctionRecord record;
    MatchOXDefinition(text, &record);

    for (GTreeNode* root : {tree.get(), calculated.get(), model.get()}) {
        GTreeNode* literal = FindPhotogateDistanceLiteral(root);
        if (literal == nullptr)
            continue;
        if (literal->m_nodeType != kNodeNumber || !literal->m_name.empty())
            FuzzFail("photogate literal", literal->m_nodeType,
                     static_cast<long long>(literal->m_name.size()));
        // As the distance constant is made from it: the number names the document's first constant.
        literal->m_name = std::string(1, kConstantMarker) + "0";
        if (FindPhotogateDistanceLiteral(root) != nullptr)
            FuzzFail("photogate literal found again", root->m_nodeType, 0);
        std::wstring rewritten;
        GetTreeAsString(root, rewritten, true, false, false, 0.0);
        LocalizeEquationString(rewritten);
    }

    {
        SPlatformDialog* store = OSNewDialogStore();
        for (int32_t id : {GCustomCurveFitDlg::kEquationEdit, GCustomCurveFitDlg::kDescriptionEdit,
                           GCustomCurveFitDlg::kFunctionFormLabel})
            OSAddControl(store, id, EControlKind::kText);
        SCustomCurveFitRecord custom{L"f(x)=A*x", L"x", L"Mine"};
        GCustomCurveFitDlg dialog;
        dialog.Initialize(store, &custom);
        OSSetControlText(store, GCustomCurveFitDlg::kEquationEdit, text);
        OSSetFocus(store, GCustomCurveFitDlg::kDescriptionEdit);
        const bool accepted = dialog.OnOK();
        if (custom.m_equation != text)
            FuzzFail("custom equation not kept", static_cast<long long>(custom.m_equation.size()),
                     static_cast<long long>(text.size()));
        if (accepted) {
            std::wstring definition = text;
            GTreeNodePtr parsed(ParseFunctionEquation(definition, L"x"));
            if (!parsed)
                FuzzFail("accepted custom equation does not parse", static_cast<long long>(text.size()), 0);
        } else if (!OSControlHasFocus(store, GCustomCurveFitDlg::kEquationEdit)) {
            FuzzFail("refused custom equation without the focus", static_cast<long long>(text.size()), 0);
        }
        OSDeleteDialogStore(store);
    }
    return 0;
}
