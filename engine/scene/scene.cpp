/*
 * Keeps named scenes, at most one of them current and one shown as an overlay, and moves between
 * them with animated transitions. A request is checked at once, sets busy_ and defers the real
 * work to the runtime's Late phase; the matching apply method then runs the scene steps, and
 * runTransition calls back when the views have settled. busy_ stays set from the request to that
 * callback, or to an early failure, so two changes never overlap. Scenes are looked up again by
 * name after each step that may run scene code, since such code can destroy them.
 */
#include "engine/scene/scene.hpp"

#include <cstdio>

#include "engine/anim/tween.hpp"
#include "engine/core/console.hpp"
#include "engine/runtime.hpp"
#include "engine/stage.hpp"

namespace engine {

namespace {

enum class Effect { None, SlideLeft, SlideRight, SlideUp, SlideDown, Fade, CrossFade };

// An unknown name gives one console line and Effect::None, so a misspelt effect still changes the
// scene, just without animation.
Effect effectOf(const std::string& name) {
    static const std::map<std::string, Effect> table = {
        {"none", Effect::None},           {"slideLeft", Effect::SlideLeft}, {"slideRight", Effect::SlideRight},
        {"slideUp", Effect::SlideUp},     {"slideDown", Effect::SlideDown}, {"fade", Effect::Fade},
        {"crossFade", Effect::CrossFade},
    };
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    console("scene", formatText("unknown transition effect \"%s\", changing without one", name.c_str()));
    return Effect::None;
}

// Puts back the properties a transition animates. Visibility is left to the callers, as a view
// that has gone out must stay hidden.
void resetView(Group& v) {
    v.x = 0;
    v.y = 0;
    v.alpha = 1;
}

}  // namespace

SceneManager::SceneManager(Runtime& runtime, Stage& stage, Tweens& tweens)
    : runtime_(runtime), stage_(stage), tweens_(tweens) {}

// Clearing the flag first turns changes still waiting in the runtime's deferred list into no-ops.
// The transition is cancelled before the views it moves are dropped.
SceneManager::~SceneManager() {
    *alive_ = false;
    transition_.cancel();
    // No scene steps at shutdown: what they would touch may be gone already.
    for (auto& [name, e] : entries_) {
        if (!e.scene) continue;
        e.scene->scope_.cancel();
        if (e.scene->view_) {
            e.scene->view_->cancelScopes();
            e.scene->view_->removeSelf();
        }
        e.scene.reset();
    }
}

// Replacing a factory leaves a scene already built as it is; the new factory is used at the next
// build after a destroy.
void SceneManager::add(const std::string& name, Factory factory) { entries_[name].factory = std::move(factory); }

Scene* SceneManager::scene(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.scene.get();
}

bool SceneManager::refuse(const std::string& what, const std::string& why) {
    console("scene", formatText("%s refused: %s", what.c_str(), why.c_str()));
    return false;
}

bool SceneManager::gotoScene(const std::string& name, const SceneOptions& options) {
    const std::string what = "going to \"" + name + "\"";
    if (!has(name)) return refuse(what, "no scene of that name");
    if (busy_) return refuse(what, "a scene change is under way");
    if (name == current_) return refuse(what, "it is the current scene");
    // Set at the request, not when the change is applied, so a second request in the same frame is
    // refused.
    busy_ = true;
    // The deferred function can outlast this manager, so it tests the shared flag before touching
    // `this`. Name and options are captured by copy because the caller's references may be gone by
    // then.
    std::weak_ptr<bool> alive = alive_;
    runtime_.defer([this, alive, name, options] {
        if (alive.lock() && *alive.lock()) applyGoto(name, options);
    });
    return true;
}

Scene* SceneManager::build(const std::string& name) {
    auto& e = entries_.at(name);
    // A scene that is still built is reused as it stands, without a second create.
    if (e.scene) return e.scene.get();
    auto s = e.factory ? e.factory() : nullptr;
    if (!s) {
        console("scene", formatText("the factory of \"%s\" made no scene", name.c_str()));
        return nullptr;
    }
    lastBuildFrame_ = runtime_.frameCount();
    s->name_ = name;
    s->view_ = std::make_shared<Group>();
    s->view_->name = name;
    stage_.scenesLayer()->insert(s->view_);
    // Stored in its entry before create runs, so code called from create can already find the
    // scene by name.
    e.scene = std::move(s);
    Scene* raw = e.scene.get();
    ++builds_;
    lastBuilt_ = name;
    raw->create(*raw->view_);
    return raw;
}

void SceneManager::destroy(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->second.scene) return;
    // Kept alive to the end of the frame: the scene may be purged from inside one of its own
    // callbacks (a timer of a scene still sliding out).
    std::shared_ptr<Scene> s(std::move(it->second.scene));
    // The entry is already empty here, so a nested destroy of the same name returns at once. The
    // scene's own step comes before its scope and view are torn down and can still use both.
    s->destroy();
    s->scope_.cancel();
    if (s->view_) {
        s->view_->cancelScopes();
        if (stage_.modalView() == s->view_) stage_.setModalView(nullptr);
        s->view_->removeSelf();
        s->view_.reset();
    }
    // The empty function exists only to hold a reference until deferred work runs. When called
    // from deferred work, as in applyGoto, it joins a later round of that work.
    if (*alive_) runtime_.defer([s] {});
}

