#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {

// The SQL text of a query or update statement as a list of lines that code
// edits. text() joins the lines with line breaks.
class SqlLines {
public:
    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t index) const { return lines_.at(index); }
    const std::vector<std::string>& lines() const { return lines_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

    void add(std::string line);
    void insert(std::size_t index, std::string line);
    void set(std::size_t index, std::string line);
    void remove(std::size_t index);
    void clear();
    void assign(std::vector<std::string> lines);
    // Splits at line breaks ("\n", "\r\n"); a final line break adds no empty line.
    void setText(std::string_view text);
    std::string text() const;

    // Called after every change (the owning query drops its translation).
    void onChange(std::function<void()> callback) { changed_ = std::move(callback); }

private:
    void changed();

    std::vector<std::string> lines_;
    std::function<void()> changed_;
};

} // namespace orbelan::db
