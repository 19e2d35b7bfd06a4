/*
 * Finds font files, opens each once per pixel size, and turns text into white glyphs that are
 * tinted when drawn. A change of text, font, size or alignment runs layout(), which renders the
 * glyphs to a surface and measures them in content units. drawSelf() turns that surface into a
 * texture, since a renderer is at hand only there, and draws it as one quad. Fonts::open() chooses
 * the face through filesFor() and openFile(), which both remember their results. The density is
 * shared through Fonts::pixelScale: a text drawn at a new one stores it there and lays itself out
 * again.
 */
#include "engine/display/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/console.hpp"
#include "engine/resources.hpp"

namespace engine {

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/";
const char* const kDejaVu = "dejavu/DejaVuSans.ttf";

// The names the game uses, mapped to Debian faces of the same kind, best first. A text that the
// first face cannot show whole (a seven-segment face has no "+") is drawn in the next one that can.
const std::map<std::string, std::vector<std::string>>& fontTable() {
    static const std::vector<std::string> digital = {"dseg/DSEG7Classic-BoldItalic.ttf",
                                                     "dseg/DSEG14Classic-BoldItalic.ttf"};
    static const std::vector<std::string> dots = {"dseg/DSEG7Classic-Bold.ttf", "dseg/DSEG14Classic-Bold.ttf"};
    static const std::vector<std::string> roboto = {"roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"};
    static const std::vector<std::string> robotoBold = {"roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"};
    // Names are matched exactly, case included, so a name used with and without its extension
    // needs two entries.
    static const std::map<std::string, std::vector<std::string>> t = {
        {"DS-DIGIB.ttf", digital},
        {"DS-DIGIB", digital},
        {"advanced_led_board-7.ttf", dots},
        {"advanced_led_board-7", dots},
        {"Roboto-Regular.ttf", roboto},
        {"Roboto-Regular", roboto},
        {"Roboto-Bold.ttf", robotoBold},
        {"Helvetica", roboto},
        {"Helvetica-Bold", robotoBold},
        {"arial", {"dejavu/DejaVuSans.ttf"}},
        {"Arial", {"dejavu/DejaVuSans.ttf"}},
        {"Courier New Bold", {"dejavu/DejaVuSansMono-Bold.ttf"}},
        {"Courier New", {"dejavu/DejaVuSansMono.ttf"}},
        {"", {"dejavu/DejaVuSans.ttf"}},
        {"native.systemFont", {"dejavu/DejaVuSans.ttf"}},
        {"native.systemFontBold", {"dejavu/DejaVuSans-Bold.ttf"}},
        {"bold", {"dejavu/DejaVuSans-Bold.ttf"}},
    };
    return t;
}

// The code points of a UTF-8 text (a broken sequence counts as one unknown character).
std::vector<Uint32> codePoints(const std::string& s) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < s.size();) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the tests below.
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length: 110 means 2 bytes, 1110 means 3, 11110
        // means 4. Any other byte from 0x80 up gives 0.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a good character right after a broken one is still
            // read.
            ++i;
            continue;
        }
        // The mask drops the length bits, and each further byte adds six. E2 82 AC starts as 2,
        // becomes 0x82 and ends as 0x20AC, the euro sign.
        Uint32 cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

bool isFile(const std::string& p) {
    // With an error code, a path that can't be examined counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

TextAlign textAlignFromName(const std::string& n) {
    if (n == "center" || n == "centre") return TextAlign::Center;
    if (n == "right") return TextAlign::Right;
    // Any other name, the empty one included, means left.
    return TextAlign::Left;
}

Fonts::Fonts(std::string root) : root_(std::move(root)) {
    // A failed start is only reported: fonts then fail to open, and texts get a null font, which
    // layout() accepts.
    if (!TTF_WasInit() && TTF_Init() != 0)
        console("text", formatText("cannot start fonts: %s", TTF_GetError()));
}

Fonts::~Fonts() {
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
}

// Files under the resource root come before the table's faces. The list is kept per name, so the
// disk is searched and an unknown name reported only once; the returned reference stays valid as
// other names are added, because map elements don't move.
const std::vector<std::string>& Fonts::filesFor(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::vector<std::string> files;
    if (!name.empty() && isFile(root_ + "/" + name)) {
        files.push_back(root_ + "/" + name);
    } else if (!name.empty() && isFile(root_ + "/Assets/Fonts/" + name)) {
        files.push_back(root_ + "/Assets/Fonts/" + name);
    }
    if (auto t = fontTable().find(name); t != fontTable().end())
        for (const auto& f : t->second)
            if (isFile(kFontDir + f)) files.push_back(kFontDir + f);
    if (files.empty()) console("text", formatText("unknown font \"%s\", using DejaVu Sans", name.c_str()));
    const std::string dejaVu = std::string(kFontDir) + kDejaVu;
    // DejaVu Sans closes the list unless already in it, so the list is never empty and callers may
    // take front().
    if (std::find(files.begin(), files.end(), dejaVu) == files.end()) files.push_back(dejaVu);
    return files_[name] = files;
}

std::string Fonts::fileFor(const std::string& name) { return filesFor(name).front(); }

TTF_Font* Fonts::openFile(const std::string& file, int px) {
    const auto key = std::make_pair(file, px);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f) {
        console("text", formatText("cannot open %s: %s", file.c_str(), TTF_GetError()));
        f = TTF_OpenFont((std::string(kFontDir) + kDejaVu).c_str(), px);
    }
    // The result is kept under the requested file even when it is the fallback or null, so a file
    // that fails is neither tried nor reported again at this size. Each entry owns its own font,
    // which ~Fonts closes.
    open_[key] = f;
    return f;
}

