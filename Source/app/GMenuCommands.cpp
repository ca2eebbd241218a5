// The table of menu command codes in menu order, the families of generated items and the look-ups.
#include "app/GMenuCommands.h"

#include <unordered_map>

namespace {

using A = EMenuAction;
using R = EMenuReceiver;
// Lets the rows below give this cost as a short sixth value. A row holds, in order, the code, the
// kind of action, a number, the receiver, a name and, where wanted, the cost; rows without a sixth
// value take the default of SMenuCommand. Which fields are filled follows from the action: kApp
// rows carry a number and a receiver, kSpecial rows a name and sometimes a number, kInsert rows a
// number, and kNoHandler rows neither number, receiver nor name.
constexpr EMenuCost kRows = EMenuCost::kRows;

// File, Edit, Experiment, Data, Analyze, Insert, Options, Page, Help and Debug menus, each after its
// group code; then the tool-bar codes and the context-help codes.
const SMenuCommand kMenuCommands[] = {
    {L"FILE", A::kNoHandler, 0, R::kNone, L""},
    {L"FNew", A::kApp, 126, R::kItself, L""},
    {L"FOpN", A::kApp, 127, R::kDocument, L"", kRows},
    {L"Rcnt", A::kSubMenu, 0, R::kNone, L"", kRows},
    {L"Rcn1", A::kDynamicItem, 0, R::kNone, L""},
    {L"FSav", A::kApp, 130, R::kDocument, L"", kRows},
    {L"FSas", A::kApp, 131, R::kDocument, L"", kRows},
    {L"OXB_", A::kNoHandler, 0, R::kNone, L""},
    {L"OXBO", A::kSpecial, 0, R::kNone, L"HandheldOpen"},
    {L"OXBA", A::kSpecial, 0, R::kNone, L"HandheldSave"},
    {L"OXBD", A::kSpecial, 0, R::kNone, L"HandheldDelete"},
    {L"OXBI", A::kSpecial, 0, R::kNone, L"HandheldImport"},
    {L"ImSb", A::kNoHandler, 0, R::kNone, L""},
    {L"ImTI", A::kApp, 153, R::kChain, L""},
    {L"ImQP", A::kApp, 154, R::kChain, L""},
    {L"ImTx", A::kApp, 495, R::kSourceServer, L""},
    {L"ImCV", A::kApp, 496, R::kSourceServer, L""},
    {L"ImTb", A::kApp, 497, R::kChain, L""},
    {L"ImLO", A::kApp, 129, R::kChain, L""},
    {L"ExSb", A::kNoHandler, 0, R::kNone, L""},
    {L"ExTx", A::kApp, 155, R::kItself, L"", kRows},
    {L"EGIS", A::kApp, 156, R::kItself, L""},
    {L"EGoo", A::kApp, 157, R::kItself, L""},
    {L"ExCS", A::kApp, 158, R::kItself, L"", kRows},
    {L"PgSe", A::kSpecial, 0, R::kNone, L"PageSetup"},
    {L"PrOp", A::kApp, 160, R::kDocument, L""},
    {L"Prvw", A::kNoAction, 0, R::kNone, L""},
    {L"Prin", A::kSpecial, 0, R::kDocument, L"Print"},
    {L"PrDt", A::kSpecial, 162, R::kDocument, L"PrintDataTable"},
    {L"PrGr", A::kSpecial, 163, R::kDocument, L"PrintGraph"},
    {L"Pref", A::kApp, 139, R::kItself, L""},
    {L"fset", A::kApp, 140, R::kDocument, L""},
    {L"FAuG", A::kSpecial, 0, R::kNone, L"AudioGraphs"},
    {L"FAuM", A::kSpecial, 0, R::kNone, L"AudioMeters"},
    {L"Quit", A::kSpecial, 581, R::kChain, L"Quit"},
    {L"EDIT", A::kNoHandler, 0, R::kNone, L""},
    {L"Undo", A::kApp, 564, R::kItself, L""},
    {L"Redo", A::kApp, 566, R::kItself, L""},
    {L"ECut", A::kApp, 13, R::kPage, L"", kRows},
    {L"ECpy", A::kApp, 14, R::kPage, L"", kRows},
    {L"EPst", A::kApp, 15, R::kPage, L""},
    {L"EClr", A::kApp, 20, R::kPage, L""},
    {L"Dele", A::kApp, 21, R::kPage, L""},
    {L"DelO", A::kNoAction, 0, R::kNone, L""},
    {L"TxSt", A::kNoHandler, 0, R::kNone, L""},
    {L"TxBd", A::kApp, 28, R::kPage, L""},
    {L"TxIt", A::kApp, 29, R::kPage, L""},
    {L"TxUn", A::kApp, 30, R::kPage, L""},
    {L"TxCo", A::kApp, 31, R::kPage, L""},
    {L"TxSz", A::kSubMenu, 0, R::kNone, L""},
    {L"FS01", A::kNoHandler, 0, R::kNone, L""},
    {L"TxIn", A::kSubMenu, 0, R::kNone, L""},
    {L"IC01", A::kDynamicItem, 0, R::kNone, L""},
    {L"SAll", A::kApp, 24, R::kPage, L""},
    {L"SelN", A::kApp, 412, R::kPage, L""},
    {L"SelP", A::kApp, 413, R::kPage, L""},
    {L"Strk", A::kApp, 26, R::kPage, L"", kRows},
    {L"Rstr", A::kApp, 27, R::kPage, L"", kRows},
    {L"EXPR", A::kNoHandler, 0, R::kNone, L""},
    {L"Coll", A::kApp, 271, R::kBrain, L""},
    {L"SvRn", A::kBrain, 281, R::kNone, L""},
    {L"ClRn", A::kBrain, 93, R::kNone, L""},
    {L"Keep", A::kBrain, 282, R::kNone, L""},
    {L"ExCo", A::kBrain, 321, R::kNone, L""},
    {L"Cnct", A::kNoHandler, 0, R::kNone, L""},
    {L"EZan", A::kSubMenu, 0, R::kNone, L""},
    {L"EZa0", A::kNoHandler, 0, R::kNone, L""},
    {L"EVan", A::kSubMenu, 0, R::kNone, L""},
    {L"EVa0", A::kNoHandler, 0, R::kNone, L""},
    {L"EZeT", A::kSubMenu, 0, R::kNone, L""},
    {L"EZe0", A::kNoHandler, 0, R::kNone, L""},
    {L"EGPS", A::kNoHandler, 0, R::kNone, L""},
    {L"EGP0", A::kNoHandler, 0, R::kNone, L""},
    {L"ETes", A::kSubMenu, 0, R::kNone, L""},
    {L"ETe0", A::kNoHandler, 0, R::kNone, L""},
    {L"EOHa", A::kNoHandler, 0, R::kNone, L""},
    {L"EOH0", A::kNoHandler, 0, R::kNone, L""},
    {L"ESpe", A::kNoHandler, 0, R::kNone, L""},
    {L"ESp0", A::kNoHandler, 0, R::kNone, L""},
    {L"WUCn", A::kNoHandler, 0, R::kNone, L""},
    {L"WUC0", A::kNoHandler, 0, R::kNone, L""},
    {L"ESky", A::kNoHandler, 0, R::kNone, L""},
    {L"ESy0", A::kNoHandler, 0, R::kNone, L""},
    {L"EKor", A::kNoHandler, 0, R::kNone, L""},
    {L"EKo0", A::kNoHandler, 0, R::kNone, L""},
    {L"EOXU", A::kSubMenu, 0, R::kNone, L""},
    {L"EOX0", A::kNoHandler, 0, R::kNone, L""},
    {L"EOXM", A::kSubMenu, 0, R::kNone, L""},
    {L"EOM0", A::kNoHandler, 0, R::kNone, L""},
    {L"DisC", A::kSubMenu, 0, R::kNone, L""},
    {L"EDiA", A::kSpecial, 0, R::kNone, L"DisconnectAll"},
    {L"ENIC", A::kNoHandler, 0, R::kNone, L""},
    {L"KDXs", A::kSubMenu, 0, R::kNone, L""},
    {L"ESIA", A::kApp, 549, R::kMainWindow, L""},
    {L"EHIA", A::kApp, 550, R::kMainWindow, L""},
    {L"EADS", A::kBrain, 302, R::kNone, L""},
    {L"ENSC", A::kNoHandler, 0, R::kNone, L""},
    {L"OffL", A::kNoHandler, 0, R::kNone, L""},
    {L"AdZa", A::kAddInterface, 33, R::kNone, L""},
    {L"AdVa", A::kAddInterface, 36, R::kNone, L""},
    {L"AdTv", A::kAddInterface, 35, R::kNone, L""},
    {L"AdGP", A::kAddInterface, 39, R::kNone, L""},
    {L"AdTe", A::kAddInterface, 32, R::kNone, L""},
    {L"AdOh", A::kAddInterface, 37, R::kNone, L""},
    {L"AdWU", A::kNoAction, 0, R::kNone, L""},
    {L"AdOo", A::kAddInterface, 38, R::kNone, L""},
    {L"AdSy", A::kAddInterface, 41, R::kNone, L""},
    {L"AdKo", A::kAddInterface, 42, R::kNone, L""},
    {L"AdOX", A::kAddInterface, 43, R::kNone, L""},
    {L"AdOM", A::kAddInterface, 44, R::kNone, L""},
    {L"xCfg", A::kApp, 326, R::kBrain, L""},
    {L"RMot", A::kNoHandler, 0, R::kNone, L""},
    {L"RMst", A::kSubMenu, 0, R::kNone, L""},
    {L"ENOR", A::kNoHandler, 0, R::kNone, L""},
    {L"RMrt", A::kNoHandler, 0, R::kNone, L""},
    {L"RVan", A::kNoHandler, 0, R::kNone, L""},
    {L"RVa0", A::kNoHandler, 0, R::kNone, L""},
    {L"RGPS", A::kNoHandler, 0, R::kNone, L""},
    {L"RGP0", A::kNoHandler, 0, R::kNone, L""},
    {L"RTes", A::kSubMenu, 0, R::kNone, L""},
    {L"RTe0", A::kNoHandler, 0, R::kNone, L""},
    {L"ROX_", A::kSubMenu, 0, R::kNone, L""},
    {L"ROX0", A::kSubMenu, 0, R::kNone, L""},
    {L"RSky", A::kNoHandler, 0, R::kNone, L""},
    {L"RSy0", A::kNoHandler, 0, R::kNone, L""},
    {L"CUni", A::kSubMenu, 0, R::kNone, L""},
    {L"ENOU", A::kNoHandler, 0, R::kNone, L""},
    {L"Calb", A::kSubMenu, 0, R::kNone, L""},
    {L"ENOC", A::kNoHandler, 0, R::kNone, L""},
    {L"ZERO", A::kBrain, 363, R::kNone, L""},
    {L"Read", A::kBrain, 277, R::kNone, L""},
    {L"ESwi", A::kBrain, 408, R::kNone, L""},
    {L"DATA", A::kNoHandler, 0, R::kNone, L""},
    {L"DBrw", A::kSpecial, 164, R::kNone, L"ToggleDataBrowser"},
    {L"DSet", A::kApp, 62, R::kDataWorld, L""},
    {L"ShDS", A::kSubMenu, 0, R::kNone, L""},
    {L"DDS1", A::kDynamicItem, 0, R::kNone, L""},
    {L"HdDS", A::kSubMenu, 0, R::kNone, L""},
    {L"DDH1", A::kDynamicItem, 0, R::kNone, L""},
    {L"DSOp", A::kSubMenu, 0, R::kNone, L""},
    {L"DDO1", A::kDynamicItem, 0, R::kNone, L""},
    {L"StDS", A::kSubMenu, 0, R::kNone, L"", kRows},
    {L"DSO1", A::kDynamicItem, 0, R::kNone, L""},
    {L"DlDS", A::kSubMenu, 0, R::kNone, L""},
    {L"DDE1", A::kDynamicItem, 0, R::kNone, L""},
    {L"MCol", A::kApp, 63, R::kDataWorld, L"", kRows},
    {L"CCol", A::kApp, 64, R::kDataWorld, L"", kRows},
    {L"EMaC", A::kApp, 612, R::kDocument, L""},
    {L"ColO", A::kSubMenu, 0, R::kNone, L""},
    {L"DCO1", A::kDynamicItem, 0, R::kNone, L""},
    {L"DelC", A::kSubMenu, 0, R::kNone, L""},
    {L"DCO2", A::kNoHandler, 0, R::kNone, L""},
    {L"DelD", A::kApp, 72, R::kDataWorld, L""},
    {L"ANLZ", A::kNoHandler, 0, R::kNone, L""},
    {L"RpDs", A::kApp, 173, R::kMainWindow, L""},
    {L"RpLt", A::kApp, 176, R::kItself, L""},
    {L"vcap", A::kNoHandler, 0, R::kNone, L""},
    {L"ExTg", A::kApp, 214, R::kPage, L""},
    {L"InTg", A::kApp, 237, R::kPage, L""},
    {L"TgTg", A::kApp, 217, R::kPage, L""},
    {L"Intg", A::kApp, 218, R::kPage, L"", kRows},
    {L"IntA", A::kNoAction, 0, R::kNone, L""},
    {L"Intc", A::kApp, 220, R::kPage, L""},
    {L"Stat", A::kApp, 221, R::kPage, L"", kRows},
    {L"LnFt", A::kApp, 225, R::kPage, L"", kRows},
    {L"CvFt", A::kApp, 226, R::kPage, L"", kRows},
    {L"Modl", A::kApp, 227, R::kPage, L""},
    {L"Lgnd", A::kApp, 224, R::kPage, L""},
    {L"Zoom", A::kApp, 238, R::kPage, L""},
    {L"ZOut", A::kApp, 239, R::kPage, L""},
    {L"ASca", A::kApp, 240, R::kDocument, L""},
    {L"AScl", A::kApp, 242, R::kItself, L""},
    {L"ASc0", A::kApp, 243, R::kItself, L""},
    {L"Pred", A::kSpecial, 473, R::kPage, L"TogglePrediction"},
    {L"GMat", A::kApp, 365, R::kChain, L""},
    {L"INST", A::kNoHandler, 0, R::kNone, L""},
    {L"Graf", A::kInsert, 197, R::kNone, L""},
    {L"AdGr", A::kNoHandler, 0, R::kNone, L""},
    {L"HstG", A::kInsert, 198, R::kNone, L"", kRows},
    {L"FFTG", A::kInsert, 199, R::kNone, L"", kRows},
    {L"StrG", A::kInsert, 200, R::kNone, L""},
    {L"Tabl", A::kInsert, 397, R::kNone, L""},
    {L"Moov", A::kInsert, 402, R::kNone, L""},
    {L"InsP", A::kNoHandler, 0, R::kNone, L""},
    {L"Pict", A::kInsert, 401, R::kNone, L""},
    {L"PiSA", A::kNoAction, 0, R::kNone, L""},
    {L"PiGA", A::kNoAction, 0, R::kNone, L""},
    {L"InsM", A::kNoAction, 0, R::kNone, L""},
    {L"Metr", A::kInsert, 404, R::kNone, L""},
    {L"Thrm", A::kInsert, 405, R::kNone, L""},
    {L"Gage", A::kInsert, 409, R::kNone, L""},
    {L"AMet", A::kInsert, 410, R::kNone, L""},
    {L"Cons", A::kInsert, 228, R::kNone, L""},
    {L"Text", A::kInsert, 398, R::kNone, L""},
    {L"Anno", A::kSpecial, 0, R::kNone, L"NewTextAnnotation"},
    {L"Rect", A::kInsert, 400, R::kNone, L""},
    {L"Oval", A::kInsert, 399, R::kNone, L""},
    {L"InsG", A::kNoHandler, 0, R::kNone, L""},
    {L"GelP", A::kNoHandler, 0, R::kNone, L""},
    {L"GelF", A::kNoHandler, 0, R::kNone, L""},
    {L"OPTS", A::kNoHandler, 0, R::kNone, L""},
    {L"GrOp", A::kApp, 201, R::kPage, L""},
    {L"AdGO", A::kNoHandler, 0, R::kNone, L""},
    {L"HsOp", A::kApp, 204, R::kPage, L""},
    {L"FFOp", A::kApp, 205, R::kPage, L""},
    {L"TbOp", A::kApp, 380, R::kPage, L""},
    {L"MvOp", A::kApp, 379, R::kPage, L""},
    {L"PcOp", A::kApp, 378, R::kPage, L""},
    {L"AMOp", A::kNoHandler, 0, R::kNone, L""},
    {L"DgOp", A::kApp, 393, R::kPage, L""},
    {L"TmOp", A::kApp, 394, R::kPage, L""},
    {L"GaOp", A::kApp, 395, R::kPage, L""},
    {L"AAOp", A::kApp, 396, R::kPage, L""},
    {L"CoOp", A::kApp, 382, R::kPage, L""},
    {L"TTOp", A::kNoHandler, 0, R::kNone, L""},
    {L"TxOp", A::kApp, 381, R::kPage, L""},
    {L"AnOp", A::kApp, 383, R::kPage, L""},
    {L"RcOp", A::kApp, 377, R::kPage, L""},
    {L"OvOp", A::kApp, 376, R::kPage, L""},
    {L"AdOO", A::kNoHandler, 0, R::kNone, L""},
    {L"HEOp", A::kApp, 384, R::kPage, L""},
    {L"HIOp", A::kApp, 390, R::kPage, L""},
    {L"HGOp", A::kNoAction, 0, R::kNone, L""},
    {L"HTOp", A::kApp, 392, R::kPage, L""},
    {L"HSOp", A::kApp, 389, R::kPage, L""},
    {L"HFOp", A::kApp, 387, R::kPage, L""},
    {L"HCOp", A::kApp, 388, R::kPage, L""},
    {L"HLOp", A::kApp, 385, R::kPage, L""},
    {L"HPOp", A::kApp, 386, R::kPage, L""},
    {L"HAOp", A::kNoAction, 0, R::kNone, L""},
    {L"HHOp", A::kApp, 9, R::kItself, L""},
    {L"PAGE", A::kNoHandler, 0, R::kNone, L""},
    {L"PrPg", A::kApp, 414, R::kDocument, L""},
    {L"NxPg", A::kApp, 415, R::kDocument, L""},
    {L"Goto", A::kSubMenu, 0, R::kNone, L""},
    {L"PAP1", A::kDynamicItem, 0, R::kNone, L""},
    {L"NwPg", A::kApp, 417, R::kDocument, L""},
    {L"DlPg", A::kApp, 418, R::kDocument, L""},
    {L"PgOp", A::kApp, 419, R::kPage, L""},
    {L"Link", A::kApp, 420, R::kPage, L""},
    {L"Ylnk", A::kApp, 421, R::kPage, L""},
    {L"Unli", A::kApp, 422, R::kPage, L""},
    {L"Alig", A::kNoHandler, 0, R::kNone, L""},
    {L"Top_", A::kApp, 423, R::kPage, L""},
    {L"Left", A::kApp, 424, R::kPage, L""},
    {L"Rght", A::kApp, 425, R::kPage, L""},
    {L"Botm", A::kApp, 426, R::kPage, L""},
    {L"CntH", A::kApp, 427, R::kPage, L""},
    {L"CntV", A::kApp, 428, R::kPage, L""},
    {L"Acrs", A::kApp, 429, R::kPage, L""},
    {L"Down", A::kApp, 430, R::kPage, L""},
    {L"WdSm", A::kApp, 431, R::kPage, L""},
    {L"HtSm", A::kApp, 432, R::kPage, L""},
    {L"Layr", A::kNoHandler, 0, R::kNone, L""},
    {L"MvFr", A::kApp, 433, R::kPage, L""},
    {L"MvFw", A::kApp, 434, R::kPage, L""},
    {L"MvBw", A::kApp, 435, R::kPage, L""},
    {L"MvBk", A::kApp, 436, R::kPage, L""},
    {L"Lock", A::kApp, 437, R::kPage, L""},
    {L"Unlk", A::kApp, 438, R::kPage, L""},
    {L"Auto", A::kSpecial, 0, R::kNone, L"AutoArrange"},
    {L"UEnW", A::kSpecial, 0, R::kNone, L"UseEntireWindow"},
    {L"FulS", A::kSpecial, 0, R::kNone, L"FullScreen"},
    {L"HELP", A::kNoHandler, 0, R::kNone, L""},
    {L"HLPR", A::kHelp, 0, R::kNone, L""},
    {L"HTIP", A::kNoAction, 0, R::kNone, L""},
    {L"HALP", A::kSpecial, 0, R::kNone, L"AboutApplication"},
    {L"HAKS", A::kSpecial, 0, R::kNone, L"AboutMaker"},
    {L"DEBG", A::kNoHandler, 0, R::kNone, L""},
    {L"DTRC", A::kApp, 57, R::kItself, L""},
    {L"ToLg", A::kSpecial, 0, R::kNone, L"ToggleLogFile"},
    {L"StOn", A::kNoAction, 0, R::kNone, L""},
    {L"StOf", A::kNoAction, 0, R::kNone, L""},
    {L"DUNP", A::kApp, 16, R::kChain, L""},
    {L"DTS1", A::kSpecial, 0, R::kNone, L"TestAssertion"},
    {L"DASS", A::kNoAction, 0, R::kNone, L""},
    {L"Stai", A::kApp, 17, R::kChain, L""},
    {L"DCAu", A::kSpecial, 18, R::kChain, L"ClearAutoCreated"},
    {L"DQP4", A::kApp, 19, R::kChain, L""},
    {L"DFGS", A::kSpecial, 0, R::kNone, L"ForceGraphSize"},
    {L"DJAW", A::kNoAction, 0, R::kNone, L""},
    {L"OXTe", A::kApp, 625, R::kChain, L""},
    {L"AScg", A::kApp, 240, R::kDocument, L""},
    {L"GraM", A::kApp, 365, R::kChain, L""},
    {L"Heat", A::kBrain, 361, R::kNone, L""},
    {L"Page", A::kSpecial, 416, R::kDocument, L"NextPage"},
    {L"OOTb", A::kBrain, 362, R::kNone, L""},
    {L"TaHe", A::kHelp, 51, R::kNone, L""},
    {L"PaHe", A::kHelp, 49, R::kNone, L""},
    {L"OvHe", A::kHelp, 48, R::kNone, L""},
    {L"ReHe", A::kHelp, 50, R::kNone, L""},
    {L"TeHe", A::kHelp, 52, R::kNone, L""},
    {L"CoHe", A::kHelp, 53, R::kNone, L""},
    {L"HLHe", A::kHelp, 54, R::kNone, L""},
    {L"HSHe", A::kHelp, 54, R::kNone, L""},
    {L"HIHe", A::kHelp, 54, R::kNone, L""},
    {L"HPHe", A::kHelp, 54, R::kNone, L""},
    {L"HTHe", A::kHelp, 54, R::kNone, L""},
    {L"HlHe", A::kHelp, 54, R::kNone, L""},
    {L"HCHe", A::kHelp, 54, R::kNone, L""},
    {L"HEHe", A::kHelp, 54, R::kNone, L""},
    {L"PiHe", A::kHelp, 57, R::kNone, L""},
    {L"DMHe", A::kHelp, 60, R::kNone, L""},
    {L"TAHe", A::kHelp, 61, R::kNone, L""},
    {L"MoHe", A::kHelp, 58, R::kNone, L""},
    {L"ArHe", A::kHelp, 54, R::kNone, L""},
    {L"GaHe", A::kHelp, 108, R::kNone, L""},
    {L"ThHe", A::kHelp, 106, R::kNone, L""},
    {L"GCHe", A::kHelp, 45, R::kNone, L""},
    {L"GHHe", A::kHelp, 47, R::kNone, L""},
    {L"GFHe", A::kHelp, 46, R::kNone, L""},
    {L"DBHe", A::kHelp, 44, R::kNone, L""},
    {L"AMHe", A::kHelp, 112, R::kNone, L""},
};
// The array takes its length from its rows, while kMenuCommandCount is a constant set apart from
// them, so a row added or removed without changing the constant stops the build here. CodeIndex
// and GetMenuCommand rely on the two being equal: a constant one too large would let them read
// past the last row, and one too small would keep the last code out of the look-up.
static_assert(sizeof(kMenuCommands) / sizeof(kMenuCommands[0]) == kMenuCommandCount, "menu code count");

// Each row ties a sub-menu to the items generated for it: the sub-menu's code, the prefix of the
// item names, then action, number and name as in the table above. The sub-menu codes match the
// kSubMenu rows of kMenuCommands one to one, so a new sub-menu needs a row in both tables. Some
// families have a prefix of their own (Rcnt has Rcn), others use the code itself (EZan). The
// kAddInterface numbers agree with those of the Ad rows, as with 33 for both EZan and AdZa, so
// change them together.
const SMenuFamily kMenuFamilies[] = {
    {L"Rcnt", L"Rcn", A::kApp, 127, L""}, // open the recent document
    {L"ShDS", L"DDS", A::kApp, 195, L""}, // show the data set
    {L"HdDS", L"DDH", A::kApp, 194, L""}, // hide the data set
    {L"DSOp", L"DDO", A::kApp, 71, L""},  // the data set's options
    {L"StDS", L"DSO", A::kApp, 70, L""},  // sort the data set
    {L"DlDS", L"DDE", A::kApp, 40, L""},  // delete the data set, then kMsgDataSetDeleted with it
    {L"ColO", L"DCO", A::kApp, 66, L""},  // the options of the columns of that name
    {L"DelC", L"DEC", A::kApp, 40, L""},  // delete the columns of that name
    {L"Goto", L"PAP", A::kSpecial, 0, L"GoToPage"},
    {L"TxSz", L"Tsz", A::kSpecial, 0, L"TextSize"},
    {L"TxIn", L"IC", A::kSpecial, 0, L"InsertSymbol"},
    {L"EZan", L"EZan", A::kAddInterface, 33, L""},
    {L"EVan", L"EVan", A::kAddInterface, 36, L""},
    {L"EZeT", L"EZeT", A::kAddInterface, 35, L""},
    {L"ETes", L"ETes", A::kAddInterface, 32, L""},
    {L"EOXU", L"EOXU", A::kAddInterface, 43, L""},
    {L"EOXM", L"EOXM", A::kAddInterface, 44, L""},
    {L"KDXs", L"KDXs", A::kSpecial, 0, L"ShowSensorSetup"},
    {L"DisC", L"DisC", A::kSpecial, 0, L"Disconnect"},
    {L"RMst", L"RMst", A::kApp, 284, L""}, // remote set-up of the device
    {L"RTes", L"RTes", A::kAddInterface, 32, L""},
    {L"ROX_", L"ROX_", A::kAddInterface, 43, L""},
    {L"ROX0", L"ROX0", A::kAddInterface, 43, L""},
    {L"Calb", L"Calb", A::kBrain, 331, L""}, // calibrate the sensor
    {L"CUni", L"CUni", A::kBrain, 327,
     L""}, // change the sensor's units, then kMsgRefreshSourceWindows queued
};

// Maps each code to its row number, which spares FindMenuCommand a walk through the whole table.
// Codes are compared exactly, capitals included, and the table depends on that: PAGE is a group
// code without a handler, while Page is a row of its own that carries NextPage. Folding the case
// would merge such pairs.
const std::unordered_map<std::wstring, size_t>& CodeIndex() {
    // The lambda runs once, during the first call, and the language makes any other thread that
    // arrives meanwhile wait until it is done. After that the map is const and is not written
    // again, so reading it needs no lock.
    static const std::unordered_map<std::wstring, size_t> index = [] {
        std::unordered_map<std::wstring, size_t> built;
        // The loop can trust the constant as its bound because of the static_assert above. emplace
        // leaves an entry that is already there alone, so if a code were listed twice, the earlier
        // row would win and the later one could be reached by its index only. FILE gets 0, FNew 1
        // and FOpN 2.
        for (size_t i = 0; i < kMenuCommandCount; ++i)
            built.emplace(kMenuCommands[i].code, i);
        return built;
    }();
    // Returning a reference is fine here, since the static map outlives the call.
    return index;
}

} // namespace

