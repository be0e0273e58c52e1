#pragma once

#include <QWidget>

class HelpPageView;

// The separate interactive-help window: a floating window holding one help viewer that follows its size. Docking
// the interactive help creates it and keeps it hidden.
class HelpViewerWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewerWindow(QWidget* parent = nullptr);
    HelpPageView* HelpViewer() const { return mHelpViewer; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    HelpPageView* mHelpViewer = nullptr;
};
