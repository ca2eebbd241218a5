#pragma once
// The question a quit asks while work runs ("Work is still running. Stop it and quit?"). It is no
// modal run of its own: the work goes on while the question is open, and the question stands beside
// the progress window, whose Cancel stays in sight. Yes stops the work and quits once it ended; No
// closes the question. Work that ends while the question is open takes the question with it (what
// it asks is past; a quit asked again then quits as usual). One question at a time: asking again
// brings the open one to the front.
//
// GUI thread only.

#include <gtkmm/messagedialog.h>

#include <functional>

class LXStopWorkQuestion : public Gtk::MessageDialog {
public:
    // Shows the question (or brings the open one forward); onYes runs when Yes is pressed.
    static void Ask(std::function<void()> onYes);
    // The open question, or null.
    static LXStopWorkQuestion* Shown();

    ~LXStopWorkQuestion() override;

private:
    explicit LXStopWorkQuestion(std::function<void()> onYes);
    // Beside the progress window shown (right of it, else left, else below), within the screen.
    void PlaceBesideProgressWindow();
    void OnAnswer(int response);
    // Closes the question once no work runs.
    bool OnWatchTick();

    std::function<void()> fOnYes;
    sigc::connection fWatch;
};
