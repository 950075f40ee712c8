#pragma once
// Answers modal dialogs and message boxes in GUI tests, in the order they
// open. Each step either returns a result without showing the dialog, or lets
// the dialog show and acts on the real window once its loop runs.

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ModalAnswerer : public wxModalDialogHook {
public:
    // What a test saw of each dialog that opened.
    struct Seen {
        wxDialog* dialog;  // valid only during the step
        wxString title;
        wxString message;  // for message boxes
        long style = 0;    // for message boxes
    };

    ModalAnswerer() { Register(); }
    ~ModalAnswerer() override { Unregister(); }

    // The next dialog returns `result` at once, unseen.
    ModalAnswerer& Return(int result) {
        steps_.push_back({[result](wxDialog*) { return result; }, {}});
        return *this;
    }
    // The next dialog is handed to `look` before it would show, then returns
    // `result` at once, unseen.
    ModalAnswerer& Inspect(std::function<void(wxDialog*)> look, int result) {
        steps_.push_back({[look = std::move(look), result](wxDialog* d) {
                              look(d);
                              return result;
                          },
                          {}});
        return *this;
    }
    // The next dialog is shown; `act` runs inside its modal loop and must end
    // it (EndModal, a simulated click, ...).
    ModalAnswerer& Interact(std::function<void(wxDialog*)> act) {
        steps_.push_back({nullptr, std::move(act)});
        return *this;
    }

    const std::vector<Seen>& SeenDialogs() const { return seen_; }
    bool AllAnswered() const { return steps_.empty(); }
    int Unexpected() const { return unexpected_; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    struct Step {
        std::function<int(wxDialog*)> answer;
        std::function<void(wxDialog*)> act;
    };
    std::deque<Step> steps_;
    std::vector<Seen> seen_;
    int unexpected_ = 0;
};

// wxGTK's file dialog passes the modal hook twice: once itself, once as a
// dialog. The first pass lets it go on.
inline void PassFileDialog(ModalAnswerer& answers) {
#ifdef __WXGTK__
    answers.Interact([](wxDialog*) {});
#else
    (void)answers;
#endif
}

// Runs the event loop until `done` holds or the timeout passes; true when done.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// The temporary folder that stands for HOME during the tests.
std::string TestHome();
