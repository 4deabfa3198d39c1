#include "app/MainWindow.h"

#include "app/CGLView.h"

MainWindow::MainWindow(QWidget* pParent) : QMainWindow(pParent)
{
    setWindowTitle("Verdelune");
    m_pView = new CGLView(this);
    setCentralWidget(m_pView);
    resize(1024, 768);
}
