#pragma once
// The modal dialogs and message boxes open now, innermost last, so that the
// program can end them when it has to end (a signal): the innermost is
// answered Cancel as Escape would, and while the program is ending no new
// one shows (it returns Cancel at once).

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <functional>
#include <vector>

class COpenDialogs : public wxModalDialogHook {
public:
    COpenDialogs() { Register(); }
    ~COpenDialogs() override { Unregister(); }

    bool Empty() {
        Prune();
        return open_.empty();
    }
    // From now on every dialog that would open returns Cancel unseen.
    void RefuseNew() { refusing_ = true; }
    // Answers the innermost dialog Cancel, once; false when none is open or
    // it was asked already (it has not closed yet).
    bool CancelInnermost();
    bool InnermostCancelled() {
        Prune();
        return !open_.empty() && open_.back().cancelled;
    }
    // Called after each dialog has closed.
    void OnClosed(std::function<void()> closed) { closed_ = std::move(closed); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    // Drops the dialogs that are gone or not showing: another hook may have
    // answered one before it showed, and then no Exit comes for it.
    void Prune();

    struct Open {
        wxWeakRef<wxDialog> dialog;
        bool cancelled;
    };
    std::vector<Open> open_;
    bool refusing_ = false;
    std::function<void()> closed_;
};
