/*
 * Sets up wx's translation lookup for the programs and turns marked English texts into the user's
 * language. SetUpTranslations registers the catalog folders (those added through
 * AddTranslationsFolder first, then the ones found beside the program), installs a new
 * wxTranslations and sends the core's text lookup through TranslatedUtf8. Both lookups try the
 * whole text first and otherwise translate each paragraph between blank lines on its own. Fill
 * then puts arguments into a translated format byte for byte.
 */
#include "translation.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <optional>

#include "text_lookup.h"

namespace {

// A function-local static, so the list exists whenever AddTranslationsFolder is called;
// SetUpTranslations reads it once, so only folders added before that call count.
wxArrayString& ExtraFolders() {
    static wxArrayString folders;
    return folders;
}

}  // namespace

void AddTranslationsFolder(const wxString& folder) { ExtraFolders().Add(folder); }

void SetUpTranslations(bool withToolkitCatalog) {
    // Beside the program: "locale" in a Windows folder, "../locale" in the
    // build tree (the programs build one folder below it), "../share/locale"
    // in an installation. wx adds its own prefix's folder after these.
    const wxString exeDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    // Registered ahead of the folders beside the program.
    for (const wxString& folder : ExtraFolders()) wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
    for (const char* relative : {"locale", "../locale", "../share/locale"}) {
        wxFileName folder = wxFileName::DirName(exeDir + wxFILE_SEP_PATH + relative);
        // Normalizing resolves the ".." into an absolute path, so a build-tree "bin/../locale"
        // becomes the real folder; folders that do not exist are skipped.
        folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        if (folder.DirExists()) wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder.GetPath());
    }
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    if (withToolkitCatalog) translations->AddStdCatalog();
    translations->AddCatalog("quarvo");
    // Core texts are translated only after this call; before it the core's lookup does not go
    // through here.
    quarvo::SetTextLookup([](std::string_view english) { return TranslatedUtf8(english); });
}

wxString TranslatedText(std::string_view english) {
    const wxString text = wxString::FromUTF8(english.data(), english.size());
    wxTranslations* translations = wxTranslations::Get();
    if (!translations) return text;
    // A translation of the whole text wins; only without one is each paragraph looked up on its
    // own.
    if (const wxString* whole = translations->GetTranslatedString(text)) return *whole;
    wxString result;
    size_t start = 0;
    while (true) {
        const size_t end = text.find("\n\n", start);
        // For "A\n\nB" the first pass finds the break at 1 and takes "A", start moves to 3, and
        // the second pass finds no break and takes "B" to the end.
        const wxString paragraph = text.substr(start, end == wxString::npos ? wxString::npos : end - start);
        // Empty paragraphs, as between "\n\n\n\n", are kept without a lookup.
        result += paragraph.empty() ? paragraph : wxGetTranslation(paragraph);
        if (end == wxString::npos) break;
        result += "\n\n";
        start = end + 2;
    }
    return result;
}

std::string TranslatedUtf8(std::string_view english) {
    wxTranslations* translations = wxTranslations::Get();
    // With no translations object installed, the bytes come back unchanged.
    if (!translations) return std::string(english);
    // Byte for byte where nothing is translated: a text may hold a name that
    // is not UTF-8, which a wxString would lose.
    const auto lookUp = [&](std::string_view text) -> std::optional<std::string> {
        const wxString key = wxString::FromUTF8(text.data(), text.size());
        // Empty keys are never looked up, so an empty paragraph stays empty.
        if (key.empty()) return std::nullopt;
        const wxString* found = translations->GetTranslatedString(key);
        if (!found) return std::nullopt;
        return translation_detail::Utf8(*found);
    };
    if (auto whole = lookUp(english)) return *whole;
    std::string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = english.find("\n\n", start);
        const std::string_view paragraph = english.substr(start, end == std::string_view::npos ? end : end - start);
        const auto translated = lookUp(paragraph);
        // An untranslated paragraph keeps its original bytes rather than going through a wxString.
        result += translated ? *translated : std::string(paragraph);
        if (end == std::string_view::npos) break;
        result += "\n\n";
        start = end + 2;
    }
    return result;
}

std::string translation_detail::Utf8(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// Walks the format once: "%s" takes the next argument in turn, while "%N$s" takes argument N
// (counting from 1) without moving that turn. A "%" before anything else, or as the last byte, is
// copied, and an argument index past the end puts nothing in. Example: Fill("%2$s-%s", {"a", "b"})
// gives "b-a".
std::string translation_detail::Fill(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t at = next;
        std::size_t j = i + 1;
        std::size_t number = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') number = number * 10 + (format[j++] - '0');
        // Needs a number above zero followed by "$s"; "%0$s" or "%2x" fall to the plain-"%s" check
        // and, failing it, have their "%" copied as text.
        if (number > 0 && j + 1 < format.size() && format[j] == '$' && format[j + 1] == 's') {
            at = number - 1;
            i = j + 1;
        } else if (format[i + 1] == 's') {
            ++next;
            i = i + 1;
        } else {
            out += format[i];
            continue;
        }
        if (at < args.size()) out += args[at];
    }
    return out;
}
