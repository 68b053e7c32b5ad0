#include "inventory/Item.h"
