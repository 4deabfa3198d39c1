#include "ziz/math/ZizRandom.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

void ZizRandom::SetSeed(unsigned int seed)
{
    std::srand(seed);
}

double ZizRandom::Core()
{
    return std::rand() / 2147483647.0;
}

int ZizRandom::Int(int lo, int hi)
{
    if (hi < lo)
        std::swap(lo, hi);
    // Ten times the span keeps the rare draw of exactly 1 inside the range (it maps to lo).
    long long span = static_cast<long long>(hi) - lo + 1;
    long long step = static_cast<long long>(static_cast<double>(span) * 10.0 * Core());
    return static_cast<int>(lo + step % span);
}

double ZizRandom::Double(double lo, double hi)
{
    if (lo > hi)
        std::swap(lo, hi);
    double value;
    do
    {
        value = Core() * (hi - lo) + lo;
    } while (value < lo || value > hi);
    return value;
}

float ZizRandom::Float(float lo, float hi)
{
    return static_cast<float>(Core()) * (hi - lo) + lo;
}

unsigned int ZizRandom::Color(bool opaque)
{
    unsigned int high = static_cast<unsigned int>(Core() * 655360);
    unsigned int low = static_cast<unsigned int>(Core() * 655360) % 65536;
    if (opaque)
        return low + ((high % 256) << 16) + 0xFF000000u;
    return low + (high << 16);
}

char ZizRandom::CharPrintable(bool includeSpace)
{
    if (includeSpace)
        return static_cast<char>(32 + static_cast<int>(Core() * 950) % 95);
    return static_cast<char>(33 + static_cast<int>(Core() * 940) % 94);
}

std::string ZizRandom::String(int minLength, int maxLength, bool includeSpace)
{
    int length = Int(minLength, maxLength);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += CharPrintable(includeSpace);
    return text;
}

bool ZizRandom::VerifyRanges(int rounds)
{
    bool passed = true;
    for (int round = 0; round < rounds && passed; ++round)
    {
        float floatLo = Float(-100000.0f, 100000.0f);
        float floatHi = floatLo + Float(0.0f, 50000.0f);
        double doubleLo = Double(-100000.0, 100000.0);
        double doubleHi = doubleLo + Double(0.0, 50000.0);
        int intLo = Int(-10000, 10000);
        int intHi = intLo + Int(0, 20000);

        float f = Float(floatLo, floatHi);
        double d = Double(doubleLo, doubleHi);
        int i = Int(intLo, intHi);
        if (f < floatLo || f > floatHi)
        {
            std::fputs("Float test failed\n", stderr);
            passed = false;
        }
        if (d < doubleLo || d > doubleHi)
        {
            std::fputs("Double test failed\n", stderr);
            passed = false;
        }
        if (i < intLo || i > intHi)
        {
            std::fputs("Int test failed\n", stderr);
            return false;
        }
    }
    return passed;
}

bool ZizRandom::TestSuite()
{
    return VerifyRanges(10000000);
}
