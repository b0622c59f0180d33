// Pen: draws shapes given in a design space of its own onto a picture,
// moved, scaled and turned, so that one drawing of an instrument serves
// the drawer's small icon and the larger cursor alike. Widths and radii
// scale with it; edges stay smoothed over one pixel of the picture.
#pragma once

#include "tools/Kit/Picture.h"

#include <initializer_list>
#include <string>

class Pen
{
public:
    struct Point
    {
        float x, y;
    };

    // The design's origin lands on (x, y); its x axis is turned by angle
    // (radians, clockwise on the picture, whose y runs down).
    Pen(Kit::Picture& picture, float x, float y, float scale, float angle = 0.0f);

    void Line(Point from, Point to, float width, Kit::Rgba color) const;
    // A line through the points, its joints rounded.
    void Path(std::initializer_list<Point> points, float width, Kit::Rgba color) const;
    void Disc(Point centre, float radius, Kit::Rgba color) const;
    void Ring(Point centre, float inner, float outer, Kit::Rgba color) const;
    // A filled polygon (any winding), smoothed by sampling each pixel 4 x 4.
    void Polygon(std::initializer_list<Point> points, Kit::Rgba color) const;
    // A rectangle from one point to another along the design's x axis.
    void Box(Point topLeft, Point bottomRight, Kit::Rgba color) const;

    // A pen whose origin is this one's point origin, turned by angle more.
    Pen Turned(Point origin, float angle) const;
    // Text centred on a point of the design, its baseline there; the
    // face's size is its own, not scaled.
    void CentredText(const Kit::Typeface& face, const std::string& text, Point baseline, Kit::Rgba color) const;

private:
    Point Map(Point p) const;

    Pen(Kit::Picture& picture, float x, float y, float scale, float cosine, float sine);

    Kit::Picture& picture;
    float x;
    float y;
    float scale;
    float cosine;
    float sine;
};
