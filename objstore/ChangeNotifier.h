// A database's line to its listener: passes events on unless they are suspended, and counts them either way.
#pragma once

#include "objstore/CIDataEventCallback.h"

#include <utility>

// During a suspension the listener sits in m_parked and m_listener is null, so hasListener is
// false as well and CIDBImpl::takeStep skips its report altogether.
class ChangeNotifier {
public:
    void setListener(CIDataEventCallback* listener) { m_listener = listener; }
    bool hasListener() const { return m_listener != nullptr; }

    void suspend()
    {
        if (m_suspensions++ == 0) m_parked = std::exchange(m_listener, nullptr);
    }

    // Needs one call for each suspend: after two suspends, the first resume leaves the depth at 1
    // and the listener parked, and the second brings it back.
    void resume()
    {
        if (--m_suspensions == 0) m_listener = std::exchange(m_parked, nullptr);
    }

    void changed(CIIObject* object, eChangeType change) { tell(&CIDataEventCallback::onObjectChanged, object, change); }
    void removed(CIIObject* object) { tell(&CIDataEventCallback::onObjectRemoved, object); }
    void added(CIIObject* object) { tell(&CIDataEventCallback::onObjectAdded, object); }
    void restored(CIIObject* object) { tell(&CIDataEventCallback::onObjectRestored, object); }

    void countSilently() { ++m_count; }
    unsigned getCount() const { return m_count; }

private:
    void tell(auto event, auto... arguments)
    {
        if (m_listener) (m_listener->*event)(arguments...);
        // Counted after the call, so a listener that reads the count does not yet find its own
        // event in it.
        ++m_count;
    }

    CIDataEventCallback* m_listener = nullptr;
    CIDataEventCallback* m_parked = nullptr;
    int m_suspensions = 0;
    unsigned m_count = 0;
};