// For walking the table in menu order. The reference points into the table itself, so it stays
// valid for callers that keep it.
const SMenuCommand& GetMenuCommand(size_t index) {
    // An index past the end answers row 0, the FILE group code, which has no handler. The caller
    // can't tell this from a real request for row 0, so a loop has to stop at kMenuCommandCount
    // and not wait for some end mark.
    return kMenuCommands[index < kMenuCommandCount ? index : 0];
}

// Answers the row of the code, or null for a code the table does not list. Of the generated items
// only those written out in the table are found: Rcn1 has a row, but Rcn2 gives null here and is
// recognised by FindMenuFamilyOfItem instead.
const SMenuCommand* FindMenuCommand(const std::wstring& code) {
    const auto& index = CodeIndex();
    auto found = index.find(code);
    // The map holds row numbers, so the pointer handed out is taken from the table and not from
    // the map.
    return found != index.end() ? &kMenuCommands[found->second] : nullptr;
}

// Known means listed, not usable: FILE and other codes with kNoHandler or kNoAction answer true as
// well. Whether a command does something has to be read from the action of its row.
bool IsKnownMenuCode(const std::wstring& code) {
    return FindMenuCommand(code) != nullptr;
}

size_t GetMenuFamilyCount() {
    // Counted from the array, so a new family needs no constant to be changed, unlike a new row in
    // kMenuCommands.
    return sizeof(kMenuFamilies) / sizeof(kMenuFamilies[0]);
}

