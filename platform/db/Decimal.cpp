#include "platform/db/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace orbelan::db {

namespace {

__extension__ typedef unsigned __int128 Coefficient;

constexpr std::array<Coefficient, 39> powersOfTen = [] {
    std::array<Coefficient, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Every integer up to 2^53 and every power of ten up to 10^22 is exact as a
// double.
constexpr std::uint64_t exactDoubleLimit = std::uint64_t{1} << 53;
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

Coefficient joined(std::uint64_t low, std::uint64_t high)
{
    return low | static_cast<Coefficient>(high) << 64;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Appends `digits` to the digits of `coefficient` (at most as many as fit).
void appendDigits(std::uint64_t& coefficient, std::string_view digits)
{
    for (const char c : digits)
        coefficient = coefficient * 10 + static_cast<unsigned>(c - '0');
}

void appendDigits(Coefficient& coefficient, std::string_view digits)
{
    // Nineteen digits at a time in 64 bits.
    while (!digits.empty()) {
        const std::size_t count = std::min<std::size_t>(digits.size(), 19);
        std::uint64_t part = 0;
        appendDigits(part, digits.substr(0, count));
        coefficient = coefficient * powersOfTen[count] + part;
        digits.remove_prefix(count);
    }
}

// The digits of `value` without leading zeros, written backwards ending at
// `end`; returns where they start.
char* writeDigits(Coefficient value, char* end)
{
    // Nineteen digits at a time in 64 bits.
    constexpr std::uint64_t nineteenDigits = 10'000'000'000'000'000'000u;
    while (value >= nineteenDigits) {
        std::uint64_t part = static_cast<std::uint64_t>(value % nineteenDigits);
        value /= nineteenDigits;
        for (int i = 0; i < 19; ++i, part /= 10)
            *--end = static_cast<char>('0' + part % 10);
    }
    std::uint64_t rest = static_cast<std::uint64_t>(value);
    do {
        *--end = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    return end;
}

// coefficient / 10^scale to the nearest double, a tie to the even one, for
// a coefficient beyond 2^53 and a scale of 1 to 19.
double nearestQuotient(std::uint64_t coefficient, std::int32_t scale)
{
    // Shifted to the top of 128 bits and divided: a quotient of at least 64
    // bits, a remainder that says whether it is exact.
    const int shift = 64 + std::countl_zero(coefficient);
    const Coefficient dividend = static_cast<Coefficient>(coefficient) << shift;
    const Coefficient divisor = powersOfTen[static_cast<std::size_t>(scale)];
    const Coefficient quotient = dividend / divisor;
    const bool inexact = dividend - quotient * divisor != 0;
    // Its leading 53 bits, rounded on the bits after them.
    const auto high = static_cast<std::uint64_t>(quotient >> 64);
    const int length = high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(quotient));
    const int dropped = length - 53;
    auto mantissa = static_cast<std::uint64_t>(quotient >> dropped);
    const Coefficient rest = quotient & ((Coefficient{1} << dropped) - 1);
    const Coefficient half = Coefficient{1} << (dropped - 1);
    if (rest > half || (rest == half && (inexact || mantissa % 2 == 1)))
        ++mantissa; // 2^53 after a carry is still exact
    return std::ldexp(static_cast<double>(mantissa), dropped - shift);
}

// The double nearest to the number `text` (`size` characters, NUL after them).
double nearestDouble(const char* text, std::size_t size)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + size, value);
    if (error == std::errc::result_out_of_range)
        return std::strtod(text, nullptr); // beyond a double's range: zero or infinity
    return value;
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
    : low_(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value))
    , negative_(value < 0)
{
}

Decimal::Decimal(const Decimal& other)
    : low_(other.low_)
    , high_(other.high_)
    , long_(other.long_ ? std::make_unique<const std::string>(*other.long_) : nullptr)
    , scale_(other.scale_)
    , negative_(other.negative_)
{
}

Decimal& Decimal::operator=(const Decimal& other)
{
    if (this != &other)
        *this = Decimal(other);
    return *this;
}

Decimal Decimal::fromSmall(bool negative, std::uint64_t coefficient, long scale)
{
    Decimal d;
    if (coefficient == 0)
        return d;
    for (; scale > 0 && coefficient % 10 == 0; --scale)
        coefficient /= 10;
    d.low_ = coefficient;
    d.scale_ = static_cast<std::int32_t>(scale);
    d.negative_ = negative;
    return d;
}

Decimal Decimal::fromDigits(bool negative, std::string_view integer, std::string_view fraction, long exponent)
{
    const std::size_t count = integer.size() + fraction.size();
    long scale = static_cast<long>(fraction.size()) - exponent;
    if (count <= smallDigits && scale >= 0) {
        std::uint64_t coefficient = 0;
        appendDigits(coefficient, integer);
        appendDigits(coefficient, fraction);
        return fromSmall(negative, coefficient, scale);
    }
    const auto digitAt = [&](std::size_t i) { return i < integer.size() ? integer[i] : fraction[i - integer.size()]; };
    std::size_t first = 0;
    while (first < count && digitAt(first) == '0')
        ++first;
    Decimal d;
    if (first == count)
        return d;
    // Zeros at the end of the decimals are no digits; a point moved beyond
    // the digits makes zeros of its own.
    std::size_t end = count;
    while (scale > 0 && digitAt(end - 1) == '0') {
        --end;
        --scale;
    }
    const std::size_t zeros = scale < 0 ? static_cast<std::size_t>(-scale) : 0;
    d.scale_ = static_cast<std::int32_t>(std::max(scale, 0L));
    d.negative_ = negative;
    // The significant digits [first, end): the integer's, then the fraction's.
    const std::size_t point = integer.size();
    const std::string_view head = first < point ? integer.substr(first, std::min(end, point) - first) : std::string_view();
    const std::string_view tail =
        end > point ? fraction.substr(std::max(first, point) - point, end - std::max(first, point)) : std::string_view();
    if (end - first + zeros <= inlineDigits) {
        Coefficient coefficient = 0;
        appendDigits(coefficient, head);
        appendDigits(coefficient, tail);
        coefficient *= powersOfTen[zeros];
        d.low_ = static_cast<std::uint64_t>(coefficient);
        d.high_ = static_cast<std::uint64_t>(coefficient >> 64);
    } else {
        std::string digits;
        digits.reserve(end - first + zeros);
        digits.append(head).append(tail).append(zeros, '0');
        d.long_ = std::make_unique<const std::string>(std::move(digits));
    }
    return d;
}

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    // The digits are summed as they are read: most numbers have no more
    // than fit 64 bits, and no exponent.
    std::uint64_t coefficient = 0;
    const char* const integerStart = p;
    for (; p != end && isDigit(*p); ++p)
        coefficient = coefficient * 10 + static_cast<unsigned>(*p - '0');
    const std::string_view integer(integerStart, static_cast<std::size_t>(p - integerStart));
    std::string_view fraction;
    if (p != end && *p == '.') {
        const char* const fractionStart = ++p;
        for (; p != end && isDigit(*p); ++p)
            coefficient = coefficient * 10 + static_cast<unsigned>(*p - '0');
        fraction = std::string_view(fractionStart, static_cast<std::size_t>(p - fractionStart));
    }
    if (integer.empty() && fraction.empty())
        return std::nullopt;
    if (p == end && integer.size() + fraction.size() <= smallDigits)
        return fromSmall(negative, coefficient, static_cast<long>(fraction.size()));
    long exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* const start = ++p;
        if (p != end && (*p == '-' || *p == '+'))
            ++p;
        if (p == end || !isDigit(*p) || end - start > 6)
            return std::nullopt;
        const auto [last, error] = std::from_chars(*start == '+' ? start + 1 : start, end, exponent);
        if (error != std::errc())
            return std::nullopt;
        p = last;
    }
    if (p != end || static_cast<long>(fraction.size()) - exponent > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return fromDigits(negative, integer, fraction, exponent);
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", value);
    return *parse(text);
}

