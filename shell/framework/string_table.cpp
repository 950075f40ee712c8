/*
 * Answers each resource id of the shell with its text. LoadResString checks three sources in turn:
 * one shared prompt for the whole recent-file range, the core's file-error templates for the
 * file-error range, and then a static map of catalog-marked English strings. ResStringField splits
 * a loaded string on "\n", and CommandPrompt and CommandTooltip take its first and second fields.
 * Only the application title and the document template string bypass the catalog as a whole; the
 * template string is instead translated one field at a time.
 */
#include "framework/string_table.h"

#include "file_error.h"
#include "resource.h"
#include "translation.h"

#include <wx/translation.h>

#include <map>

namespace {

// A function-local static, so the map is built on the first lookup and shared by every later call.
const std::map<int, const char*>& Table() {
    static const std::map<int, const char*> table = {
        {IDR_MAINFRAME, kDocTemplateString},  // registration reads it without the table
        {AFX_IDS_APP_TITLE, "Quarvo"},
        {AFX_IDS_IDLEMESSAGE, wxTRANSLATE("Ready")},
        {AFX_IDS_OPENFILE, wxTRANSLATE("Open")},
        {AFX_IDS_UNTITLED, wxTRANSLATE("Untitled")},
        {ID_INDICATOR_CAPS, wxTRANSLATE("CAP")},
        {ID_INDICATOR_NUM, wxTRANSLATE("NUM")},
        {ID_INDICATOR_SCRL, wxTRANSLATE("SCRL")},
        // Commands: "prompt\ntooltip".
        {ID_FILE_NEW, wxTRANSLATE("Create a new group file\nNew")},
        {ID_FILE_OPEN, wxTRANSLATE("Open an existing group file\nOpen")},
        {ID_APP_EXIT, wxTRANSLATE("Quit the application; prompts to save documents\nExit")},
        {ID_VIEW_TOOLBAR, wxTRANSLATE("Show or hide the toolbar\nToggle ToolBar")},
        {ID_VIEW_STATUS_BAR, wxTRANSLATE("Show or hide the status bar\nToggle StatusBar")},
        {ID_EXTRACT_FILE, wxTRANSLATE("Extract the currently selected file to the destination directory\nExtract File")},
        {ID_EXTRACT_FILETYPE, wxTRANSLATE("Extract the currently selected filetype (i.e. - *.map)\nExtract Filetype")},
        {ID_FILE_VIEWING_OPTIONS, wxTRANSLATE("Change associated file viewers and other options")},
        {ID_OPTIONS, wxTRANSLATE("Change program settings and options")},
        {ID_HELP_CONTENTS, wxTRANSLATE("Opens the Quarvo help file")},
        {ID_HELP_ERRORS, wxTRANSLATE("Opens the Quarvo Errors List\nErrors List")},
        {ID_REPORT_BUG, wxTRANSLATE("Report a bug or a problem that you have with this program\nReport a Bug")},
        {ID_SUBMIT_SUGGESTION, wxTRANSLATE("Submit a suggestion or an idea that you have for this program\nSubmit a Suggestion")},
        {ID_APP_ABOUT, wxTRANSLATE("Display basic Quarvo information\nAbout...")},
        {ID_NEXT_PANE, wxTRANSLATE("Switch to the next window pane\nNext Pane")},
        {ID_PREV_PANE, wxTRANSLATE("Switch back to the previous window pane\nPrevious Pane")},
        {ID_VIEWER_SETTINGS, wxTRANSLATE("Change file viewing settings and options")},
    };
    return table;
}

// The fields of the template string that are shown (the title of a new
// document, the Open dialog's type, the type's name), for the catalog;
// ResStringField looks each field up.
[[maybe_unused]] constexpr const char* kTemplateFieldTexts[] = {
    wxTRANSLATE("Untitled"), wxTRANSLATE("Group Files (*.grp)"), wxTRANSLATE("Group File")};

// The file-error texts live in the core; the table only numbers them.
bool FileErrorString(int id, wxString* text) {
    // Both ends of the range are inclusive, so AFX_IDP_FILE_EOF itself is a file error.
    if (id < AFX_IDP_FILE_NONE || id > AFX_IDP_FILE_EOF) return false;
    // The cause is the id's offset from AFX_IDP_FILE_NONE, so AFX_IDP_FILE_NONE gives cause 0 and
    // AFX_IDP_FILE_EOF gives EndOfFile.
    const auto cause = static_cast<quarvo::FileErrorCause>(id - AFX_IDP_FILE_NONE);
    const std::string_view t = quarvo::FileErrorTemplate(cause);
    // A null `text` only asks whether the id is a file error.
    if (text) *text = TranslatedText(t);
    return true;
}

}  // namespace

// Ties the top of the id range to the last cause, so the cast in FileErrorString cannot pass
// EndOfFile.
static_assert(AFX_IDP_FILE_EOF - AFX_IDP_FILE_NONE == static_cast<int>(quarvo::FileErrorCause::EndOfFile));

wxString LoadResString(int id) {
    // Every recent-file entry shares one prompt, and the map has no entries for these ids.
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) return _("Open this document");
    wxString text;
    if (FileErrorString(id, &text)) return text;
    const auto& table = Table();
    const auto it = table.find(id);
    if (it == table.end()) return wxString();
    // The joined template string is not a catalog key. ResStringField translates its fields one by
    // one, and kTemplateFieldTexts lists them for the catalog.
    if (id == IDR_MAINFRAME || id == AFX_IDS_APP_TITLE) return wxString::FromUTF8(it->second);  // names, by field
    // The map holds the English text marked with wxTRANSLATE, and that text is the catalog key.
    return wxGetTranslation(wxString::FromUTF8(it->second));
}

// Skips `index` separators, then cuts at the next one. For example, index 2 of
// "Quarvo\n\nUntitled\n..." skips "Quarvo" and the empty field and returns "Untitled".
wxString ResStringField(int id, int index) {
    wxString rest = LoadResString(id);
    for (int i = 0; i < index; ++i) {
        const int at = rest.Find('\n');
        // A string with fewer fields than `index` gives an empty result.
        if (at == wxNOT_FOUND) return wxString();
        rest = rest.Mid(at + 1);
    }
    const wxString field = rest.BeforeFirst('\n');
    // Only non-empty template fields are looked up; an empty field is returned as it is.
    return id == IDR_MAINFRAME && !field.empty() ? wxGetTranslation(field) : field;
}

wxString CommandPrompt(int id) { return ResStringField(id, 0); }

// A command string with no "\n" gives an empty tooltip, because the loop finds no separator.
wxString CommandTooltip(int id) { return ResStringField(id, 1); }
