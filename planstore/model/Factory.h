// The factory through which a database creates model objects.
#pragma once

#include "basekit/Export.h"
#include "basekit/sptr.h"
#include "objstore/CIDBObjectFactory.h"

PLANSTORE_API sptr<CIDBObjectFactory> createFactory();
