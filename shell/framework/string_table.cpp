#include "framework/string_table.h"

#include "file_error.h"
#include "resource.h"

#include <map>

namespace {

const std::map<int, const char*>& Table() {
    static const std::map<int, const char*> table = {
        {IDR_MAINFRAME, kDocTemplateString},  // registration reads it without the table
        {AFX_IDS_APP_TITLE, "Quarvo"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {AFX_IDS_OPENFILE, "Open"},
        {AFX_IDS_UNTITLED, "Untitled"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        // Commands: "prompt\ntooltip".
        {ID_FILE_NEW, "Create a new group file\nNew"},
        {ID_FILE_OPEN, "Open an existing group file\nOpen"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
        {ID_EXTRACT_FILE, "Extract the currently selected file to the destination directory\nExtract File"},
        {ID_EXTRACT_FILETYPE, "Extract the currently selected filetype (i.e. - *.map)\nExtract Filetype"},
        {ID_FILE_VIEWING_OPTIONS, "Change associated file viewers and other options"},
        {ID_OPTIONS, "Change program settings and options"},
        {ID_HELP_CONTENTS, "Opens the Quarvo help file"},
        {ID_HELP_ERRORS, "Opens the Quarvo Errors List\nErrors List"},
        {ID_REPORT_BUG, "Report a bug or a problem that you have with this program\nReport a Bug"},
        {ID_SUBMIT_SUGGESTION, "Submit a suggestion or an idea that you have for this program\nSubmit a Suggestion"},
        {ID_APP_ABOUT, "Display basic Quarvo information\nAbout..."},
        {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
        {ID_VIEWER_SETTINGS, "Change file viewing settings and options"},
    };
    return table;
}

// The file-error texts live in the core; the table only numbers them.
bool FileErrorString(int id, wxString* text) {
    if (id < AFX_IDP_FILE_NONE || id > AFX_IDP_FILE_EOF) return false;
    const auto cause = static_cast<quarvo::FileErrorCause>(id - AFX_IDP_FILE_NONE);
    const std::string_view t = quarvo::FileErrorTemplate(cause);
    if (text) *text = wxString::FromUTF8(t.data(), t.size());
    return true;
}

}  // namespace

static_assert(AFX_IDP_FILE_EOF - AFX_IDP_FILE_NONE == static_cast<int>(quarvo::FileErrorCause::EndOfFile));

wxString LoadResString(int id) {
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) return "Open this document";
    wxString text;
    if (FileErrorString(id, &text)) return text;
    const auto& table = Table();
    const auto it = table.find(id);
    return it == table.end() ? wxString() : wxString::FromUTF8(it->second);
}

wxString ResStringField(int id, int index) {
    wxString rest = LoadResString(id);
    for (int i = 0; i < index; ++i) {
        const int at = rest.Find('\n');
        if (at == wxNOT_FOUND) return wxString();
        rest = rest.Mid(at + 1);
    }
    return rest.BeforeFirst('\n');
}

wxString CommandPrompt(int id) { return ResStringField(id, 0); }

wxString CommandTooltip(int id) { return ResStringField(id, 1); }
