#pragma once

#include <QThread>

class CTreeModel;

// The background thread of a model's collision pass. It belongs to the GUI thread that made it,
// so its completion step runs there, from the event loop, once the pass has ended.
class CCollisionThread : public QThread
{
    Q_OBJECT

public:
    explicit CCollisionThread(CTreeModel* pModel);
    // Waits for a running pass: the pass reads the model that owns this object.
    ~CCollisionThread() override;

    CTreeModel* m_pTreeModel; // not owned

public slots:
    void Done();

protected:
    void run() override;
};
