#include "view/CTreeWindow.h"

#include "ui/dialogs/CErrorDialog.h"

#include <QCursor>

#include <algorithm>

CTreeWindow::CTreeWindow()
{
    m_cDisplaySystem.m_pWindow = this;
    m_cDisplaySystem.m_pTreeModel = &m_cModel;
    m_cDisplaySystem.AddObject(&m_cModel);
}

CTreeWindow::~CTreeWindow()
{
    // A dialog on a view group dies with it; one made without a parent is this window's.
    if (m_pErrorDialog != nullptr && m_pErrorDialog->parent() == nullptr)
        delete m_pErrorDialog;
    else if (m_pErrorDialog != nullptr)
        m_pErrorDialog->m_pTreeWindow = nullptr;
}

void CTreeWindow::InitializeGui(QWidget* pViewGroup)
{
    if (m_pErrorDialog == nullptr)
        m_pErrorDialog = new CErrorDialog(this, pViewGroup);
}

void CTreeWindow::SelectAll(bool bSelect)
{
    m_cModel.SelectAll(bSelect, true);
    for (ZizDisplayObject* pObject : m_vDisplayObjects)
        pObject->Select(bSelect);
}

void CTreeWindow::AddObject(const ZizDisplayObject* pObject)
{
    auto* pEditable = const_cast<ZizDisplayObject*>(pObject);
    if (pEditable != nullptr &&
        std::find(m_vDisplayObjects.begin(), m_vDisplayObjects.end(), pEditable) == m_vDisplayObjects.end())
        m_vDisplayObjects.push_back(pEditable);
    m_cDisplaySystem.AddObject(pEditable);
}

void CTreeWindow::RemoveObject(const ZizDisplayObject* pObject)
{
    std::erase(m_vDisplayObjects, pObject);
    m_cDisplaySystem.RemoveObject(const_cast<ZizDisplayObject*>(pObject));
}

void CTreeWindow::UpdateMessages()
{
    if (m_pErrorDialog != nullptr)
        m_pErrorDialog->Update();
}

void CTreeWindow::PopupErrorDialog()
{
    if (m_pErrorDialog == nullptr)
        return;
    m_pErrorDialog->Update();
    m_pErrorDialog->move(QCursor::pos() - QPoint(m_pErrorDialog->width() / 2, m_pErrorDialog->height() / 2));
    m_pErrorDialog->show();
}
