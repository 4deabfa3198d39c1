// Which assets the model uses: the removal of the others and a report of unused, missing,
// disabled and misplaced asset files.
#include "model/document/CTreeDocument.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QDir>
#include <QFileInfo>

#include <deque>
#include <string>

namespace
{

enum EUseSet
{
    USE_MATERIALS = 0,
    USE_MESHES,
    USE_DISPLACEMENTS,
    USE_MASKS
};

struct SNamePattern
{
    const char* m_szPrefix;
    const char* m_szSuffix;
    EUseSet m_eSet;
};

// Asset-picking properties by the parts of their names.
const SNamePattern c_asPatterns[] = {
    {"Materials:Branch:", ":Material", USE_MATERIALS},
    {"Materials:Extension:", ":Material", USE_MATERIALS},
    {"Materials:Cap:", ":Material", USE_MATERIALS},
    {"Materials:Frond:", ":Material", USE_MATERIALS},
    {"Material:Frond:", ":Material", USE_MATERIALS},
    {"Material:Inner:", ":Material", USE_MATERIALS},
    {"Material:Core:", ":Material", USE_MATERIALS},
    {"Leaves:Type:", ":Material", USE_MATERIALS},
    {"Fins:Type:", ":Material", USE_MATERIALS},
    {"Cap:Material:", ":Material", USE_MATERIALS},
    {"Geometry:Mesh:", ":Material", USE_MATERIALS},
    {"Leaves:Type:", ":Geometry", USE_MESHES},
    {"Materials:Frond:", ":Geometry", USE_MESHES},
    {"Geometry:Mesh:", ":Geometry", USE_MESHES},
    {"Masks:", ":Mask", USE_MASKS},
    {"Displacement:", ":Source", USE_DISPLACEMENTS},
    {"Mesh:Material:", ":Material", USE_MATERIALS},
    {"Mesh:", ":Mesh", USE_MESHES},
    {"Meshes:Meshes:", ":Material", USE_MATERIALS},
    {"Meshes:Meshes:", ":Geometry", USE_MESHES},
};

const char* const c_aszMapNames[MAP_LAYER_COUNT] = {"Color",    "Opacity",  "Normal",          "Gloss",
                                                    "Specular", "Metallic", "SubsurfaceColor", "SubsurfaceAmount",
                                                    "AO",       "Height",   "Custom",          "Custom2"};

// The suffix may begin on the prefix's last character, so "Mesh:Mesh" takes the "Mesh:" row.
bool Matches(const std::string& strName, const SNamePattern& sPattern)
{
    const std::string strPrefix = sPattern.m_szPrefix;
    const size_t p = strName.find(strPrefix);
    return p != std::string::npos && strName.find(sPattern.m_szSuffix, p + strPrefix.size() - 1) != std::string::npos;
}

void Add(std::set<unsigned int>& setIds, int nId)
{
    if (nId > 0)
        setIds.insert(static_cast<unsigned int>(nId));
}

// A node's own value of a displacement record: its edit's value unless that is -1, else the base.
int DisplacementValue(const CNode* pNode, size_t uiRecord)
{
    const COffsetProperty& cProperty = pNode->m_pOffsetProperties[uiRecord];
    const int nEdit = cProperty.GetNodeEditIndex();
    if (nEdit >= 0 && static_cast<size_t>(nEdit) < pNode->m_vNodeEdits.size())
    {
        const int nValue = pNode->m_vNodeEdits[static_cast<size_t>(nEdit)].m_Value.AsInt();
        if (nValue != -1)
            return nValue;
    }
    return cProperty.GetBaseValueAsInt();
}

void CheckAssets(ZizPropertyContainer* pContainer, std::set<unsigned int>& setMaterials,
                 std::set<unsigned int>& setMeshes, std::set<unsigned int>& setDisplacements,
                 std::set<unsigned int>& setMasks)
{
    std::set<unsigned int>* apSets[] = {&setMaterials, &setMeshes, &setDisplacements, &setMasks};
    for (unsigned int i = 0; i < pContainer->GetNumProperties(); ++i)
    {
        ZizProperty* pProperty = pContainer->GetProperty(i);
        if (!pProperty->IsEnumerated())
            continue;
        for (const SNamePattern& sPattern : c_asPatterns)
            if (Matches(pProperty->GetName(), sPattern))
                Add(*apSets[sPattern.m_eSet], pProperty->GetAsInt());
    }
    CNode* pNode = dynamic_cast<CNode*>(pContainer);
    if (!pNode)
        return;
    Add(setMeshes, pNode->GetMeshId());
    const std::vector<SPropertyRec>& vRecs = pNode->GetPropertyRecs();
    for (size_t r = 0; pNode->m_pOffsetProperties && r < vRecs.size(); ++r)
    {
        if (vRecs[r].m_bAsset)
            Add(setMaterials, static_cast<int>(pNode->m_pOffsetProperties[r].GetAsMaterial(pNode->m_vNodeEdits)));
        else if (vRecs[r].m_bGeneratedIsMinusOne)
            Add(setDisplacements, DisplacementValue(pNode, r));
    }
    pNode->ReportExtraAssets(setMaterials, setMeshes, setDisplacements, setMasks);
}

// Whether the path lies inside the folder, compared folder by folder: "/trees/oak2/a.png" is not
// inside "/trees/oak".
bool IsInsideFolder(const QString& strPath, const QString& strFolder)
{
    const QString strRelative = QDir(strFolder).relativeFilePath(strPath);
    return !strFolder.isEmpty() && !strRelative.startsWith("../") && strRelative != ".." &&
           !QDir::isAbsolutePath(strRelative);
}

// The first test the file fails, as the report's message head, or null when it passes all.
const char* FileProblem(const std::string& strFile, const QString& strModelFolder)
{
    const QString strPath = QString::fromStdString(strFile);
    const QFileInfo cInfo(strPath);
    if (!cInfo.isFile())
        return "NOT FOUND";
    const QString strAbsolute = cInfo.absoluteFilePath();
    if (!IsInsideFolder(strAbsolute, strModelFolder))
        return "NOT IN VLM DIR";
    const QDir cFolder = cInfo.absoluteDir();
    for (const QString& strEntry : cFolder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
        if (cFolder.absoluteFilePath(strEntry) == strAbsolute)
            return nullptr;
    return "CASE WRONG";
}

void Warn(std::string& strReport, const std::string& strMessage)
{
    strReport += "\t<warning>" + strMessage + "\n";
}

void CheckFile(std::string& strReport, const std::string& strFile, const char* szKind, const std::string& strAsset,
               const QString& strModelFolder)
{
    if (const char* szProblem = FileProblem(strFile, strModelFolder))
        Warn(strReport, std::string(szProblem) + ": '" + strFile + "' in " + szKind + " asset '" + strAsset + "'");
}

bool Used(const std::set<unsigned int>& setIds, int nId)
{
    return nId > 0 && setIds.count(static_cast<unsigned int>(nId)) != 0;
}

} // namespace

void CTreeModel::CollectUsedAssets(std::set<unsigned int>& setMaterials, std::set<unsigned int>& setMeshes,
                                   std::set<unsigned int>& setDisplacements, std::set<unsigned int>& setMasks)
{
    for (CGenerator* pGenerator : m_vGenerators)
        CheckAssets(pGenerator, setMaterials, setMeshes, setDisplacements, setMasks);
    // A Geometry force holds its mesh and material as settings of its own; other kinds hold none.
    for (CForceObject* pForce : m_vForces)
        if (pForce->m_eType == CForceObject::Geometry)
        {
            Add(setMeshes, static_cast<int>(pForce->GetMeshId()));
            Add(setMaterials, pForce->m_pMaterial->GetAsInt());
        }
    std::deque<ZizDisplayObject*> dQueue;
    if (m_pStartNode)
        dQueue.push_back(m_pStartNode);
    while (!dQueue.empty())
    {
        ZizDisplayObject* pObject = dQueue.front();
        dQueue.pop_front();
        CheckAssets(pObject, setMaterials, setMeshes, setDisplacements, setMasks);
        for (ZizDisplayObject* pChild : pObject->GetChildren())
            dQueue.push_back(pChild);
    }
    // A used material keeps what it names in use: group members (groups may nest), its back
    // material and its cut-out meshes. Repeated until nothing new turns up.
    for (size_t uiBefore = 0; uiBefore != setMaterials.size() + setMeshes.size();)
    {
        uiBefore = setMaterials.size() + setMeshes.size();
        for (unsigned int uiId : std::set<unsigned int>(setMaterials))
        {
            const CAssets::SMaterial* pMaterial = m_cAssets.GetMaterial(static_cast<int>(uiId));
            if (!pMaterial)
                continue;
            for (const CAssets::SMaterial::SChild& sMember : pMaterial->m_vMembers)
                Add(setMaterials, sMember.m_nId);
            Add(setMaterials, pMaterial->m_nBackMaterialID);
            Add(setMeshes, pMaterial->m_nCutoutMeshID);
            for (int nMesh : pMaterial->m_vSupplementalCutoutMeshIDs)
                Add(setMeshes, nMesh);
        }
    }
}

void CTreeModel::RemoveUnusedAssets()
{
    std::set<unsigned int> setMaterials, setMeshes, setDisplacements, setMasks;
    CollectUsedAssets(setMaterials, setMeshes, setDisplacements, setMasks);
    m_cAssets.KeepOnlyTheseAssets(setMaterials, setMeshes, setDisplacements, setMasks);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(false, false);
}

void CTreeModel::CheckAssetsForErrors(std::string& strReport)
{
    std::set<unsigned int> setMaterials, setMeshes, setDisplacements, setMasks;
    CollectUsedAssets(setMaterials, setMeshes, setDisplacements, setMasks);
    // Without a document file there is no model folder, and every file counts as outside it.
    QString strModelFolder;
    CTreeDocument* pDocument = ZizSysApp::m_pZizSysApp->GetActiveTreeDocument();
    if (pDocument && &pDocument->m_cModel == this && !pDocument->m_strCurrentFilename.empty())
        strModelFolder = QFileInfo(QString::fromStdString(pDocument->m_strCurrentFilename)).absolutePath();

    for (const CAssets::SMaterial& sMaterial : m_cAssets.m_vMaterials)
    {
        if (!Used(setMaterials, sMaterial.m_nID))
            Warn(strReport, "UNUSED: material asset '" + sMaterial.m_strName + "'");
        else if (!sMaterial.m_bIsGroup)
            for (int nLayer = 0; nLayer < MAP_LAYER_COUNT; ++nLayer)
            {
                const CAssets::SMaterial::SMap& sMap = sMaterial.m_aMaps[nLayer];
                if (!sMap.m_bEnabled)
                    Warn(strReport, std::string("DISABLED: Map '") + c_aszMapNames[nLayer] + "' in material asset '" +
                                        sMaterial.m_strName + "'");
                else if (!sMap.m_strFilename.empty())
                    CheckFile(strReport, sMap.m_strFilename, "material", sMaterial.m_strName, strModelFolder);
            }
    }
    for (const CAssets::SMesh& sMesh : m_cAssets.m_vMeshes)
    {
        if (!Used(setMeshes, sMesh.m_nId))
            Warn(strReport, "UNUSED: mesh asset '" + sMesh.m_strName + "'");
        else if (!sMesh.m_bEmbedded)
            for (const SMeshInfo::SLod& sLod : sMesh.m_vLods)
                if (!sLod.m_strFilename.empty())
                    CheckFile(strReport, sLod.m_strFilename, "mesh", sMesh.m_strName, strModelFolder);
    }
    for (const CAssets::SRoughness& sDisplacement : m_cAssets.m_vRoughness)
    {
        if (!Used(setDisplacements, sDisplacement.m_nId))
            Warn(strReport, "UNUSED: displacement asset '" + sDisplacement.m_strName + "'");
        else if (!sDisplacement.m_strFilename.empty())
            CheckFile(strReport, sDisplacement.m_strFilename, "displacement", sDisplacement.m_strName, strModelFolder);
    }
    for (const CAssets::SMask& sMask : m_cAssets.m_vMasks)
    {
        if (!Used(setMasks, sMask.m_nId))
            Warn(strReport, "UNUSED: mask asset '" + sMask.m_strName + "'");
        else if (sMask.m_nType == 2 && !sMask.m_strFilename.empty())
            CheckFile(strReport, sMask.m_strFilename, "mask", sMask.m_strName, strModelFolder);
    }
}
