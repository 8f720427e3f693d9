#include "platform/db/Decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbelan::db {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Adds one to a string of decimal digits; returns whether it carried out of
// the first digit.
bool increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// The absolute value's digits with `decimals` decimals, right-aligned in
// `width` digits.
std::string aligned(const Decimal& d, std::size_t width, std::size_t decimals)
{
    std::string digits = d.integerDigits() + d.decimalDigits();
    digits.append(decimals - d.decimalDigits().size(), '0');
    return std::string(width - digits.size(), '0') + digits;
}

// a + b or a - b (a >= b) digit by digit, for strings of equal length.
std::string addDigits(const std::string& a, const std::string& b, bool subtract)
{
    std::string result(a.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int digit = (a[i] - '0') + (subtract ? -(b[i] - '0') : b[i] - '0') + carry;
        carry = digit < 0 ? -1 : digit > 9 ? 1 : 0;
        digit -= carry * 10;
        result[i] = static_cast<char>('0' + digit);
    }
    return result;
}

} // namespace

Decimal::Decimal(std::int64_t value)
    : negative_(value < 0)
    , integer_(std::to_string(value))
{
    if (negative_)
        integer_.erase(0, 1);
}

Decimal::Decimal(bool negative, std::string integer, std::string fraction)
    : integer_(std::move(integer))
    , fraction_(std::move(fraction))
{
    const auto firstSignificant = integer_.find_first_not_of('0');
    integer_ = firstSignificant == std::string::npos ? "0" : integer_.substr(firstSignificant);
    fraction_.erase(fraction_.find_last_not_of('0') + 1);
    negative_ = negative && !isZero();
}

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::string integer, fraction;
    while (i < text.size() && isDigit(text[i]))
        integer += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            fraction += text[i++];
    }
    if (integer.empty() && fraction.empty())
        return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const std::size_t start = i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (i == text.size() || !isDigit(text[i]) || text.size() - start > 6)
            return std::nullopt;
        exponent = std::strtol(std::string(text.substr(start)).c_str(), nullptr, 10);
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    if (i != text.size())
        return std::nullopt;
    // Move the point by the exponent.
    std::string digits = integer + fraction;
    long point = static_cast<long>(integer.size()) + exponent;
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    } else if (point > static_cast<long>(digits.size())) {
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    }
    return Decimal(negative, digits.substr(0, static_cast<std::size_t>(point)),
                   digits.substr(static_cast<std::size_t>(point)));
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", value);
    return *parse(text);
}

Decimal Decimal::truncatedTo(std::size_t keep, bool up) const
{
    std::string integer = integer_;
    std::string fraction = fraction_.substr(0, keep);
    if (up) {
        std::string digits = integer + fraction;
        if (increment(digits))
            digits.insert(0, 1, '1');
        integer = digits.substr(0, digits.size() - keep);
        fraction = digits.substr(digits.size() - keep);
    }
    return Decimal(negative_, integer, fraction);
}

Decimal Decimal::roundedTo(int decimals) const
{
    const std::size_t keep = static_cast<std::size_t>(decimals < 0 ? 0 : decimals);
    if (fraction_.size() <= keep)
        return *this;
    return truncatedTo(keep, fraction_[keep] >= '5');
}

Decimal Decimal::roundedHalfToEven(int decimals) const
{
    const std::size_t keep = static_cast<std::size_t>(decimals < 0 ? 0 : decimals);
    if (fraction_.size() <= keep)
        return *this;
    // The fraction has no trailing zeros: a 5 as its last digit is a tie.
    const bool tie = fraction_[keep] == '5' && fraction_.size() == keep + 1;
    if (!tie)
        return truncatedTo(keep, fraction_[keep] >= '5');
    const char last = keep > 0 ? fraction_[keep - 1] : integer_.back();
    return truncatedTo(keep, (last - '0') % 2 == 1);
}

std::string Decimal::toString() const
{
    std::string text = negative_ ? "-" + integer_ : integer_;
    if (!fraction_.empty())
        text += '.' + fraction_;
    return text;
}

double Decimal::toDouble() const
{
    return std::strtod(toString().c_str(), nullptr);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const
{
    if (negative_ != other.negative_)
        return negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    // Compare the absolute values, then turn the order for negatives.
    std::strong_ordering absolute = integer_.size() <=> other.integer_.size();
    if (absolute == 0)
        absolute = integer_ <=> other.integer_;
    if (absolute == 0)
        absolute = fraction_ <=> other.fraction_;
    return negative_ ? 0 <=> absolute : absolute;
}

Decimal Decimal::operator-() const
{
    return Decimal(!negative_, integer_, fraction_);
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    const std::size_t decimals = std::max(a.fraction_.size(), b.fraction_.size());
    // One more digit for the carry.
    const std::size_t width = std::max(a.integer_.size(), b.integer_.size()) + decimals + 1;
    std::string x = aligned(a, width, decimals);
    std::string y = aligned(b, width, decimals);
    bool negative = a.negative_;
    std::string digits;
    if (a.negative_ == b.negative_) {
        digits = addDigits(x, y, false);
    } else {
        // The larger absolute value keeps its sign.
        if (x < y) {
            std::swap(x, y);
            negative = b.negative_;
        }
        digits = addDigits(x, y, true);
    }
    return Decimal(negative, digits.substr(0, width - decimals), digits.substr(width - decimals));
}

double roundHalfAwayFromZero(double value, int decimals)
{
    return Decimal::fromDouble(value).roundedTo(decimals).toDouble();
}

double roundHalfToEven(double value, int decimals)
{
    return Decimal::fromDouble(value).roundedHalfToEven(decimals).toDouble();
}

} // namespace orbelan::db
