// GTK's message boxes, file choosers, colour chooser and the event pump.
#include "Linux/gtk/LXShellResponders.h"

#include "Linux/gtk/LXDataBrowserWindow.h"
#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXEntryCompletionGuard.h"
#include "Linux/gtk/LXFirmwareUpdateWindowHost.h"
#include "Linux/gtk/LXLaunch.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXMessageText.h"
#include "Linux/gtk/LXNoteWindow.h"
#include "Linux/gtk/LXProgressWindowHost.h"
#include "Linux/gtk/LXScreenFit.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "Linux/gtk/dialogs/LXSelectNamesDialog.h"
#include "Linux/gtk/dialogs/columns/LXReplayWindowDlg.h"
#include "core/GAppContext.h"
#include "core/GHelpTopics.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/SSelectNamesDlgOptions.h"
#include "page/draw/GXEdit.h"

#include <gdk/gdk.h>
#include <glibmm/main.h>
#include <gtkmm/colorselection.h>
#include <gtkmm/filechooserdialog.h>
#include <gtkmm/main.h>
#include <gtkmm/messagedialog.h>
#include <gtkmm/stock.h>

#include <utility>
#include <vector>

namespace {
class LXColorSelection : public Gtk::ColorSelectionDialog {
public:
    explicit LXColorSelection(GXColor& color) : fColor(color) {
        Gdk::Color preset;
        preset.set_rgb(color.red, color.green, color.blue);
        get_colorsel()->set_current_color(preset);
        signal_response().connect([this](int response) {
            if (response == Gtk::RESPONSE_OK) {
                const Gdk::Color chosen = get_colorsel()->get_current_color();
                fColor.red = chosen.get_red();
                fColor.green = chosen.get_green();
                fColor.blue = chosen.get_blue();
            }
        });
    }

private:
    GXColor& fColor;
};

int RunModal(Gtk::Dialog& dialog) {
    LXMainWindow* window = LXMainWindow::Get();
    // Over the main window, within the screen, as the program's own dialogs open.
    dialog.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    LXScreenFit::FitWhenShown(dialog);
    if (window != nullptr) {
        dialog.set_transient_for(*window);
        return window->RunModalDialog(dialog);
    }
    return dialog.run();
}

std::string UTF8(const std::wstring& text) {
    return WideToUTF8String(text);
}

// While a message box waits for its answer the queued messages go on being delivered, so that the
// devices go on too (their live readouts, a lost device's source put aside): a box that a message's
// own handler opened holds the main window's pump, the main loop's source being dispatched, which
// GLib does not dispatch again within it. Delivery held by long work stays held.
class StDeliverWhileWaiting {
public:
    StDeliverWhileWaiting()
        : fTick(Glib::signal_timeout().connect(
              [] {
                  DeliverAllPendingMessages();
                  return true;
              },
              kDeliverMS)) {}
    ~StDeliverWhileWaiting() { fTick.disconnect(); }
    StDeliverWhileWaiting(const StDeliverWhileWaiting&) = delete;
    StDeliverWhileWaiting& operator=(const StDeliverWhileWaiting&) = delete;

private:
    static constexpr unsigned kDeliverMS = 100;
    sigc::connection fTick;
};

} // namespace

bool RunColorSelection(GXColor& color) {
    return LaunchDialog<LXColorSelection>(color);
}

int RunMessageBox(const SMessageBoxRequest& request) {
    if (request.kind == EMessageBoxKind::kNote) {
        LXNoteWindow::Show(request.message);
        return Gtk::RESPONSE_OK;
    }
    Gtk::MessageType type = Gtk::MESSAGE_QUESTION;
    Gtk::ButtonsType buttons = Gtk::BUTTONS_NONE;
    switch (request.kind) {
    case EMessageBoxKind::kMessage:
    case EMessageBoxKind::kNote:
        type = Gtk::MESSAGE_INFO;
        buttons = Gtk::BUTTONS_OK;
        break;
    case EMessageBoxKind::kError:
        type = Gtk::MESSAGE_ERROR;
        buttons = Gtk::BUTTONS_OK;
        break;
    case EMessageBoxKind::kYesNo:
        buttons = Gtk::BUTTONS_YES_NO;
        break;
    case EMessageBoxKind::kOKCancel:
        // Buttons of their own texts are added below.
        buttons = request.buttonLabels.size() == 2 ? Gtk::BUTTONS_NONE : Gtk::BUTTONS_OK_CANCEL;
        break;
    case EMessageBoxKind::kYesNoCancel:
    case EMessageBoxKind::kCustom:
        break;
    }
    Gtk::MessageDialog dialog(MessageLabelText(request.message), false, type, buttons, true);
    WrapMessageLabels(dialog);
    dialog.set_title(UTF8(request.title.empty() ? GetApplicationName() : request.title));
    if (request.kind == EMessageBoxKind::kYesNoCancel) {
        dialog.add_button(Gtk::Stock::YES, Gtk::RESPONSE_YES);
        dialog.add_button(Gtk::Stock::NO, Gtk::RESPONSE_NO);
        dialog.add_button(Gtk::Stock::CANCEL, Gtk::RESPONSE_CANCEL);
        dialog.set_default_response(Gtk::RESPONSE_YES);
    } else if (request.kind == EMessageBoxKind::kCustom) {
        for (size_t i = 0; i < request.buttonLabels.size(); ++i)
            dialog.add_button(UTF8(request.buttonLabels[i]), int(i));
    } else if (request.kind == EMessageBoxKind::kOKCancel && request.buttonLabels.size() == 2) {
        dialog.add_button(UTF8(request.buttonLabels[0]), Gtk::RESPONSE_CANCEL);
        dialog.add_button(UTF8(request.buttonLabels[1]), Gtk::RESPONSE_OK);
    } else if (request.kind == EMessageBoxKind::kYesNo) {
        dialog.set_default_response(Gtk::RESPONSE_YES);
    }
    const StDeliverWhileWaiting delivering;
    return RunModal(dialog);
}

