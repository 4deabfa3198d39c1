#include "view/CDisplaySystemGroupWidget.h"

#include "ui/widgets/CFlowLayout.h"
#include "view/CDisplaySystemWidget.h"
#include "ziz/display/ZizDisplaySystem.h"

#include <QCloseEvent>
#include <QFrame>
#include <QToolBar>
#include <QVBoxLayout>

CDisplaySystemGroupWidget::CDisplaySystemGroupWidget(ZizDisplaySystem* pSystem, QWidget* pParent)
    : QWidget(pParent), m_pSystem(pSystem)
{
    setObjectName("DisplaySystem");
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(1);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pToolBar->setIconSize(QSize(19, 19));
    m_pToolBar->layout()->setSpacing(1);
    m_pRibbon = new QWidget(this);
    m_pRibbon->setObjectName("Ribbon");
    auto* pFlow = new CFlowLayout(m_pRibbon, 4, 0, 4);
    pFlow->setContentsMargins(4, 4, 4, 4);
    m_pRibbon->setContentsMargins(0, 0, 0, 0);
    m_pRibbon->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* pFrame = new QFrame(this);
    pFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* pFrameLayout = new QVBoxLayout(pFrame);
    pFrameLayout->setContentsMargins(0, 0, 0, 0);
    m_pDisplayWidget = new CDisplaySystemWidget(pSystem, pFrame);
    m_pDisplayWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pDisplayWidget->setAcceptDrops(true);
    pFrameLayout->addWidget(m_pDisplayWidget);
    pLayout->addWidget(m_pToolBar);
    pLayout->addWidget(m_pRibbon);
    pLayout->addWidget(pFrame);
}

CDisplaySystemGroupWidget::~CDisplaySystemGroupWidget()
{
    // The system frees its GL resources in the view's context, then the view goes.
    m_pDisplayWidget->makeCurrent();
    delete m_pSystem;
    m_pSystem = nullptr;
    m_pDisplayWidget->doneCurrent();
    delete m_pDisplayWidget;
}

void CDisplaySystemGroupWidget::closeEvent(QCloseEvent* pEvent)
{
    pEvent->ignore();
}
