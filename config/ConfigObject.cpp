#include "config/ConfigObject.h"

#include "config/ConfigKey.h"

void ConfigCounted::release()
{
    if (--m_references == 0) delete this;
}

void ConfigObject::copyKeys(const ConfigObject& source)
{
    if (&source == this) return;
    for (const ConfigKey& key : getKeys())
        key.copy(*this, source);
}

void writeKeys(XMLStream& out, const ConfigObject& object)
{
    for (const ConfigKey& key : object.getKeys())
        key.write(out, key.name, object);
}
