#pragma once

#include "assets/SAssetPackageOptions.h"
#include "model/document/CSelectionHistory.h"
#include "model/document/CUndoRedoLists.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizGuid.h"
#include "ziz/display/ZizDisplaySystem.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

class CCollisionObject;
class CForceObject;
class CGenerator;
class CGeoCapture;
class CLink;
class CNode;
class CProjector;
class CSceneCamera;
class ZizBox3;
class ZizMasterXMLInterface;
struct SAssetImportRemap;
struct SImportOptions;

// The marker of a text read whose element is absent, told apart from an empty text.
inline constexpr const char* UNKNOWN_STRING = "&$UNKNOWN&$";

// The passes of a model file, read in this order: container element and object element.
inline constexpr int c_nNumPasses = 8;
inline constexpr const char* c_aPasses[c_nNumPasses] = {
    "Forces", "Generators", "Links", "Nodes", "CollisionObjects", "SceneCameras", "Projectors", "GeoCaptures"};
inline constexpr const char* c_aPassObject[c_nNumPasses] = {
    "Force", "Generator", "Link", "Node", "CollisionObject", "SceneCamera", "Projector", "GeoCapture"};

// While a model file loads, the node made for each GUID of the file; null otherwise.
extern std::map<ZIZ_GUID, CNode*>* g_pGuidNodeMap;

// The document of one open model: it owns the model, knows its file, writes and reads it as XML
// (model files, undo records, the clipboard, templates, imports) and keeps the undo lists, the
// selection history and the clipboard. The tree window is the only concrete document.
class CTreeDocument : public ZizDisplaySystem
{
public:
    CTreeDocument();
    CTreeDocument(const CTreeDocument&) = delete;
    CTreeDocument& operator=(const CTreeDocument&) = delete;
    ~CTreeDocument() override;

    virtual int GetTransparencyStyle() const = 0;
    // The tree window deletes the selected objects of its views; the document has none.
    virtual void DeleteSelectedWindowObjects() {}

    // ---- Identity, title, lock and paths (CTreeDocument.cpp).
    void SetCurrentFilename(const std::string& strPath);
    void SetWindowName();
    // Takes the serialisation lock; false, with the error printed, when another holds it.
    bool CheckWorkingLock();
    void SetPathToApp();
    CTreeModel* GetModel() { return &m_cModel; }

    // ---- Lookups by GUID; the text forms decode Base64 of 16 bytes first.
    CGenerator* FindGenerator(const ZIZ_GUID& cGuid);
    CGenerator* FindGenerator(const std::string& strGuid);
    CLink* FindLink(const ZIZ_GUID& cGuid);
    CLink* FindLink(const std::string& strGuid);
    CForceObject* FindForce(const ZIZ_GUID& cGuid);
    CForceObject* FindForce(const std::string& strGuid);
    CCollisionObject* FindCollisionObject(const ZIZ_GUID& cGuid);
    CCollisionObject* FindCollisionObject(const std::string& strGuid);
    CSceneCamera* FindSceneCamera(const ZIZ_GUID& cGuid);
    CSceneCamera* FindSceneCamera(const std::string& strGuid);
    CProjector* FindProjector(const ZIZ_GUID& cGuid);
    CProjector* FindProjector(const std::string& strGuid);
    CGeoCapture* FindGeoCapture(const ZIZ_GUID& cGuid);
    CGeoCapture* FindGeoCapture(const std::string& strGuid);
    CNode* FindNode(const ZIZ_GUID& cGuid);
    CNode* FindNode(const std::string& strGuid);
    void GetVqeExportData(std::string& strFormat) const { strFormat = m_strVqeTextureFormat; }
    bool CanSkipSavingChildren(CNode* pNode) const;