void SceneManager::purge() {
    // Names first: a destroy step may register or remove scenes.
    std::vector<std::string> doomed;
    for (auto& [name, e] : entries_)
        if (e.scene && name != current_ && name != overlay_) doomed.push_back(name);
    // Each name is looked up again in destroy, so one that an earlier destroy step has already
    // removed is skipped.
    for (const auto& name : doomed) destroy(name);
}

bool SceneManager::removeScene(const std::string& name) {
    if (!scene(name) || name == current_ || name == overlay_) return false;
    destroy(name);
    return true;
}

void SceneManager::applyGoto(const std::string& name, SceneOptions options) {
    if (!overlay_.empty()) {
        // A change of scene takes a shown overlay away with it.
        const std::string o = overlay_;
        if (Scene* s = scene(o)) s->exit();
        overlay_.clear();
        destroy(o);
    }
    const std::string leavingName = current_;
    Scene* leaving = scene(leavingName);
    if (leaving) leaving->exit();

    // Set before build so that a purge called from create spares the new scene and may drop the
    // old one. If no scene is made, the old name is put back.
    current_ = name;
    Scene* next = build(name);
    if (!next) {
        current_ = leavingName;
        busy_ = false;
        return;
    }
    auto in = next->view_;
    // A scene kept from an earlier visit was hidden when its transition out finished.
    in->isVisible = true;
    resetView(*in);
    stage_.scenesLayer()->toFront(in);
    leaving = scene(leavingName);  // create may have purged it
    auto out = leaving && leaving != next ? leaving->view_ : nullptr;

    runTransition(out, in, options, [this, name, params = options.params] {
        // Cleared before enter, so that enter may itself ask for the next change. The scene is
        // found again by name because it may have gone during the transition.
        busy_ = false;
        if (Scene* s = scene(name); s && current_ == name) s->enter(params);
    });
}

bool SceneManager::showOverlay(const std::string& name, const SceneOptions& options, bool isModal) {
    const std::string what = "showing overlay \"" + name + "\"";
    if (!has(name)) return refuse(what, "no scene of that name");
    if (busy_) return refuse(what, "a scene change is under way");
    if (!overlay_.empty()) return refuse(what, "an overlay is already shown");
    if (name == current_) return refuse(what, "it is the current scene");
    busy_ = true;
    std::weak_ptr<bool> alive = alive_;
    runtime_.defer([this, alive, name, options, isModal] {
        if (alive.lock() && *alive.lock()) applyShowOverlay(name, options, isModal);
    });
    return true;
}

void SceneManager::applyShowOverlay(const std::string& name, SceneOptions options, bool isModal) {
    destroy(name);  // an overlay is always built afresh
    // Named before build, for the same reason as current_ in applyGoto: a purge during create must
    // not take it.
    overlay_ = name;
    Scene* s = build(name);
    if (!s) {
        overlay_.clear();
        busy_ = false;
        return;
    }
    auto in = s->view_;
    stage_.scenesLayer()->toFront(in);
    // Set before the transition starts, so the views below are already blocked while the overlay
    // moves in.
    if (isModal) stage_.setModalView(in);
    runTransition(nullptr, in, options, [this, name, params = options.params] {
        busy_ = false;
        if (Scene* o = scene(name); o && overlay_ == name) o->enter(params);
    });
}

