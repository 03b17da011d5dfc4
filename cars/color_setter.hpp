#pragma once
// Paints a car look or a passenger in its colour by giving each of its renderers the
// material list authored for that colour.

#include <vector>

#include "board/types.hpp"
#include "platform/core/component.hpp"
#include "platform/render/data/render_components.hpp"

namespace carpool {

class ColorSetter : public platform::Component {
  public:
    struct MaterialSet {
        ColorType colorType = ColorType::Null;
        std::vector<platform::Material> materials;
    };

    std::vector<platform::MeshRenderer*> renderer;
    std::vector<MaterialSet> materialSets;

    // Every renderer gets the colour's material list; a colour without a set leaves the
    // renderers as they are.
    void SetColor(ColorType colorType);
    // The first set of that colour, or null.
    const MaterialSet* GetMaterialSet(ColorType colorType) const;
};

}  // namespace carpool