TTF_Font* Fonts::open(const std::string& name, int px, const std::string& text) {
    // A small font size at a low density can round to 0 pixels.
    px = std::max(px, 1);
    const auto& files = filesFor(name);
    TTF_Font* first = openFile(files.front(), px);
    if (text.empty() || files.size() == 1) return first;
    const std::vector<Uint32> cps = codePoints(text);
    auto showsAll = [&cps](TTF_Font* f) {
        // A line break needs no glyph, so it must not rule a face out.
        return f && std::all_of(cps.begin(), cps.end(),
                                [f](Uint32 c) { return c == '\n' || TTF_GlyphIsProvided32(f, c) != 0; });
    };
    if (showsAll(first)) return first;
    // Further faces are opened only when the earlier ones lack a character.
    for (size_t i = 1; i < files.size(); ++i)
        if (TTF_Font* f = openFile(files[i], px); showsAll(f)) return f;
    return first;
}

std::shared_ptr<Text> Text::create(Resources& res, const TextOptions& o) {
    auto t = std::make_shared<Text>();
    t->fonts_ = res.fonts();
    t->text_ = o.text;
    t->font_ = o.font;
    t->size_ = o.fontSize > 0 ? o.fontSize : 14;
    // Negative box sizes become 0, which stands for no fixed size.
    t->boxW_ = std::max(o.width, 0.0);
    t->boxH_ = std::max(o.height, 0.0);
    t->align_ = o.align;
    t->x = o.x;
    t->y = o.y;
    // layout() reads the fonts, text, size, box and alignment, so it comes after they are set.
    t->layout();
    return t;
}

std::shared_ptr<Text> Text::create(Resources& res, const std::string& text, double x, double y,
                                   const std::string& font, double size) {
    TextOptions o;
    o.text = text;
    o.x = x;
    o.y = y;
    o.font = font;
    o.fontSize = size;
    return create(res, o);
}

Text::~Text() {
    // A surface is left here only if the text was never drawn since its last layout.
    if (surface_) SDL_FreeSurface(surface_);
}

void Text::setText(const std::string& s) {
    if (s == text_) return;
    text_ = s;
    layout();
}

void Text::setFont(const std::string& f) {
    if (f == font_) return;
    font_ = f;
    layout();
}

void Text::setFontSize(double s) {
    // A size of zero or less is ignored and the old one stays.
    if (s <= 0 || s == size_) return;
    size_ = s;
    layout();
}

void Text::setAlign(TextAlign a) {
    if (a == align_) return;
    align_ = a;
    layout();
}

