#pragma once
// The message boxes that report a failure: a file error naming its file, the
// program running out of memory, and a warning with its own caption.

#include <wx/defs.h>
#include <wx/string.h>

#include <string_view>

namespace quarvo {
class FileException;
}
class wxWindow;

// A box of the program's with one OK button and the icon `style` names
// (wxICON_EXCLAMATION, wxICON_ERROR, ...), shown on every platform. Every
// box that reports a failure goes through here.
void ShowMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style);
// The cause's text with the file (`fileForUnnamed` when the error names
// none), caption "Quarvo". Commands use the stop icon; a failed open or load
// the exclamation icon.
void ShowFileErrorBox(wxWindow* parent, const quarvo::FileException& e, const wxString& fileForUnnamed = wxString(),
                   long icon = wxICON_ERROR);
// "Out of memory.", caption "Quarvo".
void ShowOutOfMemoryBox(wxWindow* parent);
// A warning of the load step or of a copy, with its own caption.
void ShowWarningBox(wxWindow* parent, std::string_view text, std::string_view caption);
