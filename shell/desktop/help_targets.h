#pragma once
// What the Help menu's commands ask the desktop to open.

#include <wx/string.h>

#include <wx/translation.h>

inline constexpr const char* kHelpIndexFile = "qvoindex.htm";
inline constexpr const char* kHelpErrorsFile = "qvoerror.htm";

// "./<name>" (".\<name>" on Windows) when the current folder has the file;
// otherwise the copy installed with the program, found next to the program
// in "help/" or in "../share/quarvo/help/"; "./<name>" again when neither
// exists, so the desktop reports the missing file in its own way.
wxString HelpDocumentTarget(const wxString& fileName);

// "mailto:<maintainers>?subject=<subject>", the subject as written.
wxString MailLinkTarget(const wxString& subject);

// What the box says could not be opened, when the desktop fails.
inline constexpr const char* kHelpDocumentWhat = wxTRANSLATE("The help document");
inline constexpr const char* kMailLinkWhat = wxTRANSLATE("The mail link");

inline constexpr const char* kBugReportSubject = wxTRANSLATE("Quarvo Bug Report");
inline constexpr const char* kSuggestionSubject = wxTRANSLATE("Quarvo Suggestion");
