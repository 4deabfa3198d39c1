#pragma once

#include "model/SMessageReporterObject.h"
#include "ziz/core/ZizDataType.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <string>
#include <vector>

class CMessageReporter;
class CNode;
class ZizDisplayObject;
class ZizLine;
class ZizProperty;
class ZizPropertyContainer;
struct SAssetInfo;

// What an object asked the view to pick for it.
enum EPickMode : int
{
    PICK_NODE = 1,
    PICK_POINT_SEQUENCE = 2
};

// The second base of every editable model object: the questions the property pane and the view
// ask any object, and the shared property copy buffer and mesh-collection properties.
class CVerdeluneBaseObject : public SMessageReporterObject
{
public:
    // Click-move placement inside a node (CNodeVertexEdit.cpp): a point in the middle of the
    // node along the view line, with a radius around it; false when the rays miss the node.
    static bool Skewer(ZizVec3 vecPoint, CNode* pNode, ZizLine& cLine, ZizVec3& vecCenter, float& fRadius);
    static bool ReactToClickMove(const ZizVec3& vecPoint, ZizDisplayObject* pObject, ZizLine& cLine,
                                 ZizVec3& vecPosition, float& fRadius);

    // One filter tab of the property pane.
    struct SFilterGroup
    {
        std::string m_strLabel;
        std::string m_strPropertyFilter; // group names separated by "|"
        std::string m_strIconName;
        std::string m_strTooltip;
    };

    // One copied property.
    struct SBufferEntry
    {
        std::string m_strPropertyName;
        float m_fCurveValue = 0.0f;
        float m_fCurveVariance = 0.0f;
        std::vector<ZizBezierSpline> m_vParentCurves;
        ZizBezierSpline m_cProfileCurve;
        bool m_bCurveEnabled = false;
        bool m_bMultiProperty = false;
        uint32_t m_uiRawValue = 0;
        int m_nNumGroups = 0;
        bool m_bCurve = false;
        bool m_bEnumerated = false;
        ZizDataType m_eDataType = ZIZ_UNINITIALIZED;
        std::vector<std::string> m_vEnumerationNames;
        std::vector<int> m_vEnumerationValues;
        // The text of a String, Filename or Folder property, which the value word cannot hold.
        std::string m_strText;
    };

    // Whether the owner contributes to one mesh asset's collection; the property is the owner's.
    struct SCollectionGroup
    {
        int m_nAssetId = 0;
        ZizProperty* m_pProperty = nullptr;
        int m_nPreviousValue = -1;
    };

    ~CVerdeluneBaseObject() override = default;

    virtual bool IsPropertyVisible(ZizProperty*) const { return true; }
    virtual bool IsPropertyRandom(ZizProperty*) const { return false; }
    virtual bool IsPropertySlider(ZizProperty*) const { return false; }
    virtual void GetFilterGroups(std::vector<SFilterGroup>&, const std::vector<ZizProperty*>*) {}
    virtual CMessageReporter* GetReporter() { return nullptr; }
    virtual void DeliverNode(CNode*) {}
    virtual void DeliverPointInSequence(ZizVec3, ZizLine&, CNode*) {}
    virtual std::string GetPickMessage(EPickMode) { return "Please pick a node"; }

    static void CopyPropertyToBuffer(ZizProperty* pProperty, std::vector<SBufferEntry>& vBuffer);
    static void PasteBufferIntoProperty(SBufferEntry& sEntry, std::vector<ZizProperty*>& vProperties);
    // Writes one entry into one property of an agreeing kind: a curve into a curve, a group count
    // into a multi-property (its groups replaced), a text into a text property of the same type,
    // a number into a Boolean, Integer or Real property (converted); false, changing nothing,
    // when the kinds disagree.
    static bool PasteEntryIntoProperty(const SBufferEntry& sEntry, ZizProperty* pProperty);
    // Whether PasteEntryIntoProperty would take the entry.
    static bool EntryFitsProperty(const SBufferEntry& sEntry, ZizProperty* pProperty);
    static void UpdateCollections(ZizPropertyContainer* pContainer, std::vector<SCollectionGroup>& vGroups,
                                  const std::vector<SAssetInfo>& vAssets, const std::string& strPrefix);
    static void GetCollectionIds(std::vector<SCollectionGroup>& vGroups, std::vector<int>& vIds);
    static bool ContributesToAnyCollections(std::vector<SCollectionGroup>& vGroups);

    // The application-wide property copy buffer and the name of what it holds.
    static std::vector<SBufferEntry> m_vGroupBuffer;
    static std::string m_strGroupBufferName;
};
