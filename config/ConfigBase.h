// A tree of settings together with the XML file it is kept in.
#pragma once

#include "basekit/FilePathString.h"
#include "config/AppConfig.h"
#include "config/ConfigObject.h"
#include "config/ObjectFactory.h"

class CONFIG_API ConfigBase final : public ConfigCounted {
public:
    /// Starts from the defaults. The file is not touched before `save`.
    sptr<ConfigObject> create(const FilePathString& file, const ObjectFactory& factory,
                              eConfigType type = eConfigType::AppConfig);

    /// Reads the file into a new root. Unknown elements are skipped and a value that cannot be read keeps its default.
    /// Fails, changing nothing, when the file is missing, is not well-formed or holds no root of the given type.
    [[nodiscard]] bool load(const FilePathString& file, const ObjectFactory& factory,
                            eConfigType type = eConfigType::AppConfig);

    /// Writes the whole tree, creating missing folders. On failure the old file is intact and `lastErrorText` says why.
    [[nodiscard]] bool save() const;

    /// Empty before `create` or `load`, or when the root is of another class.
    template <class T = AppConfig>
    sptr<T> getRoot() const
    {
        return m_root && m_root->getType() == T::Type ? static_cast<T*>(m_root.get()) : nullptr;
    }

    const FilePathString& getFile() const { return m_file; }

private:
    FilePathString m_file;
    sptr<ConfigObject> m_root;
};

[[nodiscard]] CONFIG_API sptr<ConfigBase> createConfigBase();
