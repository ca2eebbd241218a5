// The print options dialog logic over the platform's controls.
#include "dialogs/preferences/GPrintOptionsDlg.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "page/graph/GUIGraph2D.h"

namespace {

// Whether a Cartesian graph of the current document draws a rainbow.
bool DocumentHasRainbowGraph() {
    const GDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return false;
    for (GStdObject* object : document->GetDescendantListOfType(kTypePageGraphCartesian)) {
        auto* graph = dynamic_cast<GUIGraph2D*>(object);
        if (GASSERT(graph != nullptr, L"Initialize") && graph->mDrawRainbow)
            return true;
    }
    return false;
}

} // namespace

void GPrintOptionsDlg::Initialize(SPlatformDialog* dialog, SPrintOptions* options) {
    m_dialog = dialog;
    fOptions = options;
    if (options == nullptr)
        return;
    OSSetCheckState(m_dialog, kFooter, options->showFooter);
    OSSetControlText(m_dialog, kFooterName, options->footerName);
    OSSetControlText(m_dialog, kFooterComment, options->footerComment);
    OSSetCheckState(m_dialog, kFooterDate, options->showFooterDate);
    OSSetCheckState(m_dialog, kFooterPageTitle, options->showFooterPageTitle);
    OSSetCheckState(m_dialog, kFooterPageNumber, options->showFooterPageNumber);
    OSSetCheckState(m_dialog, kFooterFileName, options->showFooterFileName);
    OnFooterChanged();
    OSSetCheckState(m_dialog, kAlwaysShow, options->alwaysShowDialog);
    OSSetCheckState(m_dialog, kGridLinesBlack, options->printGridLinesBlack);
    OSSetCheckState(m_dialog, kPrintRainbow, options->printRainbow);
    OSShowControl(m_dialog, kPrintRainbow, DocumentHasRainbowGraph());
}

void GPrintOptionsDlg::OnFooterChanged() {
    const bool on = OSGetCheckState(m_dialog, kFooter);
    for (int32_t id :
         {kFooterName, kFooterComment, kFooterDate, kFooterPageTitle, kFooterPageNumber, kFooterFileName})
        OSEnableControl(m_dialog, id, on);
}

bool GPrintOptionsDlg::OnOK() {
    if (fOptions == nullptr)
        return true;
    SPrintOptions& options = *fOptions;
    options.alwaysShowDialog = OSGetCheckState(m_dialog, kAlwaysShow);
    options.showFooter = OSGetCheckState(m_dialog, kFooter);
    OSGetControlText(m_dialog, kFooterName, options.footerName);
    OSGetControlText(m_dialog, kFooterComment, options.footerComment);
    options.showFooterDate = OSGetCheckState(m_dialog, kFooterDate);
    options.showFooterPageTitle = OSGetCheckState(m_dialog, kFooterPageTitle);
    options.showFooterPageNumber = OSGetCheckState(m_dialog, kFooterPageNumber);
    options.showFooterFileName = OSGetCheckState(m_dialog, kFooterFileName);
    options.printGridLinesBlack = OSGetCheckState(m_dialog, kGridLinesBlack);
    options.printRainbow = OSGetCheckState(m_dialog, kPrintRainbow);
    if (GPreferences* prefs = GApplicationBrain::GetAppPrefs()) {
        prefs->m_bAlwaysShowDialog = options.alwaysShowDialog;
        prefs->m_bShowFooter = options.showFooter;
        prefs->m_footerName = options.footerName;
        prefs->m_footerComment = options.footerComment;
        prefs->m_bShowFooterDate = options.showFooterDate;
        prefs->m_bShowFooterPageTitle = options.showFooterPageTitle;
        prefs->m_bShowFooterPageNumber = options.showFooterPageNumber;
        prefs->m_bShowFooterFileName = options.showFooterFileName;
        prefs->m_bPrintGridLinesBlack = options.printGridLinesBlack;
        prefs->m_bPrintRainbow = options.printRainbow;
    }
    return true;
}

void GPrintOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
