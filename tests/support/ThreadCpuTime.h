#pragma once

// Processor time the calling thread has used, for time bounds that must hold on a busy machine
// too: wall-clock time grows with every other process, the work of one load does not.

#include <chrono>

std::chrono::nanoseconds ThreadCpuTime();

// The processor time within which a hostile input must be refused. Refusing the largest bomb
// costs about 0.8 s of expansion up to the document limit on a quiet machine, and processor time
// still grows when many processes share the caches; a reader that expands without a limit, or
// searches quadratically, takes many times longer.
inline constexpr std::chrono::seconds c_tRefusalBound{3};
