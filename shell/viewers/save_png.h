#pragma once
// Saving a viewer's picture as a PNG file, asked through the save dialog.

#include <wx/string.h>

#include <functional>

class wxImage;
class wxWindow;

// Asks where to save `image` (the dialog titled `title`, opened in `folder`
// with `fileName` offered), saves it and remembers the folder. When the file
// cannot be written a box says so with `failure(path)`; false when nothing
// was saved.
bool SaveImageAsPng(wxWindow* parent, const wxImage& image, const wxString& title, wxString& folder,
                    const wxString& fileName, const std::function<wxString(const wxString& path)>& failure);
