#pragma once
// The text viewer: an entry's bytes as Windows-1252 text, monospaced and
// read-only, with line numbers on request.

#include <string>

#include "viewers/builtin_viewer.h"
#include "viewers/viewer_frame.h"

class wxStaticText;
class wxTextCtrl;

class CTextViewerFrame : public CViewerFrame {
public:
    CTextViewerFrame(wxWindow* owner, ViewedEntry entry);

    void ShowLineNumbers(bool show);
    bool LineNumbersShown() const { return numbered_; }

    // The control showing the text (a new one each time line numbers change).
    wxTextCtrl* TextControl() const { return text_; }
    // The note that the text was cut; nullptr when it was not.
    wxStaticText* CutNote() const { return cutNote_; }

private:
    std::string text_utf8_;
    bool numbered_ = false;
    wxWindow* panel_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxStaticText* cutNote_ = nullptr;
};
