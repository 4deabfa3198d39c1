#pragma once

// Processor time the calling thread has used, for time bounds that must hold on a busy machine
// too: wall-clock time grows with every other process, the work of one load does not.

#include <chrono>

std::chrono::nanoseconds ThreadCpuTime();
