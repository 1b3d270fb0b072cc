// The headers are C++20 (std::span, designated initialisers, defaulted comparisons): said plainly, before
// an older standard fails on the first of them with an error about something else.
#pragma once

#if !defined(__cplusplus) || __cplusplus < 202002L
#error "OrvelButton needs C++20: compile with -std=c++20 (in CMake, target_compile_features(<target> PRIVATE cxx_std_20))"
#endif
