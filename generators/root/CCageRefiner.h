#pragma once

#include "generators/root/COSDVertex.h"

#include <memory>
#include <vector>

// Catmull-Clark refinement of a quad cage on the processor. Boundary edges stay sharp (corners do
// not), and the face-varying values of every cage face are interpolated linearly inside that face.
// The refinement tables of the last call stay alive until the next call or the refiner's end.
class CCageRefiner
{
public:
    // Face-varying floats carried per face corner.
    static constexpr int c_nFaceVaryingWidth = 9;

    CCageRefiner();
    ~CCageRefiner();
    CCageRefiner(const CCageRefiner&) = delete;
    CCageRefiner& operator=(const CCageRefiner&) = delete;

    // Refines uniformly to nLevel (at least 1). vQuads holds four vertex indices per face and
    // vCornerValues nine floats per entry of vQuads. False, with the outputs empty, when the
    // library refuses the topology.
    bool Refine(const std::vector<COSDVertex>& vVertices, const std::vector<int>& vQuads,
                const std::vector<float>& vCornerValues, int nLevel);

    // The finest level: its vertex positions, four vertex indices per face, and nine face-varying
    // floats per face corner in face-vertex order.
    std::vector<COSDVertex>& GetVertices() { return m_vVertices; }
    std::vector<int>& GetFaceVertices() { return m_vFaceVertices; }
    std::vector<float>& GetFaceVaryingValues() { return m_vValues; }

private:
    struct STables;

    std::unique_ptr<STables> m_pTables;
    std::vector<COSDVertex> m_vVertices;
    std::vector<int> m_vFaceVertices;
    std::vector<float> m_vValues;
};
