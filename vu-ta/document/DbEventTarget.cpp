/*
 * Registers a receiver with the current database manager for its lifetime; the two switches also
 * work in between.
 */
#include "vu-ta/document/DbEventTarget.h"

#include "vu-ta/document/DatabaseManager.h"

DbEventTarget::DbEventTarget() : m_manager(*getDatabaseManager())
{
    enableEvents();
}

DbEventTarget::~DbEventTarget()
{
    disableEvents();
}

void DbEventTarget::enableEvents()
{
    m_manager.addEventTarget(*this);
}

void DbEventTarget::disableEvents()
{
    m_manager.removeEventTarget(*this);
}
