#pragma once

// PYX_KERNEL_WITH_AVX2 before a function's declaration compiles it twice on
// x86-64 with GCC or Clang: once for the baseline processor and once for
// processors with AVX2 and fused multiply-add (x86-64-v3). The loader picks
// the one the processor runs. Everything the function inlines is compiled
// into both, so it suits the hot loops of a render path; functions it calls
// out of line run their baseline form. Elsewhere the function is built once.
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__))
 #define PYX_KERNEL_WITH_AVX2 __attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#else
 #define PYX_KERNEL_WITH_AVX2
#endif
