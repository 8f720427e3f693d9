/*
 * Holds the session's language in one atomic value and turns three-language texts into a single
 * string: inLanguage picks the translation, localized puts the arguments in.
 */
#include "platform/messages/UserText.h"

#include <atomic>

namespace orbelan {

namespace {

std::atomic<Language>& session()
{
    // Created on first use, so it is ready even for static objects built before main.
    static std::atomic<Language> language{Language::Portuguese};
    return language;
}

} // namespace

Language sessionLanguage()
{
    // Relaxed order is enough, as no other data is published through this value.
    return session().load(std::memory_order_relaxed);
}

void setSessionLanguage(Language language)
{
    session().store(language, std::memory_order_relaxed);
}

std::string_view inLanguage(const UserText& text, Language language)
{
    const char* chosen = language == Language::Spanish ? text.spanish
                         : language == Language::English ? text.english
                                                          : text.portuguese;
    return chosen && *chosen ? chosen : text.portuguese ? text.portuguese : "";
}

std::string localized(const UserText& text, std::initializer_list<std::string_view> arguments)
{
    return localized(text, std::span(arguments.begin(), arguments.size()));
}

std::string localized(const UserText& text, std::span<const std::string_view> arguments)
{
    const std::string_view pattern = inLanguage(text, sessionLanguage());
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A marker has one digit: %2 is index 1, and %10 reads as %1 followed by a 0.
        const bool marker = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
        const std::size_t index = marker ? std::size_t(pattern[i + 1] - '1') : 0;
        if (marker && index < arguments.size()) {
            // The inserted argument is not scanned again, so a %2 inside it stays as plain text.
            result += arguments[index];
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

} // namespace orbelan
