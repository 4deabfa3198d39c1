// A mesh helper's properties, pairing, point sequence and model-file section.
#include "scene/CGeoCapture.h"

#include "model/node/CNode.h"
#include "scene/SceneClassId.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cctype>
#include <cstring>

static_assert(sizeof(ZizVec3) == 12, "sequence points are stored as three packed floats");

namespace
{

constexpr EMessage c_eHelperPlacementHint = static_cast<EMessage>(3);

void NoBuddy()
{
    ZizPrintToConsole("<error>INTERNAL: Top dot association not found.\n");
}

void RedrawActiveView()
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

// Bytes that Base64 text decodes to, or -1 when its length cannot be Base64.
long long DecodedLength(const std::string& strText)
{
    size_t nChars = 0, nPadding = 0;
    for (char c : strText)
    {
        if (c == '=')
            ++nPadding;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            ++nChars;
    }
    if ((nChars + nPadding) % 4 != 0)
        return -1;
    return static_cast<long long>((nChars + nPadding) / 4 * 3) - static_cast<long long>(nPadding);
}

} // namespace

CGeoCapture::CGeoCapture(CTreeModel* model) : m_pTreeModel(model)
{
    m_strName = "Mesh helper";
    SetName(m_strName);
    m_pSetSequence = CreateProperty("Spine Actions:Set point sequence...", ZIZ_BOOL, true);
    m_pClearSequence = CreateProperty("Spine Actions:Clear point sequence", ZIZ_BOOL, true);
    m_pSendSpine = CreateProperty("Spine Actions:Send spine...", ZIZ_BOOL, true);
    m_pSelectBuddy = CreateProperty("Actions:Select buddy", ZIZ_BOOL, true);
    AddTransformProperties(true, true, false);
    // Not a valid box, so a helper adds nothing to the scene's extents.
    SetExtents(ZizBox3(ZizVec3(1.0f, 1.0f, 1.0f), ZizVec3(-1.0f, -1.0f, -1.0f)));
    if (ZizSysApp::m_pZizSysApp)
        m_guidID = ZizSysApp::m_pZizSysApp->CreateUuid();
    m_cReporter.ReportNew(c_eHelperPlacementHint, this);
}

ZIZ_GUID CGeoCapture::GetClassID() const
{
    return SceneClassId(0x49157c8f5df66bb5ull, 0xec63ed7caa7d3d94ull);
}

void CGeoCapture::Select(bool bSelected)
{
    CSceneObjectFlags::m_bSelected = bSelected;
    ZizDisplayObject::Select(bSelected);
}

void CGeoCapture::Hide(bool bHidden)
{
    CSceneObjectFlags::Hide(bHidden);
    ZizDisplayObject::Hide(bHidden);
}

void CGeoCapture::IsolateHide(bool bHidden)
{
    CSceneObjectFlags::IsolateHide(bHidden);
    ZizDisplayObject::IsolateHide(bHidden);
}

void CGeoCapture::ToggleHidden()
{
    Hide(!CSceneObjectFlags::IsHiddenRaw());
}

void CGeoCapture::Calculate()
{
    ZizDisplayObject::Calculate();
}

void CGeoCapture::SetBuddy(CGeoCapture* pOther)
{
    m_pBuddy = pOther;
    m_guidBuddyID = pOther ? pOther->m_guidID : ZIZ_GUID();
}

CGeoCapture* CGeoCapture::GetMainCapture()
{
    if (m_eType == 0)
        return this;
    // With both dots selected the start dot gets the same call itself.
    return m_pBuddy && !m_pBuddy->IsSelected() ? m_pBuddy : nullptr;
}

bool CGeoCapture::IsPropertyButton(ZizProperty* p) const
{
    return p == m_pSetSequence || p == m_pClearSequence || p == m_pSendSpine || p == m_pSelectBuddy ||
           ZizTransform::IsPropertyButton(p);
}

void CGeoCapture::ButtonPressed(ZizProperty* p)
{
    if (p == m_pSendSpine)
        SendCurveButtonPressed();
    else if (p == m_pSetSequence)
        SetPointSequenceButtonPressed();
    else if (p == m_pClearSequence)
        ClearPointSequenceButtonPressed();
    else if (p == m_pSelectBuddy)
        SelectBuddy();
    else
        ZizTransform::ButtonPressed(p);
}

void CGeoCapture::SetPointSequenceButtonPressed()
{
    if (CGeoCapture* pMain = GetMainCapture())
    {
        pMain->DoClearSequence();
        pMain->DoSequence();
    }
    Select(true);
}

void CGeoCapture::ClearPointSequenceButtonPressed()
{
    if (CGeoCapture* pMain = GetMainCapture())
        pMain->DoClearSequence();
    Select(true);
}

void CGeoCapture::SendCurveButtonPressed()
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (CGeoCapture* pMain = GetMainCapture())
        if (ZizDisplaySystem* pView = pHost ? pHost->GetActiveDisplaySystem() : nullptr)
            pView->AskForPickedNode(pMain, PICK_NODE);
    Select(true);
}

void CGeoCapture::SelectBuddy()
{
    if (!m_pBuddy)
    {
        NoBuddy();
        return;
    }
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    m_pBuddy->Select(true);
    if (!pHost || !(pHost->IsShiftDown() || pHost->IsCtrlDown()))
        Select(false);
    if (pHost)
        pHost->SelectionChanged(false);
    RedrawActiveView();
}

