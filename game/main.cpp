// sportsday: the game's entry point. Until start-up exists, a placeholder scene: a blue screen
// with a yellow square that follows taps; the back key quits.
#include "engine/display/shapes.hpp"
#include "engine/engine.hpp"
#include "engine/player.hpp"

namespace {

class Placeholder : public engine::Scene {
public:
    void create(engine::Group& view) override {
        auto bg = engine::RectShape::create(0, 0, 2000, 2000);
        bg->setFillColor(0.2, 0.4, 0.8);
        view.insert(bg);
        auto square = engine::RectShape::create(20, 20, 60, 60);
        square->setFillColor(1, 0.85, 0.1);
        view.insert(square);
        std::weak_ptr<engine::DisplayObject> w = square;
        bg->addEventListener("tap", [w](const engine::Event& e) {
            if (auto s = w.lock()) {
                s->x = e.x - 30;
                s->y = e.y - 30;
            }
            return true;
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    return engine::runMain(argc, argv, [](engine::Engine& e, const engine::Options&) {
        e.scenes.add("placeholder", [] { return std::make_unique<Placeholder>(); });
        e.scenes.gotoScene("placeholder");
    });
}
