/*
 * Turns simple HTML into a scrolling column of text objects. parseSimpleHtml() cuts the source
 * into blocks of plain text with a heading level, and loadHtml() stacks one Text for each block in
 * page_ and records the total height. scrollTo() moves page_ within that height, driven by touches
 * on the area behind it, and render() clips the result to the view's box. Views must be made
 * through create(), which builds the page_ group that the other methods use.
 */
#include "engine/services/web_view.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/console.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "engine/store/data_file.hpp"

namespace engine {

namespace {

constexpr std::size_t kMaxPageBytes = 16u * 1024 * 1024;  // far beyond any page it shows

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void appendUtf8(std::string& out, unsigned long cp) {
    // Zero, surrogates and values past U+10FFFF are no valid characters here, so the replacement
    // character U+FFFD stands in for them.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+2014 becomes E2 80 94.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the entity starting at html[i] == '&' into `out`; returns the index after it.
std::size_t decodeEntity(const std::string& html, std::size_t i, std::string& out) {
    const std::size_t semi = html.find(';', i);
    // A semicolon further than 10 characters away is taken as ordinary punctuation and the "&" as
    // plain text. In this and every other unrecognised case only the "&" is consumed, so "&foo;"
    // appears just as written.
    if (semi == std::string::npos || semi - i > 10) {
        out += '&';
        return i + 1;
    }
    const std::string name = html.substr(i + 1, semi - i - 1);
    static const std::pair<const char*, const char*> named[] = {
        {"amp", "&"},        {"lt", "<"},         {"gt", ">"},          {"quot", "\""},
        {"apos", "'"},       {"nbsp", " "},       {"copy", "\u00A9"},   {"reg", "\u00AE"},
        {"ndash", "\u2013"}, {"mdash", "\u2014"}, {"hellip", "\u2026"},
    };
    for (auto [n, text] : named)
        if (name == n) {
            out += text;
            return semi + 1;
        }
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits = name.substr(hex ? 2 : 1);
        // At most 7 digits, all checked, so stoul() can neither throw nor overflow: the largest
        // value is FFFFFFF in hex. "&#x2014;" arrives here as the digits "2014" with base 16.
        if (!digits.empty() && digits.size() <= 7 && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                return hex ? std::isxdigit(static_cast<unsigned char>(c))
                           : std::isdigit(static_cast<unsigned char>(c));
            })) {
            appendUtf8(out, std::stoul(digits, nullptr, hex ? 16 : 10));
            return semi + 1;
        }
    }
    out += '&';
    return i + 1;
}

}  // namespace

