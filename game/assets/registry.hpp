#pragma once

// Data modules by their dotted names ("Assets.Images.Character.character"). Every load builds the
// module afresh, so a caller that drops its instance and loads again starts from new tables.

#include <memory>
#include <string_view>
#include <vector>

#include "game/assets/shape_module.hpp"
#include "game/assets/sheet_descriptor.hpp"

namespace game::assets {

/// A new instance of the sheet descriptor of that name; null, with a console line, when there is none.
std::unique_ptr<SheetDescriptor> loadSheetDescriptor(std::string_view moduleName);
/// A new instance of the shape module of that name; null, with a console line, when there is none.
std::unique_ptr<ShapeModule> loadShapeModule(std::string_view moduleName);

/// The names the registry knows, for tools and tests.
std::vector<std::string_view> sheetDescriptorNames();
std::vector<std::string_view> shapeModuleNames();

}  // namespace game::assets
