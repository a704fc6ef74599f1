/*
 * Supplies the engine's field code for BuyableCellRecord's declared fields.
 */
#include "content/BuyableCellRecord.h"

#include "engine/core/Component.h"

ENGINE_FIELD_CODE(content::BuyableCellRecord);