    // ---- Model file writing (CTreeDocumentSave.cpp).
    bool SaveFile(const std::string& strPath, const SAssetPackageOptions* pOptions);
    // Writes the model to another file and leaves the document as it was: its file name,
    // modified mark and revert points do not change.
    bool SaveCopy(const std::string& strPath, const SAssetPackageOptions* pOptions);
    bool SaveIncremental();
    // A new XML document in pXml whose root is the "Verdelune" element with its attributes.
    void InitializeXML(ZizMasterXMLInterface* pXml);
    void SaveStats(ZizMasterXMLInterface* pXml);
    void SaveTreeInfo(ZizMasterXMLInterface* pXml);
    void SaveCoreCollisionObjects(ZizMasterXMLInterface* pXml);
    bool SaveLoadGenerateCollisionDialog(ZizMasterXMLInterface* pXml, bool bSave);
    bool SaveLoadDrawFlags(ZizMasterXMLInterface* pXml, bool bSave);
    bool SaveLoadQuickSave(ZizMasterXMLInterface* pXml, bool bSave);
    static bool GetFileStats(const std::string& strPath, int& nTriangles, ZizBox3& cBounds);
    // The "Polygons" text of the tree information: 850, 1k, 3M, 1B, -1k.
    static std::string ReadablePolygonCount(int nCount);
    // The name an incremental save of strFilename writes: oak.vlm gives oak_001.vlm.
    static std::string IncrementedFilename(const std::string& strFilename);

    // ---- Model file reading (CTreeDocumentLoad.cpp).
    bool LoadFile(const std::string& strPath, bool bPauseCompute);
    void ShowVRTWarning();
    static bool FileVersionIsNewer(std::string strVersion);
    static bool NeedToFixFrondCollision820(std::string strVersion);
    // Whether a file of this version needs its stored paint transposed.
    static bool NeedToTransposePaint(const std::string& strVersion);

    // ---- Per-object serialisation (CTreeDocumentObjects.cpp, properties in
    // CTreeDocumentProperties.cpp). Writes pObject under the current element, cursor unmoved.
    void SaveObject(ZizPropertyContainer* pObject, ZizMasterXMLInterface* pXml, int nLevelOffset, bool bForTemplate);
    // Reads the object element at the cursor; the object made by this call, or null.
    ZizPropertyContainer* LoadObject(ZizMasterXMLInterface* pXml, bool bReuseExisting, bool bKeepGuid,
                                     CGenerator* pTarget, SAssetImportRemap* pRemap);
    // The id an asset-referencing integer property of this name takes during an import.
    static unsigned int RemapAssetId(const std::string& strPropertyName, unsigned int uiValue,
                                     const SAssetImportRemap& sRemap);

    // ---- Model (held by value: the document's model lives and dies with it).
    CTreeModel m_cModel;
    std::string m_strCurrentFilename;
    bool m_bModified = false;
    std::string m_strSerializationPath;
    bool m_bWorkingLock = false;
    std::map<std::string, CGenerator*> m_mapLoadedGenerators;
    bool m_bSaving = false;
    bool m_bLoading = false;
    bool m_bReverting = false;
    bool m_bActualFileLoad = false;
    SAssetPackageOptions m_sPackageOptions;
    std::string m_strVqeTextureFormat = "PNG";

