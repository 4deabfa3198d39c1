#pragma once

#include <QApplication>

// The application object: the program's style over Fusion, the fonts shipped with the program
// and the default font. It never sees the command line (main passes an empty one).
class CApplication : public QApplication
{
    Q_OBJECT

public:
    CApplication(int& argc, char** argv, bool bBrenvo);
};

// The application font: "Inter", 10 points, normal weight, 11 pixels.
QFont ApplicationFont();
