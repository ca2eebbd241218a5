// The examine box's options dialog logic: the font and size pop-ups and OK, and the standard sizes.
#include "dialogs/analysis/GHelperExamineOptionsDlg.h"

#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "page/analysis/GUIHelperPointsTangent.h"

#include <algorithm>

std::vector<std::wstring> GetStandardFontSizeTexts() {
    static const int32_t kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    std::vector<std::wstring> texts;
    for (int32_t size : kSizes)
        texts.push_back(LongToString(size));
    return texts;
}

void GHelperExamineOptionsDlg::Initialize(SPlatformDialog* dialog,
                                          SGUIHelperPointsTangentDlgOptions* record) {
    m_dialog = dialog;
    fRecord = record;
    if (record == nullptr)
        return;
    std::vector<std::wstring> fonts;
    OSGetFontNames(fonts);
    OSSetPopupItems(m_dialog, kFontPopup, fonts, record->m_useFontName ? record->m_fontName : std::wstring(),
                    -1);
    const std::wstring size = record->m_useSize ? LongToString(record->m_size) : std::wstring();
    OSSetPopupItems(m_dialog, kSizePopup, GetStandardFontSizeTexts(), size, -1);
    // The entry shows the size also when it is none of the listed ones.
    OSSetControlText(m_dialog, kSizePopup, size);
}

void GHelperExamineOptionsDlg::OnFont() {
    if (fRecord != nullptr)
        fRecord->m_useFontName = true;
}

void GHelperExamineOptionsDlg::OnSize() {
    if (fRecord != nullptr)
        fRecord->m_useSize = true;
}

bool GHelperExamineOptionsDlg::OnOK() {
    if (fRecord == nullptr)
        return true;
    std::wstring font;
    OSGetControlText(m_dialog, kFontPopup, font);
    fRecord->m_fontName = font;
    fRecord->m_useFontName = !font.empty();
    std::wstring size;
    OSGetControlText(m_dialog, kSizePopup, size);
    fRecord->m_useSize = false;
    if (!size.empty()) {
        fRecord->m_size = std::clamp(StringToInt(size), kSmallestSize, kLargestSize);
        fRecord->m_useSize = true;
    }
    return true;
}
