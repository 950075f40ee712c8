#pragma once
// The numbered string table: every text the shell shows, by resource id.
// Command strings hold "prompt\ntooltip" (either part may be empty).

#include <wx/string.h>

// The string with the id; empty when there is none.
wxString LoadResString(int id);
// The status-bar prompt of a command (the text before "\n").
wxString CommandPrompt(int id);
// The tooltip of a command (the text after "\n"; empty when none).
wxString CommandTooltip(int id);
// Field `index` of a "\n"-separated string such as the template string 128.
wxString ResStringField(int id, int index);
