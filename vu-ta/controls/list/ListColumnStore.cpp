/*
 * Reads and writes lists' column widths in the recent settings of the configuration; a key without
 * an entry gets one on its first save.
 */
#include "vu-ta/controls/list/ListColumnStore.h"

#include "config/AppConfig.h"
#include "vu-ta/controls/ControlHost.h"

std::vector<int> loadListColumns(std::wstring_view key)
{
    const CIListColumns entry = getAppConfig()->recentSettings->columnSizes.find(key);
    return entry ? entry->columns : std::vector<int>();
}

void saveListColumns(std::wstring_view key, std::vector<int> values)
{
    getAppConfig()->recentSettings->columnSizes.findOrCreate(key)->columns = std::move(values);
}
