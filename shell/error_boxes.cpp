#include "error_boxes.h"

#include <wx/msgdlg.h>

#include "file_layer.h"

namespace {

wxString FromCore(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

}  // namespace

void ShowFileErrorBox(wxWindow* parent, const quarvo::FileException& e, const wxString& fileForUnnamed, long icon) {
    const std::string path = e.Path().empty() ? fileForUnnamed.utf8_string() : e.Path();
    wxMessageBox(FromCore(quarvo::FileErrorText(e.Cause(), path)), "Quarvo", wxOK | icon, parent);
}

void ShowOutOfMemoryBox(wxWindow* parent) {
    wxMessageBox(FromCore(quarvo::kOutOfMemoryText), "Quarvo", wxOK | wxICON_EXCLAMATION, parent);
}

void ShowWarningBox(wxWindow* parent, std::string_view text, std::string_view caption) {
    wxMessageBox(FromCore(text), FromCore(caption), wxOK | wxICON_EXCLAMATION, parent);
}
