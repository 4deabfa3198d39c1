// What changes from frame to frame in the constants block: camera, facing, level of detail,
// time and wind. These only write fields; binding a program uploads them.
#include "model/tree/CTreeModel.h"

#include "generators/legacy/CLeafNode.h"
#include "model/node/CNode.h"
#include "render/CShaderConstants.h"
#include "scene/CFan.h"
#include "scene/ZizCameraDescription.h"
#include "scene/ZizLight.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <QString>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

ZizMatrix4 Transposed(const ZizMatrix4& m)
{
    ZizMatrix4 t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t.m_fData[4 * j + i] = m.m_fData[4 * i + j];
    return t;
}

constexpr float c_fDegreesPerRadian = 57.295776f;

// The shader block of the manager's wind mode into the wind floats; the rest keep their values.
void CopyWindBlock(const Verdelune::CWindStateMgr& cManager)
{
    const void* pBlock = nullptr;
    size_t nFloats = 0;
    switch (cManager.m_eMode)
    {
    case Verdelune::SDK:
        pBlock = &cManager.m_sStateSdk;
        nFloats = 48;
        break;
    case Verdelune::VFX:
        pBlock = &cManager.m_sStateVfx;
        nFloats = 84;
        break;
    case Verdelune::LUMBERYARD:
        pBlock = &cManager.m_sStateLumberyard;
        nFloats = 12;
        break;
    case Verdelune::OFF:
        break;
    default:
        pBlock = &cManager.m_sStateLegacy;
        nFloats = 60;
        break;
    }
    if (pBlock)
        std::memcpy(g_cShaderConstants.m_afWind, pBlock, nFloats * sizeof(float));
}

ZizVec3 Abs(const ZizVec3& v)
{
    return ZizVec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

} // namespace

void CTreeModel::SetLightAmbient(const ZizVec4& vSky, const ZizVec4& vHorizon, const ZizVec4& vGround, float fIntensity)
{
    g_cShaderConstants.m_vecAmbientSky = vSky;
    g_cShaderConstants.m_vecAmbientHorizon = vHorizon;
    g_cShaderConstants.m_vecAmbientGround = vGround;
    g_cShaderConstants.m_fAmbientIntensity = fIntensity;
}

