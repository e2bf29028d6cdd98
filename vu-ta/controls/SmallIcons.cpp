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

constexpr int SmallIconSize = 16;
constexpr std::array ListedIcons{Icon::ServerChanged, Icon::ServerUnchanged, Icon::ServerUnreachable};

struct SmallIconList {
    win::UniqueImageList images;
    std::map<Icon, int> indexOf; // -1 for an icon that did not load
    std::map<Icon, win::UniqueIcon> handles;
};

SmallIconList smallIcons;
std::map<int, int> imageIndexById;

win::UniqueIcon loadIcon(Icon icon, win::Size size)
{
    return win::UniqueIcon(static_cast<HICON>(
        LoadImageW(win::moduleInstance(), win::Id(icon).resourceName(), IMAGE_ICON, size.cx, size.cy, 0)));
}

HICON listedIcon(Icon icon)
{
    const auto found = smallIcons.indexOf.find(icon);
    if (found == smallIcons.indexOf.end() || found->second < 0) return nullptr;
    win::UniqueIcon& handle = smallIcons.handles[icon];
    if (!handle) handle.reset(ImageList_GetIcon(smallIcons.images.get(), found->second, ILD_NORMAL));
    return handle.get();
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
    if (size == SmallIconSize)
        if (const HICON listed = listedIcon(icon)) return listed;
    win::UniqueIcon& loaded = icons[{icon, size}];
    if (!loaded) loaded = loadIcon(icon, {size, size});
    return loaded.get();
}

void initGlobalImageLists()
{
    if (smallIcons.images) return;
    smallIcons.images.reset(ImageList_Create(SmallIconSize, SmallIconSize, ILC_COLOR32 | ILC_MASK, 4, 4));
    for (const Icon icon : ListedIcons) {
        const win::UniqueIcon loaded = loadIcon(icon, {SmallIconSize, SmallIconSize});
        smallIcons.indexOf[icon] = loaded ? ImageList_ReplaceIcon(smallIcons.images.get(), -1, loaded.get()) : -1;
    }
}

HIMAGELIST getSmallIconList()
{
    return smallIcons.images.get();
}

void assignImageToId(int id, Icon icon)
{
    initGlobalImageLists();
    if (id != 0) imageIndexById.try_emplace(id, findIconImage(icon));
}

int getImageIndexForId(int id)
{
    const auto found = imageIndexById.find(id);
    return found != imageIndexById.end() ? found->second : -1;
}
