#pragma once

#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/properties/ZizProperty.h"

#include <atomic>
#include <cfloat>
#include <mutex>
#include <string>
#include <vector>

class CNoise;
class CRandom;
class ZizXMLInterface;

// A setting shaped by curves: a base value scaled by parent curves (one per parent level,
// evaluated over the parent) and/or a profile curve (evaluated along the node), scattered by
// random variance that coherent noise can make smooth over the parent.
//
// Evaluation runs on many compute threads at once; it takes no lock and allocates nothing
// once the curves are built. Everything else runs on the thread that edits the model.
class CSplineProperty : public ZizProperty
{
public:
    CSplineProperty(const std::string& name, ZizPropertyContainer* container);
    CSplineProperty(const CSplineProperty& other);
    CSplineProperty& operator=(const CSplineProperty& other);
    ~CSplineProperty() override;

    bool IsSplineProperty() const override { return true; }

    // Creates the profile curve, as the Max preset, when there is none; safe from any thread.
    void AllocateProfileSpline();
    // The profile curve, or null before the first AllocateProfileSpline.
    ZizBezierSpline* GetProfileSpline() const { return m_pProfileSpline.load(std::memory_order_acquire); }
    // Adds one Linear growth parent curve when there are none.
    void AllocateParentSpline();
    // Grows the parent levels to count with flat Max curves; never shrinks.
    void AllocateParentLevels(int count);
    ZizBezierSpline* GetFirstInterestingParentCurve(int& level, int maxLevels);
    void SetProfileSpline(const ZizBezierSpline& spline);
    void SetParentSpline(const ZizBezierSpline& spline);
    void SetEnabledComboValue(int value);
    // Bit 0: a minimum exists; bit 1: a maximum exists.
    int GetValueClamp(float& min, float& max) const;
    // Clamps (outside file loading), flags the property changed and its container dirty.
    void MarkAsDirty();
    // Stores a value that differs (a NaN always does) and marks the curve dirty.
    void SetValue(float value);

    float EvaluateParentValue(float factor, float x, float y, float offset, CRandom* random, CNoise* noise) const;
    float EvaluateProfile(float t, CRandom* random, ZizBezierSpline* added) const;
    float EvaluateProfileTiled(float t, CRandom* random, ZizBezierSpline* added) const;

    bool ComputeAdjustedDistribution(unsigned n, std::vector<float>& out, ZizBezierSpline* added, bool inverted);
    bool ComputeRawDistribution(std::vector<float>& out);
    float ComputeDistributionImmediate(float r, ZizBezierSpline* added);
    bool ComputeRandomPointBelowCurve(CRandom& random, ZizVec2& out, ZizBezierSpline* added);
    void ComputeDistribution(float t, std::vector<float>& out);

    // Turns a legacy cascade factor on the deepest parent curve into explicit shallower curves.
    void FakeCascade(float cascade, bool generation);

    bool Save(ZizXMLInterface* xml);
    bool Load(ZizXMLInterface* xml);
    static bool SaveSpline(ZizXMLInterface* xml, ZizBezierSpline* spline);
    static bool LoadSpline(ZizXMLInterface* xml, ZizBezierSpline* spline);

    std::vector<ZizBezierSpline> m_vParentSplines;

private:
    // Read by compute threads while another may create it: published with release, read with acquire.
    std::atomic<ZizBezierSpline*> m_pProfileSpline{nullptr};
    // Guards only the creation of this property's profile, so creations on different
    // properties never wait for each other.
    std::mutex m_cProfileMutex;

    float RandomPart(CRandom& random) const;
    void LoadParentSplines(ZizXMLInterface* xml, int level);

public:
    float m_fValue = 1.0f;
    float m_fVariance = 0.0f;
    float m_fValueMin = -FLT_MAX;
    float m_fValueMax = FLT_MAX;
    float m_fVarianceMin = -FLT_MAX;
    float m_fVarianceMax = FLT_MAX;
    // The property pane's combo: "Gen", "True", "False".
    int m_nEnabledCombo = 0;
    float m_fCohesion = 0.0f;
    float m_fCohesionScale = 1.0f;
    float m_fCohesionOffset = 0.0f;
    float m_fOutliers = 0.0f;
    int m_nForceBehaviorID = -1;
    // 0 uniform variance, 1 Gaussian variance, anything else no random part.
    int m_eDistribution = 0;

    bool m_bHasValue : 1 = true;
    bool m_bHasVariance : 1 = false;
    bool m_bParentCurve : 1 = false;
    bool m_bProfileCurve : 1 = false;
    bool m_bDistributionCurve : 1 = false;
    bool m_bClampParentValue : 1 = false;
    bool m_bClampProfile : 1 = false;
    bool m_bHasEnabled : 1 = false;

    bool m_bEnabled : 1 = false;
    bool m_bRound : 1 = false;
    bool m_bCompoundParent : 1 = true;
    bool m_bPruneCurve : 1 = false;
    bool m_bLodCurve : 1 = false;
    bool m_bNoVariance : 1 = false;
    bool m_bReserved : 1 = false;
    bool m_bHasEnabledCombo : 1 = false;

    bool m_bAccentCurve : 1 = false;
    bool m_bWindCurve : 1 = false;
    bool m_bDarkenedButton : 1 = false;
    bool m_bLockFirstPoint : 1 = false;
    bool m_bCascaded : 1 = false;
    bool m_bRelative : 1 = true;
    // A force strength curve: the property pane shows the force's name as a button on it.
    bool m_bForceCurve : 1 = false;

    // Set by the upgrade of old models while it runs: copies then carry values and curves only.
    static bool m_bCopiesAreForConversion;
};
