#pragma once

#include "ziz/math/ZizVec3.h"

#include <vector>

class ZizCameraDescription;
class ZizDisplayObject;
class ZizLine;
class ZizMouseState;

// The transform gizmo as far as the views drive it: its drag state, its handle families, the snap
// record handed to every drag step and the calls the display system makes. Its handles, drags and
// drawing are not built yet, so no handle is ever grabbed or hovered and it never holds objects.
class CManipulator
{
public:
    struct SSnapSettings
    {
        bool m_bTranslationSnap = false;
        float m_fTranslationUnits = 1.0f;
        bool m_bRotationSnap = false;
        float m_fRotationUnits = 1.0f;
        bool m_bScaleSnap = false;
        float m_fScaleUnits = 1.0f;
    };

    // Clears the drag state: no analog motion, no mode, no delta.
    void ResetDrag()
    {
        m_bAnalog = false;
        m_eMode = 0;
        m_vecDelta = ZizVec3(0.0f, 0.0f, 0.0f);
    }
    bool InitManipulating(const ZizCameraDescription*, const ZizMouseState&, int, int) { return false; }
    void AdvanceManipulators(const ZizCameraDescription*, const ZizMouseState&, const ZizVec3&, const SSnapSettings&)
    {
    }
    void PrepareHandles(const ZizCameraDescription*) {}
    int CheckHandles(int, int, bool) { return 0; }
    bool Advance() { return false; }
    void DrawAnalogOverlay(unsigned int, unsigned int) {}
    void ComputeStandardSize(const ZizCameraDescription*) {}
    void Draw(const ZizCameraDescription*, bool, bool) {}
    void MoveToPoint(const ZizVec3&, const ZizVec3&, ZizDisplayObject*, ZizLine&) {}
    bool HoldsObjects() const { return !m_vObjects.empty(); }
    bool IsManipulating() const { return m_eMode != 0; }

    bool m_bAnalog = false;
    int m_eMode = 0;
    int m_eHoverMode = 0;
    ZizVec3 m_vecDelta{0.0f, 0.0f, 0.0f};
    unsigned int m_uiCommands = 0;
    std::vector<ZizDisplayObject*> m_vObjects;
};
