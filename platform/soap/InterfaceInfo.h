#pragma once

// Run-time description of an invokable service interface.

#include <span>

namespace orbelan::soap {

enum class ParamDirection { In, InOut, Out };

struct ParamInfo {
    const char* name;
    const char* typeName;
    ParamDirection direction;
};

struct OperationInfo {
    const char* name;
    std::span<const ParamInfo> params;
    const char* resultType;  // nullptr: a procedure without result
};

struct InterfaceInfo {
    const char* name;
    const char* unitName;
    const char* guid;  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    std::span<const OperationInfo> operations;
};

} // namespace orbelan::soap
