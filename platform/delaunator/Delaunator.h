#pragma once

#include <cstddef>
#include <limits>
#include <vector>

// A 2D Delaunay triangulation of a point set with the shape the tessellation code expects:
// flat triangle and half-edge arrays plus the convex hull. Built on CGAL, which stays inside
// Delaunator.cpp because its headers are slow to compile.
namespace delaunator
{

constexpr std::size_t INVALID_INDEX = std::numeric_limits<std::size_t>::max();

// Half-edge e of triangle e / 3 runs from triangles[e] to triangles[NextHalfedge(e)].
inline std::size_t NextHalfedge(std::size_t e)
{
    return (e % 3 == 2) ? e - 2 : e + 1;
}

class Delaunator
{
public:
    // coords holds x0, y0, x1, y1, ... Points that repeat an earlier point are left out of the
    // triangles; fewer than three points, or points all on one line, give no triangles.
    explicit Delaunator(const std::vector<double>& coords);

    const std::vector<double>& coords;
    // Three point indices per triangle, clockwise with x to the right and y up.
    std::vector<std::size_t> triangles;
    // For each half-edge, the opposite half-edge of the neighbouring triangle, or
    // INVALID_INDEX on the hull.
    std::vector<std::size_t> halfedges;
    // The points of the convex hull in the order the hull half-edges run (clockwise).
    std::vector<std::size_t> hull;
};

} // namespace delaunator