    // ---- Undo and redo, selection history, clipboard: members of those concerns go here.
    // Undo: the idle tick closes the open record, which marks the model modified; raw blocks are
    // handed out to the record being prepared and found in the record being applied.
    void EndUndoBufferRecord()
    {
        if (m_cUndoRedo.CloseOpenRecord())
            m_bModified = true;
    }
    void ClearUndoRedo(bool bUndo, bool bRedo) { m_cUndoRedo.Clear(bUndo, bRedo); }
    int SaveRamChunkForUndo(const char* pData, unsigned int uiSize) { return m_cUndoRedo.SaveRamChunk(pData, uiSize); }
    const char* FindRamChunkForUndo(int nIndex, unsigned int uiSize) const
    {
        return m_cUndoRedo.FindRamChunk(nIndex, uiSize);
    }
    // Records the object in the open record, opening one under strName when none is open: call it
    // before changing or deleting an object, and after creating one (bCreated).
    void AddToUndoBuffer(ZizPropertyContainer* pObject, const std::string& strName, bool bCreated);
    // Applies the last record of pSource; with a destination, the inverse record goes there.
    void UndoRedo(std::vector<SUndoRedoRecord>* pSource, std::vector<SUndoRedoRecord>* pDestination);
    void Undo() { UndoRedo(&m_cUndoRedo.m_vUndoRecords, &m_cUndoRedo.m_vRedoRecords); }
    void Redo() { UndoRedo(&m_cUndoRedo.m_vRedoRecords, &m_cUndoRedo.m_vUndoRecords); }
    // Takes back a change the program made itself: the open record is applied without an inverse.
    void RestorePreviousUndoBuffer();
    // Writes into pDestination the current state of every object pSource names.
    bool SaveObjectsFromXML(ZizMasterXMLInterface* pSource, ZizMasterXMLInterface* pDestination);
    // The held snapshot backs "revert": the generator as it was last saved or loaded.
    void HoldProperties(CGenerator* pGenerator);
    // Every generator as the model file was just saved or loaded.
    void HoldAllProperties();
    void RevertProperties(CGenerator* pGenerator);

private:
    // The steps of UndoRedo: apply one record taken off its list, delete what it created.
    void ApplyUndoRecord(SUndoRedoRecord& sRecord, std::vector<SUndoRedoRecord>* pDestination);
    void DeleteRecordedCreations(const SUndoRedoRecord& sRecord, SUndoRedoRecord& sInverse);
    void LoadUndoSnapshot(ZizMasterXMLInterface* pXml, std::vector<ZizPropertyContainer*>& vCreated);
    ZizPropertyContainer* FindUndoObject(int nKind, const ZIZ_GUID& cGuid);
    // Generators took settings in place (revert, paste into): recompute, redraw and refresh the panes.
    void GeneratorSettingsReloaded();

public:
    CUndoRedoLists m_cUndoRedo;
    bool m_bPreparingForUndo = false;
    bool m_bInUndoRedo = false;
    // Selection history: the steps do nothing past either end.
    void TestForSelectionChanges() { m_cSelectionHistory.TestForSelectionChanges(m_cModel); }
    void UndoSelection() { m_cSelectionHistory.UndoSelection(m_cModel); }
    void RedoSelection() { m_cSelectionHistory.RedoSelection(m_cModel); }
    void ClearSelectionUndoRedo() { m_cSelectionHistory.ClearSelectionUndoRedo(); }
    CSelectionHistory m_cSelectionHistory;
    // Clipboard (CTreeDocumentClipboard.cpp): one copy buffer serves every document.
    void Copy(ZizMasterXMLInterface* pTarget, bool bCut);
    void Paste(ZizMasterXMLInterface* pSource);
    void PasteInto();
    void Duplicate();
    CGenerator* DuplicateGeneratorWithLink(CGenerator* pGenerator);
    static ZizMasterXMLInterface m_cCopyBuffer;
    static bool m_bCanPasteInto;

private:
    // The objects of the clipboard's passes made anew, selected and recorded for undo as one paste.
    std::vector<ZizPropertyContainer*> PasteObjects(ZizMasterXMLInterface* pXml, bool bRename);
    void FinishPaste();

public:
    // ---- End of undo, selection and clipboard members.

    // ---- Templates (CTreeDocumentTemplates.cpp) and import (CTreeDocumentImport.cpp).
    // Writes the selected generators, but the root generator, and the links among them; the
    // shallowest ones are written at level 1.
    bool SaveTemplateFile(const std::string& strPath);
    // Adds a template's generators and links. A template of the program's own (bInternal) keeps
    // its names and is not recorded for undo; a user's template hangs under the one selected
    // generator, or once under each of several.
    bool LoadTemplateFile(const std::string& strPath, bool bInternal, bool bDontSelect,
                          std::vector<CGenerator*>* pCreated);
    bool LoadTemplateFileOntoGenerators(const std::string& strPath, std::vector<CGenerator*>& vTargets);
    // Merges another model file as one undo record, its objects renamed and its assets renumbered.
    bool ImportFile(const std::string& strPath, const SImportOptions& sOptions);
    // Gives the queued force-list properties their saved names, each renamed force by its new name.
    CForceObject* LoadForceElement(ZizMasterXMLInterface* pXml, bool bReuseExisting, SAssetImportRemap* pRemap,
                                   ZizPropertyContainer*& pMade);
    static void RewriteForceLists(const SAssetImportRemap& sRemap);

private:
    // Reads a template or model file into pXml, the lock held; false, with the alert printed and
    // the lock released, when it is none.
    bool ReadTemplateDocument(const std::string& strPath, ZizMasterXMLInterface* pXml, bool bCheckVersion);
    // Makes the template's objects; with a target, its roots hang under it. The new generators.
    std::vector<CGenerator*> ApplyTemplate(ZizMasterXMLInterface* pXml, CGenerator* pTarget, int nLevelOffset,
                                           bool bUser);
    // Records an object a template or an import made for undo, with the lock and loading flag
    // lifted around the call, and a new generator renamed to a free name first.
    // Records an object of a template or import for undo: one it made (bNew), or one it is about
    // to change, such as the generator the template hangs under.
    void RecordLoadedObject(ZizPropertyContainer* pObject, const std::string& strUndoName, bool bRename,
                            bool bNew = true);
    // What follows every template add or import, successful or not.
    void TemplateOrImportFinished();
    // The import up to releasing the lock; false when nothing was imported.
    bool ReadAndImport(const std::string& strPath, const SImportOptions& sOptions);
    // The import's steps once the undo record is open: assets, passes and force lists.
    void ImportObjects(ZizMasterXMLInterface* pXml, const SImportOptions& sOptions, SAssetImportRemap& sRemap);
    void ImportPass(ZizMasterXMLInterface* pXml, int nPass, SAssetImportRemap& sRemap);
    // The folder the current template or import file is in, relative asset paths resolve against.
    std::string m_strLoadFolder;

public:
    bool m_bSmartSave = false;
    std::map<std::string, QString> m_mapQuickSaveSettings;
    // The tree information written with the model; kept here until the root node holds it.
    std::map<std::string, std::string> m_mapTreeInfo;

private:
    class CPropertyFinder;

