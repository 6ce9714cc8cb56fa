// The statistics window: the scores of known systems as a fixed bar-chart
// picture. Nothing in it is computed and it never changes; the main window
// opens it and it holds no data of its own.
#pragma once

#include <QWidget>

class Form2 : public QWidget {
    Q_OBJECT

  public:
    Form2();

  private:
    void CreateControls();
};
