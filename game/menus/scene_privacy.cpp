#include "game/menus/scene_privacy.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/display/shapes.hpp"
#include "engine/resources.hpp"
#include "engine/services/web_view.hpp"
#include "engine/store/data_file.hpp"
#include "game/foundation/app.hpp"

namespace game {

namespace {
constexpr const char* kTarget = "Privacy.htm";

}  // namespace

int copyFile(const std::string& sourceName, const std::filesystem::path& sourceFolder,
             const std::string& targetName, const std::filesystem::path& targetFolder, CopyFault fault) {
    std::ifstream in(sourceFolder / sourceName, std::ios::binary);
    if (!in) return 0;

    // A fresh name beside the target, made here and now (never an existing file or a link).
    std::string tmpl = (targetFolder / (targetName + ".partXXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = fault == CopyFault::open ? -1 : ::mkstemp(name.data());
    if (fd < 0) {
        engine::console("privacy", "writeFileName open error!");
        return 0;
    }
    const std::filesystem::path partial(name.data());
    auto fail = [&](const char* message) {
        ::close(fd);
        std::error_code ec;
        std::filesystem::remove(partial, ec);
        engine::console("privacy", message);
        return 0;
    };

    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty() || in.bad() || fault == CopyFault::read) return fail("read error!");
    if (fault == CopyFault::write || !engine::writeAll(fd, data) || ::fsync(fd) != 0)
        return fail("write error!");
    if (::close(fd) != 0) {
        std::error_code ec;
        std::filesystem::remove(partial, ec);
        engine::console("privacy", "write error!");
        return 0;
    }
    std::error_code ec;
    std::filesystem::rename(partial, targetFolder / targetName, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        engine::console("privacy", "write error!");
        return 0;
    }
    return 2;
}

void ScenePrivacy::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();

    auto veil = engine::RectShape::create(0, 0, W, H);
    veil->setFillColor(0, 0, 0, 0.85);
    scope().add(veil->addEventListener(engine::kTouchEvent, [](const engine::Event&) { return true; }));
    scope().add(veil->addEventListener(engine::kTapEvent, [](const engine::Event&) { return true; }));
    view.insert(veil);

    // The copy already made is used as it is only when it is a regular file of ours; anything else
    // at its name (a link to another file, a FIFO, a folder) is treated as absent and replaced.
    const std::filesystem::path folder = app_.system.temporaryFolder();
    const std::filesystem::path target = folder.empty() ? std::filesystem::path() : folder / kTarget;
    if (!target.empty() && !engine::isOwnRegularFile(target)) {
        if (const engine::EntryKind kind = engine::entryKind(target); kind != engine::EntryKind::Missing) {
            engine::console("privacy", target.string() + " is " +
                                           (kind == engine::EntryKind::File ? "a file of another user"
                                                                            : engine::notAFile(kind)) +
                                           "; replacing it with a fresh copy");
            if (kind == engine::EntryKind::Folder) engine::keepAside(target);  // a rename cannot replace it
        }
        copyFile("Privacy.txt", app_.resources().root(), kTarget, folder);
    }

    engine::WebViewOptions o;
    o.x = 10;
    o.y = 20;
    o.width = W - 45;
    o.height = H - 40;
    o.hasBackground = false;
    o.textColor = {1, 1, 1, 1};
    webView = engine::WebView::create(app_.resources(), o);
    if (!target.empty()) webView->request(target);  // else the page stays empty, as after a failed copy
    view.insert(webView);

    closeButton = engine::Image::create("Assets/Images/UI/close_white.png", 20, 19.5);
    closeButton->x = W - 30;
    closeButton->y = 20;
    view.insert(closeButton);
    std::weak_ptr<bool> alive = alive_;
    scope().add(closeButton->addEventListener(engine::kTouchEvent, [this, alive](const engine::Event&) {
        if (alive.lock()) close(true);
        return true;
    }));

    app_.backbutton.push(
        [this, alive] {
            if (alive.lock()) close(false);
        },
        alive_);
    handlerDepth_ = app_.backbutton.size();
}

void ScenePrivacy::close(bool popHandler) {
    if (closed_) return;
    closed_ = true;
    if (webView) {
        webView->removeSelf();
        webView = nullptr;
    }
    app_.engine.scenes.hideOverlay();
    if (!popHandler) return;
    // The overlay's handler stays on top until the frame's end, so a back press in the same frame
    // finds it (and does nothing) rather than leaving the parents' area too.
    App& app = app_;
    const std::size_t depth = handlerDepth_;
    app_.runtime.defer([&app, depth] {
        if (app.backbutton.size() == depth) app.backbutton.pop();
    });
}

void ScenePrivacy::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
}

}  // namespace game
