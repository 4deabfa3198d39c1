#include "platform/delaunator/Delaunator.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/spatial_sort.h>

#include <algorithm>
#include <unordered_map>

namespace delaunator
{
namespace
{

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::size_t, Kernel>;
using FaceBase = CGAL::Triangulation_face_base_with_info_2<std::size_t, Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Triangulation = CGAL::Delaunay_triangulation_2<Kernel, Tds>;
using Point = Kernel::Point_2;

// CGAL faces are counter-clockwise (v0, v1, v2); they are stored as (v0, v2, v1). The local
// half-edge that lies opposite CGAL vertex k is then kLocalEdge[k].
constexpr std::size_t kLocalEdge[3] = {1, 0, 2};

void InsertPoints(Triangulation& cTriangulation, const std::vector<double>& vCoords)
{
    const std::size_t nPoints = vCoords.size() / 2;
    std::vector<Point> vPoints;
    vPoints.reserve(nPoints);
    for (std::size_t i = 0; i < nPoints; ++i)
        vPoints.emplace_back(vCoords[2 * i], vCoords[2 * i + 1]);

    // Spatial order makes insertion fast; equal points keep the smallest index.
    std::vector<std::ptrdiff_t> vOrder(nPoints);
    for (std::size_t i = 0; i < nPoints; ++i)
        vOrder[i] = static_cast<std::ptrdiff_t>(i);
    CGAL::spatial_sort(vOrder.begin(), vOrder.end(),
                       CGAL::Spatial_sort_traits_adapter_2<Kernel, Point*>(vPoints.data()));

    Triangulation::Face_handle hHint;
    for (std::ptrdiff_t nOrder : vOrder)
    {
        const std::size_t nIndex = static_cast<std::size_t>(nOrder);
        const std::size_t nBefore = cTriangulation.number_of_vertices();
        Triangulation::Vertex_handle hVertex = cTriangulation.insert(vPoints[nIndex], hHint);
        if (cTriangulation.number_of_vertices() > nBefore)
            hVertex->info() = nIndex;
        else if (nIndex < hVertex->info())
            hVertex->info() = nIndex;
        hHint = hVertex->face();
    }
}

} // namespace

Delaunator::Delaunator(const std::vector<double>& vCoords) : coords(vCoords)
{
    Triangulation cTriangulation;
    InsertPoints(cTriangulation, vCoords);
    if (cTriangulation.dimension() < 2)
        return;

    std::size_t nFace = 0;
    for (auto hFace : cTriangulation.finite_face_handles())
    {
        hFace->info() = nFace++;
        triangles.push_back(hFace->vertex(0)->info());
        triangles.push_back(hFace->vertex(2)->info());
        triangles.push_back(hFace->vertex(1)->info());
    }

    halfedges.assign(triangles.size(), INVALID_INDEX);
    for (auto hFace : cTriangulation.finite_face_handles())
    {
        for (int k = 0; k < 3; ++k)
        {
            auto hNeighbour = hFace->neighbor(k);
            if (cTriangulation.is_infinite(hNeighbour))
                continue;
            const int nBack = hNeighbour->index(hFace);
            halfedges[3 * hFace->info() + kLocalEdge[k]] = 3 * hNeighbour->info() + kLocalEdge[nBack];
        }
    }

    // Chain the hull half-edges (those without an opposite) from start point to end point.
    std::unordered_map<std::size_t, std::size_t> mapHullEdgeFrom;
    for (std::size_t e = 0; e < halfedges.size(); ++e)
        if (halfedges[e] == INVALID_INDEX)
            mapHullEdgeFrom[triangles[e]] = e;
    if (mapHullEdgeFrom.empty())
        return;
    std::size_t nStart = INVALID_INDEX;
    for (const auto& [nFrom, e] : mapHullEdgeFrom)
        nStart = std::min(nStart, nFrom);
    std::size_t nPoint = nStart;
    do
    {
        hull.push_back(nPoint);
        nPoint = triangles[NextHalfedge(mapHullEdgeFrom[nPoint])];
    } while (nPoint != nStart && hull.size() <= mapHullEdgeFrom.size());
}

} // namespace delaunator