std::vector<HtmlBlock> parseSimpleHtml(const std::string& html) {
    std::vector<HtmlBlock> blocks;
    HtmlBlock current;
    // Whitespace seen but not yet written. It outlives inline tags, so "a <b> b</b>" gives "a b"
    // with one space, and it is dropped at the start or end of a block.
    bool pendingSpace = false;

    auto endBlock = [&] {
        // Spaces and line breaks at the end are cut, and a block with nothing left is not stored.
        // Nested or adjacent block tags therefore add no empty entries.
        while (!current.text.empty() && (current.text.back() == ' ' || current.text.back() == '\n'))
            current.text.pop_back();
        if (!current.text.empty()) blocks.push_back(current);
        current = {};
        pendingSpace = false;
    };
    auto addText = [&](const std::string& s) {
        for (char c : s) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                pendingSpace = true;
                continue;
            }
            if (pendingSpace && !current.text.empty() && current.text.back() != '\n') current.text += ' ';
            pendingSpace = false;
            current.text += c;
        }
    };

    // Adds the text as it is, after writing any space still owed from before it. Decoded
    // characters come this way, so the "<" of "&lt;" is not parsed as a tag.
    auto addLiteral = [&](const std::string& s) {
        if (pendingSpace && !current.text.empty() && current.text.back() != '\n') current.text += ' ';
        pendingSpace = false;
        current.text += s;
    };

    static const char* const blockTags[] = {
        "p",      "div",    "ul",         "ol", "li",  "table", "tr", "body", "html", "section", "article",
        "header", "footer", "blockquote", "hr", "pre", "dl",    "dt", "dd",   "main", "nav"};
    std::size_t i = 0;
    const std::size_t n = html.size();
    while (i < n) {
        const char c = html[i];
        if (c == '&') {
            std::string decoded;
            i = decodeEntity(html, i, decoded);
            addLiteral(decoded);  // an entity's spaces (&nbsp;) are kept, not collapsed
            continue;
        }
        if (c != '<') {
            const std::size_t next = html.find_first_of("<&", i);
            addText(html.substr(i, next == std::string::npos ? std::string::npos : next - i));
            i = next == std::string::npos ? n : next;
            continue;
        }
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            // An unclosed comment swallows the rest of the page.
            i = end == std::string::npos ? n : end + 3;
            continue;
        }
        const std::size_t close = html.find('>', i);
        if (close == std::string::npos) break;  // a cut-off tag: the rest is not text
        std::string tag = html.substr(i + 1, close - i - 1);
        i = close + 1;
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.erase(0, 1);
        // The slash counts as an end of the name so that "br/" is read as "br"; the leading slash
        // of a closing tag has already been removed.
        const std::size_t nameEnd = tag.find_first_of(" \t\r\n/");
        const std::string name = lower(tag.substr(0, nameEnd));

        if (!closing && (name == "head" || name == "script" || name == "style" || name == "title")) {
            // Nothing inside these is page text.
            const std::string endTag = "</" + name;
            // lower() changes bytes one for one, so a position found in the lower-case copy is
            // also valid in `html`. It is relative to i, hence i + end below. Without an end tag
            // the rest of the page is dropped.
            std::size_t end = lower(html.substr(i)).find(endTag);
            if (end == std::string::npos) break;
            const std::size_t gt = html.find('>', i + end);
            i = gt == std::string::npos ? n : gt + 1;
            continue;
        }
        if (name == "br") {
            current.text += '\n';
            // Whitespace around a line break disappears: "a <br> b" becomes "a", a line break and
            // "b".
            pendingSpace = false;
            continue;
        }
        // Both the opening and the closing tag end a block, so the heading level covers only the
        // text between them. "hr" also has two letters starting with "h", but fails the digit test
        // and is handled as a block tag.
        if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
            endBlock();
            if (!closing) current.heading = name[1] - '0';
            continue;
        }
        if (std::find(std::begin(blockTags), std::end(blockTags), name) != std::end(blockTags)) {
            endBlock();
            if (!closing && name == "li") current.text = "\u2022 ";
            continue;
        }
        // Inline tags (a, b, i, span, ...) only carry their text.
    }
    endBlock();
    return blocks;
}

WebView::WebView(Resources& resources, const WebViewOptions& options)
    : resources_(resources), options_(options) {}

std::shared_ptr<WebView> WebView::create(Resources& resources, const WebViewOptions& options) {
    std::shared_ptr<WebView> view(new WebView(resources, options));
    view->x = options.x;
    view->y = options.y;
    view->width = options.width;
    view->height = options.height;

    // The page area takes the touches that scroll it, drawn or not.
    auto area = RectShape::create(0, 0, options.width, options.height);
    area->fill = options.hasBackground ? Paint::solid({1, 1, 1, 1}) : Paint::none();
    area->isHitTestable = true;
    area->name = "webViewArea";
    // The view owns the area and the area owns this listener, so a shared pointer here would form
    // a cycle and the view would not be freed.
    std::weak_ptr<WebView> self = view;
    area->addEventListener(kTouchEvent, [self](const Event& e) {
        auto v = self.lock();
        if (!v) return false;
        if (e.phase == engine::Phase::began) {
            v->dragging_ = true;
            v->dragStartY_ = e.y;
            v->dragStartOffset_ = v->offset_;
        } else if (e.phase == engine::Phase::moved && v->dragging_) {
            // Measured from where the drag began, not from the last move, so no error builds up. A
            // drag begun at y 200 with offset 50 and now at y 170 gives 50 - (170 - 200) = 80:
            // moving up shows what lies further down.
            v->scrollTo(v->dragStartOffset_ - (e.y - v->dragStartY_));
        } else if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) {
            v->dragging_ = false;
        }
        return true;
    });
    // The area goes in before the page, so the background is drawn behind the text.
    view->insert(area);
    view->page_ = std::make_shared<Group>();
    view->insert(view->page_);
    return view;
}

