#pragma once
// The mnemonics of a dialog's controls: every caption that takes a mnemonic (a button, check box,
// radio button, or a label that names a field) gets one unique among the controls that show
// together, so that Alt and a letter reaches each one: the window's own controls, its button row
// and the tabs of its notebooks at once, each page of a notebook with them. The mark a caption's text
// gives is kept where no other control has its key; the button row's stock buttons keep theirs
// before any other. The rest are taken from each caption's own text (LXMenuMnemonics), which
// stays as it is but for the mark. A caption written again while the window shows (a text the
// dialog's logic sets) is given its mark again once the main loop is idle.
//
// GUI thread only.

namespace Gtk {
class Window;
} // namespace Gtk

class LXDialogMnemonics {
public:
    static void Assign(Gtk::Window& window);
};
