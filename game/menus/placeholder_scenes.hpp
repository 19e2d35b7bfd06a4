#pragma once
// Scenes that stand in until the real ones are built: they say what they are.
#include <string>

namespace game {

class App;

/// Registers a plain scene under `name` showing `title`.
void addPlaceholderScene(App& app, const std::string& name, const std::string& title);

}  // namespace game
