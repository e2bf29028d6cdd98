// Makes settings objects from their type numbers.
#pragma once

#include "config/ConfigObject.h"

class CONFIG_API ObjectFactory {
public:
    /// A new object with default values, or an empty handle for a number that names no class.
    sptr<ConfigObject> createObject(eConfigType type) const;
};

CONFIG_API const ObjectFactory& getFactory();
