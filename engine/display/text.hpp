#pragma once
// Text in a named font: one line, or wrapped in a box of fixed width. Its width and height are
// measured after every change; changing its colour costs nothing (the glyphs are drawn white
// once and tinted).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/shapes.hpp"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

class Resources;

/// The font table and the open fonts, shared by every text.
class Fonts {
public:
    explicit Fonts(std::string resourceRoot);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The file for a font name: a file of that name under the resource root, else the first
    /// installed face the table maps the name to; unknown names get DejaVu Sans (with one console line).
    std::string fileFor(const std::string& name);
    /// Every installed face for a name, best first, DejaVu Sans last.
    const std::vector<std::string>& filesFor(const std::string& name);
    /// The font at a pixel size, opened once: the first face for the name that shows every
    /// character of `text` (the first face when none does or no text is given); null if even the
    /// fallback cannot be opened.
    TTF_Font* open(const std::string& name, int pixelSize, const std::string& text = "");
    /// Pixels per content unit that new texts are drawn at.
    double pixelScale = 1;

private:
    std::string root_;
    TTF_Font* openFile(const std::string& file, int pixelSize);
    std::map<std::string, std::vector<std::string>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

enum class TextAlign { Left, Center, Right };
TextAlign textAlignFromName(const std::string& name);

struct TextOptions {
    std::string text;
    double x = 0, y = 0;
    double width = 0;   ///< 0: one line as wide as the text; else wrap within this width
    double height = 0;  ///< 0: as high as the text
    std::string font;   ///< "" = the system's default face
    double fontSize = 14;
    TextAlign align = TextAlign::Left;
};

class Text : public Shape {
public:
    static std::shared_ptr<Text> create(Resources& res, const TextOptions& options);
    /// One line of `text` at (x, y) in `font` at `size`.
    static std::shared_ptr<Text> create(Resources& res, const std::string& text, double x, double y,
                                        const std::string& font, double size);
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void setFont(const std::string& font);
    void setFontSize(double size);
    void setAlign(TextAlign a);
    double fontSize() const { return size_; }
    const std::string& font() const { return font_; }
    TextAlign align() const { return align_; }

protected:
    std::vector<Point> outline(double) const override;
    void drawSelf(Renderer& r, const Affine& world, double alpha) override;
    Rect drawnBox() const override;
    void prepareUnseen(Renderer& r, const Affine& world, double alpha) override { drawSelf(r, world, alpha); }
    bool readyUnseen(const Renderer& r) const override;

private:
    void layout();
    std::shared_ptr<Fonts> fonts_;
    std::string text_, font_;
    double size_ = 14, boxW_ = 0, boxH_ = 0;
    TextAlign align_ = TextAlign::Left;
    double renderedScale_ = 1;
    SDL_Surface* surface_ = nullptr;  // glyphs, white, waiting to become a texture
    TexturePtr texture_;
    double inkW_ = 0, inkH_ = 0;  // the glyphs' size in content units
};

}  // namespace engine
