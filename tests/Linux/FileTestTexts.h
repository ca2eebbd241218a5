#pragma once
// Resource texts of the file layer fixed for its tests, so that the tests do not depend on the
// wording of the installed texts. Load them in SetUpTestSuite and call ClearStringTable() in
// TearDownTestSuite: the next lookup then reloads the installed texts.

#include "core/GTextUtils_Resources.h"

#include "support/TestSupport.h"

#include <string>

inline void LoadFileLayerTestTexts() {
    GetStringByKey(L"IDSX_NATIVE_FILE_EXTENSION_QP"); // the installed table first; the texts below win
    const std::string path =
        WriteTestFile(MakeTestFolder("file-texts") + "/FileTexts.txt",
                      "IDSX_FILE_DEFAULT_NAME \"Untitled\"\n"
                      "IDSX_NATIVE_FILE_EXTENSION_QP \"dpro\"\n"
                      "IDSX_EXPORT_TEXT_FILE_EXTENSION \"txt\"\n"
                      "IDSX_OMBRIX_FILE_EXTENSION \"ombx\"\n"
                      "IDSX_EXPORT_CSV_FILE_EXTENSION \"csv\"\n"
                      "IDSX_NATIVE_FILE_OPEN_FILTER_QP \"Documents|*.dpro;*.ckdx|All Files|*|\"\n"
                      "IDSX_NATIVE_FILE_SAVE_FILTER_QP \"Documents|*.dpro|\"\n"
                      "IDSX_EXPORT_TEXT_FILE_FILTER \"Text|*.txt|X|*|\"\n"
                      "IDSX_OMBRIX_FILE_FILTER \"Handheld|*.ombx\"\n"
                      "IDSX_MOVIE_FILE_FILTER \"Movies|;*.mov;|\"\n"
                      "IDSX_IMAGE_FILE_FILTER \"\"\n"
                      "IDSX_EXPORT_CSV_FILE_FILTER \"CSV|*.csv|\"\n"
                      "IDSX_UNICODE_FILE_ENCODING \"UTF-8\"\n"
                      "IDSX_NARROW_FILE_ENCODING \"windows-1252\"\n"
                      "IDSX_SAVE_FILE_PROMPT \"Save As\"\n"
                      "IDSX_SELECT_A_FOLDER \"Select a Folder\"\n"
                      "IDSX_STARTUP_FILENAME \"Startup.dpro\"\n"
                      "IDSX_VERSION_ERROR \"No version in {PATH}; see {PATH}\"\n"
                      "IDSX_VERSION_ERROR_SUB \"{PATH}\"\n");
    ReadStringsFromFile(std::wstring(path.begin(), path.end()));
}
