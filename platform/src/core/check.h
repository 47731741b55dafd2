#pragma once
// An always-on invariant check: a broken invariant stops the process with the
// file, line and expression, in every build type.

#include <cstdio>
#include <cstdlib>

#define PLATFORM_CHECK(expr)                                                                    \
    do {                                                                                        \
        if (!(expr)) {                                                                          \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #expr);       \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)
