// The pace of a list's smooth scroll: a few long strides, then single pixels onto the target.
#pragma once

#include <algorithm>

class ScrollAnimation {
public:
    ScrollAnimation(int rows, int rowHeight)
        : m_remaining(rows * rowHeight),
          m_strides(std::clamp(rows, MinStrides, MaxStrides)),
          m_stride(std::max((m_remaining - m_strides) / m_strides, 1))
    {}

    /// The pixels between the picture on the screen and the target.
    int remaining() const { return m_remaining; }

    /// False when the target has been passed and the animation is over.
    [[nodiscard]] bool step()
    {
        if (m_remaining <= m_strides) return --m_remaining >= 0;
        m_remaining -= m_stride;
        if (m_remaining < m_stride) m_remaining = m_strides;
        return true;
    }

private:
    static constexpr int MinStrides = 4;
    static constexpr int MaxStrides = 8;

    int m_remaining;
    int m_strides;
    int m_stride;
};
