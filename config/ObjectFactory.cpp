/*
 * Finds the class for a type number by comparing it with the Type constant of the listed classes
 * in turn, so createObject makes only what its list names.
 */
#include "config/ObjectFactory.h"

#include "config/AppConfig.h"

namespace {

template <class Class, class... Others>
sptr<ConfigObject> createAmong(eConfigType type)
{
    if (type == Class::Type) return makeCounted<Class>();
    // Without if constexpr, the last class would call createAmong with an empty list, which does
    // not compile.
    if constexpr (sizeof...(Others) > 0) return createAmong<Others...>(type);
    return {};
}

} // namespace

sptr<ConfigObject> ObjectFactory::createObject(eConfigType type) const
{
    return createAmong<AppConfig, Appearance, AppViewSettings, ChartViewConfig, CommandCfg, DatabaseDefaults,
                       Directories, FindSettings, FrameWindowCfg, HtmlExportCfg, ListColumns, ListSetting,
                       ProjectSetting, RecentSettings, ShowAgainOptions, TaskFilterSettings, WindowsPosition>(type);
}

const ObjectFactory& getFactory()
{
    static constexpr ObjectFactory Factory;
    return Factory;
}
