#include "inventory/EquipmentPanel.h"
