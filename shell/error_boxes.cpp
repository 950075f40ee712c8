#include "error_boxes.h"

#include <wx/msgdlg.h>

#ifdef __WXGTK__
#include <wx/generic/msgdlgg.h>
#endif

#include "file_layer.h"
#include "translation.h"

namespace {

// The core's texts are English constants: shown in the user's language.
wxString FromCore(std::string_view text) { return TranslatedText(text); }

}  // namespace

void ShowMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style) {
#ifdef __WXGTK__
    // GTK 3's message dialog shows no picture for any message type, so the
    // box is wx's own, with the icon theme's picture for the style.
    wxGenericMessageDialog box(parent, text, caption, style | wxCENTRE);
    box.ShowModal();
#else
    wxMessageBox(text, caption, style, parent);
#endif
}

void ShowFileErrorBox(wxWindow* parent, const quarvo::FileException& e, const wxString& fileForUnnamed, long icon) {
    const std::string path = e.Path().empty() ? fileForUnnamed.utf8_string() : e.Path();
    ShowMessageBox(parent, wxString::FromUTF8(quarvo::FileErrorText(e.Cause(), path)), "Quarvo", wxOK | icon);
}

void ShowOutOfMemoryBox(wxWindow* parent) {
    ShowMessageBox(parent, FromCore(quarvo::kOutOfMemoryText), "Quarvo", wxOK | wxICON_EXCLAMATION);
}

void ShowWarningBox(wxWindow* parent, std::string_view text, std::string_view caption) {
    ShowMessageBox(parent, FromCore(text), FromCore(caption), wxOK | wxICON_EXCLAMATION);
}
