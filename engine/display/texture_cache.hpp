#pragma once
// The renderer's textures by name (a picture's path and pixel size), with a byte budget: above
// it the least recently used are let go, never one that anything outside the cache still holds
// (an image on screen, a scene's kept picture, a batch waiting to be drawn).
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

struct Texture;

class TextureCache {
public:
    /// 12 MB: what a scene shows is held by its images and never counted out, so this bounds
    /// only the pictures kept for later; a picture let go is read again (an SVG from the disk
    /// cache) when a scene next builds with it. Measured on six Darts games at 360 x 640: peak
    /// memory 1.7 MB above two games (16 MB: 8.7 MB; 48 MB: 22 MB).
    static constexpr std::size_t kDefaultBudget = 12u << 20;

    /// The texture cached under `key` (now the most recently used), else null.
    std::shared_ptr<Texture> find(const std::string& key);
    /// Caches `t` under `key` (replacing what was there), then trims to the budget.
    void put(const std::string& key, std::shared_ptr<Texture> t);
    void clear();

    void setBudget(std::size_t bytes);
    std::size_t budget() const { return budget_; }
    /// Bytes of all cached textures (4 per pixel), held elsewhere or not.
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }

    /// Lets the least recently used textures that nothing else holds go until the cache is
    /// within its budget (or only held ones are left).
    void trim();

private:
    struct Entry {
        std::string key;
        std::shared_ptr<Texture> texture;
        std::size_t bytes = 0;
    };
    using Order = std::list<Entry>;  // most recently used first
    Order order_;
    std::unordered_map<std::string, Order::iterator> entries_;
    std::size_t bytes_ = 0;
    std::size_t budget_ = kDefaultBudget;
};

}  // namespace engine
