/*
 * Holds a statement as separate lines and reports edits through one optional callback. Each edit
 * changes lines_ first and then calls changed(), so the callback already reads the new text.
 */
#include "platform/db/SqlLines.h"

namespace orbelan::db {

void SqlLines::changed()
{
    if (changed_)
        changed_();
}

void SqlLines::add(std::string line)
{
    lines_.push_back(std::move(line));
    changed();
}

void SqlLines::insert(std::size_t index, std::string line)
{
    // An index past the end appends.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(std::min(index, lines_.size())), std::move(line));
    changed();
}

void SqlLines::set(std::size_t index, std::string line)
{
    // A bad index throws here, before the callback runs.
    lines_.at(index) = std::move(line);
    changed();
}

void SqlLines::remove(std::size_t index)
{
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    changed();
}

void SqlLines::clear()
{
    lines_.clear();
    changed();
}

void SqlLines::assign(std::vector<std::string> lines)
{
    lines_ = std::move(lines);
    changed();
}

void SqlLines::setText(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\n\nb\n" gives "a", "" and "b": after the last break start equals the size and the loop
    // ends. Empty text gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // Replacing the lines in one go reports a single change, however many lines there are.
    assign(std::move(lines));
}

std::string SqlLines::text() const
{
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i)
            text += '\n';
        text += lines_[i];
    }
    return text;
}

} // namespace orbelan::db
