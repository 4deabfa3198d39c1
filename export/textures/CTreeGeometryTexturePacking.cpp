// Game texture packing: a material's maps rendered into the outputs of a texture packer, and the
// game material file that describes them.
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/PackedTextureMap.h"
#include "export/textures/SafeFileComponent.h"
#include "export/textures/TextureFileSave.h"
#include "export/textures/TexturePacker.h"

#include "render/CShader.h"
#include "render/CShaderConstants.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <QOpenGLFramebufferObject>

#include <algorithm>
#include <memory>

namespace
{
constexpr int c_nInputs = 6;
constexpr int c_nOneSidedAtlasId = 12345;
constexpr int c_nTwoSidedAtlasId = 23456;
const EMapLayer c_aeInputLayers[c_nInputs][2] = {
    {MAP_LAYER_COLOR, MAP_LAYER_OPACITY},     {MAP_LAYER_NORMAL, MAP_LAYER_GLOSS},
    {MAP_LAYER_SPECULAR, MAP_LAYER_METALLIC}, {MAP_LAYER_SUBSURFACE_COLOR, MAP_LAYER_SUBSURFACE_AMOUNT},
    {MAP_LAYER_CUSTOM, MAP_LAYER_AO},         {MAP_LAYER_CUSTOM2, MAP_LAYER_HEIGHT}};

bool IsBillboardName(const std::string& strName)
{
    return strName.find("_Billboard_Mat") != std::string::npos;
}

// Builds the packing program; asks again while the user chooses to retry.
bool BuildPackingShader(CShader& cShader, const std::string& strShader)
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    const bool bUser = pApp && !pApp->IsGuiSuppressed();
    int nResult = cShader.LoadTexturePacker(strShader, true);
    while (nResult == 1 && bUser)
        nResult = cShader.LoadTexturePacker(strShader, true);
    return nResult == 0 && cShader.IsValid();
}

GLuint UploadInput(const STextureData& s)
{
    GLuint uiTexture = 0;
    glGenTextures(1, &uiTexture);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    const bool bFour = s.m_nChannels == 4;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, bFour ? GL_RGBA8 : GL_RGB8, s.m_nWidth, s.m_nHeight, 0, bFour ? GL_RGBA : GL_RGB,
                 GL_FLOAT, s.m_vPixels.data());
    return uiTexture;
}

// Scale (2, 2, -1) and offset (-1, -1, 0): the unit square fills the viewport.
ZizMatrix4 UnitSquareToViewport()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ZizMatrix4 m;
    glGetFloatv(GL_PROJECTION_MATRIX, m.m_fData);
    return m;
}

void DrawUnitQuad()
{
    glBegin(GL_QUADS);
    for (const auto& c : {ZizVec2(0, 0), ZizVec2(1, 0), ZizVec2(1, 1), ZizVec2(0, 1)})
    {
        glVertexAttrib4f(4, c.x, c.y, 0.0f, 0.0f);
        glVertexAttrib4f(0, c.x, c.y, 0.0f, 1.0f);
    }
    glEnd();
}
} // namespace

