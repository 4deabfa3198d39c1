#pragma once

// Prints "<warning> <what> refused: <reason>." on the console, for data a loader will not read.
void ZizReportRefusal(const char* pWhat, const char* pFormat, ...) __attribute__((format(printf, 2, 3)));
