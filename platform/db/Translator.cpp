#include "platform/db/Translator.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

namespace orbelan::db {

namespace {

// Placeholder until the full dialect translation: rewrites :name binds to $n,
// skipping literals, quoted identifiers and comments.
Translation translateUncached(std::string_view in)
{
    TranslatedStep step;
    std::string& out = step.sql;
    std::map<std::string, int> numbers;
    std::size_t i = 0;
    while (i < in.size()) {
        char c = in[i];
        if (c == '\'' || c == '"') {
            std::size_t end = in.find(c, i + 1);
            while (end != std::string_view::npos && c == '\'' && end + 1 < in.size() && in[end + 1] == '\'')
                end = in.find(c, end + 2);
            if (end == std::string_view::npos)
                throw TranslationError("unterminated quoted text", i);
            out.append(in.substr(i, end - i + 1));
            i = end + 1;
        } else if (c == '-' && i + 1 < in.size() && in[i + 1] == '-') {
            std::size_t end = in.find('\n', i);
            end = end == std::string_view::npos ? in.size() : end;
            out.append(in.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            std::size_t end = in.find("*/", i + 2);
            if (end == std::string_view::npos)
                throw TranslationError("unterminated comment", i);
            out.append(in.substr(i, end + 2 - i));
            i = end + 2;
        } else if (c == ':' && i + 1 < in.size() && (std::isalnum(static_cast<unsigned char>(in[i + 1])) || in[i + 1] == '_')
                   && (i == 0 || in[i - 1] != ':')) {
            std::size_t end = i + 1;
            while (end < in.size() && (std::isalnum(static_cast<unsigned char>(in[end])) || in[end] == '_'))
                ++end;
            std::string name(in.substr(i + 1, end - i - 1));
            for (char& ch : name)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            auto [it, added] = numbers.emplace(name, static_cast<int>(numbers.size()) + 1);
            if (added)
                step.parameters.push_back(name);
            out += '$' + std::to_string(it->second);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    Translation t;
    t.steps.push_back(std::move(step));
    return t;
}

} // namespace

const Translation& translate(std::string_view oracleSql)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Translation>, std::less<>> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(oracleSql); it != cache.end())
        return *it->second;
    auto translation = std::make_unique<Translation>(translateUncached(oracleSql));
    return *cache.emplace(std::string(oracleSql), std::move(translation)).first->second;
}

} // namespace orbelan::db
