#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;

// The progress window of the update download: shown while the update program arrives.
class frmprogressBar : public QWidget
{
    Q_OBJECT
public:
    explicit frmprogressBar(QWidget* parent = nullptr);

    QGroupBox* frameTop;
    QLabel* Label3;
    QGroupBox* frameDownload;
    QProgressBar* ProgressBar1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* lblcopy;
};
