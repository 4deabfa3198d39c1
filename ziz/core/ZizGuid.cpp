#include "ziz/core/ZizGuid.h"

#include <mutex>
#include <random>

ZIZ_GUID ZizCreateRandomGuid()
{
    // One engine seeded from the OS per process; a mutex keeps it safe for worker threads.
    static std::mutex s_mutex;
    static std::mt19937_64 s_engine = []
    {
        std::random_device device;
        std::seed_seq seeds{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seeds);
    }();

    unsigned char bytes[16];
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        std::uint64_t high = s_engine();
        std::uint64_t low = s_engine();
        std::memcpy(bytes, &high, 8);
        std::memcpy(bytes + 8, &low, 8);
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    ZIZ_GUID guid;
    std::memcpy(guid.m_auiWords, bytes, 16);
    return guid; // the version bits alone make it non-zero
}
