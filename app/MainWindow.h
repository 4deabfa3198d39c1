#pragma once

#include <QMainWindow>

class CGLView;

// The application's main window.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* pParent = nullptr);

    CGLView* View() const { return m_pView; }

private:
    CGLView* m_pView = nullptr;
};
