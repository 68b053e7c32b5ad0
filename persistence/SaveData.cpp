#include "persistence/SaveData.h"

// SaveData::instance is defined with the folder's other class-wide values, next to their reset,
// in PersistenceClassWide.cpp.