    // The files a save that copies referenced files has copied: source path to name in the folder.
    std::map<std::string, std::string> m_mapCopiedFiles;

    // The sum of the model's per-stage polygon counts, capped to an int.
    int TotalPolygons() const;

    // Takes the working lock and writes the header, objects and nodes to strTarget.
    bool WriteModelFile(const std::string& strTarget, bool bAutoSaving);
    // The steps of SaveFile after the lock: header, objects and nodes.
    void SaveHeader(ZizMasterXMLInterface* pXml, bool bAutoSaving);
    void SaveAllObjects(ZizMasterXMLInterface* pXml);
    void SaveNodes(ZizMasterXMLInterface* pXml);
    // The steps of LoadFile once the document is read and valid.
    void LoadAllObjects(ZizMasterXMLInterface* pXml);
    void ApplyLoadFixUps(bool bTransposePaint, bool bRecoverWind);
    void LoadProperties(ZizMasterXMLInterface* pXml, ZizPropertyContainer* pObject, CGenerator* pTarget,
                        SAssetImportRemap* pRemap);
    void SaveProperties(ZizMasterXMLInterface* pXml, ZizPropertyContainer* pObject, bool bForTemplate);
    void SavePropertyValue(ZizMasterXMLInterface* pXml, ZizProperty* pProperty, bool bForTemplate);
    // The name in the model's folder a referenced file is copied to by this save, and whether it is
    // not copied yet: files of one name from different folders get numbered names.
    std::pair<std::string, bool> CopiedFileName(const std::string& strSource);
    // One child of "Properties"; false when its property is not (yet) there.
    bool LoadOneProperty(ZizMasterXMLInterface* pXml, const CPropertyFinder& cFinder, CGenerator* pTarget,
                         SAssetImportRemap* pRemap);
    bool LoadPlainProperty(ZizMasterXMLInterface* pXml, ZizProperty* pProperty, CGenerator* pTarget,
                           SAssetImportRemap* pRemap);
    void LoadRealProperty(ZizProperty* pProperty, double dValue);
    void SaveObjectElement(ZizPropertyContainer* pObject, ZizMasterXMLInterface* pXml, int nLevelOffset,
                           bool bForTemplate);
    // The scene objects of the passes, with the generators and links between forces and the rest.
    void SaveSceneObjects(ZizMasterXMLInterface* pXml);
    void SaveGeneratorsAndLinks(ZizMasterXMLInterface* pXml);
    void LoadCommonPart(ZizMasterXMLInterface* pXml, ZizPropertyContainer* pObject, CGenerator* pTarget,
                        SAssetImportRemap* pRemap);
    CNode* LoadNodeElement(ZizMasterXMLInterface* pXml, bool bReuseExisting, SAssetImportRemap* pRemap,
                           ZizPropertyContainer*& pMade);
    CGenerator* LoadGeneratorElement(ZizMasterXMLInterface* pXml, bool bReuseExisting, bool bKeepGuid,
                                     CGenerator* pTarget, SAssetImportRemap* pRemap, ZizPropertyContainer*& pMade);
    // The link the element names; pMade is set only when the link is made here.
    CLink* LoadLinkElement(ZizMasterXMLInterface* pXml, bool bReuseExisting, ZizPropertyContainer*& pMade);
    // A scene-object element; false when the element is of no scene-object kind.
    bool LoadSceneObjectElement(ZizMasterXMLInterface* pXml, bool bReuseExisting);
};
