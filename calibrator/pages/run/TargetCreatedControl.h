#pragma once

#include <QWidget>

class PageCanvas;
class QLabel;

// The confirmation panel of the save-target page: the check mark, the congratulation, where the target file was
// saved (the preference "otherTarget") and how to use it on other computers.
class TargetCreatedControl : public QWidget {
    Q_OBJECT
public:
    explicit TargetCreatedControl(QWidget* parent = nullptr);

    // Shows the path "otherTarget" holds now.
    void OnSetActive();

    QLabel* m_Instructions1 = nullptr;
    QLabel* m_Instructions2 = nullptr;
    PageCanvas* CheckMarkCanvas = nullptr;
    QLabel* m_Path = nullptr;
};
