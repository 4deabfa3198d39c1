#pragma once

#include "model/generation/SLocation.h"
#include "ziz/curves/CRandom.h"

class CGenerator;
class CNode;
class CSplineProperty;

// The random cursors and the common readings of one placement call of a generation algorithm:
// the placement cursor drives positions and angles, the size and sink cursors only the size
// scalar and sink curves, so that changing one setting disturbs as few draws as possible.
struct SPlacementCursors
{
    // Seeds the cursors from the generator's "Random Seeds:Generation" value and the parent
    // seed index, in unsigned 32-bit arithmetic.
    SPlacementCursors(CGenerator* generator, CNode* parent, unsigned int parentSeedIndex);

    // A curve property evaluated for the parent with the given cursor (or none).
    float Evaluate(CSplineProperty* curve, CRandom* cursor) const;
    float Evaluate(CSplineProperty* curve) { return Evaluate(curve, &m_cPlacement); }
    // Reads "Generation:First" then "Generation:Last" with the placement cursor and hands them
    // to the optional outputs.
    void EvaluateBoundaries(float* firstOut, float* lastOut);
    // First + (Last - First) * h held inside the parent.
    float ClampedAbsolute(float h) const;
    // The size scalar and sink of a child at position x along the range, with its angle.
    void SetSizeAndSink(SLocation& location, float x, float angle);
    // A default record of this generator.
    SLocation NewRecord() const { return SLocation(m_pGenerator); }
    // The extra children a node edit of "Common:Number of children" asks for, at random
    // positions of the generation range.
    void AppendExtraChildren(SLocations& locations);

    CGenerator* m_pGenerator;
    CNode* m_pParent;
    unsigned int m_uiSeed;
    CRandom m_cPlacement;
    CRandom m_cSize;
    CRandom m_cSink;
    float m_fFirst = 0.0f;
    float m_fLast = 1.0f;
};

// The parent scale times the relative size factor the generator's template node reports.
float PlacementSizeFactor(const CGenerator* generator, float parentScale);

// The generator's "Random Seeds:Generation" value as the unsigned seed of the cursors.
unsigned int PlacementGenerationSeed(const CGenerator* generator);

// The value of a curve's profile at t, made first when the curve has none.
float AllocatedProfileValue(CSplineProperty* curve, float t);

// Stores a new base value of a curve (only when it differs), lets the generator recalculate by
// reading it back, and highlights the curve in the property pane.
void StoreAndHighlight(CSplineProperty* curve, float value);
