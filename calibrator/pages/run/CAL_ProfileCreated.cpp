/*
 * Shows where the new display profile was saved, splitting its path into file name and folder each
 * time the page is entered. The constructor lays out the fixed texts, and OnSetActive then
 * rewrites m_Instructions1 with the current display's path. Going Back restores the main window's
 * Next caption.
 */
#include "calibrator/pages/run/CAL_ProfileCreated.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/ProfileCreatedControl.h"
#include "platform/l10n/Localization.h"

#include <QLabel>

CAL_ProfileCreated::CAL_ProfileCreated(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    using namespace PageControls;
    setObjectName(QStringLiteral("CAL_ProfileCreated"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    CheckMarkCanvas = Canvas(this, this, "CheckMarkCanvas", {190, 163, 96, 94}, QStringLiteral("Checkmark"));
    // This first text has no path yet; OnSetActive replaces it.
    m_Instructions1 = Label(this, this, "m_Instructions1", {312, 222, 650, 214},
                            Tolva3_10_Strings::IDS_Profile_Created_In_Use(), 14, kTitleColor, true);
    ScreenTitle = Label(this, this, "ScreenTitle", {174, 81, 400, 28}, Tolva3_10_Strings::IDS_Process_Complete(), 20,
                        kTitleColor, false);
    BeforeYouBegin = Label(this, this, "BeforeYouBegin", {182, 135, 693, 24},
                           Tolva3_10_Strings::IDS_Profiles_Created_Saved(), 16, kTitleColor, true);
    m_Instructions2 = Label(this, this, "m_Instructions2", {312, 186, 639, 24},
                            Tolva3_10_Strings::IDS_Congratulations(), 16, kTitleColor, false);
}

QString CAL_ProfileCreated::kPathDelimiter(const QString& language) {
    return l10n::Lookup(QStringLiteral("CAL_ProfileCreated.kPathDelimiter"), QStringLiteral("/"), language);
}

void CAL_ProfileCreated::OnSetActive() {
    WizardPage::OnSetActive();
    QString path;
    CMSSupport::GetProfilePath(Display().get(), path);
    const QString delimiter = kPathDelimiter();
    // An empty delimiter would match without marking any boundary, so it is treated like one that
    // was not found, and the whole path then serves as the file name.
    const qsizetype last = delimiter.isEmpty() ? -1 : path.lastIndexOf(delimiter);
    const QString file = last < 0 ? path : path.mid(last + delimiter.size());
    // The 1 takes off the separator: "/a/b/x.icc" has 10 characters and "x.icc" 5, which leaves
    // the first 4, "/a/b". Without a separator the sum is -1, and the lower limit of 0 gives an
    // empty folder.
    const QString folder = path.left(std::max<qsizetype>(0, path.size() - file.size() - 1));
    // Both placeholders are found in the sentence, so a "#2" in the file name is not taken for the folder's.
    const QString where =
        ProfileCreatedControl::SavedToSentence(Tolva3_10_Strings::IDS_Profile_Created_FullPath(), file, folder);
    // The text is built anew from the string table and not added to the label, so entering the
    // page again does not pile up lines.
    PageControls::SetText(m_Instructions1, Tolva3_10_Strings::IDS_Profile_Created_In_Use() + QLatin1Char('\n') + where);
}

// Only Back is acted on, and handled keeps the value it came with. The caption belongs to the main
// window and outlasts this page, so it has to be put back here.
void CAL_ProfileCreated::OnButtonClick(bool& handled, int64_t button) {
    Q_UNUSED(handled);
    if (button != Enums::ButtonClickType::Back)
        return;
    if (AppDialog* main = PageControls::MainWindow(this))
        main->SetNextCaption(DialogStrings::IDS_Next());
}
