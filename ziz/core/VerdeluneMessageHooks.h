#pragma once

#include <pthread.h>

// The runtime's three replaceable report channels. Messages and errors always reach a
// callback (by default one that prints); progress reaches one only when a host installs it.
namespace Verdelune
{

using MessageCallback = void (*)(const char* pText);
using ErrorCallback = void (*)(const char* pText);
using ProgressCallback = void (*)(const void* pContext, float fProgress, const char* pText);

// A POSIX mutex that lives as long as its owner.
class CMutex
{
public:
    CMutex() { pthread_mutex_init(&m_cMutex, nullptr); }
    ~CMutex() { pthread_mutex_destroy(&m_cMutex); }
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    void Lock() { pthread_mutex_lock(&m_cMutex); }
    void Unlock() { pthread_mutex_unlock(&m_cMutex); }

private:
    pthread_mutex_t m_cMutex;
};

// Null restores the default printer for messages and errors, and switches progress reports off.
void SetMessageFunction(MessageCallback pFunction);
void SetErrorFunction(ErrorCallback pFunction);
void SetProgressFunction(ProgressCallback pFunction);

// Each formats printf-style into a fixed buffer; text past 2046 characters is cut.
void Message(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
void Error(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
void Progress(float fProgress, const char* pFormat, ...) __attribute__((format(printf, 2, 3)));

void DefaultMessageCallback(const char* pText);
void DefaultErrorCallback(const char* pText);

} // namespace Verdelune
