#include "model/tree/CCollisionThread.h"

#include "model/tree/CTreeModel.h"

CCollisionThread::CCollisionThread(CTreeModel* pModel) : QThread(nullptr), m_pTreeModel(pModel)
{
    connect(this, &QThread::finished, this, &CCollisionThread::Done);
}

CCollisionThread::~CCollisionThread()
{
    wait();
}

void CCollisionThread::Done()
{
    m_pTreeModel->CompleteThreadedCollision();
}

void CCollisionThread::run()
{
    // The starter cleared the stop flag before start(), so a stop asked for since then holds.
    m_pTreeModel->NewCollision();
}
