#pragma once

// (std::strong_ordering comes with <string>: <compare> itself stops moc on
// the Qt headers that include this one.)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace orbelan::db {

// An exact decimal number, for amounts and quantities from the server's
// numeric text to the text shown or printed: no binary fraction in between.
//
// Two roundings, each where its routine asks for it:
// - half away from zero (roundedTo, roundHalfAwayFromZero): the numeric
//   edit, display formats, the number texts of grids and dialogs, and the
//   money and quantity masks of the entry-note forms;
// - half to even (roundedHalfToEven, roundHalfToEven): the product editor's
//   ArredondaValor, by which the composition and certificate checks judge
//   their sums against 100.
// Sums of percentages rounded by the server (Oracle's ROUND) are half away
// from zero, like roundedTo.
class Decimal {
public:
    Decimal() = default; // zero
    Decimal(std::int64_t value);
    // A double would silently lose its fraction through the constructor
    // above: fromDouble says what it keeps.
    template <typename Floating, std::enable_if_t<std::is_floating_point_v<Floating>, int> = 0>
    Decimal(Floating) = delete;
    Decimal(const Decimal& other);
    Decimal(Decimal&& other) noexcept = default;
    Decimal& operator=(const Decimal& other);
    Decimal& operator=(Decimal&& other) noexcept = default;
    ~Decimal() = default;

    // Plain or scientific decimal text as the server writes numbers
    // ("-1234.50", ".5", "1e-05"); nullopt when the text is not a number.
    // Reads the text without allocating unless the number has more than 38
    // significant digits.
    static std::optional<Decimal> parse(std::string_view text);
    // The double's value to its 15 significant digits, the precision a
    // double keeps: a number written with up to 15 digits comes back exactly
    // as written (1.005 is 1.005, not 1.00499999999999989...).
    static Decimal fromDouble(double value);

    // Rounded to `decimals` decimals (0 or more), half away from zero:
    // 1.005 gives 1.01, -2.5 gives -3.
    Decimal roundedTo(int decimals) const;
    // Rounded to `decimals` decimals (0 or more), a tie to the even last
    // digit: 0.125 gives 0.12, 0.135 gives 0.14, -2.5 gives -2.
    Decimal roundedHalfToEven(int decimals) const;

    bool isZero() const { return !long_ && low_ == 0 && high_ == 0; }
    bool isNegative() const { return negative_; }
    // Digits of the absolute value: the integer part without leading zeros
    // ("0" below one) and the decimals without trailing zeros.
    std::string integerDigits() const;
    std::string decimalDigits() const;

    // "-1234.5": plain notation, a point, no trailing zeros.
    std::string toString() const;
    // The nearest double (a tie to the even one), as the text would give.
    double toDouble() const;
    // Rounded to a whole number half away from zero, as a double's
    // conversion; nullopt beyond 64 bits.
    std::optional<std::int64_t> toInteger() const;

    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const;

    // Exact sums and differences: as many decimals as the operands have.
    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }

private:
    // Every coefficient of up to 19 digits fits 64 bits, of up to 38 digits
    // 128 bits.
    static constexpr std::size_t smallDigits = 19;
    static constexpr std::size_t inlineDigits = 38;

    // ±(the integer digits followed by the fraction digits) × 10^(exponent
    // - the fraction's length).
    static Decimal fromDigits(bool negative, std::string_view integer, std::string_view fraction, long exponent);
    // ±coefficient / 10^scale (scale 0 or more).
    static Decimal fromSmall(bool negative, std::uint64_t coefficient, long scale);
    // The coefficient's digits without leading zeros ("0" for zero), written
    // into `buffer` (room for inlineDigits) unless they are on the heap.
    std::string_view coefficientDigits(char* buffer) const;
    // The digits kept up to `keep` decimals, one added to the last of them
    // when `up`.
    Decimal truncatedTo(std::size_t keep, bool up) const;

    // The value is ±coefficient / 10^scale_. A coefficient below 10^38 is
    // held here in two 64-bit halves; a longer one as its digits on the heap.
    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
    std::unique_ptr<const std::string> long_;
    std::int32_t scale_ = 0; // the decimals, none of them a trailing zero
    bool negative_ = false;  // never set for zero
};

// `value` rounded to `decimals` decimals, half away from zero, on its 15
// significant digits (Decimal::fromDouble): 1.005 gives 1.01.
double roundHalfAwayFromZero(double value, int decimals);
// The same with a tie to the even digit: 1.005 gives 1.0, 1.015 gives 1.02.
double roundHalfToEven(double value, int decimals);

} // namespace orbelan::db
