#include "vu-ta/settings/ApplySettings.h"

#include "basekit/Calendar.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/DeviceContext.h"

#include <set>

void applySettings(const CIAppConfig& config)
{
    getUiResources().updateFromAppearance(config->appearance, win::ScreenDc());
    Calendar::setFormatString(config->dateDisplayString);
    Calendar::setFullFormatString(config->fullDateDisplayString);

    std::set<CheckErrorNumber> disabled;
    for (const unsigned number : config->disabledChecks)
        disabled.insert(CheckErrorNumber{number});
    ProjectCheck::setDisabledChecks(disabled);
}