SFileChooserAnswer RunFileChooser(const SFileChooserRequest& request) {
    Gtk::FileChooserAction action = Gtk::FILE_CHOOSER_ACTION_OPEN;
    Gtk::StockID accept = Gtk::Stock::OPEN;
    if (request.kind == EFileChooserKind::kSaveFile) {
        action = Gtk::FILE_CHOOSER_ACTION_SAVE;
        accept = Gtk::Stock::SAVE;
    } else if (request.kind == EFileChooserKind::kSelectFolder) {
        action = Gtk::FILE_CHOOSER_ACTION_SELECT_FOLDER;
    }
    Gtk::FileChooserDialog dialog(UTF8(request.title), action);
    dialog.add_button(Gtk::Stock::CANCEL, Gtk::RESPONSE_CANCEL);
    dialog.add_button(accept, Gtk::RESPONSE_OK);
    dialog.set_default_response(Gtk::RESPONSE_OK);
    dialog.set_do_overwrite_confirmation(request.confirmOverwrite);
    if (!request.folder.empty())
        dialog.set_current_folder(UTF8(request.folder));
    if (!request.name.empty() && request.kind == EFileChooserKind::kSaveFile)
        dialog.set_current_name(UTF8(request.name));
    for (const FileFilter& entry : request.filters) {
        if (entry.empty())
            continue;
        auto* filter = Gtk::manage(new Gtk::FileFilter());
        filter->set_name(UTF8(entry.front()));
        for (size_t i = 1; i < entry.size(); ++i)
            filter->add_pattern(UTF8(entry[i]));
        dialog.add_filter(*filter);
    }
    SFileChooserAnswer answer;
    answer.response = RunModal(dialog);
    if (answer.response == Gtk::RESPONSE_OK)
        answer.path = UTF8ToWideString(dialog.get_filename());
    return answer;
}

void PumpPendingEvents() {
    while (Gtk::Main::events_pending())
        Gtk::Main::iteration(false);
    // What was painted reaches the screen now, not with the next request after the long work that
    // follows.
    gdk_flush();
}

void SoundDisplayBell() {
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_beep(display);
}

// Dialogs whose windows are not built answer here: each is cancelled.
bool AnswerDialogWithoutWindow(const std::string& /*dialog*/, std::any /*record*/) {
    return false;
}

bool RunShellDialog(const std::string& dialog, std::any record) {
    if (dialog == "OSSelectNamesDialog") {
        auto* const* request = std::any_cast<SSelectNamesDlgOptions*>(&record);
        if (!request || !*request)
            return false;
        // The window's OK already keeps only the chosen names; the platform function picks them from
        // the list as offered by their indices, so it gets that list back.
        const std::vector<std::wstring> offered = (*request)->m_names;
        const bool confirmed = LaunchDialog<LXSelectNamesDialog>(**request);
        if (confirmed)
            (*request)->m_names = offered;
        return confirmed;
    }
    if (HasDialogWindow(dialog))
        return RunDialogWindow(dialog, record);
    return AnswerDialogWithoutWindow(dialog, std::move(record));
}

// While long work runs, the open dialogs show greyed and take no input (their windows still redraw),
// and so do the menus' and the tool bar's entries: nothing in them changes what the work reads, and
// none closes under it.
void HoldDialogsForLongWork(bool holding) {
    static std::vector<std::pair<Gtk::Widget*, sigc::connection>> held;
    if (gMenuManager != nullptr)
        gMenuManager->HoldCommands(holding);
    if (auto* editors = dynamic_cast<LXEdit*>(GetEditPlatform()))
        editors->HoldEditors(holding);
    if (holding) {
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
            auto* dialog = dynamic_cast<LXDialog*>(window);
            if (dialog == nullptr || !dialog->get_visible() || !dialog->get_vbox()->is_sensitive())
                continue;
            Gtk::Widget* box = dialog->get_vbox();
            box->set_sensitive(false);
            // Forgotten when the dialog goes first.
            sigc::connection gone = box->signal_unrealize().connect([box] {
                for (auto& entry : held)
                    if (entry.first == box)
                        entry.first = nullptr;
            });
            held.emplace_back(box, gone);
        }
        return;
    }
    for (auto& entry : held) {
        entry.second.disconnect();
        if (entry.first != nullptr)
            entry.first->set_sensitive(true);
    }
    held.clear();
}

void InstallShellResponders() {
    LXScreenFit::KeepDialogsWithinRoom();
    GLongWork::SetHoldHook(HoldDialogsForLongWork);
    InstallEntryCompletionGuard();
    static LXProgressWindowHost progressWindows;
    SetProgressWindowHost(&progressWindows);
    SetHelpPageOpener([](const std::wstring& path) { OSOpenURL(path); });
    SetColorChooser(RunColorSelection);
    SetEventPump(PumpPendingEvents);
    SetDisplayBell(SoundDisplayBell);
    SetMessageBoxResponder(RunMessageBox);
    SetFileChooserResponder(RunFileChooser);
    InstallDataBrowserWindow();
    InstallReplayWindow();
    InstallFirmwareUpdateWindow();
    RegisterDialogWindows();
    SetDialogResponder(RunShellDialog);
}
