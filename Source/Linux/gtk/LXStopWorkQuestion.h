#pragma once
// The question a quit asks while work runs ("Work is still running. Stop it and quit?"). It is no
// modal run of its own: the work goes on while the question is open, and the question stands beside
// the progress window, whose Cancel stays in sight. Yes stops the work and quits once it ended; No
// closes the question. The question belongs to the command under way when it was asked, not to one
// stage of its work: it stays while the command goes on (between two of its runs as well) and goes
// with the command's end, unanswered: what it asks is past, and the quit the person asked for goes on
// as a quit does (onWorkEnded). Asked where no command is under way, it goes with the work. One
// question at a time: asking again brings the open one to the front.
//
// GUI thread only.

#include <gtkmm/messagedialog.h>

#include <cstdint>
#include <functional>

class LXStopWorkQuestion : public Gtk::MessageDialog {
public:
    // Whether the work a question asked now is about goes on: work runs or a progress window shows,
    // or the command under way then (GLongWork::CommandUnderWay) has not ended, seen from a main loop
    // that runs within it (depth: g_main_depth() then).
    struct SWorkAsked {
        uint64_t command = 0;
        int depth = 0;
        static SWorkAsked Now();
        bool GoesOn() const;
    };

    // Shows the question (or brings the open one forward); onYes runs when Yes is pressed, given the
    // work the question was asked about, and onWorkEnded when that work ended unanswered.
    static void Ask(std::function<void(const SWorkAsked&)> onYes,
                    std::function<void(const SWorkAsked&)> onWorkEnded);
    // The open question, or null.
    static LXStopWorkQuestion* Shown();

    ~LXStopWorkQuestion() override;

private:
    LXStopWorkQuestion(std::function<void(const SWorkAsked&)> onYes,
                       std::function<void(const SWorkAsked&)> onWorkEnded);
    // Beside the progress window shown (right of it, else left, else below), within the screen.
    void PlaceBesideProgressWindow();
    void OnAnswer(int response);
    // Closes the question once the work it asks about ended.
    bool OnWatchTick();

    std::function<void(const SWorkAsked&)> fOnYes;
    std::function<void(const SWorkAsked&)> fOnWorkEnded;
    const SWorkAsked fAsked;
    sigc::connection fWatch;
};
