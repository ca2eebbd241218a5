// The examine box's options dialog logic: the font and size pop-ups and OK, and the standard sizes.
#include "dialogs/analysis/GHelperExamineOptionsDlg.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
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
    fOpenedWithSize = record->m_useSize;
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
    std::wstring size;
    OSGetControlText(m_dialog, kSizePopup, size);
    if (size.empty() && fOpenedWithSize) {
        MessageBox(GetStringByKey(L"IDSX_EXAMINE_SIZE_NEEDED"));
        OSSetFocus(m_dialog, kSizePopup);
        return false;
    }
    std::wstring font;
    OSGetControlText(m_dialog, kFontPopup, font);
    fRecord->m_fontName = font;
    fRecord->m_useFontName = !font.empty();
    fRecord->m_useSize = false;
    if (!size.empty()) {
        fRecord->m_size = std::clamp(StringToInt(size), kSmallestSize, kLargestSize);
        fRecord->m_useSize = true;
        // A size that is no standard one is kept within them, and the user is told what was kept.
        const std::wstring kept = LongToString(fRecord->m_size);
        if (kept != size)
            MessageBox(ReplaceAllInString(ReplaceAllInString(GetStringByKey(L"IDSX_EXAMINE_SIZE_KEPT"),
                                                             L"{VALUE}", L"\"" + size + L"\""),
                                          L"{KEPT}", kept));
    }
    return true;
}