void CGeoCapture::DoClearSequence()
{
    if (!m_pBuddy)
    {
        NoBuddy();
        return;
    }
    m_vPointSequence = {GetTranslation(), m_pBuddy->GetTranslation()};
    RedrawActiveView();
}

void CGeoCapture::DoSequence()
{
    if (!m_pBuddy)
    {
        NoBuddy();
        return;
    }
    if (m_vPointSequence.size() < 2)
        m_vPointSequence = {GetTranslation(), m_pBuddy->GetTranslation()};
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (ZizDisplaySystem* pView = pHost ? pHost->GetActiveDisplaySystem() : nullptr)
        pView->AskForPickedNode(this, PICK_POINT_SEQUENCE);
}

std::string CGeoCapture::GetPickMessage(EPickMode eMode)
{
    if (eMode == PICK_NODE)
        return "Please pick the parent node";
    if (eMode == PICK_POINT_SEQUENCE)
        return "Please pick a sequence from start ('S') to end ('E')";
    return {};
}

void CGeoCapture::DeliverPointInSequence(ZizVec3 vecPoint, ZizLine& cPickLine, CNode* pNode)
{
    if (!pNode)
        return;
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "Point in sequence", false);
    ZizVec3 p = vecPoint;
    float fSize = 0.0f;
    if (CVerdeluneBaseObject::Skewer(vecPoint, pNode, cPickLine, p, fSize))
        m_fSuggestedRadius = 0.6f * fSize;
    else
        p = vecPoint;
    if (m_vPointSequence.empty())
        m_vPointSequence.push_back(p);
    else
        m_vPointSequence.insert(m_vPointSequence.end() - 1, p);
}

void CGeoCapture::ObjectTransformed(bool)
{
    if (ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsLoading())
        return;
    if (CGeoCapture* pMain = GetMainCapture())
        pMain->FixSequenceEnds();
}

void CGeoCapture::FixSequenceEnds()
{
    if ((ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsLoading()) || m_vPointSequence.size() < 2)
        return;
    m_vPointSequence.front() = GetTranslation();
    if (m_pBuddy)
        m_vPointSequence.back() = m_pBuddy->GetTranslation();
}

bool CGeoCapture::Save(ZizXMLInterface* pXml)
{
    pXml->WriteInt("m_eType", m_eType);
    pXml->WriteData("m_guidID", reinterpret_cast<const char*>(m_guidID.m_auiWords), 16);
    pXml->WriteData("m_guidBuddyID", reinterpret_cast<const char*>(m_guidBuddyID.m_auiWords), 16);
    pXml->WriteFloat("m_fSuggestedRadius", m_fSuggestedRadius);
    if (m_eType != 0)
        return true;
    const unsigned uiCount = static_cast<unsigned>(m_vPointSequence.size());
    pXml->WriteInt("NumSequencePoints", static_cast<int>(uiCount));
    if (uiCount > 0)
    {
        // x, y, z of each point as 32-bit little-endian floats.
        std::vector<char> vBytes(uiCount * 12u);
        std::memcpy(vBytes.data(), m_vPointSequence.data(), vBytes.size());
        pXml->WriteData("SequencePoints", vBytes.data(), static_cast<unsigned>(vBytes.size()));
    }
    return true;
}

bool CGeoCapture::Load(ZizXMLInterface* pXml)
{
    m_eType = pXml->ReadInt("m_eType", m_eType);
    for (auto [szName, pGuid] : {std::pair{"m_guidID", &m_guidID}, std::pair{"m_guidBuddyID", &m_guidBuddyID}})
    {
        const std::string strText = pXml->ReadString(szName, "");
        if (!strText.empty())
            ZizXMLInterface::Base64Decode(strText, reinterpret_cast<char*>(pGuid->m_auiWords), 16);
    }
    m_fSuggestedRadius = pXml->ReadFloat("m_fSuggestedRadius", m_fSuggestedRadius);
    if (m_eType != 0)
        return true;
    if (pXml->ReadString("NumSequencePoints", "").empty())
    {
        m_vPointSequence.clear();
        return true;
    }
    // The count is only believed when the stored points really hold that many.
    const int nCount = pXml->ReadInt("NumSequencePoints", -1);
    const std::string strData = pXml->ReadString("SequencePoints", "");
    if (nCount < 0 || DecodedLength(strData) != 12LL * nCount)
    {
        ZizPrintToConsole("<error>Mesh helper [%s] has %d sequence points but holds data for a different number; "
                          "its point sequence was not loaded.\n",
                          m_strName.c_str(), nCount);
        m_vPointSequence.clear();
        return true;
    }
    std::vector<ZizVec3> vPoints(static_cast<size_t>(nCount));
    if (nCount > 0 &&
        !pXml->ReadData("SequencePoints", reinterpret_cast<char*>(vPoints.data()), static_cast<unsigned>(12 * nCount)))
    {
        ZizPrintToConsole("<error>Mesh helper [%s]: its point sequence could not be read.\n", m_strName.c_str());
        m_vPointSequence.clear();
        return true;
    }
    m_vPointSequence = std::move(vPoints);
    return true;
}
