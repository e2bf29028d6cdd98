// One row of a key table: how a member of a settings class is copied, written and read. Private to this library.
#pragma once

#include "basekit/XMLStream.h"
#include "config/ConfigObject.h"
#include "config/ValueText.h"

#include <string_view>
#include <utility>
#include <vector>

struct ConfigKey {
    std::wstring_view name;
    void (*copy)(ConfigObject& target, const ConfigObject& source) = nullptr;
    void (*write)(XMLStream& out, std::wstring_view name, const ConfigObject& owner) = nullptr;
    /// For keys that hold values: takes the text of one element.
    void (*readValue)(ConfigObject& owner, std::wstring_view text) = nullptr;
    /// For keys that hold objects: gives the object that one element describes.
    ConfigObject& (*openChild)(ConfigObject& owner) = nullptr;
};

/// Writes one element for each value, child and list entry of the object.
void writeKeys(XMLStream& out, const ConfigObject& object);

/// A key is a value, a list of values, a fixed child, an optional child or a list of children. Its type picks among
/// these overloads.
namespace member {

template <class T>
sptr<T> clone(const sptr<T>& source)
{
    if (!source) return {};
    sptr<T> twin = makeCounted<T>();
    twin->copyFrom(source);
    return twin;
}

template <class Value>
void copy(Value& target, const Value& source)
{
    target = source;
}

template <class T>
void copy(const sptr<T>& target, const sptr<T>& source)
{
    target->copyFrom(source);
}

template <class T>
void copy(sptr<T>& target, const sptr<T>& source)
{
    target = clone(source);
}

template <class T>
void copy(ConfigList<T>& target, const ConfigList<T>& source)
{
    // The target may lie inside the source, so it must not change while that is being read.
    ConfigList<T> clones;
    for (const sptr<T>& entry : source)
        clones.push_back(clone(entry));
    target = std::move(clones);
}

template <SettingValue Value>
void write(XMLStream& out, std::wstring_view name, const Value& value)
{
    out << xst(name) << toSettingText(value) << xet();
}

template <class T>
void write(XMLStream& out, std::wstring_view name, const sptr<T>& child)
{
    if (!child) return;
    out << xst(name);
    writeKeys(out, *child);
    out << xet();
}

template <class Entry>
void write(XMLStream& out, std::wstring_view name, const std::vector<Entry>& list)
{
    for (const Entry& entry : list)
        write(out, name, entry);
}

template <SettingValue Value>
void read(Value& value, std::wstring_view text)
{
    readSettingText(value, text);
}

/// An unreadable entry keeps its place, because some lists run parallel to others.
template <SettingValue Value>
void read(std::vector<Value>& list, std::wstring_view text)
{
    readSettingText(list.emplace_back(), text);
}

template <class T>
T& open(const sptr<T>& child)
{
    return *child;
}

template <class T>
T& open(sptr<T>& child)
{
    if (!child) child = makeCounted<T>();
    return *child;
}

template <class T>
T& open(ConfigList<T>& list)
{
    return *list.create();
}

template <class Value, class Owner>
Value& of(ConfigObject& object, Value Owner::*pointer)
{
    return static_cast<Owner&>(object).*pointer;
}

template <class Value, class Owner>
const Value& of(const ConfigObject& object, Value Owner::*pointer)
{
    return static_cast<const Owner&>(object).*pointer;
}

} // namespace member

/// The row for a member and the name of its element: `makeKey<&AppConfig::showToolbar>(L"ShowToolbar")`.
template <auto Member>
constexpr ConfigKey makeKey(std::wstring_view elementName)
{
    ConfigKey key{elementName};
    key.copy = [](ConfigObject& target, const ConfigObject& source) {
        member::copy(member::of(target, Member), member::of(source, Member));
    };
    key.write = [](XMLStream& out, std::wstring_view name, const ConfigObject& owner) {
        member::write(out, name, member::of(owner, Member));
    };
    if constexpr (requires(ConfigObject & owner) { member::open(member::of(owner, Member)); })
        key.openChild = [](ConfigObject& owner) -> ConfigObject& { return member::open(member::of(owner, Member)); };
    else
        key.readValue = [](ConfigObject& owner, std::wstring_view text) {
            member::read(member::of(owner, Member), text);
        };
    return key;
}