// Follows the same rule as GetMenuCommand for an index past the end, but with a different effect:
// row 0 here is the Rcnt family, an ordinary one with an action and the number 127. A caller that
// does not keep below GetMenuFamilyCount would therefore get a family that looks valid.
const SMenuFamily& GetMenuFamily(size_t index) {
    return kMenuFamilies[index < GetMenuFamilyCount() ? index : 0];
}

// Splits a name into a family's prefix and a decimal number. DSO12 passes over the rows before
// StDS, matches its prefix DSO and gives that family with 12; IC01 gives the TxIn family with 1,
// as leading zeros don't count. The number is passed on as it stands in the name, with no shift to
// a count from zero.
const SMenuFamily* FindMenuFamilyOfItem(const std::wstring& actionName, int32_t* itemIndex) {
    // The first family that fits wins. As the table stands, no name fits two prefixes, so the
    // order of the rows does not matter. It would begin to matter with a prefix that extends
    // another by digits: a prefix DSO1 placed after DSO would never be reached, because DSO12 is
    // already taken as number 12 of DSO.
    for (const SMenuFamily& family : kMenuFamilies) {
        const std::wstring prefix = family.itemPrefix;
        // The name has to be longer than the prefix, so at least one character is left for the
        // number. This also keeps a sub-menu's own code from passing as one of its items: EZan
        // equals its prefix and is skipped, while EZan3 is item 3.
        if (actionName.size() <= prefix.size() || actionName.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::wstring digits = actionName.substr(prefix.size());
        // Nine digits make at most 999999999, which fits both a 32-bit long and int32_t. So
        // std::stol below can't throw for a number out of range, and the cast after it loses
        // nothing. A tenth digit could go past 2147483647.
        if (digits.size() > 9)
            continue;
        // std::stol alone would be too lenient: it skips leading spaces, takes a sign and stops
        // quietly at the first character that is not a digit, so Rcn-1 would give -1 and Rcn1x
        // would give 1. This check leaves only the plain digits 0 to 9.
        bool allDigits = true;
        for (wchar_t c : digits)
            allDigits = allDigits && c >= L'0' && c <= L'9';
        // Goes on to the next family and does not give up, since a shorter or different prefix may
        // still fit. The code Rcnt ends up here: it starts with Rcn, but the t that is left is no
        // digit, and in the end the answer is null.
        if (!allDigits)
            continue;
        // Callers that only want the family may pass null. The number is written on a match only,
        // so without one the caller's variable keeps its old value and the returned pointer has to
        // be tested first.
        if (itemIndex != nullptr)
            *itemIndex = static_cast<int32_t>(std::stol(digits));
        // The loop variable is a reference to the table's row, so this address stays valid after
        // the return; with a copy it would not.
        return &family;
    }
    return nullptr;
}
