#pragma once

#include <string>
#include <vector>

namespace engine {

/// "12.5", "12.5px", "12.5pt": the length in pixels; anything else (percentages, empty): 0.
double svgLength(const char* s);

/// The size an SVG document declares (its width and height, else its view box's), read from its
/// root's tag alone; false where it declares none.
bool svgDeclaredSize(const std::string& text, double& w, double& h);

/// The size in pixels the rasteriser gives the SVG `text` asked for at pw x ph (one scale for both
/// ways, so one way may come out shorter), read from the root's tag alone; false where it declares
/// no size.
bool svgDrawnSize(const std::string& text, int pw, int ph, int& w, int& h);

/// The SVG `text` with its circles, ellipses, rounded rectangles and the outlines of its paths that
/// end where they begin written as the same curves left open: the rasteriser draws the same pixels
/// but no longer spends about 10 us on each closing it would add of no length. `text` as it is
/// where nothing changes, it does not parse, or a style sheet could tell the shapes by name.
std::string svgWithoutEmptyClosings(const std::string& text);

/// The pixels x..x+w, y..y+h of the SVG `text` drawn at pw x ph, as `n` documents that each draw a
/// band of its rows (band i: rows h*i/n up to h*(i+1)/n) at w x band-height pixels: the root's
/// viewport and view box moved onto the band, and the plain shapes that cannot reach it (their
/// stroke and smoothing counted) left out, so that neither the parser nor the rasteriser spends
/// time on them. Bands can be drawn side by side. Empty where a part would change the drawing:
/// lengths in percent (they follow the viewport), a view box stretched unevenly, a size in other
/// units than pixels. The outlines in the bands are left open as by svgWithoutEmptyClosings.
std::vector<std::string> svgBands(const std::string& text, int pw, int ph, int x, int y, int w, int h, int n);

}  // namespace engine