bool SceneManager::hideOverlay(const SceneOptions& options) {
    if (overlay_.empty()) return refuse("hiding the overlay", "no overlay is shown");
    if (busy_) return refuse("hiding the overlay", "a scene change is under way");
    busy_ = true;
    std::weak_ptr<bool> alive = alive_;
    runtime_.defer([this, alive, options] {
        if (alive.lock() && *alive.lock()) applyHideOverlay(options);
    });
    return true;
}

void SceneManager::applyHideOverlay(SceneOptions options) {
    const std::string name = overlay_;
    Scene* s = scene(name);
    if (!s) {
        overlay_.clear();
        busy_ = false;
        return;
    }
    s->exit();
    // The overlay keeps its name until its transition is over. busy_ is cleared last here, so a
    // change requested from the scene's destroy step is refused.
    runTransition(s->view_, nullptr, options, [this, name] {
        if (overlay_ == name) overlay_.clear();
        destroy(name);
        busy_ = false;
    });
}

void SceneManager::runTransition(const std::shared_ptr<Group>& out, const std::shared_ptr<Group>& in,
                                 const SceneOptions& options, std::function<void()> done) {
    const Effect effect = effectOf(options.effect);
    // Weak references, so a running transition does not keep the view of a destroyed scene alive;
    // each side is skipped once it is gone, and `done` still runs.
    std::weak_ptr<Group> wOut = out, wIn = in;
    auto finish = [wOut, wIn, done = std::move(done)] {
        if (auto o = wOut.lock()) {
            o->isVisible = false;
            resetView(*o);
        }
        if (auto i = wIn.lock()) resetView(*i);
        done();
    };
    // Without an animation `done` runs before this call returns, so enter follows create in the
    // same Late phase.
    if (effect == Effect::None || options.time <= 0) {
        finish();
        return;
    }
    const double w = viewW_, h = viewH_;
    auto apply = [wOut, wIn, effect, w, h](double p) {
        auto o = wOut.lock();
        auto i = wIn.lock();
        switch (effect) {
            // Both views move together, edge to edge: with w = 320 and p = 0.25 the incoming one
            // is at 240 and the outgoing one at -80.
            case Effect::SlideLeft:
                if (i) i->x = w * (1 - p);
                if (o) o->x = -w * p;
                break;
            case Effect::SlideRight:
                if (i) i->x = -w * (1 - p);
                if (o) o->x = w * p;
                break;
            case Effect::SlideUp:
                if (i) i->y = h * (1 - p);
                if (o) o->y = -h * p;
                break;
            case Effect::SlideDown:
                if (i) i->y = -h * (1 - p);
                if (o) o->y = h * p;
                break;
            // Each half of the time belongs to one view: at p = 0.25 the alphas are 0.5 out and 0
            // in, at p = 0.75 they are 0 and 0.5.
            case Effect::Fade:  // out fades away, then in fades up
                if (o) o->alpha = std::max(0.0, 1 - 2 * p);
                if (i) i->alpha = std::max(0.0, 2 * p - 1);
                break;
            case Effect::CrossFade:
                if (o) o->alpha = 1 - p;
                if (i) i->alpha = p;
                break;
            case Effect::None: break;
        }
    };
    // The Tweens phase of this frame has passed and Draw is still to come; without this the
    // incoming view would be drawn once at its final place.
    apply(0);
    const bool slide = effect != Effect::Fade && effect != Effect::CrossFade;
    TweenParams tp;
    tp.time = options.time;
    tp.easing = slide ? "outQuad" : "linear";
    // No object property is tweened: a plain number goes from 0 to 1 and is handed to apply as p.
    tp.extra.push_back({[] { return 0.0; }, apply, 1.0});
    tp.onComplete = std::move(finish);
    // The handle is kept so that the destructor can cancel a transition still running.
    transition_ = tweens_.transition(nullptr, std::move(tp));
}

}  // namespace engine
