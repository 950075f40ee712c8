#pragma once
// Files dropped from the desktop onto the main frame: the frame comes to the
// front and each path in turn goes to the opener; the last one that opens
// stays. Any file is accepted; the load step decides what a group file is.
// While the program takes no files (a dialog of a running load or command is
// open), a drop is refused and nothing on screen changes.

#include <wx/dnd.h>

#include <functional>

class wxTopLevelWindow;

class CGroupDropTarget : public wxFileDropTarget {
public:
    using Opener = std::function<void(const wxString& path)>;
    using Taking = std::function<bool()>;

    CGroupDropTarget(wxTopLevelWindow* frame, Taking taking, Opener opener)
        : m_pFrame(frame), m_taking(std::move(taking)), m_open(std::move(opener)) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
    wxTopLevelWindow* m_pFrame;
    Taking m_taking;
    Opener m_open;
};
