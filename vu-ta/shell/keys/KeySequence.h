// Collects keys that are typed in quick succession into a word.
#pragma once

#include <windows.h>

#include <string>

class KeySequence {
public:
    /// Gives the word so far. A pause, or a word that has grown too long, starts a new one. `time` is a tick count.
    const std::wstring& add(wchar_t key, DWORD time)
    {
        if (time - m_lastKeyTime > LongestPause || m_word.size() == LongestWord) clear();
        m_lastKeyTime = time;
        return m_word += key;
    }

    void clear() { m_word.clear(); }

private:
    static constexpr DWORD LongestPause = 1000; // milliseconds
    static constexpr std::size_t LongestWord = 11;

    std::wstring m_word;
    DWORD m_lastKeyTime = 0;
};
