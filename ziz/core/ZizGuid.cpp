#include "ziz/core/ZizGuid.h"

#include <cerrno>
#include <random>
#include <sys/random.h>

namespace
{

// Fills the bytes from the kernel's entropy pool (the source of /dev/urandom). getrandom may
// return fewer bytes than asked or be interrupted by a signal; it only fails where the call
// does not exist, and then the standard library's random device stands in.
void FillFromSystemEntropy(unsigned char* pBytes, size_t nBytes)
{
    size_t nFilled = 0;
    while (nFilled < nBytes)
    {
        const ssize_t nRead = getrandom(pBytes + nFilled, nBytes - nFilled, 0);
        if (nRead > 0)
            nFilled += static_cast<size_t>(nRead);
        else if (nRead < 0 && errno != EINTR)
            break;
    }
    if (nFilled == nBytes)
        return;
    std::random_device cDevice;
    for (; nFilled < nBytes; ++nFilled)
        pBytes[nFilled] = static_cast<unsigned char>(cDevice());
}

} // namespace

ZIZ_GUID ZizCreateRandomGuid()
{
    // No generator state is kept: each identity is drawn afresh, so forked processes and
    // threads never share a sequence.
    unsigned char bytes[16];
    FillFromSystemEntropy(bytes, sizeof(bytes));
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    ZIZ_GUID guid;
    std::memcpy(guid.m_auiWords, bytes, 16);
    return guid; // the version bits alone make it non-zero
}
