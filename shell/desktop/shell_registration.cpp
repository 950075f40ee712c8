/*
 * Works out, as plain text and without touching the system, what registering the group file type
 * writes. The document template string is split into seven fields, which become registry rows for
 * Windows or a MIME package and desktop entry for Linux. The mimeapps.list helpers share one line
 * model: SplitLines cuts the text, FindDefaultLine finds the MIME type's key inside "[Default
 * Applications]", the line list is edited, and JoinLines puts a newline after every line,
 * including the last.
 */
#include "desktop/shell_registration.h"

#include <wx/tokenzr.h>

#include <string>

#include "group_directory.h"

// Every newline starts the next field, and anything after the seventh newline is ignored, which
// also keeps the index inside the array. For example "A\n\nB" gives windowTitle "A", an empty
// docName and fileNewName "B", with the other four fields empty.
DocTemplateStrings DocTemplateStrings::Parse(const wxString& text) {
    wxString fields[7];
    size_t index = 0;
    for (wxUniChar c : text) {
        if (c == '\n') {
            if (++index == 7) break;
        } else {
            fields[index] += c;
        }
    }
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

// ---- Windows ----

WindowsRegistration WindowsRegistrationRows(const DocTemplateStrings& s, const wxString& programPath,
                                            bool hasDocumentIcon) {
    WindowsRegistration rows;
    const wxString& id = s.fileTypeId;
    if (id.empty()) return rows;  // without a type id there is nothing to register
    // Quoted: a path with spaces would otherwise be split where the volume
    // keeps no short names.
    const wxString program = "\"" + programPath + "\"";
    // An empty value name sets the key's default value. DefaultIcon points at icon 1 of the
    // program when it carries a document icon, and at icon 0 otherwise.
    rows.typeRows = {
        {id, "", s.fileTypeName},
        {id + "\\DefaultIcon", "", programPath + (hasDocumentIcon ? ",1" : ",0")},
        {id + "\\shell\\open\\command", "", program + " \"%1\""},
        {id + "\\shell\\print\\command", "", program + " /p \"%1\""},
        {id + "\\shell\\printto\\command", "", program + " /pt \"%1\" \"%2\" \"%3\" \"%4\""},
    };
    // Without an extension only the type rows are written. Otherwise the extension's default value
    // names the type id, and a ShellNew key with an empty NullFile value is added.
    if (!s.filterExt.empty()) {
        rows.extensionRows = {
            {s.filterExt, "", id},
            {s.filterExt + "\\ShellNew", "NullFile", ""},
        };
    }
    return rows;
}

bool ExtensionIsFree(bool hasDefault, const wxString& currentDefault, const wxString& fileTypeId) {
    return !hasDefault || currentDefault.empty() || currentDefault == fileTypeId;
}

// ---- Linux desktops ----

namespace {

// Apostrophes are kept as they are; every attribute written below is in double quotes.
wxString XmlEscaped(const wxString& text) {
    wxString out;
    for (wxUniChar c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// A value of a desktop entry key: backslash and control characters escaped.
wxString DesktopValue(const wxString& text) {
    wxString out;
    for (wxUniChar c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// "application/x-quarvo-group" becomes "application-x-quarvo-group".
wxString IconNameFor(const wxString& mimeType) {
    wxString name = mimeType;
    name.Replace("/", "-");
    return name;
}

}  // namespace

wxString DesktopExecArgument(const wxString& arg) {
    wxString quoted = "\"";
    for (wxUniChar c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return DesktopValue(quoted);
}

// The lowercased window title names the desktop entry, the MIME package and the icon: "Quarvo"
// gives quarvo.desktop and mime/packages/quarvo.xml.
DesktopRegistration DesktopRegistrationFiles(const DocTemplateStrings& s, const wxString& programPath) {
    DesktopRegistration reg;
    const wxString appName = s.windowTitle;
    const wxString base = appName.Lower();
    reg.mimeType = kGroupMimeType;
    reg.desktopId = base + ".desktop";

    // ".grp" becomes the pattern "*.grp"; an extension without a leading dot is used as it is.
    wxString glob = s.filterExt;
    if (glob.StartsWith(".")) glob = "*" + glob;
    reg.mimePackage.relativePath = "mime/packages/" + base + ".xml";
    reg.mimePackage.contents
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        << "  <mime-type type=\"" << XmlEscaped(reg.mimeType) << "\">\n"
        << "    <comment>" << XmlEscaped(s.fileTypeName) << "</comment>\n"
        << "    <icon name=\"" << XmlEscaped(IconNameFor(reg.mimeType)) << "\"/>\n"
        // A group without the extension is known by its signature.
        << "    <magic priority=\"50\">\n"
        << "      <match type=\"string\" offset=\"0\" value=\""
        << XmlEscaped(wxString::FromUTF8(std::string(quarvo::kGroupSignature))) << "\"/>\n"
        << "    </magic>\n"
        << "    <glob pattern=\"" << XmlEscaped(glob) << "\"/>\n"
        << "  </mime-type>\n"
        << "</mime-info>\n";

    reg.desktopEntry.relativePath = "applications/" + reg.desktopId;
    reg.desktopEntry.contents
        << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=" << DesktopValue(appName) << "\n"
        << "GenericName=Group File Viewer\n"
        << "Comment=Show the entries of " << DesktopValue(s.fileTypeName)
        << "s and copy them out\n"
        << "Exec=" << DesktopExecArgument(programPath) << " %f\n"
        << "Icon=" << base << "\n"
        << "Terminal=false\n"
        << "MimeType=" << reg.mimeType << ";\n"
        << "Categories=Utility;Archiving;\n"
        << "Keywords=GRP;group;archive;extract;game;\n"
        << "StartupNotify=true\n";
    return reg;
}

// ---- mimeapps.list ----

namespace {

constexpr const char* kDefaultSection = "[Default Applications]";

// endsWithNewline is false only when text follows the last newline; empty text leaves it true.
struct Lines {
    std::vector<wxString> lines;
    bool endsWithNewline = true;
};

// A final newline adds no empty line. "a\nb" gives ["a", "b"] without a trailing newline, and
// "a\n\n" gives ["a", ""].
Lines SplitLines(const wxString& text) {
    Lines out;
    if (text.empty()) return out;
    wxString current;
    for (wxUniChar c : text) {
        if (c == '\n') {
            out.lines.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        out.lines.push_back(current);
        out.endsWithNewline = false;
    }
    return out;
}

wxString JoinLines(const std::vector<wxString>& lines) {
    wxString text;
    for (const wxString& line : lines) text << line << "\n";
    return text;
}

// A header only ends a section scan; any bracketed line counts, whatever its name.
bool IsSectionHeader(const wxString& line) {
    const wxString t = wxString(line).Trim(true).Trim(false);
    return t.StartsWith("[") && t.EndsWith("]");
}

bool IsDefaultSection(const wxString& line) {
    return wxString(line).Trim(true).Trim(false) == kDefaultSection;
}

// The key of a "key=value" line, trimmed; empty for other lines.
wxString KeyOf(const wxString& line, wxString* value = nullptr) {
    const int eq = line.Find('=');
    if (eq == wxNOT_FOUND) return {};
    if (value) *value = line.Mid(eq + 1).Trim(true).Trim(false);
    return line.Left(eq).Trim(true).Trim(false);
}

// Index of the line holding `mimeType` in the default section, or -1.
int FindDefaultLine(const std::vector<wxString>& lines, const wxString& mimeType) {
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsSectionHeader(lines[i])) {
            inSection = IsDefaultSection(lines[i]);
        } else if (inSection && KeyOf(lines[i]) == mimeType) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// The trimmed value is returned whole, even when it is a ";"-separated list of several ids.
wxString DefaultApplication(const wxString& mimeappsText, const wxString& mimeType) {
    const Lines split = SplitLines(mimeappsText);
    const int at = FindDefaultLine(split.lines, mimeType);
    if (at < 0) return {};
    wxString value;
    KeyOf(split.lines[at], &value);
    return value;
}

// There are three cases. An existing line is replaced by our id alone; otherwise the entry goes
// into the existing section; otherwise a new section is appended.
wxString WithDefaultApplication(const wxString& mimeappsText, const wxString& mimeType,
                                const wxString& desktopId) {
    std::vector<wxString> lines = SplitLines(mimeappsText).lines;
    const wxString entry = mimeType + "=" + desktopId;
    const int at = FindDefaultLine(lines, mimeType);
    if (at >= 0) {
        lines[at] = entry;
        return JoinLines(lines);
    }
    // Into the existing section, after its last entry.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsDefaultSection(lines[i])) continue;
        size_t insert = i + 1;
        for (size_t j = i + 1; j < lines.size() && !IsSectionHeader(lines[j]); ++j) {
            // insert follows the last non-blank line of the section. With "[Default
            // Applications]\nx=y\n\n[Other]" the entry lands at index 2, so the blank line stays
            // before "[Other]".
            if (!wxString(lines[j]).Trim().empty()) insert = j + 1;
        }
        lines.insert(lines.begin() + insert, entry);
        return JoinLines(lines);
    }
    // A blank separator is added only when the text does not already end with a blank line.
    if (!lines.empty() && !wxString(lines.back()).Trim().empty()) lines.push_back("");
    lines.push_back(kDefaultSection);
    lines.push_back(entry);
    return JoinLines(lines);
}

wxString WithoutDefaultApplication(const wxString& mimeappsText, const wxString& mimeType,
                                   const wxString& desktopId) {
    std::vector<wxString> lines = SplitLines(mimeappsText).lines;
    const int at = FindDefaultLine(lines, mimeType);
    if (at < 0) return mimeappsText;
    wxString value;
    KeyOf(lines[at], &value);
    // wxTOKEN_STRTOK skips empty tokens, so "quarvo.desktop;" counts as the one id.
    // "a.desktop;quarvo.desktop" is left unchanged.
    wxStringTokenizer ids(value, ";", wxTOKEN_STRTOK);
    if (ids.CountTokens() != 1 || ids.GetNextToken().Trim(true).Trim(false) != desktopId) {
        return mimeappsText;  // another program's, or shared with one
    }
    lines.erase(lines.begin() + at);

    // Drop the section when it has no entries left.
    size_t header = static_cast<size_t>(at);
    while (header > 0 && !IsSectionHeader(lines[header - 1])) --header;
    // header is walked back to the line after the nearest section header. When that header is the
    // default section and only blank lines remain before the next header, the whole section is
    // erased.
    if (header > 0 && IsDefaultSection(lines[header - 1])) {
        size_t end = header;
        bool empty = true;
        for (; end < lines.size() && !IsSectionHeader(lines[end]); ++end) {
            if (!wxString(lines[end]).Trim().empty()) empty = false;
        }
        if (empty) {
            size_t begin = header - 1;
            // Take the blank line that separated it from the section before.
            if (begin > 0 && wxString(lines[begin - 1]).Trim().empty()) --begin;
            lines.erase(lines.begin() + begin, lines.begin() + end);
        }
    }
    return JoinLines(lines);
}
