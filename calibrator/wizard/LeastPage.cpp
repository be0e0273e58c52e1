#include "calibrator/wizard/LeastPage.h"

#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/wizard/WizardSheet.h"

#include <QLabel>

LeastPage::LeastPage(const PageContext& context, QWidget* parent)
    : WizardPage(context, parent), mTitle(new QLabel(this)) {
    // The title where, and as, the pages of their own show theirs: light on the dark page, not in the system's
    // text colour at the corner.
    mTitle->setObjectName(QStringLiteral("ScreenTitle"));
    mTitle->setGeometry(174, 81, 798, 28);
    QFont font = mTitle->font();
    font.setPointSize(20);
    mTitle->setFont(font);
    QPalette colours = mTitle->palette();
    colours.setColor(QPalette::WindowText, App::GetCustomTextColor());
    mTitle->setPalette(colours);
    mTitle->setAttribute(Qt::WA_TranslucentBackground);
}

void LeastPage::FinishCreateSelf(WizardSheet* sheet, int64_t id) {
    WizardPage::FinishCreateSelf(sheet, id);
    mTitle->setText(WizardSheet::PageTitle(id));
}

QString LeastPage::Title() const { return mTitle->text(); }
