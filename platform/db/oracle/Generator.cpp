/*
 * Flattens a rewritten node tree into SQL text by depth-first traversal, appending each token's
 * lead and text to one growing result. Binds become $n along the way, so numbering follows output
 * order and the parameter list fills in step with it.
 */
#include "platform/db/oracle/Generator.h"

#include <map>

namespace orbelan::db::oracle {

namespace {

class Generator {
public:
    GeneratedSql run(const Nodes& nodes)
    {
        emitAll(nodes);
        while (!result_.sql.empty() && (result_.sql.back() == ' ' || result_.sql.back() == '\n' || result_.sql.back() == '\t'))
            result_.sql.pop_back();
        // Moving empties the member, so an instance serves a single run; generate() builds a new
        // one per call.
        return std::move(result_);
    }

private:
    void emitAll(const Nodes& nodes)
    {
        for (const Node& node : nodes)
            emit(node);
    }

    void emit(const Node& node)
    {
        switch (node.kind) {
        case Node::Kind::Sequence:
            emitAll(node.items);
            return;
        case Node::Kind::Group:
            emit(node.token);
            emitAll(node.items);
            emit(node.close);
            return;
        case Node::Kind::Token:
            emit(node.token);
            return;
        }
    }

    void emit(const Token& token)
    {
        // The first token loses its leading whitespace, but a comment there is kept, including the
        // newline that ends a "--" line.
        if (!result_.sql.empty())
            result_.sql += token.lead;
        else if (token.lead.find("--") != std::string::npos || token.lead.find("/*") != std::string::npos)
            result_.sql += trimmedLeft(token.lead);
        if (token.kind == Token::Kind::Bind)
            result_.sql += "$" + std::to_string(token.ownParameter ? ownNumber(token.text) : number(token.text));
        else
            result_.sql += token.text;
    }

    static std::string trimmedLeft(const std::string& text)
    {
        std::size_t start = text.find_first_not_of(" \t\r\n");
        return start == std::string::npos ? std::string() : text.substr(start);
    }

    int number(const std::string& name)
    {
        std::string key = upper(name);
        // Counts parameters rather than map entries, because ownNumber() adds parameters the map
        // doesn't hold. Ordinary a, own a, ordinary A, ordinary b give $1, $2, $1, $3.
        auto [it, added] = numbers_.emplace(key, static_cast<int>(result_.parameters.size()) + 1);
        if (added)
            result_.parameters.push_back(key);
        return it->second;
    }

    int ownNumber(const std::string& name)
    {
        result_.parameters.push_back(upper(name));
        return static_cast<int>(result_.parameters.size());
    }

    GeneratedSql result_;
    std::map<std::string, int> numbers_;
};

} // namespace

GeneratedSql generate(const Nodes& nodes)
{
    return Generator().run(nodes);
}

} // namespace orbelan::db::oracle
