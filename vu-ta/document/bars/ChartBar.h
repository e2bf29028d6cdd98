// A bar that holds the task or resource of its row.
#pragma once

#include "vu-ta/document/bars/GraficsObject.h"

#include <utility>

template <class Handle>
class ChartBar : public GraficsObject {
public:
    explicit ChartBar(Handle object) : m_object(std::move(object)) {}

    CIObject getObject() const override { return m_object; }

protected:
    const Handle m_object;
};
