#include "config/ConfigBase.h"

#include "basekit/FileSystem.h"
#include "basekit/SaxReader.h"
#include "basekit/Text.h"
#include "basekit/XMLStream.h"
#include "config/ConfigKey.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr std::wstring_view RootElement = L"Root";
constexpr std::wstring_view TypeAttribute = L"Type";

const ConfigKey* findKey(const ConfigObject& object, std::wstring_view name)
{
    const std::span<const ConfigKey> keys = object.getKeys();
    const auto found = std::ranges::find(keys, name, &ConfigKey::name);
    return found == keys.end() ? nullptr : &*found;
}

// Fills a tree of settings from the elements of its file.
class ConfigReader final : public XMLReadContentHandler {
public:
    explicit ConfigReader(ConfigObject& root) : m_root(root) {}

    [[nodiscard]] bool read(const std::wstring& path) { return m_parser.parseFile(path, *this); }

    bool startElement(const XMLElementRecord& element) override
    {
        m_open.push_back(m_open.empty() ? openRoot(element) : openInside(m_open.back().object, element));
        return true;
    }

    bool endElement(const XMLElementRecord& element) override
    {
        const ConfigKey* valueKey = m_open.back().valueKey;
        m_open.pop_back();
        if (valueKey) valueKey->readValue(*m_open.back().object, element.text);
        return true;
    }

private:
    // An object, a value of the enclosing object, or, with neither set, something that is skipped with all it holds.
    struct OpenElement {
        ConfigObject* object = nullptr;
        const ConfigKey* valueKey = nullptr;
    };

    OpenElement openRoot(const XMLElementRecord& element)
    {
        const std::wstring& type = element.getAttribute(TypeAttribute);
        const bool typeFits = type.empty() || parseUnsigned(type) == static_cast<unsigned>(m_root.getType());
        if (element.name == RootElement && typeFits) return {.object = &m_root};
        m_parser.fail(L"This is not a configuration file.");
        return {};
    }

    static OpenElement openInside(ConfigObject* parent, const XMLElementRecord& element)
    {
        const ConfigKey* key = parent ? findKey(*parent, element.name) : nullptr;
        if (key && key->openChild) return {.object = &key->openChild(*parent)};
        return {.valueKey = key};
    }

    ConfigObject& m_root;
    SaxReader m_parser;
    std::vector<OpenElement> m_open;
};

} // namespace

sptr<ConfigObject> ConfigBase::create(const FilePathString& file, const ObjectFactory& factory, eConfigType type)
{
    m_file = file;
    m_root = factory.createObject(type);
    return m_root;
}

bool ConfigBase::load(const FilePathString& file, const ObjectFactory& factory, eConfigType type)
{
    sptr<ConfigObject> root = factory.createObject(type);
    if (!root || !ConfigReader(*root).read(file)) return false;
    m_file = file;
    m_root = std::move(root);
    return true;
}

bool ConfigBase::save() const
{
    if (!m_root) {
        ::SetLastError(ERROR_INVALID_DATA);
        return false;
    }
    FileSystem::createDirsForFile(m_file);
    XMLStream out;
    if (!out.open(m_file.str())) return false;
    out << xst(RootElement) << xpv(TypeAttribute, static_cast<int>(m_root->getType()));
    writeKeys(out, *m_root);
    out << xet();
    return out.close();
}

sptr<ConfigBase> createConfigBase()
{
    return makeCounted<ConfigBase>();
}
