#include "ziz/core/VerdeluneMessageHooks.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace Verdelune
{

// Atomic because hosts may swap a callback while worker threads report.
std::atomic<MessageCallback> g_funMessageCallback{DefaultMessageCallback};
std::atomic<ErrorCallback> g_funErrorCallback{DefaultErrorCallback};
std::atomic<ProgressCallback> g_funProgressCallback{nullptr};
const void* g_pActiveContext = nullptr;

namespace
{

constexpr int c_nFormatBufferSize = 2048;
constexpr int c_nFormatLimit = 2047;

// vsnprintf with a limit of 2047 leaves at most 2046 characters and the terminator.
void FormatInto(char (&acBuffer)[c_nFormatBufferSize], const char* pFormat, va_list vlArgs)
{
    std::vsnprintf(acBuffer, c_nFormatLimit, pFormat, vlArgs);
    acBuffer[c_nFormatLimit] = '\0';
}

// Formats into a stack buffer of its own and hands the text to the callback.
template <class TCallback> void Deliver(TCallback pCallback, const char* pFormat, va_list vlArgs)
{
    char acText[c_nFormatBufferSize];
    FormatInto(acText, pFormat, vlArgs);
    pCallback(acText);
}

} // namespace

void SetMessageFunction(MessageCallback pFunction)
{
    g_funMessageCallback = pFunction != nullptr ? pFunction : DefaultMessageCallback;
}

void SetErrorFunction(ErrorCallback pFunction)
{
    g_funErrorCallback = pFunction != nullptr ? pFunction : DefaultErrorCallback;
}

void SetProgressFunction(ProgressCallback pFunction)
{
    g_funProgressCallback = pFunction;
}

void Message(const char* pFormat, ...)
{
    va_list vlArgs;
    va_start(vlArgs, pFormat);
    Deliver(g_funMessageCallback.load(), pFormat, vlArgs);
    va_end(vlArgs);
}

void Error(const char* pFormat, ...)
{
    va_list vlArgs;
    va_start(vlArgs, pFormat);
    Deliver(g_funErrorCallback.load(), pFormat, vlArgs);
    va_end(vlArgs);
}

void Progress(float fProgress, const char* pFormat, ...)
{
    if (g_funProgressCallback == nullptr)
        return;
    static CMutex cMutex;
    cMutex.Lock();
    const ProgressCallback pCallback = g_funProgressCallback.load(); // may have been cleared meanwhile
    if (pCallback == nullptr)
    {
        cMutex.Unlock();
        return;
    }
    va_list vlArgs;
    va_start(vlArgs, pFormat);
    Deliver([pCallback, fProgress](const char* pText) { pCallback(g_pActiveContext, fProgress, pText); }, pFormat,
            vlArgs);
    va_end(vlArgs);
    cMutex.Unlock();
}

void DefaultMessageCallback(const char* pText)
{
    std::fprintf(stdout, "[Verdelune Message]: %s\n", pText);
}

void DefaultErrorCallback(const char* pText)
{
    std::fprintf(stderr, "[Verdelune Error]: %s\n", pText);
}

} // namespace Verdelune
