#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace ranvelo {

// Exit statuses of the batch calculator.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadAmount = 1;  // some amounts were refused; the rest were computed
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFileFailed =
    3;  // the input could not be read, or the output written whole

// Runs `ranvelo-calc` with its arguments (without the program name): computes every amount
// given as an argument, or every line of `in` when there is none, streaming in constant memory.
int RunBatch(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace ranvelo
