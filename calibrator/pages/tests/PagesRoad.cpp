#include "calibrator/pages/tests/PagesRoad.h"

#include "calibrator/core/App.h"
#include "calibrator/runs/AppSoftProof.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "common/dialogs/AlertDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

void PagesRoad::SetUp() {
    DisplayPagesFixture::SetUp();
    AlertDialog::SetShowHook([this](AlertDialog& alert) { mBoxes << alert.AlertText()->text(); });
    App::SetSoftProofShowHook([](QDialog&) {});
}

void PagesRoad::TearDown() {
    mWindow.reset();
    App::mMainAppWindow = nullptr;
    AlertDialog::SetShowHook({});
    App::SetSoftProofShowHook({});
    WizardSheet::ResetPageMakers();
    DisplayPagesFixture::TearDown();
}

void PagesRoad::OpenMainWindow() {
    mWindow = std::make_unique<AppDialog>();
    App::mMainAppWindow = mWindow.get();
    mWindow->FixSize();
    mWindow->show();
}

WizardSheet* PagesRoad::Sheet() const { return mWindow->PagePanel1(); }

int64_t PagesRoad::Current() const { return Sheet()->CurrentId(); }

void PagesRoad::Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
}

void PagesRoad::Next() { Click(mWindow->NextButton()); }

void PagesRoad::ChooseRow(QComboBox* menu, const QString& text) {
    int wanted = -1;
    for (int i = 0; i < menu->count() && wanted < 0; ++i)
        if (menu->itemText(i) == text || menu->itemText(i).startsWith(text + QLatin1Char(' ')))
            wanted = i;
    ASSERT_GE(wanted, 0) << text.toStdString();
    menu->setFocus();
    for (int guard = 0; menu->currentIndex() != wanted && guard < 40; ++guard)
        QTest::keyClick(menu, menu->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(menu->currentIndex(), wanted);
}

void PagesRoad::TypeAndReturn(CopyPasteTextField* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
}
