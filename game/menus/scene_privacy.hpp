#pragma once
// "scene-privacy": the privacy text over the parents' area, shown as a modal overlay. A dark veil
// takes every touch; a web view shows "Privacy.htm" from the private temporary folder (copied once
// from the resource "Privacy.txt"); the close picture and the back key hide the overlay.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/image.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
class WebView;
}

namespace game {

class App;

/// Where a copy is made to fail (tests).
enum class CopyFault { none, open, read, write };

/// Copies `sourceName` in `sourceFolder` byte for byte to `targetName` in `targetFolder`: 2 on
/// success, 0 (false) on failure. The copy is written under a fresh temporary name beside the
/// target and renamed only once whole, so a failure leaves no target (and no partial file) and a
/// later call tries again. Prints "writeFileName open error!", "read error!" or "write error!"
/// for those failures; a source that cannot be opened fails without a word.
int copyFile(const std::string& sourceName, const std::filesystem::path& sourceFolder,
             const std::string& targetName, const std::filesystem::path& targetFolder,
             CopyFault fault = CopyFault::none);

class ScenePrivacy : public engine::Scene {
public:
    explicit ScenePrivacy(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;

    /// Hides the overlay; only the first call does anything. `popHandler`: also take the
    /// overlay's back handler off the stack (the close picture; the back key pops it itself).
    void close(bool popHandler);

    // Parts, for tests.
    std::shared_ptr<engine::WebView> webView;
    std::shared_ptr<engine::Image> closeButton;

private:
    App& app_;
    bool closed_ = false;
    std::size_t handlerDepth_ = 0;  // the back stack's size with the overlay's handler on top
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
