#pragma once
// Texts the user sees are written in English in the core and marked with QN_
// for the translators' catalogue. A front end that translates sets the
// lookup; the core applies it where it puts a text together from parts, and
// the front ends look up the constants where they show them.

#include <initializer_list>
#include <string>
#include <string_view>

// A plain literal, so that marked texts still join with literals next to
// them (a name of its own: glib's N_ puts its text in parentheses).
#define QN_(text) text

namespace quarvo {

using TextLookup = std::string (*)(std::string_view english);

// Set once at start-up, before any text is made.
void SetTextLookup(TextLookup lookup);
// The text in the user's language; the English text without a lookup.
std::string LookUpText(std::string_view english);
// `text` with its first "%1" replaced by `value`.
std::string FillPlaceholder(std::string text, std::string_view value);
// `text` with each "%1".."%9" replaced by that value, in one pass (a value
// holding "%2" stays as it is), so a translation may reorder them.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace quarvo
