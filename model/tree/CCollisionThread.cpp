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
    m_pTreeModel->FinishNewCollision();
}

void CCollisionThread::run()
{
    m_pTreeModel->ThreadedCollision();
}