void CTreeModel::SetArtDirectorConstants(EDrawType)
{
    g_cShaderConstants.m_vecArtDirector = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void CTreeModel::SetupGlobalShaderVariables(const ZizCameraDescription* pCamera)
{
    CShaderConstants& c = g_cShaderConstants;
    c.m_vecArtDirector = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
    c.m_matModelViewProj =
        m_bRenderingShadowMap ? m_matShadowViewProj : pCamera->m_matProjection * pCamera->m_matModelview;
    ZizVec3 vecPosition = pCamera->m_vecCameraPos;
    if (pCamera->m_bOrthographic)
        vecPosition = vecPosition + pCamera->m_vecLookDir * -pCamera->m_fFarClip;
    c.m_vecCameraPos = ZizVec4(vecPosition, 1.0f);
    c.m_vecCameraDir = ZizVec4(pCamera->m_vecLookDir, 0.0f);
    c.m_vecLightDir.w = 0.0f;
    c.m_vecShadowPass = m_bRenderingShadowMap ? ZizVec4(1.0f, 0.0f, 0.0f, 0.0f) : ZizVec4();
    ZizMatrix4 matTurntable;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            matTurntable.m_fData[4 * r + k] = c.m_mat3InvTurntable.m_fData[3 * r + k];
    c.m_matInvTurntable = matTurntable * m_matFacing;
    c.m_matInvModelView = pCamera->m_matInvModelview;
    c.m_vecLod = ZizVec4(m_fLodTransition, m_fCurrentLodValue, 0.0f, 0.0f);
    c.m_vecUserConstant = m_vecUserShaderConstant;
    for (int i = 0; i < 3; ++i)
        c.m_avecScreenshotAssist[i] = m_avecScreenshotAssist[i];
    float fWorldUnits = 1.0f;
    if (m_pStartNode)
        if (ZizProperty* pScale = m_pStartNode->GetProperty("Lightmap:World units scale"))
            fWorldUnits = float(pScale->GetAsDouble());
    c.m_vecLightmap = ZizVec4(float(m_nLightmapResolution), fWorldUnits, InLightmapRenderMode() ? 1.0f : 0.0f, 0.0f);
    const ZizVec3 vecCentre = (m_cExtents.m_vecMin + m_cExtents.m_vecMax) * 0.5f;
    const ZizVec3 vecSize = m_cExtents.m_vecMax - m_cExtents.m_vecMin;
    if (pCamera->m_fBillboardHeightScale < 0.0f)
    {
        const ZizVec3 l = Abs(pCamera->m_vecLookDir);
        c.m_vecTreeBounds = ZizVec4(vecCentre, 0.5f * (l.x * vecSize.x + l.y * vecSize.y + l.z * vecSize.z));
    }
    else
        c.m_vecTreeBounds =
            ZizVec4(0.0f, 0.0f, vecSize.z * pCamera->m_fBillboardHeightScale,
                    0.5f * std::max(std::sqrt(vecSize.x * vecSize.x + vecSize.y * vecSize.y), vecSize.z));
    c.m_fTransparencyDefault = m_eTransparencyStyle == 0 ? 1.0f : 0.0f;
    if (ZizSysApp::m_pZizSysApp)
        c.m_fTexelDensityTarget = ZizSysApp::m_pZizSysApp->GetTexelDensityTarget();
    m_pLight->BindHDRI();
}

void CTreeModel::SetupFacingData(const ZizCameraDescription* pCamera)
{
    const bool bLight = m_bRenderingShadowMap && !pCamera->m_bPicking;
    const ZizVec3 d = bLight ? ZizVec3(g_cShaderConstants.m_vecLightDir.x, g_cShaderConstants.m_vecLightDir.y,
                                       g_cShaderConstants.m_vecLightDir.z)
                             : pCamera->m_vecLookDir;
    const float fAzimuth = std::atan2(d.y, -d.x) * c_fDegreesPerRadian - 90.0f;
    const float fPitch = 270.0f - c_fDegreesPerRadian * std::asin(std::clamp(d.z, -1.0f, 1.0f));
    ZizMatrix4 matAzimuth;
    matAzimuth.Rotate(ZizVec3(0.0f, 0.0f, 1.0f), fAzimuth);
    ZizMatrix4 matPitch;
    matPitch.Rotate(ZizVec3(1.0f, 0.0f, 0.0f), fPitch);
    // The pitch turns the card first, then the azimuth.
    m_matFacing = matAzimuth * matPitch;
    // Cards face the camera with the inverse rotation; toward the light they take it as it is.
    CLeafNode::m_matCardOrientation = bLight ? m_matFacing : Transposed(m_matFacing);
}

void CTreeModel::SetLodValues(const ZizCameraDescription* pCamera)
{
    const int nOldLod = m_nCurrentLod;
    const float fOldValue = m_fCurrentLodValue;
    const int n = std::max(1, m_nNumLods);
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (m_bRenderingVisibilityLookup || InLightmapRenderMode())
    {
        m_nCurrentLod = 0;
        m_fCurrentLodValue = 0.0f;
        m_fLodTransition = 1.0f;
    }
    else
    {
        float v = 0.0f;
        float c = 1.0f;
        if (m_eLodStyle == LOD_STYLE_MANUAL)
        {
            v = m_fLodManualValue;
            c = 1.0f - v;
        }
        else if (m_eLodStyle == LOD_STYLE_AUTO_A || m_eLodStyle == LOD_STYLE_AUTO_B)
        {
            const ZizVec3 vecDiagonal = m_cExtents.m_vecMax - m_cExtents.m_vecMin;
            const float r = 0.5f * std::sqrt(vecDiagonal.x * vecDiagonal.x + vecDiagonal.y * vecDiagonal.y +
                                             vecDiagonal.z * vecDiagonal.z);
            if (!m_cExtents.IsValid() || !(r > 0.0f))
            {
                v = 0.0f;
                c = 1.0f;
            }
            else
            {
                const ZizVec3 vecCentre = (m_cExtents.m_vecMin + m_cExtents.m_vecMax) * 0.5f;
                const double* m = pCamera->m_adModelview;
                const ZizVec3 vecUp{float(m[1]), float(m[5]), float(m[9])};
                const ZizVec3 vecTop = vecCentre + vecUp * r;
                double a[3] = {};
                double b[3] = {};
                gluProject(vecCentre.x, vecCentre.y, vecCentre.z, m, pCamera->m_adProjection, pCamera->m_anViewport,
                           &a[0], &a[1], &a[2]);
                gluProject(vecTop.x, vecTop.y, vecTop.z, m, pCamera->m_adProjection, pCamera->m_anViewport, &b[0],
                           &b[1], &b[2]);
                const float d = float(std::hypot(b[0] - a[0], b[1] - a[1]));
                const float s = d < 1000000.0f ? d * d : 1e12f;
                const float k = m_eLodStyle == LOD_STYLE_AUTO_A ? 0.196f : 0.036f;
                const float fArea = float(pCamera->m_nProjectionWidth) * float(pCamera->m_nProjectionHeight);
                float f = (s / fArea - 0.004f) / k;
                if (std::isnan(f))
                {
                    v = 1.0f;
                    c = 0.0f;
                }
                else
                {
                    f = std::clamp(f, 0.0f, 1.0f);
                    v = 1.0f - f;
                    c = f;
                }
            }
        }
        m_fCurrentLodValue = v;
        m_nCurrentLod = std::clamp(int(v * float(n - 1)), 0, n - 1);
        if (m_nCurrentLod != nOldLod)
            m_bLodChanged = m_bLodChangedForStats = true;
        if (n == 1)
            m_fLodTransition = std::min(c, 1.0f);
        else if (c >= 1.0f)
            m_fLodTransition = 1.0f;
        else
        {
            const float t = float(n - 1) * c;
            const float fFraction = t - std::trunc(t);
            m_fLodTransition = (fFraction == 0.0f || fFraction > 1.0f) ? 1.0f : fFraction;
        }
        const float fCompare = m_eLodStyle == LOD_STYLE_MANUAL ? m_fCurrentLodValue : m_fLodManualValue;
        if (fOldValue != fCompare && pHost)
            pHost->RedrawGenerationEditor(false, false);
    }
    if (m_bForceCoarsestLod)
    {
        m_nCurrentLod = n - 1;
        m_fCurrentLodValue = n == 1 ? 0.0f : 1.0f;
        m_fLodTransition = 1.0f;
        m_bLodChanged = m_bLodChangedForStats = true;
    }
    if (m_nCurrentLod != nOldLod && pHost)
        pHost->UpdateNodeManipulators();
}

// The timeline's wind strength at a fraction of the animation, clamped when its curve clamps.
float CTreeModel::TimelineWindStrength(float fFraction) const
{
    const CSplineProperty* pCurve = m_sTimelineData.m_pWindCurve;
    ZizBezierSpline* pProfile = pCurve ? pCurve->GetProfileSpline() : nullptr;
    if (!pProfile)
        return 0.0f;
    const float fValue = pProfile->Evaluate(fFraction);
    return pCurve->m_bClampProfile ? std::clamp(fValue, 0.0f, 1.0f) : fValue;
}

// The wind of the current timeline frame, computed afresh from frame 0 on a copy of the wind
// state, so that scrubbing always shows the same wind for the same frame.
void CTreeModel::SetupTimelineWind()
{
    using namespace Verdelune;
    const bool bWasOff = m_cWindStateMgr.m_eMode == OFF;
    m_cWindStateMgr.m_eMode = m_pFan->ModeFromSettings();
    m_cWindStateMgr.ActivateConfig();
    if (m_cWindStateMgr.m_pActiveConfig)
        m_cWindStateMgr.Tick(m_cWindStateMgr.m_fLastTime, true);
    m_pFan->SetWindParameters(m_cWindStateMgr);

    // The copy keeps the settings, strength and direction; everything that evolves with time
    // (gusts, oscillators, the random sequence, the clock) starts afresh.
    CWindStateMgr cCopy(m_cWindStateMgr.m_eMode);
    cCopy.m_sConfigLegacy = m_cWindStateMgr.m_sConfigLegacy;
    cCopy.m_sConfigSdk = m_cWindStateMgr.m_sConfigSdk;
    cCopy.m_sConfigVfx = m_cWindStateMgr.m_sConfigVfx;
    cCopy.m_sConfigLumberyard = m_cWindStateMgr.m_sConfigLumberyard;
    cCopy.ActivateConfig();
    cCopy.m_bGustingEnabled = m_cWindStateMgr.m_bGustingEnabled;
    cCopy.m_vDirection = cCopy.m_vDirectionStart = cCopy.m_vDirectionMid = cCopy.m_vDirectionTarget =
        m_cWindStateMgr.m_vDirectionTarget;
    float fRate = QString::fromStdString(m_sTimelineData.m_strPlaybackFPS).toFloat();
    if (fRate < 0.00001f)
        fRate = 30.0f;
    // The warm-up starts at the curve's first strength: a start taken from the live state would
    // make the frame depend on when it is visited.
    cCopy.m_fStrength = cCopy.m_fStrengthStart = cCopy.m_fStrengthTarget = TimelineWindStrength(0.0f);
    for (int i = 0; float(i) / fRate <= 4.0f; ++i)
        cCopy.Tick(float(i) / fRate, true);
    const int nFrames = m_sTimelineData.m_uiEndFrame;
    for (int l = 0; l <= m_sTimelineData.m_uiCurrentFrame; ++l)
    {
        const float fStrength = TimelineWindStrength(nFrames != 0 ? float(l) / float(nFrames) : 0.0f);
        cCopy.m_fStrength = cCopy.m_fStrengthStart = cCopy.m_fStrengthTarget = fStrength;
        cCopy.m_bGustNow = false;
        cCopy.Tick(float(l) / fRate, true);
    }
    g_cShaderConstants.m_fTime = ZizSysApp::m_pZizSysApp ? float(ZizSysApp::m_pZizSysApp->GetTime()) : 0.0f;
    CopyWindBlock(cCopy);
    if (bWasOff)
    {
        m_cWindStateMgr.m_eMode = OFF;
        m_cWindStateMgr.ActivateConfig();
    }
}

void CTreeModel::SetupAnimationShaderVariables(bool bStill)
{
    if (m_sTimelineData.m_bWind)
    {
        SetupTimelineWind();
        return;
    }
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const float fTime = pHost ? float(pHost->GetTime()) : 0.0f;
    const bool bWindOn = !bStill && m_pFan->m_pEnabled->GetAsBool();
    m_cWindStateMgr.Tick(m_bRecording ? m_fRecordTime : fTime, bWindOn);
    g_cShaderConstants.m_fTime = pHost ? float(pHost->GetTime()) : 0.0f;
    CopyWindBlock(m_cWindStateMgr);
}
