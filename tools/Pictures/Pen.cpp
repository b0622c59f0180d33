/*
 * Turns shapes given in design units into drawing on a Kit::Picture. Points go through Map, which
 * scales, turns and shifts them, while widths and radii are only multiplied by the scale. A pen
 * holds a reference, so the picture must outlive it, and a pen made by Turned draws on the same
 * picture.
 */
#include "tools/Pictures/Pen.h"

#include <algorithm>
#include <cmath>
#include <vector>

Pen::Pen(Kit::Picture& picture, float x, float y, float scale, float angle)
    : picture(picture)
    , x(x)
    , y(y)
    , scale(scale)
    , cosine(std::cos(angle))
    , sine(std::sin(angle))
{
}

// Takes the turn as a ready cosine and sine; their squares must sum to 1, or shapes would change
// size as well.
Pen::Pen(Kit::Picture& picture, float x, float y, float scale, float cosine, float sine)
    : picture(picture)
    , x(x)
    , y(y)
    , scale(scale)
    , cosine(cosine)
    , sine(sine)
{
}

Pen Pen::Turned(Point origin, float angle) const
{
    const Point at = Map(origin);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The addition formulas join both turns. A pen at (10, 20) with scale 2 and no turn, turned a
    // quarter about (5, 0), sits at (20, 20) and puts its own (3, 0) at (20, 26).
    return Pen(picture, at.x, at.y, scale, cosine * c - sine * s, sine * c + cosine * s);
}

void Pen::CentredText(const Kit::Typeface& face, const std::string& text, Point baseline, Kit::Rgba color) const
{
    const Point at = Map(baseline);
    picture.DrawCentredText(face, text, int(std::lround(at.x)), int(std::lround(at.y)), color);
}

Pen::Point Pen::Map(Point p) const
{
    return { x + scale * (cosine * p.x - sine * p.y), y + scale * (sine * p.x + cosine * p.y) };
}

void Pen::Line(Point from, Point to, float width, Kit::Rgba color) const
{
    const Point a = Map(from);
    const Point b = Map(to);
    picture.Stroke(a.x, a.y, b.x, b.y, width * scale, color);
}

void Pen::Path(std::initializer_list<Point> points, float width, Kit::Rgba color) const
{
    // Each piece is drawn into a mask first, so the joints are not laid
    // over twice and a translucent colour stays even.
    const Point* previous = nullptr;
    // The mask has the picture's full size, so even a short path costs a pass over every pixel.
    Kit::Picture mask(picture.Width(), picture.Height(), Kit::Rgba { 0, 0, 0, 0 });
    for (const Point& p : points) {
        if (previous != nullptr) {
            const Point a = Map(*previous);
            const Point b = Map(p);
            mask.Stroke(a.x, a.y, b.x, b.y, width * scale, Kit::Rgba { 255, 255, 255, 255 });
        }
        previous = &p;
    }
    for (int py = 0; py < picture.Height(); ++py) {
        for (int px = 0; px < picture.Width(); ++px) {
            const uint8_t coverage = mask.At(px, py).a;
            if (coverage > 0)
                picture.Blend(px, py, color, float(coverage) / 255.0f);
        }
    }
}

void Pen::Disc(Point centre, float radius, Kit::Rgba color) const
{
    const Point c = Map(centre);
    picture.Disc(c.x, c.y, radius * scale, color);
}

void Pen::Ring(Point centre, float inner, float outer, Kit::Rgba color) const
{
    const Point c = Map(centre);
    picture.Ring(c.x, c.y, inner * scale, outer * scale, color);
}

void Pen::Polygon(std::initializer_list<Point> points, Kit::Rgba color) const
{
    std::vector<Point> corners;
    for (const Point& p : points)
        corners.push_back(Map(p));
    // The first corner starts the bounds, so the list must hold at least one point.
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const auto inside = [&corners](float sx, float sy) {
        bool in = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // Counts the edges to the right of the sample; an odd number means inside. The first
            // test drops level edges, so the division never meets a zero height.
            if ((a.y > sy) != (b.y > sy) && sx < (b.x - a.x) * (sy - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    for (int py = int(std::floor(top)); py <= int(bottom); ++py) {
        for (int px = int(std::floor(left)); px <= int(right); ++px) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(float(px) + (float(sx) + 0.5f) / 4.0f, float(py) + (float(sy) + 0.5f) / 4.0f);
            }
            // The share of the 16 samples inside is the coverage: an upright left edge at x 2.5
            // leaves 8 of them in pixel 2, so 0.5.
            picture.Blend(px, py, color, float(hits) / 16.0f);
        }
    }
}

void Pen::Box(Point topLeft, Point bottomRight, Kit::Rgba color) const
{
    // The corners go round the rectangle in order; swapping two neighbours would make the sides
    // cross.
    Polygon({ topLeft, { bottomRight.x, topLeft.y }, bottomRight, { topLeft.x, bottomRight.y } }, color);
}
