// Owns a critical section. It is recursive, and is held with std::scoped_lock.
#pragma once

#include <windows.h>

#include <mutex>

class CritSect {
public:
    CritSect() { ::InitializeCriticalSection(&m_section); }
    CritSect(const CritSect&) = delete;
    CritSect& operator=(const CritSect&) = delete;
    ~CritSect() { ::DeleteCriticalSection(&m_section); }

    void lock() { ::EnterCriticalSection(&m_section); }
    void unlock() { ::LeaveCriticalSection(&m_section); }

    // Gives up the lock, which must be held exactly once, until the condition is woken.
    void waitFor(CONDITION_VARIABLE& condition) { ::SleepConditionVariableCS(&condition, &m_section, INFINITE); }

private:
    CRITICAL_SECTION m_section;
};
