#pragma once

#include <string>

// Random values drawn from the C library's generator (rand, seeded by srand). Not for
// concurrent use: everything that calls rand shares its state.
class ZizRandom
{
public:
    static void SetSeed(unsigned int seed);
    static double Core(); // in [0, 1]
    static int Int(int lo, int hi);
    static double Double(double lo, double hi);
    static float Float(float lo, float hi);
    static unsigned int Color(bool opaque);
    static char CharPrintable(bool includeSpace);
    static std::string String(int minLength, int maxLength, bool includeSpace);

    // Self-test: every draw of Float, Double and Int stays inside its range.
    static bool VerifyRanges(int rounds);
    static bool TestSuite();
};
