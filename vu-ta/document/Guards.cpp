/*
 * Turns scopes into update brackets: the constructors open one in the database or the manager, the
 * destructors close it.
 */
#include "vu-ta/document/Guards.h"

#include "vu-ta/document/DatabaseManager.h"

// The database counts the nesting: it ignores commits while it is inside an update bracket.
ModelChangeGuard::ModelChangeGuard() : m_database(getDatabaseManager()->getDatabase())
{
    if (!m_database) return;
    // Has to precede the bracket, inside which the commit would be ignored.
    getDatabaseManager()->commitChanges();
    m_database->beginUpdate();
}

ModelChangeGuard::~ModelChangeGuard()
{
    // A nested guard gets a count above 0 and leaves the commit to the outermost.
    if (m_database && m_database->endUpdate() == 0) getDatabaseManager()->commitChanges();
}

DatabaseUpdateLock::DatabaseUpdateLock(bool noCalculation) : m_noCalculation(noCalculation)
{
    getDatabaseManager()->beginModelUpdate(true);
}

DatabaseUpdateLock::DatabaseUpdateLock(AfterUpdate selection)
{
    getDatabaseManager()->beginModelUpdate(selection == AfterUpdate::KeepPosition);
}

DatabaseUpdateLock::~DatabaseUpdateLock()
{
    getDatabaseManager()->endModelUpdate(m_noCalculation);
}
