#ifndef KELVD_FIELD_MODELS_H
#define KELVD_FIELD_MODELS_H

#include "engine_types.h"
#include "field_context.h"

namespace kelvd {

// The complex field of the current antenna at the field point by the model the ground card chose
// (GTD, physical optics, and flat earth for any other value). Returns 0, or the error code that ends
// the run (errors::kNotCoplanar from the GTD model).
int CallFieldModel(FieldContext& ctx, Complex& E);

} // namespace kelvd

#endif
