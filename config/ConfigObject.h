// The base of every settings class, and the list that holds settings objects.
//
// A settings class is plain data: each public member is one key of the configuration file, is named after it and is
// initialised with its default. Its key table (KeyTables.cpp) pairs the members with their element names. A child held
// in a const handle is always present and stays the same object for as long as its parent lives.
#pragma once

#include "basekit/Export.h"
#include "basekit/sptr.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

struct ConfigKey;

/// The number of the root's class is stored in the configuration file.
enum class eConfigType : unsigned {
    Appearance = 1,
    AppViewSettings = 2,
    ChartViewConfig = 3,
    FrameWindowCfg = 4,
    ListSetting = 5,
    AppConfig = 6,
    WindowsPosition = 7,
    ListColumns = 8,
    RecentSettings = 9,
    Directories = 10,
    FindSettings = 11,
    ProjectSetting = 12,
    TaskFilterSettings = 13,
    HtmlExportCfg = 14,
    ShowAgainOptions = 15,
    DatabaseDefaults = 16,
    Command = 31,
};

/// The reference count behind `sptr`. Settings belong to the UI thread, so it is a plain counter.
class CONFIG_API ConfigCounted {
public:
    ConfigCounted() = default;
    ConfigCounted(const ConfigCounted&) = delete;
    ConfigCounted& operator=(const ConfigCounted&) = delete;
    virtual ~ConfigCounted() = default;

    void addRef() { ++m_references; }
    void release();

private:
    unsigned m_references = 0;
};

class CONFIG_API ConfigObject : public ConfigCounted {
public:
    virtual eConfigType getType() const = 0;
    virtual std::span<const ConfigKey> getKeys() const = 0;

protected:
    void copyKeys(const ConfigObject& source);
};

/// What every settings class T derives from.
template <class T, eConfigType ClassType>
class ConfigClass : public ConfigObject {
public:
    static constexpr eConfigType Type = ClassType;

    eConfigType getType() const final { return Type; }

    /// Takes over every value, child and list of the source; nothing is shared with it afterwards. An empty handle
    /// changes nothing. The handle is taken by value because the source may be an entry of a list that is replaced.
    void copyFrom(sptr<T> source)
    {
        if (source) copyKeys(*source);
    }

    /// The built-in value of a key: `Appearance::getDefault(&Appearance::listGridColor)`.
    template <class Value>
    static Value getDefault(Value T::*key)
    {
        return (*makeCounted<T>()).*key;
    }
};

/// An ordered list of settings objects. An entry that is removed lives on for as long as someone holds it.
template <class T>
class ConfigList : public std::vector<sptr<T>> {
public:
    /// Appends an entry with default values.
    sptr<T> create() { return this->emplace_back(makeCounted<T>()); }

    void remove(sptr<T> entry) { std::erase(*this, entry); }

    /// Afterwards the entry that stood at `from` stands at `to`. An index outside the list changes nothing.
    void move(size_t from, size_t to)
    {
        if (from >= this->size() || to >= this->size()) return;
        const auto first = this->begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    }

    /// The first entry of exactly this name, or an empty handle.
    sptr<T> find(std::wstring_view name) const
    {
        for (const sptr<T>& entry : *this)
            if (entry->name == name) return entry;
        return {};
    }

    sptr<T> findOrCreate(std::wstring_view name)
    {
        sptr<T> entry = find(name);
        if (!entry) {
            entry = create();
            entry->name = name;
        }
        return entry;
    }
};
