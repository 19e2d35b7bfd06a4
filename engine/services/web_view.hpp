#pragma once
// A web view of a local file: simple HTML (paragraphs, headings, line breaks, lists; links shown as
// their text) laid out as wrapped text in a box of a given size, scrolled by dragging.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"

namespace engine {

class Group;
class Resources;
class Text;

/// One block of a page: a paragraph (heading 0) or a heading of level 1-6. Line breaks are "\n".
struct HtmlBlock {
    int heading = 0;
    std::string text;
    bool operator==(const HtmlBlock&) const = default;
};

/// The blocks of `html`; tags other than the simple ones are dropped, their text kept. Never
/// throws, whatever the input.
std::vector<HtmlBlock> parseSimpleHtml(const std::string& html);

struct WebViewOptions {
    double x = 0, y = 0, width = 300, height = 400;
    bool hasBackground = true;  ///< a white page behind the text
    Color textColor = {0, 0, 0, 1};
    std::string font = {};  ///< the default face when empty
    double fontSize = 14;
};

class WebView : public Group {
public:
    /// `resources` must outlive the view (it lays out text with it).
    static std::shared_ptr<WebView> create(Resources& resources, const WebViewOptions& options);

    /// Shows the file's text; a file that cannot be read shows nothing and gives false, with a
    /// console line.
    bool request(const std::filesystem::path& file);
    void loadHtml(const std::string& html);

    /// How far the page is scrolled up (0 at the top).
    double scrollOffset() const { return offset_; }
    /// Scrolls so that page position `offset` is at the top (clamped to the page).
    void scrollTo(double offset);
    /// The height of the laid-out page.
    double pageHeight() const { return pageHeight_; }
    /// The texts of the page, top to bottom.
    std::vector<std::shared_ptr<Text>> texts() const;

    void render(Renderer& r, const Affine& world, double parentAlpha) override;
    /// Clips even while transparent: passed over only when hidden.
    bool drawsNothing(const Renderer&, const Affine&, double) const override { return !isVisible; }

private:
    WebView(Resources& resources, const WebViewOptions& options);
    void build();

    Resources& resources_;
    WebViewOptions options_;
    std::shared_ptr<Group> page_;
    double offset_ = 0, pageHeight_ = 0;
    double dragStartY_ = 0, dragStartOffset_ = 0;
    bool dragging_ = false;
};

}  // namespace engine