bool WebView::request(const std::filesystem::path& file) {
    // Read only when it is a regular file: a FIFO at the name would hold the frame for ever.
    const DataFileText read = readDataFile(file, kMaxPageBytes);
    if (read.missing || !read.problem.empty()) {
        console("Web view", formatText("cannot read %s: %s", file.c_str(),
                                       read.missing ? "no such file" : read.problem.c_str()));
        // A failed load clears the view, so the previous page is not left standing as if it were
        // the requested one.
        loadHtml("");
        return false;
    }
    loadHtml(read.text);
    return true;
}

void WebView::loadHtml(const std::string& html) {
    while (page_->numChildren() > 0) page_->child(0)->removeSelf();
    const double pad = 8, width = std::max(1.0, options_.width - 2 * pad);
    double y = pad;
    for (const HtmlBlock& block : parseSimpleHtml(html)) {
        // Indexed by heading level, where 0 is ordinary text. The parser sets only levels 1 to 6,
        // which keeps the index inside the table.
        static const double headingScale[] = {1, 1.6, 1.4, 1.2, 1.1, 1, 1};
        const double size = options_.fontSize * headingScale[block.heading];
        TextOptions t;
        t.text = block.text;
        t.x = pad;
        t.y = y;
        t.width = width;
        t.font = block.heading ? "bold" : options_.font;
        t.fontSize = size;
        auto text = Text::create(resources_, t);
        text->setFillColor(options_.textColor);
        page_->insert(text);
        // The gap grows with the text: at a font size of 20 an h1 is set at 32 and followed by
        // 19.2, ordinary text by 12. The height is known only once the Text exists, so the blocks
        // have to be placed in order.
        y += text->height + size * 0.6;
    }
    pageHeight_ = y + pad;
    offset_ = 0;
    page_->y = 0;
}

std::vector<std::shared_ptr<Text>> WebView::texts() const {
    std::vector<std::shared_ptr<Text>> out;
    for (const auto& c : page_->children())
        if (auto t = std::dynamic_pointer_cast<Text>(c)) out.push_back(t);
    return out;
}

void WebView::scrollTo(double offset) {
    // A page 500 high in a view of 300 scrolls from 0 to 200, so asking for 250 gives 200. The
    // inner max() keeps the upper bound from going negative for a short page, as clamp() requires,
    // and such a page stays at 0.
    offset_ = std::clamp(offset, 0.0, std::max(0.0, pageHeight_ - options_.height));
    page_->y = -offset_;
}

void WebView::render(Renderer& r, const Affine& world, double parentAlpha) {
    if (!isVisible) return;
    // Starts inside out, so that the first corner sets all four sides. The result is the upright
    // box around the transformed corners; for a rotated view it is larger than the view itself.
    Rect clip{1e18, 1e18, -1e18, -1e18};
    for (Point p : {world.apply(0, 0), world.apply(options_.width, 0), world.apply(0, options_.height),
                    world.apply(options_.width, options_.height)}) {
        clip.xMin = std::min(clip.xMin, p.x);
        clip.yMin = std::min(clip.yMin, p.y);
        clip.xMax = std::max(clip.xMax, p.x);
        clip.yMax = std::max(clip.yMax, p.y);
    }
    // The clip must surround the children's drawing and be popped afterwards, or it would also cut
    // whatever is drawn next.
    r.pushClip(clip);
    Group::render(r, world, parentAlpha);
    r.popClip();
}

}  // namespace engine