std::string_view Decimal::coefficientDigits(char* buffer) const
{
    if (long_)
        return *long_;
    char* end = buffer + inlineDigits;
    const char* start = writeDigits(joined(low_, high_), end);
    return {start, static_cast<std::size_t>(end - start)};
}

std::string Decimal::integerDigits() const
{
    char buffer[inlineDigits];
    const std::string_view digits = coefficientDigits(buffer);
    const std::size_t scale = static_cast<std::size_t>(scale_);
    return digits.size() > scale ? std::string(digits.substr(0, digits.size() - scale)) : std::string("0");
}

std::string Decimal::decimalDigits() const
{
    char buffer[inlineDigits];
    const std::string_view digits = coefficientDigits(buffer);
    const std::size_t scale = static_cast<std::size_t>(scale_);
    if (digits.size() >= scale)
        return std::string(digits.substr(digits.size() - scale));
    return std::string(scale - digits.size(), '0').append(digits);
}

std::string Decimal::toString() const
{
    char buffer[inlineDigits];
    const std::string_view digits = coefficientDigits(buffer);
    const std::size_t scale = static_cast<std::size_t>(scale_);
    std::string text;
    text.reserve(digits.size() + scale + 3);
    if (negative_)
        text += '-';
    if (digits.size() > scale)
        text.append(digits.substr(0, digits.size() - scale));
    else
        text += '0';
    if (scale > 0) {
        text += '.';
        if (scale > digits.size())
            text.append(scale - digits.size(), '0');
        text.append(digits.substr(digits.size() - std::min(scale, digits.size())));
    }
    return text;
}

