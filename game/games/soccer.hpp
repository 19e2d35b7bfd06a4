#pragma once
// Soccer: a soccer field with its crowd and nothing to play, the start of a game that was never
// finished. No menu offers it and no scene leads to it. It plays as Football's results would, and
// an application suspend pauses it under a fresh pause panel every time.
#include <memory>
#include <vector>

#include "engine/scene/scene.hpp"

namespace game {

class App;
class PausePanel;
class Stadium;

class Soccer : public engine::Scene {
public:
    explicit Soccer(App& app) : app_(app) {}

    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;
    void exit() override;

    std::shared_ptr<engine::Group> outer, world;
    std::shared_ptr<Stadium> stadium;
    /// The pause panels on screen, oldest first: each suspend puts up one more.
    std::vector<std::shared_ptr<PausePanel>> pausePanels;

private:
    void onSuspend();

    App& app_;
    engine::Handle system_;
};

}  // namespace game
