#pragma once
// Helpers for the dialog tests: press buttons and ticks on the real windows,
// and, when QUARVO_DIALOG_SHOTS names a folder, take a screenshot of a dialog.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>

#include "framework/resource_ids.h"

// Clicks the button with the resource id as the user's click does: a button
// command from the button itself.
inline void ClickButton(wxWindow* dialog, int id) {
    auto* button = wxDynamicCast(dialog->FindWindow(WxId(id)), wxButton);
    if (!button || !button->IsEnabled()) return;
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Toggles a check box as a click does.
inline void ClickCheck(wxWindow* dialog, int id) {
    auto* box = wxDynamicCast(dialog->FindWindow(WxId(id)), wxCheckBox);
    if (!box || !box->IsEnabled()) return;
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue());
    box->GetEventHandler()->ProcessEvent(event);
}

// Escape as the keyboard sends it to the dialog.
inline void PressEscape(wxDialog* dialog) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(key);
}

// Saves a PNG of the dialog's screen area into $QUARVO_DIALOG_SHOTS/<name>.png.
inline void MaybeScreenshot(wxDialog* dialog, const std::string& name) {
    const char* folder = std::getenv("QUARVO_DIALOG_SHOTS");
    if (!folder || !*folder) return;
    dialog->Raise();
    dialog->Update();
    wxYield();
    wxMilliSleep(300);
    wxYield();
    const wxRect r = dialog->GetScreenRect();
    const std::string command = "import -window root -crop " + std::to_string(r.width) + "x" +
                                std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                                std::to_string(r.y) + " +repage '" + folder + "/dialogs-" + name +
                                ".png'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "screenshot failed: %s\n", name.c_str());
}