double Decimal::toDouble() const
{
    if (!long_ && high_ == 0 && low_ <= exactDoubleLimit && scale_ < std::ssize(exactPowersOfTen)) {
        // Both operands exact: the one division rounds once, to the nearest.
        const double magnitude = static_cast<double>(low_) / exactPowersOfTen[scale_];
        return negative_ ? -magnitude : magnitude;
    }
    if (!long_ && high_ == 0 && scale_ <= 19) {
        // A 64-bit whole number converts rounding to the nearest.
        const double magnitude = scale_ == 0 ? static_cast<double>(low_) : nearestQuotient(low_, scale_);
        return negative_ ? -magnitude : magnitude;
    }
    // The digits with the scale as the exponent: "-1234e-5".
    if (long_) {
        const std::string text = (negative_ ? "-" : "") + *long_ + "e-" + std::to_string(scale_);
        return nearestDouble(text.c_str(), text.size());
    }
    char text[inlineDigits + 16];
    char* end = text + 1 + inlineDigits;
    char* start = writeDigits(joined(low_, high_), end);
    if (negative_)
        *--start = '-';
    *end++ = 'e';
    *end++ = '-';
    end = std::to_chars(end, text + sizeof text - 1, scale_).ptr;
    *end = '\0';
    return nearestDouble(start, static_cast<std::size_t>(end - start));
}

std::optional<std::int64_t> Decimal::toInteger() const
{
    if (long_) {
        const Decimal whole = roundedTo(0);
        return whole.long_ ? std::nullopt : whole.toInteger();
    }
    Coefficient whole = joined(low_, high_);
    if (scale_ > 0) {
        // A scale beyond the coefficient's 38 digits leaves less than a half.
        const Coefficient unit = scale_ < std::ssize(powersOfTen) ? powersOfTen[scale_] : 0;
        const Coefficient rest = unit ? whole % unit : whole;
        whole = unit ? whole / unit : 0;
        if (unit && rest * 2 >= unit)
            ++whole;
    }
    const Coefficient limit = static_cast<Coefficient>(std::numeric_limits<std::int64_t>::max()) + (negative_ ? 1 : 0);
    if (whole > limit)
        return std::nullopt;
    const auto magnitude = static_cast<std::uint64_t>(whole);
    return negative_ ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

Decimal Decimal::truncatedTo(std::size_t keep, bool up) const
{
    std::string digits = integerDigits() + decimalDigits().substr(0, keep);
    if (up && increment(digits))
        digits.insert(0, 1, '1');
    return fromDigits(negative_, digits, {}, -static_cast<long>(keep));
}

Decimal Decimal::roundedTo(int decimals) const
{
    const std::size_t keep = static_cast<std::size_t>(decimals < 0 ? 0 : decimals);
    if (static_cast<std::size_t>(scale_) <= keep)
        return *this;
    return truncatedTo(keep, decimalDigits()[keep] >= '5');
}

Decimal Decimal::roundedHalfToEven(int decimals) const
{
    const std::size_t keep = static_cast<std::size_t>(decimals < 0 ? 0 : decimals);
    if (static_cast<std::size_t>(scale_) <= keep)
        return *this;
    const std::string fraction = decimalDigits();
    // The fraction has no trailing zeros: a 5 as its last digit is a tie.
    const bool tie = fraction[keep] == '5' && fraction.size() == keep + 1;
    if (!tie)
        return truncatedTo(keep, fraction[keep] >= '5');
    const char last = keep > 0 ? fraction[keep - 1] : integerDigits().back();
    return truncatedTo(keep, (last - '0') % 2 == 1);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const
{
    if (negative_ != other.negative_)
        return negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    // Compare the absolute values, then turn the order for negatives.
    std::strong_ordering absolute = std::strong_ordering::equal;
    if (!long_ && !other.long_ && scale_ == other.scale_) {
        absolute = high_ == other.high_ ? low_ <=> other.low_ : high_ <=> other.high_;
    } else {
        const std::string integer = integerDigits(), otherInteger = other.integerDigits();
        absolute = integer.size() <=> otherInteger.size();
        if (absolute == 0)
            absolute = integer <=> otherInteger;
        if (absolute == 0)
            absolute = decimalDigits() <=> other.decimalDigits();
    }
    return negative_ ? 0 <=> absolute : absolute;
}

bool Decimal::operator==(const Decimal& other) const
{
    // Each value has one form: the same digits, decimals and sign.
    if (negative_ != other.negative_ || scale_ != other.scale_ || !long_ != !other.long_)
        return false;
    return long_ ? *long_ == *other.long_ : low_ == other.low_ && high_ == other.high_;
}

Decimal Decimal::operator-() const
{
    Decimal negated(*this);
    negated.negative_ = !negative_ && !isZero();
    return negated;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    const std::string aFraction = a.decimalDigits(), bFraction = b.decimalDigits();
    const std::size_t decimals = std::max(aFraction.size(), bFraction.size());
    // One more digit for the carry.
    const std::size_t width = std::max(a.integerDigits().size(), b.integerDigits().size()) + decimals + 1;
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
    return Decimal::fromDigits(negative, digits, {}, -static_cast<long>(decimals));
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
