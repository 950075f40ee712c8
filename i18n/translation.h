#pragma once
// The programs' texts in the user's language, through wx's translation
// lookup: the catalog "quarvo" (po/ in the sources), found in the build tree
// and in the installation beside the program. Without a catalog for the
// user's language every text stays as written.

#include <wx/string.h>
#include <wx/translation.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Chooses the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG on Linux; the user's display language on Windows) and loads the
// program's catalog. `withToolkitCatalog` also loads wx's own one, for the
// stock labels of the desktop program. Call once, before any text is made.
void SetUpTranslations(bool withToolkitCatalog);

// A folder holding <lang>/LC_MESSAGES/quarvo.mo, searched before the ones
// beside the program (tests that run from another folder of the build).
void AddTranslationsFolder(const wxString& folder);

// A core text (UTF-8, marked with QN_) in the user's language: whole, or
// else paragraph by paragraph (split at blank lines), as the numbered errors
// are two marked texts joined.
wxString TranslatedText(std::string_view english);
std::string TranslatedUtf8(std::string_view english);

// The command-line tool's texts: UTF-8 in, UTF-8 out.
inline std::string Tr(const char* english) { return TranslatedUtf8(english); }

namespace translation_detail {
template <class T>
std::string Argument(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) return std::string(std::string_view(value));
    else return std::to_string(value);
}
std::string Utf8(const wxString& text);
// Replaces each "%s" (or "%N$s") of `format` by the arguments, byte for
// byte: names and paths need not be valid UTF-8. "%%" is a "%".
std::string Fill(const std::string& format, const std::vector<std::string>& args);
}  // namespace translation_detail

// A translated printf-style format ("%s" only) filled in, the whole sentence
// translated as one.
template <class... Args>
std::string TrFormat(const char* format, const Args&... args) {
    return translation_detail::Fill(TranslatedUtf8(format), {translation_detail::Argument(args)...});
}

// The same for a sentence about a count: the form for `count` in the user's
// language.
template <class... Args>
std::string TrPlural(const char* singular, const char* plural, unsigned long long count, const Args&... args) {
    // Past unsigned's range the last digits still choose the form.
    const unsigned n = count <= 0xFFFFFFFFull ? static_cast<unsigned>(count) : 1000000000u + count % 1000000u;
    const wxString format = wxGetTranslation(wxString::FromUTF8(singular), wxString::FromUTF8(plural), n);
    return translation_detail::Fill(translation_detail::Utf8(format), {translation_detail::Argument(args)...});
}
