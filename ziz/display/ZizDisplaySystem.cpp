#include "ziz/display/ZizDisplaySystem.h"

#include "ziz/display/ZizDisplaySystemDef.h"

ZizDisplaySystemDef::ZizDisplaySystemDef(ZizDisplaySystem* pOwner) : m_pOwner(pOwner)
{
    pOwner->SetName("Display System Template");
}

ZizDisplaySystem::ZizDisplaySystem() : m_pDisplayDef(new ZizDisplaySystemDef(this)) {}

ZizDisplaySystem::ZizDisplaySystem(const ZizDisplaySystem& cOther)
    : ZizPropertyContainer(cOther), m_pDisplayDef(new ZizDisplaySystemDef(this))
{
    m_pDisplayDef->m_uiWindowWidth = cOther.m_pDisplayDef->m_uiWindowWidth;
    m_pDisplayDef->m_uiWindowHeight = cOther.m_pDisplayDef->m_uiWindowHeight;
    m_pDisplayDef->m_bRedraw = cOther.m_pDisplayDef->m_bRedraw;
    m_pDisplayDef->m_bOpenOnLoad = cOther.m_pDisplayDef->m_bOpenOnLoad;
}

ZizDisplaySystem& ZizDisplaySystem::operator=(const ZizDisplaySystem& cOther)
{
    if (this == &cOther)
        return *this;
    ZizPropertyContainer::operator=(cOther);
    m_pDisplayDef->m_uiWindowWidth = cOther.m_pDisplayDef->m_uiWindowWidth;
    m_pDisplayDef->m_uiWindowHeight = cOther.m_pDisplayDef->m_uiWindowHeight;
    m_pDisplayDef->m_bRedraw = cOther.m_pDisplayDef->m_bRedraw;
    m_pDisplayDef->m_bOpenOnLoad = cOther.m_pDisplayDef->m_bOpenOnLoad;
    return *this;
}

ZizDisplaySystem::~ZizDisplaySystem()
{
    delete m_pDisplayDef;
}

void ZizDisplaySystem::WindowResized(unsigned int uiWidth, unsigned int uiHeight)
{
    m_pDisplayDef->m_uiWindowWidth = uiWidth;
    m_pDisplayDef->m_uiWindowHeight = uiHeight;
}

void ZizDisplaySystem::Redraw()
{
    m_pDisplayDef->m_bRedraw = true;
}

bool ZizDisplaySystem::AllowFocusManipulation()
{
    return m_pDisplayDef->AllowFocusManipulation();
}

bool ZizDisplaySystem::AllowMultisampling()
{
    return m_pDisplayDef->AllowMultisampling();
}

void ZizDisplaySystem::GetWindowSize(unsigned int& uiWidth, unsigned int& uiHeight, bool)
{
    uiWidth = m_pDisplayDef->m_uiWindowWidth;
    uiHeight = m_pDisplayDef->m_uiWindowHeight;
}

bool ZizDisplaySystem::IsManagingScreenClears()
{
    return m_pDisplayDef->IsManagingScreenClears();
}

void ZizDisplaySystem::Zoom(EZoomTypes eType)
{
    m_pDisplayDef->Zoom(eType);
}

void ZizDisplaySystem::SetTabletData(const STabletData& cData)
{
    m_pDisplayDef->m_cTabletData = cData;
}

const ZizDisplaySystem::STabletData& ZizDisplaySystem::GetTabletData() const
{
    return m_pDisplayDef->m_cTabletData;
}

bool ZizDisplaySystem::NeedsRedraw()
{
    return m_pDisplayDef->m_bRedraw;
}

void ZizDisplaySystem::ResetRedrawFlag()
{
    m_pDisplayDef->m_bRedraw = false;
}

void ZizDisplaySystem::SetAllowOpenOnLoad(bool bAllow)
{
    m_pDisplayDef->m_bOpenOnLoad = bAllow;
}

bool ZizDisplaySystem::IsAllowedOpenOnLoad()
{
    return m_pDisplayDef->m_bOpenOnLoad;
}

void ZizDisplaySystem::SetCurrentViewportInfo(int nX, int nY, int nWidth, int nHeight, unsigned int uiWindowWidth,
                                              unsigned int uiWindowHeight)
{
    ZizDisplaySystemDef::SetCurrentViewportInfo(nX, nY, nWidth, nHeight, uiWindowWidth, uiWindowHeight);
}

void ZizDisplaySystem::GetCurrentViewportInfo(int& nX, int& nY, int& nWidth, int& nHeight)
{
    ZizDisplaySystemDef::GetCurrentViewportInfo(nX, nY, nWidth, nHeight);
}

void ZizDisplaySystem::SetViewport(int nX, int nY, int nWidth, int nHeight)
{
    ZizDisplaySystemDef::SetViewport(nX, nY, nWidth, nHeight);
}

void ZizDisplaySystem::SetScissor(int nX, int nY, int nWidth, int nHeight)
{
    ZizDisplaySystemDef::SetScissor(nX, nY, nWidth, nHeight);
}

void ZizDisplaySystem::GetScreenCoordinate(int nX, int nY, int& nScreenX, int& nScreenY)
{
    ZizDisplaySystemDef::GetScreenCoordinate(nX, nY, nScreenX, nScreenY);
}