bool CTreeGeometry::RenderPackedSlots(const std::string& strShader, const std::vector<bool>& vRender,
                                      CAssets::SMaterial* pMaterial, STextureData (&aInputs)[6],
                                      std::vector<FIBITMAP*>& vImages)
{
    CShader cShader;
    if (!BuildPackingShader(cShader, strShader))
        return false;
    int W = 1, H = 1;
    for (const STextureData& s : aInputs)
    {
        W = std::max(W, s.m_nWidth);
        H = std::max(H, s.m_nHeight);
    }
    GLuint auiTextures[c_nInputs];
    for (int i = 0; i < c_nInputs; ++i)
        auiTextures[i] = UploadInput(aInputs[i]);
    QOpenGLFramebufferObjectFormat cFormat;
    cFormat.setAttachment(QOpenGLFramebufferObject::NoAttachment);
    cFormat.setInternalTextureFormat(GL_RGBA8);
    QOpenGLFramebufferObject cTarget(W, H, cFormat);
    const bool bAtlas = pMaterial->m_nID == c_nOneSidedAtlasId || pMaterial->m_nID == c_nTwoSidedAtlasId;
    const float fTwoSided = bAtlas ? 1.0f : (pMaterial->m_bTwoSided ? 1.0f : 0.0f);
    const float fBillboard = IsBillboardName(pMaterial->m_strName) ? 1.0f : 0.0f;
    vImages.assign(vRender.size(), nullptr);
    for (size_t nSlot = 0; nSlot < vRender.size(); ++nSlot)
    {
        if (!vRender[nSlot])
            continue;
        cTarget.bind();
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glDisable(GL_FOG);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glViewport(0, 0, W, H);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < c_nInputs; ++i)
            CShaderConstants::BindTexture(auiTextures[i], static_cast<unsigned>(i), false, true);
        g_cShaderConstants.m_vecTextureTool =
            ZizVec4(static_cast<float>(nSlot), fTwoSided, bAtlas ? 1.0f : 0.0f, fBillboard);
        g_cShaderConstants.m_matModelViewProj = UnitSquareToViewport();
        cShader.Bind();
        DrawUnitQuad();
        glFinish();
        FIBITMAP* pImage = FreeImage_Allocate(W, H, 32);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, W, H, GL_BGRA, GL_UNSIGNED_BYTE, FreeImage_GetBits(pImage));
        vImages[nSlot] = pImage;
    }
    cTarget.release();
    CShader::UnBind();
    for (int i = 0; i < c_nInputs; ++i)
        CShaderConstants::BindTexture(0, static_cast<unsigned>(i), false, true);
    glDeleteTextures(c_nInputs, auiTextures);
    g_cShaderConstants.m_vecTextureTool = ZizVec4(0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

void CTreeGeometry::SavePackedSlots(CAssets::SMaterial* pMaterial, const std::string& strFolder,
                                    const STexturePacker& sPacker, bool bForce, const STextureData& sColorOpacity,
                                    std::vector<FIBITMAP*>& vImages, std::vector<SPackedTexture>& vPacked)
{
    const int nSlots = static_cast<int>(vImages.size());
    std::vector<STextureSummary> vSummaries(static_cast<size_t>(nSlots));
    std::vector<char> vSaved(static_cast<size_t>(nSlots), 0);
    const bool bExr = m_sOptions.GetTextureExtension() == ".exr";
    const std::string strBase = SafeFileComponent(
        pMaterial->m_strName.size() > 4 ? pMaterial->m_strName.substr(0, pMaterial->m_strName.size() - 4) : "");
#pragma omp parallel for schedule(static)
    for (int nSlot = 0; nSlot < nSlots; ++nSlot)
    {
        FIBITMAP* pImage = vImages[static_cast<size_t>(nSlot)];
        if (!pImage)
            continue;
        const STexturePackerSlot& sSlot = sPacker.m_vSlots[static_cast<size_t>(nSlot)];
        const SPackedSlotImage sExamined = ExamineSlotImage(pImage, sColorOpacity);
        const SPackedSlotDecision sDecision = DecideSlot(sExamined, sSlot.m_eType, bForce || sPacker.m_bForceTextures);
        SPackedTexture& sOut = vPacked[static_cast<size_t>(nSlot)];
        if (sDecision.m_eKind == SPackedSlotDecision::SLOT_COLOR)
        {
            sOut.m_bUsed = true;
            for (int c = 0; c < 4; ++c)
                sOut.m_afColor[c] = static_cast<float>(sExamined.m_aReference[c]) / 255.0f;
            continue;
        }
        if (sDecision.m_eKind == SPackedSlotDecision::SLOT_UNUSED)
            continue;
        sOut.m_bUsed = true;
        sOut.m_strFilename = strBase + SafeFileComponent(sSlot.m_strSuffix) + m_sOptions.GetTextureExtension();
        std::fill(sOut.m_afColor, sOut.m_afColor + 4, 1.0f);
        if (m_sOptions.m_bTextureSkipWriting)
            continue;
        FIBITMAP* pSave = ConvertSlotImage(pImage, sDecision, bExr);
        vSummaries[static_cast<size_t>(nSlot)].m_nMaterialId = pMaterial->m_nID;
        if (pSave)
            DoActualImageSave(pSave, strFolder + "/" + sOut.m_strFilename, sSlot.m_eMips,
                              &vSummaries[static_cast<size_t>(nSlot)]);
        vSaved[static_cast<size_t>(nSlot)] = 1;
        if (pSave)
            FreeImage_Unload(pSave);
    }
    for (int nSlot = 0; nSlot < nSlots; ++nSlot)
        if (vSaved[static_cast<size_t>(nSlot)])
            m_vTextureSummaries.push_back(vSummaries[static_cast<size_t>(nSlot)]);
}

bool CTreeGeometry::PackTextures(CAssets::SMaterial* pMaterial, const std::string& strPath,
                                 std::vector<SPackedTexture>& vPacked, bool bForce, std::vector<std::string>* pSuffixes)
{
    vPacked.clear();
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (!pMaterial || !pApp)
        return false;
    pApp->MakeOpenGLCurrent();
    STexturePacker sPacker;
    if (!FindTexturePacker(m_sOptions.m_strTexturePacking, sPacker) || !IsPlainPackerName(sPacker.m_strShader))
        return false;
    vPacked.resize(sPacker.m_vSlots.size());
    std::vector<bool> vRender(sPacker.m_vSlots.size());
    if (pSuffixes)
        pSuffixes->assign(16, std::string());
    for (size_t i = 0; i < sPacker.m_vSlots.size(); ++i)
    {
        vRender[i] = sPacker.m_vSlots[i].m_bPresent && !sPacker.m_vSlots[i].m_bSkip;
        if (pSuffixes)
            (*pSuffixes)[i] = sPacker.m_vSlots[i].m_strSuffix;
    }
    SyncTextureOptions();
    STextureData aInputs[c_nInputs];
    m_bPackingTextures = true;
    for (int i = 0; i < c_nInputs; ++i)
        LoadMergedTexture(pMaterial, c_aeInputLayers[i][0], c_aeInputLayers[i][1], true, aInputs[i]);
    m_bPackingTextures = false;
    std::vector<FIBITMAP*> vImages;
    if (!RenderPackedSlots(sPacker.m_strShader, vRender, pMaterial, aInputs, vImages))
        return false;
    std::string strFolder = ZizPath(strPath, "/\\");
    strFolder = strFolder.empty() ? std::string(".") : strFolder.substr(0, std::max<size_t>(strFolder.size() - 1, 1));
    SavePackedSlots(pMaterial, strFolder, sPacker, bForce, aInputs[0], vImages, vPacked);
    for (FIBITMAP* pImage : vImages)
        if (pImage)
            FreeImage_Unload(pImage);
    return true;
}

bool CTreeGeometry::BeginGameVqmat(ZizFastXMLWriter& cWriter, const std::string& strPath)
{
    if (!cWriter.Open(strPath, "Generated using Verdelune tools", false))
        return false;
    const int nLod = m_sOptions.m_nGroupingLod;
    const bool bBillboards =
        nLod == SExportOptions::LOD_ALL_AND_BILLBOARD || nLod == SExportOptions::LOD_BILLBOARD_ONLY;
    const bool bOthers = nLod != SExportOptions::LOD_BILLBOARD_ONLY;
    int nCount = 0;
    for (const auto& [nId, sMaterial] : m_mapMaterials)
        nCount += (IsBillboardName(sMaterial.m_strName) ? bBillboards : bOthers) ? 1 : 0;
    cWriter.StartTag("Materials");
    cWriter.WriteAttribute("Count", nCount);
    cWriter.WriteAttribute("Packer", m_sOptions.m_strTexturePacking);
    return true;
}

void CTreeGeometry::WriteGamePack(ZizFastXMLWriter& w, CAssets::SMaterial* pMaterial,
                                  std::vector<SPackedTexture>& vPacked, bool bBillboard)
{
    StartMaterialElement(w, *pMaterial);
    if (bBillboard)
        w.WriteAttribute("Billboard", 1);
    for (size_t i = 0; i < vPacked.size(); ++i)
        if (vPacked[i].m_bUsed)
            WritePackedTextureMap(w, static_cast<int>(i), vPacked[i]);
    w.EndTag();
}
