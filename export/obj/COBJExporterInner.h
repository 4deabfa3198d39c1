#pragma once

#include <cstdio>

class CTreeGeometry;
class CTreeGeometryExporter;
struct STreeGeometryBatch;

// Writes batches as Wavefront OBJ geometry into an open file: positions, alternating normal and
// texture-coordinate lines, a group per batch and faces by material. Indices run on across the
// batches of one file.
class COBJExporterInner
{
public:
    // Writes the batch, then its children, unless the export was cancelled.
    void ExportBatchRecursive(STreeGeometryBatch* pBatch, CTreeGeometryExporter* pExporter, CTreeGeometry* pGeometry);

    FILE* m_pFile = nullptr;
    int m_nPositionBase = 1;
    int m_nVertexBase = 1;
    unsigned m_uiBatchCounter = 0;

private:
    // False when a cancel stopped the faces.
    bool WriteFaces(STreeGeometryBatch* pBatch, CTreeGeometry* pGeometry);
};

// "%g" of the float widened to double, with a decimal point whatever the locale.
void WriteObjNumber(FILE* pFile, float fValue);
// The Phong exponent of a gloss value.
float ObjSpecularExponent(float fGloss);
