/*
 * Asks for a file name, then writes an image there as PNG, reporting a failure in the program's
 * own message box.
 */
#include "viewers/save_png.h"

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

bool SaveImageAsPng(wxWindow* parent, const wxImage& image, const wxString& title, wxString& folder,
                    const wxString& fileName, const std::function<wxString(const wxString& path)>& failure) {
    wxFileDialog dialog(parent, title, folder, fileName, _("PNG images (*.png)|*.png|All files|*"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return false;
    const wxString path = dialog.GetPath();
    // The folder is remembered once the dialog is accepted, even if the write then fails.
    folder = dialog.GetDirectory();
    // The PNG handler is registered only if absent, so repeated saves add no duplicates.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    bool saved;
    {
        wxLogNull quiet;  // the box below says it once, in the program's words
        saved = image.SaveFile(path, wxBITMAP_TYPE_PNG);
    }
    if (!saved) wxMessageBox(failure(path), "Quarvo", wxOK | wxICON_ERROR, parent);
    return saved;
}
