#pragma once
// The numbered string table: every text the shell shows, by resource id.
// Command strings hold "prompt\ntooltip" (either part may be empty).

#include <wx/string.h>

// String 128 (IDR_MAINFRAME): the document template's seven fields,
// "\n"-separated. A constant of its own, because the build's desktop-file
// writer reads it without the rest of the shell.
inline constexpr const char* kDocTemplateString =
    "Quarvo\n\nUntitled\nGroup Files (*.grp)\n.grp\nQuarvo.Document\nGroup File";

// The string with the id; empty when there is none.
wxString LoadResString(int id);
// The status-bar prompt of a command (the text before "\n").
wxString CommandPrompt(int id);
// The tooltip of a command (the text after "\n"; empty when none).
wxString CommandTooltip(int id);
// Field `index` of a "\n"-separated string such as the template string 128.
wxString ResStringField(int id, int index);
