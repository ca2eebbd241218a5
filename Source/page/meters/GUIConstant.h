#pragma once
// A math-constant control on a page (type '^'): the name and value of one of the document's math
// constants, with two spin buttons at its right edge. A press on a spin button steps the value once
// and then every 200 ms while the button is held; the arrow and page keys step the value or halve and
// double the step. A run of equal steps while the document stays modified is one undo step. Constants
// that are not user-editable are shown without spin buttons and cannot be stepped.
//
// The constants live in the document: they are read through the data host and changed through the
// page host, and every change is announced to the application (613, data: the list before).
//
// GUI thread only; the spin timers fire on the GUI thread's main loop.

#include "core/OSThreads.h"
#include "data/SMathConstant.h"
#include "page/GUIObject.h"
#include "page/meters/SGUIConstantDlgOptions.h"

#include <string>
#include <utility>
#include <vector>

// Messages a constant control handles besides those of GUIObject.
enum : int32_t {
    kMsgConstantRenamed = 230,     // data: std::pair<std::wstring, std::wstring>* (old name, new name)
    kMsgConstantChoose = 258,      // no data: a new control picks the constant it shows
    kMsgConstantEndEdit = 555,     // no data (581 does the same)
    kMsgConstantForgetStep = 568,  // no data: the next step records its own undo step
    kMsgConstantDeselect = 579,    // no data
    kMsgConstantKey = 595,         // data: int32_t* key command code
    kMsgConstantsChanged = 613,    // data: the SMathConstantList before the change (not read)
    kMsgConstantSpinUpTick = 617,  // no data
    kMsgConstantSpinDownTick = 618 // no data
};

// Key command codes a constant control steps with.
enum : int32_t {
    kConstantKeyLeft = 1,      // halves the step
    kConstantKeyRight = 2,     // doubles the step
    kConstantKeyUp = 3,        // adds the step
    kConstantKeyDown = 4,      // subtracts the step
    kConstantKeyPageUp = 9,    // adds ten steps
    kConstantKeyPageDown = 10, // subtracts ten steps
};

// The names of the two spin areas.
extern const wchar_t* const kAreaConstantSpinUp;
extern const wchar_t* const kAreaConstantSpinDown;

class GUIConstant : public GUIObject {
public:
    explicit GUIConstant(GStdObject* parent);
    ~GUIConstant() override;

    // ---- Document element: PageConstant with the page-object elements, ConstantConstantName (the
    // name escaped) and ConstantBackgroundColor.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    GRealPoint GetDefaultSize() const override { return GRealPoint(2.5, 1.0); }
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.8, 0.32); }
    std::wstring GetRMBMenuName() const override;
    bool WantsArrowKeys() const override { return true; }
    bool XHandleArrowKey(int32_t command) override { return StepConstant(command); }

    // ---- Mouse: a press on a spin area steps once and starts that button's timer; the release
    // stops both timers.
    void XMouseDown(const GXMouseEvent& event) override;
    void XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) override;

    // ---- Areas and drawing.
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawSelf(GXDrawingContext& context) override;

    // ---- The constant.
    // One step by a key command code; false (nothing changed) when the constant is missing or not
    // user-editable, or the code is none of the six.
    bool StepConstant(int32_t command);
    // The name and the value text shown (the placeholder texts when the constant is missing).
    std::vector<std::wstring> GetConstantDisplayStrings() const;
    const std::wstring& GetConstantName() const { return fConstantName; }
    void SetConstantName(const std::wstring& name) { fConstantName = name; }
    int32_t GetPressedButton() const { return fPressedButton; }
    const GKRXTimer& GetSpinUpTimer() const { return fSpinUpTimer; }
    const GKRXTimer& GetSpinDownTimer() const { return fSpinDownTimer; }

    // ---- Options.
    SGUIConstantDlgOptions GetSGUIConstantDlgOptions() const;
    void SetSGUIConstantDlgOptions(const SGUIConstantDlgOptions& options);
    static SGUIConstantDlgOptions GetDefaultSGUIConstantDlgOptions();

private:
    void InitConstantElementAreas();
    // The document constant shown, when it exists.
    bool FindConstant(SMathConstant& constant) const;
    // Message 258: the newest constant no control on the current page shows yet, else the first.
    void ChooseConstant();
    // Message 613: a control whose constant vanished shows the document's first constant.
    void ConstantsChanged();
    void StopTimers();

    std::wstring fConstantName;
    int32_t fPressedButton = 0; // 0 none, 1 spin up, 2 spin down
    int32_t fLastStepCommand = 0;
    GKRXTimer fSpinUpTimer;
    GKRXTimer fSpinDownTimer;
};
