/*
 * Replaces the message texts of the column dialogs with short fixed ones, so that a test can
 * compare the exact text of a box. The texts are written to a file in a test folder and read into
 * the same string table that GetStringByKey uses. Because that table is shared, the replacement
 * lasts until it is cleared, and a suite has to pair loading with clearing.
 */
#pragma once
// Resource texts of the column dialogs' checks fixed for their tests: each message names itself, so a
// test can tell which box was shown. Load them in SetUpTestSuite and call ClearStringTable() in
// TearDownTestSuite: the next lookup then reloads the installed texts.

#include "core/GTextUtils_Resources.h"

#include "support/TestSupport.h"

#include <string>

// Placeholders stay in the texts so that tests also see what is filled in: "taken: %N% (%N%)" is
// shown as "taken: X (X)" for the name X, and "a lot: #" as "a lot: 50001". The size entry "big"
// is deliberately no number, which exercises the fallback size.
inline void LoadColumnDialogTestTexts() {
    // The result is dropped; the lookup is made for its side effect of loading the table. Left
    // until after the file is read, that load could put the installed texts back over these.
    GetStringByKey(L"IDSX_BLANK"); // the installed table first; the texts below win
    const std::string path = WriteTestFile(MakeTestFolder("column-dialog-texts") + "/ColumnDialogTexts.txt",
                                           "IDSX_CALC_COLUMN \"Calc\"\n"
                                           "IDSX_CALC_COLUMN_SHORT_NAME \"C\"\n"
                                           "IDSX_EMPTY_NAME_ERROR \"empty name\"\n"
                                           "IDSX_ILLEGAL_CHARACTER_ERROR \"illegal character\"\n"
                                           "IDSX_NAMES_MUST_BE_UNIQUE_ERROR \"taken: %N% (%N%)\"\n"
                                           "IDSX_NAMES_MUST_BE_UNIQUE_ERROR_SUB \"%N%\"\n"
                                           "IDSX_SHORT_NAME_TOO_LONG \"short name too long\"\n"
                                           "IDSX_GENERATE_WILL_WIPEOUT_DATA \"wipe out\"\n"
                                           "IDSX_ERROR_NUMERICFILL_NAN \"fill nan\"\n"
                                           "IDSX_ERROR_NUMBER_NOT_POSITIVE \"number not positive\"\n"
                                           "IDSX_ERROR_START_NAN \"start nan\"\n"
                                           "IDSX_ERROR_END_NAN \"end nan\"\n"
                                           "IDSX_ERROR_INCREMENT_NAN \"increment nan\"\n"
                                           "IDSX_ERROR_ZERO_INCREMENT \"zero increment\"\n"
                                           "IDSX_ERROR_INCREMENT_UP \"increment up\"\n"
                                           "IDSX_ERROR_INCREMENT_DOWN \"increment down\"\n"
                                           "IDSX_ERROR_START_SAME_AS_END \"start is end\"\n"
                                           "IDSX_TOO_MANY_CELLS \"too many: #\"\n"
                                           "IDSX_TOO_MANY_CELLS_SUB \"#\"\n"
                                           "IDSX_WARNING_A_LOT_OF_CELLS \"a lot: #\"\n"
                                           "IDSX_WARNING_A_LOT_OF_CELLS_SUB \"#\"\n"
                                           "IDSX_MUST_CHECK_A_DATASET \"check a data set\"\n"
                                           "IDSX_COLUMN_OPTION_ERROR_VALUE_BAD \"bad error value\"\n"
                                           "IDSX_WARNING_SET_TO_FIXED \"set to fixed?\"\n"
                                           "IDSX_CURRENTCOLUMNOPTIONS \"Column Options\"\n"
                                           "IDSX_PP_SIZE_SIZE0 \"1\"\n"
                                           "IDSX_PP_SIZE_SIZE1 \"2.5\"\n"
                                           "IDSX_PP_SIZE_SIZE2 \"big\"\n"
                                           "IDSX_PP_SIZE_SIZE3 \"4\"\n"
                                           "IDSX_PP_SIZE_SIZE4 \"6\"\n");
    // Widens the path one char at a time, which suits a path of plain ASCII characters.
    ReadStringsFromFile(std::wstring(path.begin(), path.end()));
}
