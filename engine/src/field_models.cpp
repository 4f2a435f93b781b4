/*
 * Passes the current antenna's field computation to the model MODEL selects. Only the GTD path can
 * fail, and any nonzero return from it becomes errors::kNotCoplanar.
 */
#include "field_models.h"

#include "error_codes.h"
#include "flat_earth.h"
#include "gtd_model.h"
#include "po_model.h"

namespace kelvd {

int CallFieldModel(FieldContext& ctx, Complex& E) {
    switch (ctx.in.MODEL) {
    case FieldModel::kGtd:
        return GTDFLD(ctx, E, ctx.in.ant[static_cast<size_t>(ctx.antenna)].CANT) != 0 ? errors::kNotCoplanar
                                                                                      : 0;
    case FieldModel::kPhysicalOptics:
        E = POFLD(ctx);
        return 0;
    default:
        FLATEF(ctx, E, ctx.in.epsEff);
        return 0;
    }
}

} // namespace kelvd
