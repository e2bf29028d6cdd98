// The windows that follow the view model, and the exchange of messages through which they learn of a change.
#pragma once

#include "vu-ta/document/viewmodel/ListCallbackInterface.h"

#include <vector>

class ViewRegistry {
public:
    void add(ListCallbackInterface* view);
    void remove(ListCallbackInterface* view);

    /// The handlers may add and remove views: one that is removed hears no more, a new one waits for the next time.
    void notify(eViewUpdate changes, const IdSet& changedObjects) const;

private:
    bool contains(const ListCallbackInterface* view) const;

    std::vector<ListCallbackInterface*> m_views;
};