void Text::layout() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    // Dropping the texture makes drawSelf() build a new one from the surface rendered below.
    texture_.reset();
    renderedScale_ = fonts_ ? fonts_->pixelScale : 1;
    const double k = renderedScale_ > 0 ? renderedScale_ : 1;
    // Glyphs are rendered in window pixels and measured back in content units: size 14 at density
    // 2 opens the font at 28 pixels, and a surface 120 pixels wide counts as 60.
    TTF_Font* f = fonts_ ? fonts_->open(font_, static_cast<int>(std::lround(size_ * k)), text_) : nullptr;
    inkW_ = 0;
    // An empty text still has the height of one line; without a font the font size stands in.
    inkH_ = f ? TTF_FontLineSkip(f) / k : size_;
    if (f && !text_.empty()) {
        const SDL_Color white{255, 255, 255, 255};
        const bool lines = text_.find('\n') != std::string::npos;
        if (boxW_ > 0 || lines) {
            // Alignment is a setting of the font, which other texts share through the cache, so it
            // is set before each wrapped rendering.
            TTF_SetFontWrappedAlign(f, align_ == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                       : align_ == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
            // A wrap width of 0 tells SDL_ttf to break only at line breaks, so a box under one
            // pixel wide is raised to 1 to keep it wrapping.
            surface_ = TTF_RenderUTF8_Blended_Wrapped(
                f, text_.c_str(), white, boxW_ > 0 ? static_cast<Uint32>(std::max(1.0, boxW_ * k)) : 0u);
        } else {
            surface_ = TTF_RenderUTF8_Blended(f, text_.c_str(), white);
        }
        if (surface_) {
            inkW_ = surface_->w / k;
            inkH_ = surface_->h / k;
        } else {
            console("text", formatText("cannot draw \"%s\": %s", text_.c_str(), TTF_GetError()));
        }
    }
    width = boxW_ > 0 ? boxW_ : inkW_;
    height = boxH_ > 0 ? boxH_ : inkH_;
}

std::vector<Point> Text::outline(double) const {
    const Rect b = localBox();
    return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
}

Rect Text::drawnBox() const {
    // The glyphs keep their measured size: they may stand out of a box narrower than they are.
    const Rect b = localBox();
    // The excess is added on both sides, which covers each alignment: glyphs 120 wide in a box of
    // 100 may stand out by 20 on the right, 20 on the left or 10 on both.
    const double over = std::max(0.0, inkW_ - std::abs(b.width()));
    return {std::min(b.xMin, b.xMax) - over, std::min(b.yMin, b.yMax),
            std::max(b.xMin, b.xMax) + over, std::max({b.yMin, b.yMax, b.yMin + inkH_})};
}

// A text with neither texture nor surface, such as an empty one, has nothing to prepare and counts
// as ready.
bool Text::readyUnseen(const Renderer& r) const {
    // Unseen, drawSelf only redraws the glyphs at a new density or makes their texture.
    return !(fonts_ && std::abs(r.contentArea().scale() - renderedScale_) > 1e-9) && (texture_ || !surface_);
}

void Text::drawSelf(Renderer& r, const Affine& world, double alpha) {
    if (fonts_ && std::abs(r.contentArea().scale() - renderedScale_) > 1e-9) {
        // Drawn at another density than the window now has: redraw the glyphs sharp.
        fonts_->pixelScale = r.contentArea().scale();
        // layout() overwrites width and height, and glyphs at another density can measure slightly
        // differently; putting the old values back keeps the object's size steady.
        const double w = width, h = height;
        layout();
        width = w;
        height = h;
    }
    if (!texture_ && surface_) {
        texture_ = r.createTexture(surface_);
        SDL_FreeSurface(surface_);
        // Cleared so that neither layout() nor the destructor frees it a second time.
        surface_ = nullptr;
    }
    if (!texture_) return;
    const Rect b = localBox();
    // The glyphs keep their measured size inside the box; alignment places them across it.
    double left = b.xMin;
    // In a box of 200, glyphs 120 wide start 40 from the left edge. Glyphs wider than the box give
    // a negative offset and stand out equally on both sides.
    if (boxW_ > 0 && align_ == TextAlign::Center) left = b.xMin + (b.width() - inkW_) / 2;
    if (boxW_ > 0 && align_ == TextAlign::Right) left = b.xMax - inkW_;
    const double top = b.yMin, right = left + inkW_, bottom = top + inkH_;
    const Point q[4] = {world.apply(left, top), world.apply(right, top), world.apply(right, bottom),
                        world.apply(left, bottom)};
    Color c = fill.color;
    c.a *= alpha;
    if (boxH_ > 0 && inkH_ > boxH_) {
        // A fixed-height box cuts what overflows.
        const float v1 = static_cast<float>(boxH_ / inkH_);
        const Point qc[4] = {world.apply(left, top), world.apply(right, top), world.apply(right, top + boxH_),
                             world.apply(left, top + boxH_)};
        r.drawQuad(qc, c, texture_.get(), 0, 0, 1, v1, blendMode);
        return;
    }
    r.drawQuad(q, c, texture_.get(), 0, 0, 1, 1, blendMode);
}

}  // namespace engine
