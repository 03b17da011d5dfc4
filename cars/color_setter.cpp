#include "cars/color_setter.hpp"

namespace carpool {

void ColorSetter::SetColor(ColorType colorType) {
    const MaterialSet* set = GetMaterialSet(colorType);
    // Every colour of a level is expected to have a set; without one the parts keep their
    // materials rather than losing them.
    if (!set) return;
    for (platform::MeshRenderer* r : renderer) {
        if (r) r->materials = set->materials;
    }
}

const ColorSetter::MaterialSet* ColorSetter::GetMaterialSet(ColorType colorType) const {
    for (const MaterialSet& set : materialSets) {
        if (set.colorType == colorType) return &set;
    }
    return nullptr;
}

}  // namespace carpool
