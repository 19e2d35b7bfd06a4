/*
 * Keeps textures in a list ordered by last use, with a map from key to list node and a running
 * byte count; put(), clear() and trim() must keep the three in step. find() moves a hit to the
 * front and put() inserts there, so trim() looks for textures to drop from the back.
 */
#include "engine/display/texture_cache.hpp"

#include "engine/display/renderer.hpp"

namespace engine {

namespace {
std::size_t bytesOf(const std::shared_ptr<Texture>& t) {
    return t ? static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4 : 0;
}
}  // namespace

std::shared_ptr<Texture> TextureCache::find(const std::string& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    // Splicing moves the node without copying it, so the iterator in the map stays valid.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->texture;
}

void TextureCache::put(const std::string& key, std::shared_ptr<Texture> t) {
    if (const auto it = entries_.find(key); it != entries_.end()) {
        bytes_ -= it->second->bytes;
        order_.erase(it->second);
        entries_.erase(it);
    }
    if (t) {
        // Measured before the move below empties t, and stored so that the same amount is
        // subtracted later.
        const std::size_t b = bytesOf(t);
        order_.push_front({key, std::move(t), b});
        entries_[key] = order_.begin();
        bytes_ += b;
    }
    trim();
}

void TextureCache::clear() {
    entries_.clear();
    order_.clear();
    bytes_ = 0;
}

void TextureCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    trim();
}

void TextureCache::trim() {
    for (auto it = order_.end(); bytes_ > budget_ && it != order_.begin();) {
        --it;
        // Held elsewhere: in use, and letting it go here would free nothing.
        if (it->texture.use_count() > 1) continue;
        bytes_ -= it->bytes;
        // The key lives in the list node, so the map entry has to go first.
        entries_.erase(it->key);
        it = order_.erase(it);
    }
}

}  // namespace engine
