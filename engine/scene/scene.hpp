#pragma once
// Scenes and the scene manager.
//
// A scene is registered by name with a factory and built anew after every destroy. The steps of a
// change, in order: the leaving scene's exit (at once), the new scene's create (if it is not still
// built), the transition, then the new scene's enter. A change asked for while another runs (or is
// waiting to be applied), or to a name with no scene, is refused with one console line and reported
// to the caller as refused. Changes are applied at the end of the frame (the Late phase), never in
// the middle of a dispatch.
//
// Every scene owns a Scope: whatever the scene registers there (timers, tweens, listeners) is
// cancelled when the scene is destroyed, and so is the scope of every display object in its view
// (DisplayObject::scope). What must outlive the scene registers in the app's scope.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"

namespace engine {

class Runtime;
class Stage;
class Tweens;

class Scene {
public:
    virtual ~Scene() = default;
    /// Builds the scene's display objects into `view` (on screen at the end of the frame).
    virtual void create(Group& /*view*/) {}
    /// The scene is on screen and its transition is over; `params` are those of the change.
    virtual void enter(const nlohmann::json& /*params*/) {}
    /// The scene is being left (called as the change begins).
    virtual void exit() {}
    /// The scene is being thrown away; its view and scope go right after.
    virtual void destroy() {}

    const std::string& sceneName() const { return name_; }
    /// The scene's view group (null once destroyed).
    std::shared_ptr<Group> view() const { return view_; }
    /// Cancelled when the scene is destroyed.
    Scope& scope() { return scope_; }

private:
    friend class SceneManager;
    std::string name_;
    std::shared_ptr<Group> view_;
    Scope scope_;
};

/// How a change looks: effect "none", "slideLeft", "slideRight", "slideUp", "slideDown", "fade",
/// "crossFade"; time in ms; params handed to enter.
struct SceneOptions {
    std::string effect = "none";
    double time = 500;
    nlohmann::json params = nlohmann::json::object();
};

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager(Runtime& runtime, Stage& stage, Tweens& tweens);
    /// Drops every scene and cancels its scope, without running scene steps.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// The visible content size (slides move views by it); the Engine keeps it current.
    void setViewSize(double width, double height) {
        viewW_ = width;
        viewH_ = height;
    }

    /// Registers (or replaces) the factory of scene `name`.
    void add(const std::string& name, Factory factory);
    bool has(const std::string& name) const { return entries_.count(name) > 0; }

    /// Goes to scene `name`. False (refused, one console line) for an unknown name, the current
    /// scene, or while a change or an overlay's show/hide is under way.
    bool gotoScene(const std::string& name, const SceneOptions& options = {});
    /// Name of the current scene ("" before the first change). During a change: the new scene.
    const std::string& currentName() const { return current_; }
    /// The built scene `name`, or null.
    Scene* scene(const std::string& name) const;
    /// The runtime's frame count when a scene was last built (0: none yet).
    std::uint64_t lastBuildFrame() const { return lastBuildFrame_; }
    /// True while a change or an overlay's transition runs, or one waits to be applied.
    bool busy() const { return busy_; }
    /// How many scenes were built (created) so far, and the name of the last one built.
    long builds() const { return builds_; }
    const std::string& lastBuilt() const { return lastBuilt_; }

    /// Destroys every built scene but the current one and a shown overlay, now.
    void purge();
    /// Destroys scene `name` now (not the current one, nor a shown overlay); false if not built.
    bool removeScene(const std::string& name);

    /// Shows scene `name` as an overlay over the current one; with `isModal` nothing below it takes
    /// touches. Refused like gotoScene, and while an overlay is shown.
    bool showOverlay(const std::string& name, const SceneOptions& options = {}, bool isModal = true);
    /// Hides the shown overlay (exit, its transition out, destroy). False when none is shown.
    bool hideOverlay(const SceneOptions& options = {});
    /// Name of the shown overlay, or "".
    const std::string& overlayName() const { return overlay_; }

private:
    struct Entry {
        Factory factory;
        std::unique_ptr<Scene> scene;
    };
    bool refuse(const std::string& what, const std::string& why);
    Scene* build(const std::string& name);
    void destroy(const std::string& name);
    void applyGoto(const std::string& name, SceneOptions options);
    void applyShowOverlay(const std::string& name, SceneOptions options, bool isModal);
    void applyHideOverlay(SceneOptions options);
    /// Runs a transition between `out` and `in` (either may be null), then `done`.
    void runTransition(const std::shared_ptr<Group>& out, const std::shared_ptr<Group>& in,
                       const SceneOptions& options, std::function<void()> done);

    Runtime& runtime_;
    Stage& stage_;
    Tweens& tweens_;
    std::map<std::string, Entry> entries_;
    std::string current_, overlay_;
    bool busy_ = false;
    std::uint64_t lastBuildFrame_ = 0;
    long builds_ = 0;
    std::string lastBuilt_;
    double viewW_ = 320, viewH_ = 480;
    Handle transition_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
