#pragma once
// What every built-in viewer window shares: the title, closing with Escape,
// placement over the window it was opened from, and deleting itself on close.

#include <wx/frame.h>

#include <functional>

class CViewerFrame : public wxFrame {
public:
    // A top-level window with no parent: a viewer outlives nothing and blocks
    // nothing. `owner` only chooses where it appears.
    CViewerFrame(wxWindow* owner, const wxString& displayName, const wxSize& size);

    static wxString TitleFor(const wxString& displayName);
    // The File menu of a viewer that saves a picture: `saveLabel` (with its
    // accelerator) runs `save` while `canSave` says so, then Close.
    void AddSaveMenu(const wxString& saveLabel, std::function<void()> save, std::function<bool()> canSave);
    // Where the window was placed, over its owner (wxDefaultPosition without one).
    wxPoint IntendedPosition() const;

private:
    void OnCharHook(wxKeyEvent& event);

    wxPoint placed_ = wxDefaultPosition;
    int corrections_ = 3;
};
