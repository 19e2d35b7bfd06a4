#include "engine/svg_part.hpp"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/console.hpp"

namespace engine {

double svgLength(const char* s) {
    if (!s) return 0;
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    if (end == s || v <= 0) return 0;
    const std::string unit(end);
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v * 4.0 / 3.0;
    return 0;
}

namespace {

bool percentOutsideStops(const tinyxml2::XMLElement* e) {
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
        if (std::string_view(a->Name()) != "offset" && std::string_view(a->Value()).find('%') != std::string_view::npos)
            return true;
    for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        if (percentOutsideStops(c)) return true;
    return false;
}

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

// A plain number attribute (no unit, no percent); nullopt otherwise, or `missing` when absent.
std::optional<double> number(const tinyxml2::XMLElement* e, const char* name, std::optional<double> missing) {
    const char* s = e->Attribute(name);
    if (!s) return missing;
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    if (end == s || !std::isfinite(v)) return std::nullopt;
    while (*end == ' ') ++end;
    if (*end != '\0' && std::strcmp(end, "px") != 0) return std::nullopt;
    return v;
}

// Reads the numbers of a point list or path data: separators are spaces and commas.
struct NumberReader {
    const char* p;
    void skip() {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    }
    bool next(double& v) {
        skip();
        char* end = nullptr;
        v = std::strtod(p, &end);
        if (end == p || !std::isfinite(v)) return false;
        p = end;
        return true;
    }
};

std::optional<Box> pointsBounds(const char* s) {
    if (!s) return std::nullopt;
    NumberReader r{s};
    double x, y;
    std::optional<Box> b;
    while (r.next(x)) {
        if (!r.next(y)) return std::nullopt;
        if (!b) b = Box{x, y, x, y};
        b->add(x, y);
    }
    r.skip();
    if (*r.p != '\0') return std::nullopt;
    return b;
}

// Every point a path's data names, control points too: a Bezier curve stays inside the hull of its
// points. Arcs and the smooth curves (whose control points are implied) are not bounded here.
std::optional<Box> pathBounds(const char* d) {
    if (!d) return std::nullopt;
    NumberReader r{d};
    double cx = 0, cy = 0, sx = 0, sy = 0;
    char cmd = 0;
    std::optional<Box> b;
    auto add = [&](double x, double y) {
        if (!b) b = Box{x, y, x, y};
        b->add(x, y);
    };
    for (;;) {
        r.skip();
        if (*r.p == '\0') break;
        if (std::isalpha(static_cast<unsigned char>(*r.p))) {
            cmd = *r.p++;
            if (cmd == 'Z' || cmd == 'z') {
                cx = sx;
                cy = sy;
                continue;
            }
        } else if (cmd == 0 || cmd == 'Z' || cmd == 'z') {
            return std::nullopt;
        }
        const bool rel = std::islower(static_cast<unsigned char>(cmd)) != 0;
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        int pairs = 0;
        if (c == 'M' || c == 'L') pairs = 1;
        else if (c == 'Q') pairs = 2;
        else if (c == 'C') pairs = 3;
        else if (c != 'H' && c != 'V') return std::nullopt;  // arcs, smooth curves, unknown
        if (pairs == 0) {
            double v;
            if (!r.next(v)) return std::nullopt;
            if (c == 'H') cx = rel ? cx + v : v;
            else cy = rel ? cy + v : v;
            add(cx, cy);
            continue;
        }
        double px = 0, py = 0;
        for (int i = 0; i < pairs; ++i) {
            if (!r.next(px) || !r.next(py)) return std::nullopt;
            if (rel) {
                px += cx;
                py += cy;
            }
            add(px, py);
        }
        cx = px;
        cy = py;
        if (c == 'M') {
            sx = cx;
            sy = cy;
            cmd = rel ? 'l' : 'L';  // further pairs after a move are lines
        }
    }
    return b;
}

// The area a plain shape's fill can cover, in user units; nullopt for anything else.
std::optional<Box> shapeBounds(const tinyxml2::XMLElement* e) {
    const std::string_view n = e->Name();
    if (n == "circle" || n == "ellipse") {
        const auto cx = number(e, "cx", 0.0), cy = number(e, "cy", 0.0);
        const auto rx = number(e, n == "circle" ? "r" : "rx", std::nullopt);
        const auto ry = number(e, n == "circle" ? "r" : "ry", std::nullopt);
        if (!cx || !cy || !rx || !ry) return std::nullopt;
        const double ax = std::abs(*rx), ay = std::abs(*ry);
        return Box{*cx - ax, *cy - ay, *cx + ax, *cy + ay};
    }
    if (n == "rect") {
        const auto x = number(e, "x", 0.0), y = number(e, "y", 0.0);
        const auto w = number(e, "width", std::nullopt), h = number(e, "height", std::nullopt);
        if (!x || !y || !w || !h) return std::nullopt;
        return Box{std::min(*x, *x + *w), std::min(*y, *y + *h), std::max(*x, *x + *w), std::max(*y, *y + *h)};
    }
    if (n == "line") {
        const auto x1 = number(e, "x1", 0.0), y1 = number(e, "y1", 0.0);
        const auto x2 = number(e, "x2", 0.0), y2 = number(e, "y2", 0.0);
        if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
        Box b{*x1, *y1, *x1, *y1};
        b.add(*x2, *y2);
        return b;
    }
    if (n == "polyline" || n == "polygon") return pointsBounds(e->Attribute("points"));
    if (n == "path") return pathBounds(e->Attribute("d"));
    return std::nullopt;
}

// What a shape inherits that decides how far its stroke reaches.
struct Stroke {
    bool painted = false;
    double width = 1;
    double miterLimit = 4;
};

// Reads the stroke settings an element sets over what it inherits; false when they cannot be read
// as plain numbers (the element is then kept whatever it is).
bool strokeOf(const tinyxml2::XMLElement* e, Stroke& s) {
    if (const char* p = e->Attribute("stroke")) s.painted = std::strcmp(p, "none") != 0;
    const auto w = number(e, "stroke-width", s.width);
    const auto m = number(e, "stroke-miterlimit", s.miterLimit);
    if (!w || !m) return false;
    s.width = std::abs(*w);
    s.miterLimit = std::max(*m, 1.0);
    return true;
}

// Attributes that move, clip or restyle an element beyond what its own numbers say.
bool restyled(const tinyxml2::XMLElement* e) {
    for (const char* a : {"transform", "style", "class", "id", "clip-path", "mask", "filter", "marker-start",
                          "marker-mid", "marker-end"})
        if (e->Attribute(a)) return true;
    return false;
}

// How far a piece of the drawing can reach, its stroke and mitres counted, in user units; nullopt
// when that cannot be told from its own numbers (it is then drawn in every band). A group that
// only groups reaches as far as its pieces.
std::optional<Box> reachOf(const tinyxml2::XMLElement* e, Stroke s) {
    if (restyled(e) || !strokeOf(e, s)) return std::nullopt;
    std::optional<Box> b;
    if (std::string_view(e->Name()) == "g") {
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            const auto r = reachOf(c, s);
            if (!r) return std::nullopt;
            if (!b) b = r;
            b->add(r->x0, r->y0);
            b->add(r->x1, r->y1);
        }
        return b ? b : Box{};  // an empty group reaches nowhere
    }
    b = shapeBounds(e);
    if (!b) return std::nullopt;
    // A mitred corner reaches at most miter limit x half the width beyond the outline.
    const double r = s.painted ? 0.5 * s.width * std::max(s.miterLimit, 1.5) : 0;
    return Box{b->x0 - r, b->y0 - r, b->x1 + r, b->y1 + r};
}

std::string escaped(const char* v) {
    std::string out;
    for (; *v; ++v) {
        if (*v == '&')
            out += "&amp;";
        else if (*v == '<')
            out += "&lt;";
        else if (*v == '"')
            out += "&quot;";
        else
            out += *v;
    }
    return out;
}

// Whether `e` or anything under it is one of the elements `names`.
bool holds(const tinyxml2::XMLElement* e, std::initializer_list<std::string_view> names) {
    if (std::find(names.begin(), names.end(), std::string_view(e->Name())) != names.end()) return true;
    for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        if (holds(c, names)) return true;
    return false;
}
// Where a document's drawing lies: its view box's corner, its declared size, and view box units
// per declared unit (the same both ways). Nullopt where a part would change the drawing.
struct Frame {
    double vx = 0, vy = 0, dw = 0, dh = 0, units = 1;
};

std::optional<Frame> frameOf(const tinyxml2::XMLElement* svg) {
    if (!svg || percentOutsideStops(svg)) return std::nullopt;
    const char* aw = svg->Attribute("width");
    const char* ah = svg->Attribute("height");
    double vx = 0, vy = 0, vw = 0, vh = 0;
    const char* vb = svg->Attribute("viewBox");
    const bool hasBox = vb && std::sscanf(vb, "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &vx, &vy, &vw, &vh) == 4;
    double dw = svgLength(aw), dh = svgLength(ah);
    if ((aw && dw <= 0) || (ah && dh <= 0)) return std::nullopt;
    if (!aw || !ah) {
        if (!hasBox || aw || ah) return std::nullopt;
        dw = vw;
        dh = vh;
    }
    if (!hasBox) {
        vw = dw;
        vh = dh;
    }
    if (dw <= 0 || dh <= 0 || vw <= 0 || vh <= 0) return std::nullopt;
    const double ux = vw / dw, uy = vh / dh;
    if (std::abs(ux - uy) > 1e-6 * std::max(ux, uy)) return std::nullopt;
    return Frame{vx, vy, dw, dh, ux};
}

// The scale the whole picture is drawn at, as the rasteriser takes it from the size asked.
float drawnScale(double dw, double dh, int pw, int ph) {
    return std::min(float(pw) / float(dw), float(ph) / float(dh));
}

// The rasteriser builds every piece of an outline as a cubic curve and closes a closed outline with
// a line back to its start even when it is already there. It halves a curve until it lies flat,
// and one of no length never does: 2047 halvings that add not one point, about 10 us a time
// whatever the size drawn, and twice for a stroked shape. Circles, ellipses and rounded
// rectangles always end where they begin, so each pays it. Written as the same curves left open
// they do not: the rasteriser fills an outline as closed in any case, and strokes one that ends
// where it began as closed, so the pixels are the same.
constexpr float kKappa = 0.5522847493f;  // the rasteriser's handle length for a quarter circle

// A plain number as the rasteriser reads it: a float.
std::optional<float> floatOf(const tinyxml2::XMLElement* e, const char* name, float missing) {
    const auto v = number(e, name, double(missing));
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

struct PathText {
    std::string d;
    float x = 0, y = 0;  // the pen
    void number(float v) {
        char buf[32];
        // Nine digits: the reader's own decimal conversion is not exactly rounded, and nine keep
        // a number well inside its float's rounding interval, so it reads back the same float. The
        // fewest digits that would round-trip exactly can sit at the interval's edge, and do not
        // (a dashed circle drawn at 157 pixels came out different).
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
        d.append(buf, r.ptr);
    }
    void point(float px, float py) {
        number(px);
        d += ',';
        number(py);
    }
    void move(float px, float py) {
        d += 'M';
        point(px, py);
        x = px;
        y = py;
    }
    void line(float px, float py) {
        if (px == x && py == y) return;  // no length: nothing drawn, only halvings saved
        d += 'L';
        point(px, py);
        x = px;
        y = py;
    }
    void curve(float ax, float ay, float bx, float by, float px, float py) {
        d += 'C';
        point(ax, ay);
        d += ' ';
        point(bx, by);
        d += ' ';
        point(px, py);
        x = px;
        y = py;
    }
};

// The outline of an ellipse as the rasteriser makes it (the same sums in floats), left open.
std::string ellipsePath(float cx, float cy, float rx, float ry) {
    PathText p;
    p.move(cx + rx, cy);
    p.curve(cx + rx, cy + ry * kKappa, cx + rx * kKappa, cy + ry, cx, cy + ry);
    p.curve(cx - rx * kKappa, cy + ry, cx - rx, cy + ry * kKappa, cx - rx, cy);
    p.curve(cx - rx, cy - ry * kKappa, cx - rx * kKappa, cy - ry, cx, cy - ry);
    p.curve(cx + rx * kKappa, cy - ry, cx + rx, cy - ry * kKappa, cx + rx, cy);
    return p.d;
}

// The outline of a rounded rectangle as the rasteriser makes it, left open.
std::string roundedRectPath(float x, float y, float w, float h, float rx, float ry) {
    PathText p;
    p.move(x + rx, y);
    p.line(x + w - rx, y);
    p.curve(x + w - rx * (1 - kKappa), y, x + w, y + ry * (1 - kKappa), x + w, y + ry);
    p.line(x + w, y + h - ry);
    p.curve(x + w, y + h - ry * (1 - kKappa), x + w - rx * (1 - kKappa), y + h, x + w - rx, y + h);
    p.line(x + rx, y + h);
    p.curve(x + rx * (1 - kKappa), y + h, x, y + h - ry * (1 - kKappa), x, y + h - ry);
    p.line(x, y + ry);
    p.curve(x, y + ry * (1 - kKappa), x + rx * (1 - kKappa), y, x + rx, y);
    return p.d;
}

// Path data with each close that would add a line of no length taken out: the pen is back at the
// start of its outline and nothing but a new outline or the end follows. The pen is followed in
// floats as the rasteriser follows it. Nullopt when nothing changes, or the data holds what is not
// followed here (arcs, whose flags may be run together, or anything unexpected).
std::optional<std::string> pathWithoutEmptyClosings(const char* d) {
    if (!d) return std::nullopt;
    std::string out = d;
    char* const text = out.data();  // closes are blanked in place: the reader's pointer stays good
    NumberReader r{text};
    float x = 0, y = 0, sx = 0, sy = 0;
    char cmd = 0;
    bool changed = false;
    const auto next = [&r](float& v) {
        double n = 0;
        if (!r.next(n)) return false;
        v = static_cast<float>(n);
        return true;
    };
    for (;;) {
        r.skip();
        if (*r.p == '\0') break;
        if (std::isalpha(static_cast<unsigned char>(*r.p))) {
            cmd = *r.p;
            if (cmd == 'Z' || cmd == 'z') {
                NumberReader after{r.p + 1};
                after.skip();
                if (x == sx && y == sy && (*after.p == '\0' || *after.p == 'M' || *after.p == 'm')) {
                    text[r.p - text] = ' ';
                    changed = true;
                }
                x = sx;
                y = sy;
            } else if (!std::strchr("MmLlHhVvCcSsQqTt", cmd)) {
                return std::nullopt;
            }
            ++r.p;
            continue;
        }
        if (cmd == 0 || cmd == 'Z' || cmd == 'z') return std::nullopt;
        const bool rel = std::islower(static_cast<unsigned char>(cmd)) != 0;
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        float v[6];
        const int count = c == 'H' || c == 'V' ? 1 : c == 'M' || c == 'L' || c == 'T' ? 2 : c == 'C' ? 6 : 4;
        for (int k = 0; k < count; ++k)
            if (!next(v[k])) return std::nullopt;
        if (c == 'H') {
            x = rel ? x + v[0] : v[0];
        } else if (c == 'V') {
            y = rel ? y + v[0] : v[0];
        } else if (rel) {
            x += v[count - 2];
            y += v[count - 1];
        } else {
            x = v[count - 2];
            y = v[count - 1];
        }
        if (c == 'M') {
            sx = x;
            sy = y;
            cmd = rel ? 'l' : 'L';  // further pairs after a move are lines
        }
    }
    if (!changed) return std::nullopt;
    return out;
}

// Writes `e` so that the rasteriser never closes it with a line of no length; true when it changed.
bool openOutline(tinyxml2::XMLElement* e) {
    const std::string_view n = e->Name();
    std::string d;
    if (n == "circle" || n == "ellipse") {
        const auto cx = floatOf(e, "cx", 0), cy = floatOf(e, "cy", 0);
        const auto rx = floatOf(e, n == "circle" ? "r" : "rx", 0), ry = floatOf(e, n == "circle" ? "r" : "ry", 0);
        if (!cx || !cy || !rx || !ry) return false;
        // A circle's radius is taken whatever its sign, an ellipse's only when positive.
        const float ax = n == "circle" ? std::abs(*rx) : *rx, ay = n == "circle" ? std::abs(*ry) : *ry;
        if (!(ax > 0) || !(ay > 0)) return false;
        d = ellipsePath(*cx, *cy, ax, ay);
        for (const char* a : {"cx", "cy", "r", "rx", "ry"}) e->DeleteAttribute(a);
    } else if (n == "rect") {
        const auto x = floatOf(e, "x", 0), y = floatOf(e, "y", 0);
        const auto w = floatOf(e, "width", 0), h = floatOf(e, "height", 0);
        const auto rxa = floatOf(e, "rx", -1), rya = floatOf(e, "ry", -1);
        if (!x || !y || !w || !h || !rxa || !rya || !(*w > 0) || !(*h > 0)) return false;
        // The corners as the rasteriser settles them.
        float rx = e->Attribute("rx") ? std::abs(*rxa) : -1.0f, ry = e->Attribute("ry") ? std::abs(*rya) : -1.0f;
        if (rx < 0.0f && ry > 0.0f) rx = ry;
        if (ry < 0.0f && rx > 0.0f) ry = rx;
        rx = std::min(std::max(rx, 0.0f), *w / 2.0f);
        ry = std::min(std::max(ry, 0.0f), *h / 2.0f);
        if (rx < 0.00001f || ry < 0.0001f) return false;  // square corners: closed by a real line
        d = roundedRectPath(*x, *y, *w, *h, rx, ry);
        for (const char* a : {"x", "y", "width", "height", "rx", "ry"}) e->DeleteAttribute(a);
    } else if (n == "path") {
        const auto open = pathWithoutEmptyClosings(e->Attribute("d"));
        if (!open) return false;
        d = *open;
    } else {
        return false;
    }
    e->SetName("path");
    e->SetAttribute("d", d.c_str());
    return true;
}

// Every outline under `e` (and `e` itself) opened; true when any changed.
bool openOutlines(tinyxml2::XMLElement* e) {
    bool changed = openOutline(e);
    for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) changed = openOutlines(c) || changed;
    return changed;
}

}  // namespace

bool svgDeclaredSize(const std::string& text, double& w, double& h) {
    // Past the prolog (declaration, comments, document type) to the root's tag.
    std::size_t i = 0;
    for (;;) {
        i = text.find('<', i);
        if (i == std::string::npos || i + 1 >= text.size()) return false;
        if (text.compare(i, 4, "<!--") == 0) {
            i = text.find("-->", i);
            if (i == std::string::npos) return false;
        } else if (text[i + 1] != '?' && text[i + 1] != '!') {
            break;
        }
        ++i;
    }
    // The tag ends at the first '>' outside quotes.
    char quote = 0;
    std::size_t j = i + 1;
    for (; j < text.size(); ++j) {
        const char c = text[j];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (j >= text.size()) return false;
    std::string tag = text.substr(i, j - i);
    if (tag.back() == '/') tag.pop_back();
    tag += "/>";
    tinyxml2::XMLDocument doc;
    if (doc.Parse(tag.data(), tag.size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* svg = doc.RootElement();
    if (!svg) return false;
    w = svgLength(svg->Attribute("width"));
    h = svgLength(svg->Attribute("height"));
    if (w <= 0 || h <= 0) {
        double vx, vy, vw = 0, vh = 0;
        if (const char* vb = svg->Attribute("viewBox");
            vb && std::sscanf(vb, "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &vx, &vy, &vw, &vh) == 4) {
            w = vw;
            h = vh;
        }
    }
    return w > 0 && h > 0;
}

bool svgDrawnSize(const std::string& text, int pw, int ph, int& w, int& h) {
    double dw = 0, dh = 0;
    if (!svgDeclaredSize(text, dw, dh)) return false;
    const float scale = drawnScale(dw, dh, pw, ph);
    if (!(scale > 0)) return false;
    w = static_cast<int>(std::ceil(float(dw) * scale));
    h = static_cast<int>(std::ceil(float(dh) * scale));
    return w > 0 && h > 0;
}

std::string svgWithoutEmptyClosings(const std::string& text) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return text;
    tinyxml2::XMLElement* svg = doc.RootElement();
    // A style sheet could pick shapes out by their element's name: such a document is left as written.
    if (!svg || holds(svg, {"style"}) || !openOutlines(svg)) return text;
    tinyxml2::XMLPrinter out(nullptr, true);
    doc.Print(&out);
    return out.CStr();
}

std::vector<std::string> svgBands(const std::string& text, int pw, int ph, int x, int y, int w, int h, int n) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || w <= 0 || h <= 0 || n < 1 || n > h)
        return {};
    tinyxml2::XMLElement* svg = doc.RootElement();
    const auto f = frameOf(svg);
    if (!f) return {};
    const float scale = drawnScale(f->dw, f->dh, pw, ph);
    if (!(scale > 0)) return {};
    const double k = 1.0 / double(scale);
    const double unit = k * f->units;  // user units per pixel

    // The root's tag but for its viewport, and each piece of the drawing printed once with how far
    // it reaches (none where that cannot be told: such a piece goes into every band).
    std::string head = "<svg";
    for (const tinyxml2::XMLAttribute* a = svg->FirstAttribute(); a; a = a->Next()) {
        const std::string_view name = a->Name();
        if (name != "width" && name != "height" && name != "viewBox")
            head += formatText(" %s=\"%s\"", a->Name(), escaped(a->Value()).c_str());
    }
    Stroke root;
    // Style sheets and references can reach a shape from elsewhere: such a document is left whole.
    const bool cull = !restyled(svg) && strokeOf(svg, root) && !holds(svg, {"style", "use"});
    const bool open = !holds(svg, {"style"});
    struct Piece {
        std::string text;
        std::optional<Box> reach;
    };
    const double rim = 2 * unit;  // what smoothing adds beyond an outline
    const auto reaches = [rim](const std::optional<Box>& r, const Box& b) {
        return !r || (r->x1 + rim >= b.x0 && r->x0 - rim <= b.x1 && r->y1 + rim >= b.y0 && r->y0 - rim <= b.y1);
    };
    const Box part{f->vx + x * unit, f->vy + y * unit, f->vx + (x + w) * unit, f->vy + (y + h) * unit};
    std::vector<Piece> pieces;
    for (tinyxml2::XMLElement* e = svg->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::optional<Box> reach = cull ? reachOf(e, root) : std::nullopt;
        if (!reaches(reach, part)) continue;  // in no band: not even printed
        if (open) openOutlines(e);
        tinyxml2::XMLPrinter out(nullptr, true);
        e->Accept(&out);
        pieces.push_back({out.CStr(), reach});
    }

    std::vector<std::string> bands;
    for (int i = 0; i < n; ++i) {
        const int top = h * i / n, rows = h * (i + 1) / n - top;
        const Box band{f->vx + x * unit, f->vy + (y + top) * unit, f->vx + (x + w) * unit,
                       f->vy + (y + top + rows) * unit};
        std::string out = head;
        out += formatText(" width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\">", w * k, rows * k,
                          band.x0, band.y0, band.x1 - band.x0, band.y1 - band.y0);
        for (const Piece& p : pieces)
            if (reaches(p.reach, band)) out += p.text;
        out += "</svg>";
        bands.push_back(std::move(out));
    }
    return bands;
}

}  // namespace engine
