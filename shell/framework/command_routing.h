#pragma once
// Command routing of the shell. A command from a menu, an accelerator or a
// toolbar button reaches the frame as wxEVT_MENU; the frame first asks the
// command's update handlers whether it is enabled and drops it when it is
// not, then offers it to the view, then handles it itself, and last wx hands
// it to the application object. Update requests (wxEVT_UPDATE_UI, sent for
// menu items and toolbar buttons) take the same way, so one handler both
// greys the item and blocks its accelerator.

#include <wx/frame.h>

class CRoutingFrame : public wxFrame {
public:
    using wxFrame::wxFrame;

    // The window offered every command first (the view); may be null.
    void SetCommandView(wxWindow* view) { m_pCommandView = view; }

    // Asks the update handlers along view, frame and application; a command
    // that none of them answers counts as enabled.
    bool IsCommandEnabled(int wxId);

protected:
    bool TryBefore(wxEvent& event) override;

private:
    wxWindow* m_pCommandView = nullptr;
};
