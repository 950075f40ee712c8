#pragma once
// The text viewer: an entry's bytes as Windows-1252 text, monospaced and
// read-only, with line numbers on request. The control is filled a slice of
// kViewerSliceBytes at a time at idle time, so that a large entry never holds
// up the program's other windows.

#include <wx/event.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "viewers/builtin_viewer.h"
#include "viewers/viewer_frame.h"
#include "viewers/viewer_text.h"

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

    // Whether the control holds all of the text; until then one slice more
    // is added at each idle time.
    bool Complete() const { return filled_ == bytes_.size(); }
    // Bytes of the entry in the control so far.
    std::size_t BytesShown() const { return filled_; }
    // Adds the next slice; false when there was nothing left to add.
    bool FillSlice();

private:
    void OnIdle(wxIdleEvent& event);

    // The entry's bytes: fewer than their decoded text, and the form with
    // line numbers is made from them again.
    std::vector<std::uint8_t> bytes_;
    std::size_t lines_ = 0;
    std::size_t filled_ = 0;
    std::unique_ptr<ViewerTextBuilder> builder_;
    bool numbered_ = false;
    wxWindow* panel_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxStaticText* cutNote_ = nullptr;
};
