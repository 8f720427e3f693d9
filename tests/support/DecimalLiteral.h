#pragma once

#include "platform/db/Decimal.h"

// A decimal written in a test as a number with the suffix _dec: 617.28_dec is
// exactly 617.28, read from the literal's characters, never through a double.
inline orbelan::db::Decimal operator""_dec(const char* digits)
{
    return *orbelan::db::Decimal::parse(digits);
}
