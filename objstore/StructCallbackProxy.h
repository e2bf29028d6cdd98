// Lets plain functions serve as the listener of a database.
#pragma once

#include "basekit/RefCounted.h"
#include "objstore/CIDataEventCallback.h"

// Hands the events of a database to plain functions. The table of functions is copied at
// construction, so a later change to the caller's table has no effect here. The overrides share
// one helper, which does the test for null, and the object goes on as a RefCounted pointer without
// an added reference.
class StructCallbackProxy final : public CIDataEventCallback {
public:
    // An event whose entry is null is dropped.
    struct Functions {
        void (*changed)(RefCounted*, eChangeType) = nullptr;
        void (*added)(RefCounted*) = nullptr;
        void (*removed)(RefCounted*) = nullptr;
        void (*reserved4)(RefCounted*) = nullptr;
        void (*restored)(RefCounted*) = nullptr;
    };

    explicit StructCallbackProxy(const Functions& functions) : m_functions(functions) {}

    void onObjectChanged(CIIObject* object, eChangeType change) override { call(m_functions.changed, object, change); }
    void onObjectRemoved(CIIObject* object) override { call(m_functions.removed, object); }
    void onObjectAdded(CIIObject* object) override { call(m_functions.added, object); }
    void onObjectRestored(CIIObject* object) override { call(m_functions.restored, object); }
    void onReserved4(CIIObject* object) override { call(m_functions.reserved4, object); }

private:
    // Deduces its types from the event, so the pointer converts to RefCounted only in the call
    // itself.
    static void call(auto* function, auto... arguments)
    {
        if (function) function(arguments...);
    }

    Functions m_functions;
};
