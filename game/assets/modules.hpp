#pragma once

// Builders of the literal data modules; the registry maps the dotted module names onto them.

#include <memory>
#include <string_view>

#include "game/assets/shape_module.hpp"
#include "game/assets/sheet_descriptor.hpp"

namespace game::assets::modules {

std::unique_ptr<SheetDescriptor> character();
std::unique_ptr<SheetDescriptor> face();
std::unique_ptr<SheetDescriptor> basketball();
std::unique_ptr<SheetDescriptor> dart();
std::unique_ptr<SheetDescriptor> football();

std::unique_ptr<ShapeModule> ballPoly();
std::unique_ptr<ShapeModule> boat();
/// One river segment ("Start", "E1" ... "E15"); null for another name.
std::unique_ptr<ShapeModule> riverSegment(std::string_view name);

}  // namespace game::assets::modules
