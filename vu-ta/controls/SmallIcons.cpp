#include "vu-ta/controls/SmallIcons.h"

#include "vu-ta/controls/drawing/CommandIcons.h"
#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Handles.h"
#include "vu-ta/win/Id.h"
#include "vu-ta/win/Runtime.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace {

std::map<int, int> imageIndexById;

win::UniqueIcon loadIcon(Icon icon, win::Size size)
{
    return win::UniqueIcon(static_cast<HICON>(
        LoadImageW(win::moduleInstance(), win::Id(icon).resourceName(), IMAGE_ICON, size.cx, size.cy, 0)));
}

} // namespace

HICON getAppSmallIcon()
{
    static const win::UniqueIcon icon =
        loadIcon(Icon::Program, {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)});
    return icon.get();
}

HICON getIconForId(Icon icon, int size)
{
    static std::map<std::pair<Icon, int>, win::UniqueIcon> icons;
    constexpr std::array Known{Icon::NoServer, Icon::ServerUnreachable, Icon::ServerUnchanged, Icon::ServerChanged};
    if (std::ranges::find(Known, icon) == Known.end()) return nullptr;
    win::UniqueIcon& loaded = icons[{icon, size}];
    if (!loaded) loaded = loadIcon(icon, {size, size});
    return loaded.get();
}

void assignImageToId(int id, Icon icon)
{
    if (id != 0) imageIndexById.try_emplace(id, findIconImage(icon));
}

int getImageIndexForId(int id)
{
    const auto found = imageIndexById.find(id);
    return found != imageIndexById.end() ? found->second : -1;
}
