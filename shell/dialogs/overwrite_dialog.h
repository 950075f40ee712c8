#pragma once
// Asks what to do with an extraction target that already exists. Ends with
// 6 (Yes), 1017 (Yes to All), 7 (No) or 2 (Cancel, Escape, the close box).

#include "framework/modal_dialog.h"

#include <wx/translation.h>

class COverwriteDialog : public CModalDialog {
public:
    explicit COverwriteDialog(wxWindow* parent = nullptr);

    wxString m_strFilePath;  // full path of the existing file
    // A line shown under the path when set (kOwnOutputNote).
    wxString m_strNote;

protected:
    void CreateControls(wxDialog* dialog) override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;

    void OnYes();
    void OnNo();
    void OnYesToAll();
};

// The note when the existing file was written by the same extraction: two
// entries whose names are one file name here (the same name, or on Windows
// names that differ only in letter case).
inline constexpr const char* kOwnOutputNote =
    wxTRANSLATE("This extraction wrote it from an earlier entry that has the same file name here.");

// The path with line breaks after separators so that no line is wider than
// `maxWidth` as `measure` reports; a part without separators that is still too
// wide is broken where it must be.
wxString BreakPathToWidth(const wxString& path, int maxWidth,
                          const std::function<int(const wxString&)>& measure);
