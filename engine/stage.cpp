/*
 * Builds the stage with its scenes layer already inserted, before a caller can add anything else.
 */
#include "engine/stage.hpp"

namespace engine {

std::shared_ptr<Stage> Stage::create() {
    std::shared_ptr<Stage> s(new Stage());
    s->name = "stage";
    s->scenes_ = std::make_shared<Group>();
    s->scenes_->name = "scenes";
    s->insert(s->scenes_);
    return s;
}

}  // namespace engine
