#pragma once
// Files dropped from the desktop onto the main frame: the frame comes to the
// front and each path in turn goes to the opener; the last one that opens
// stays. Any file is accepted; the load step decides what a group file is.

#include <wx/dnd.h>

#include <functional>

class CGroupDropTarget : public wxFileDropTarget {
public:
    using Opener = std::function<void(const wxString& path)>;

    CGroupDropTarget(wxWindow* frame, Opener opener) : m_pFrame(frame), m_open(std::move(opener)) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
    wxWindow* m_pFrame;
    Opener m_open;
};
