// The legend box's options dialog logic: the font button (and the pop-ups some layouts have) and OK.
#include "dialogs/analysis/GHelperLegendOptionsDlg.h"

#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "dialogs/analysis/GHelperExamineOptionsDlg.h"
#include "page/analysis/GUIHelperLegend.h"

#include <vector>

void GHelperLegendOptionsDlg::Initialize(SPlatformDialog* dialog, SGUIHelperLegendDlgOptions* record) {
    m_dialog = dialog;
    fRecord = record;
    if (record == nullptr)
        return;
    std::vector<std::wstring> fonts;
    OSGetFontNames(fonts);
    OSSetPopupItems(m_dialog, kFontPopup, fonts,
                    record->m_fontNameGiven ? record->m_fontName : std::wstring(), -1);
    OSSetPopupItems(m_dialog, kSizePopup, GetStandardFontSizeTexts(),
                    record->m_fontSizeGiven ? LongToString(record->m_fontSize) : std::wstring(), -1);
    SFontButtonFont font;
    font.familyDefinite = record->m_fontNameGiven;
    font.family = record->m_fontName;
    font.sizeDefinite = record->m_fontSizeGiven;
    font.size = record->m_fontSize;
    const STextStyleChoice& styles = record->m_styles;
    font.boldDefinite = styles.given[GFontSpec::kStyleBold];
    font.bold = styles.on[GFontSpec::kStyleBold];
    font.italicDefinite = styles.given[GFontSpec::kStyleItalic];
    font.italic = styles.on[GFontSpec::kStyleItalic];
    font.underlineDefinite = styles.given[GFontSpec::kStyleUnderline];
    font.underline = styles.on[GFontSpec::kStyleUnderline];
    OSSetFontButtonFont(m_dialog, kFontButton, font);
}

void GHelperLegendOptionsDlg::OnFont() {
    if (fRecord != nullptr)
        fRecord->m_fontNameGiven = true;
}

void GHelperLegendOptionsDlg::OnSize() {
    if (fRecord != nullptr)
        fRecord->m_fontSizeGiven = true;
}

bool GHelperLegendOptionsDlg::OnOK() {
    if (fRecord == nullptr)
        return true;
    // Controls the layout lacks leave the texts as they start: the record's own.
    std::wstring name = fRecord->m_fontName;
    OSGetControlText(m_dialog, kFontPopup, name);
    fRecord->m_fontName = name;
    std::wstring size = LongToString(fRecord->m_fontSize);
    OSGetControlText(m_dialog, kSizePopup, size);
    fRecord->m_fontSize = StringToInt(size);
    STextStyleChoice& styles = fRecord->m_styles;
    OSGetFontButtonFont(m_dialog, kFontButton, &fRecord->m_fontNameGiven, &fRecord->m_fontName,
                        &fRecord->m_fontSizeGiven, &fRecord->m_fontSize, &styles.given[GFontSpec::kStyleBold],
                        &styles.on[GFontSpec::kStyleBold], &styles.given[GFontSpec::kStyleItalic],
                        &styles.on[GFontSpec::kStyleItalic], &styles.given[GFontSpec::kStyleUnderline],
                        &styles.on[GFontSpec::kStyleUnderline]);
    return true;
}
