#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace orbelan {

// The library's languages, numbered as the host passes them.
enum class Language { Portuguese = 1, Spanish = 2, English = 3 };

// The session's language: the language of every text the library writes for
// a user. Portuguese until the language dispatcher sets it; safe to read from
// any thread.
Language sessionLanguage();
void setSessionLanguage(Language language);

// A text the library's own code writes for a user, in its three languages.
// %1 to %9 stand for arguments. An empty or missing translation falls back to
// the Portuguese text.
struct UserText {
    const char* portuguese;
    const char* spanish;
    const char* english;
};

// `text` in `language`, without its arguments put in.
std::string_view inLanguage(const UserText& text, Language language);

// `text` in the session's language with %1, %2, ... replaced by `arguments`
// (a marker without an argument stays as it is).
std::string localized(const UserText& text, std::initializer_list<std::string_view> arguments = {});
std::string localized(const UserText& text, std::span<const std::string_view> arguments);

} // namespace orbelan
