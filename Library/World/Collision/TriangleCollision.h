// Free tests of rays and spheres against single triangles, for the
// collision mesh, the box shape and the terrain areas' walls.
//
// Both triangle tests are one-sided: a triangle has a front, the side that
// (b - a) x (c - a) points to, and only what comes from the front meets it.
// A ray from behind or edge-on passes; a sphere whose centre lies behind
// the plane gets no contact, however deep it reaches.
#pragma once

#include "Library/World/Collision/CollisionContact.h"

class Ray;
class Sphere;

// Where the ray's line meets the triangle (Moeller-Trumbore with c as the
// base vertex): t along the direction and the weights of a and b; the
// point is weightA a + weightB b + (1 - weightA - weightB) c. t is not
// checked against the ray's segment: callers take the range they need.
bool IntersectRayTriangle(
    const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c, float& t, float& weightB, float& weightA);

// Where the ray's segment (0 <= t <= length) enters the triangle through
// its front: the point, the front's unit normal, and as depth how far the
// segment's end lies behind the face (negative when it stops short). Of
// several faces a segment enters, the one of least depth is where it came
// in.
bool EnterTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c, CollisionContact& entry);

// The push of a sphere out of the triangle's front: depth along normal, and
// the contact point. Off the triangle's face the nearest of its three edge
// lines (ab, ac, bc; the lines, not just the edges) is taken.
bool CollideSphereTriangle(const Sphere& sphere, const Vector3& a, const Vector3& b, const Vector3& c, float& depth,
    Vector3& point, Vector3& normal);

// The point of the endless line through a and b nearest to the sphere's
// centre, when it lies inside the sphere.
bool IntersectSphereLine(const Sphere& sphere, const Vector3& a, const Vector3& b, Vector3& point);
