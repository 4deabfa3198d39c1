#pragma once

// What an import of another model file brings in, as chosen in the import dialog.
struct SImportOptions
{
    bool m_bGenerators = true;
    // Only together with the generators.
    bool m_bNodeEdits = true;
    bool m_bForces = true;
    bool m_bMaterials = true;
    bool m_bMeshes = true;
    bool m_bDisplacements = true;
    bool m_bMasks = true;
    bool m_bCollisionObjects = true;
    bool m_bCameras = true;
};
